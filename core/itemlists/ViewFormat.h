#pragma once

// The display formats of a value: item lists, the definition tables, the results of a
// calculation and the reports all show values through one of them.
enum TViewFormat {
    vfUnformatted,
    vfInteger,
    vfFloat1,
    vfFloat2,
    vfFloat3,
    vfFrac1,
    vfFrac2,
    vfFrac3,
    vfPercent0,
    vfPercent1,
    vfPercent2,
    vfPercentSign0,
    vfPercentSign1,
    vfPercentSign2,
    vfLogical,
    vfConfirm,
    vfSeconds0,
    vfSeconds1,
    vfSeconds2,
    vfDate,
    vfTime,
    vfCurrency,
    vfText,
    vfList
};

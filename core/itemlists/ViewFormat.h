#pragma once

#include <QString>
#include <QtGlobal>

// The 24 display formats of a value: item lists, the definition tables, the results of
// a calculation and the reports all show values through one of them (stored as a byte
// by the classes that keep one).
enum TViewFormat : quint8 {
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

// How a number format shows a value: the value times Factor with Decimals decimals and
// thousand separators, right-justified to at least Width characters, then Suffix.
struct TNumberView
{
    int Decimals;
    int Width;
    double Factor;
    QString Suffix;
};

// The view of a number format (the float, fraction, percent and seconds formats); false
// for every other format.
bool NumberViewOf(TViewFormat format, TNumberView &view);

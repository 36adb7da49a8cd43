#pragma once

#include "platform/rtl/TObject.h"

#include <QtGlobal>

// A running number: Next increments the current value and returns it.
class TCounter : public TObject
{
public:
    ZER_CLASS_NAME(TCounter)
    explicit TCounter(qint32 value = 0) : FValue(value), FStart(value) {}

    qint32 Next() { return FValue = static_cast<qint32>(static_cast<quint32>(FValue) + 1); }
    qint32 Value() const { return FValue; }
    qint32 Start() const { return FStart; }

private:
    qint32 FValue;
    qint32 FStart;
};

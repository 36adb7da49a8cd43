#include "core/support/NumberUtils.h"

#include <cmath>

quint32 BitValue(int n)
{
    return n == 0 ? 0u : 1u << ((n - 1) & 31);
}

bool IsBitSet(quint32 value, int n)
{
    return (value & BitValue(n)) != 0;
}

void SetBit(quint32 &value, int n, bool on)
{
    if (on)
        value |= BitValue(n);
    else
        value &= ~BitValue(n);
}

Variant VarMax(const Variant &a, const Variant &b)
{
    return a < b ? b : a;
}

Variant VarMin(const Variant &a, const Variant &b)
{
    return a < b ? a : b;
}

double RoundToDigits(int digits, double value)
{
    // A negative value rounds as its magnitude does, so a tie of a negative value
    // goes away from zero as well.
    if (value < 0)
        return -RoundToDigits(digits, -value);
    const long double scale = std::pow(10.0L, digits);
    const long double scaled = static_cast<long double>(value) * scale + 0.5L;
    if (!(scaled < 9.2e18L))
        return value;
    return static_cast<double>(static_cast<long double>(static_cast<qint64>(scaled)) / scale);
}

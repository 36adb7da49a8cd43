#include "core/support/NumberUtils.h"

#include "platform/rtl/Numbers.h"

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
    // Halves round away from zero, negative values as well. The rounding is made on
    // the value's decimal digits (15 significant), so a ratio such as 3/40 = 0.075
    // rounds up as the written half does; large values and steps other than
    // 0 to 15 decimals keep the scaled binary rounding.
    if (digits >= 0 && digits <= 15 && std::fabs(value) < 1e15)
        return RoundDecimal(value, digits);
    if (value < 0)
        return -RoundToDigits(digits, -value);
    const long double scale = std::pow(10.0L, digits);
    const long double scaled = static_cast<long double>(value) * scale + 0.5L;
    if (!(scaled < 9.2e18L))
        return value;
    return static_cast<double>(static_cast<long double>(static_cast<qint64>(scaled)) / scale);
}

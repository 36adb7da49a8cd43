#pragma once

#include "platform/rtl/Variant.h"

#include <QtGlobal>

// Bits of a 32-bit set, counted from 1: bit n has the value 2 to the power n - 1.
// BitValue(0) is 0; n wraps round every 32 bits.
quint32 BitValue(int n);
bool IsBitSet(quint32 value, int n);
void SetBit(quint32 &value, int n, bool on);

// The larger (smaller) of two variants by the variant comparison; VarMax keeps the
// first on a tie, VarMin the second.
Variant VarMax(const Variant &a, const Variant &b);
Variant VarMin(const Variant &a, const Variant &b);

inline int IntMax(int a, int b) { return a < b ? b : a; }
inline int IntMin(int a, int b) { return a < b ? a : b; }

// The value rounded to the nearest multiple of 10 to the power of -digits, halves
// away from zero (1.25 -> 1.3, -1.25 -> -1.3 with one digit). Computed in extended
// precision. A value too large to hold that many digits in 64 bits is returned as is.
double RoundToDigits(int digits, double value);

template <typename T>
bool IsInRange(const T &value, const T &min, const T &max)
{
    return min <= value && value <= max;
}

template <typename T>
T EnsureInRange(const T &value, const T &min, const T &max)
{
    return value < min ? min : (max < value ? max : value);
}

// Below min gives max, above max gives min: stepping past one end wraps to the other.
template <typename T>
T WrapInRange(const T &value, const T &min, const T &max)
{
    return value < min ? max : (max < value ? min : value);
}

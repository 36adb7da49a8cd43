#pragma once

#include <array>

// The routines of the formula parser's operations and functions. Each computes in
// extended precision; the caller stores the result as an 8-byte real.
//
// Floating-point faults (division by zero, invalid operation, overflow) only raise
// the processor's status flags here; the evaluation turns them into exceptions when it
// has run (RaiseFloatingPointFaults). Integer division by zero, and the one quotient
// that does not fit 64 bits, raise EDivByZero and EIntOverflow at once.
using TParserFunction1 = long double (*)(long double x);
using TParserFunction2 = long double (*)(long double x, long double y);

namespace ParserRoutines {

long double Negate(long double x);
long double Square(long double x);
long double Cube(long double x);
long double FourthPower(long double x);

long double Add(long double x, long double y);
long double Subtract(long double x, long double y);
long double Multiply(long double x, long double y);
long double Divide(long double x, long double y);
long double IntDiv(long double x, long double y);
long double Modulo(long double x, long double y);
// x raised to Trunc(y), by squaring: the work grows with the number of bits of the
// exponent, so a huge exponent cannot hold the program up.
long double IntegerPower(long double x, long double y);
long double RealPower(long double x, long double y);

struct TFunction1Entry
{
    const char *Name;
    TParserFunction1 Routine;
};

struct TFunction2Entry
{
    const char *Name;
    TParserFunction2 Routine;
};

extern const std::array<TFunction1Entry, 24> OneArgumentFunctions;
extern const std::array<TFunction2Entry, 6> TwoArgumentFunctions;

// Forgets the floating-point faults raised so far.
void ClearFloatingPointFaults();
// Raises EZeroDivide, EOverflow or EInvalidOp when such a fault was raised since the
// last clear.
void RaiseFloatingPointFaults();

} // namespace ParserRoutines

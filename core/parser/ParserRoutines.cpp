/*
 * The routines that compiled expressions call: the operators, DIV, MOD and integer powers, and the
 * named one- and two-argument functions, with tables that pair each upper-case name with its
 * routine. Each routine computes in long double. A floating-point fault is not thrown where it
 * happens but left in the processor's exception flags, and an operand that cannot be truncated to
 * 64 bits raises FE_INVALID the same way. Clearing the flags, running the routines and then
 * calling RaiseFloatingPointFaults turns any fault into one exception. Integer division by zero
 * and its overflow are thrown at once.
 */
#include "core/parser/ParserRoutines.h"

#include "platform/rtl/Exceptions.h"

#include <QRandomGenerator>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ParserRoutines {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double TwoPi = 2.0L * Pi;
constexpr long double TwoOverPi = 2.0L / Pi;
// 2^63 is exactly representable, so a truncated value is a valid qint64 only in [-2^63, 2^63).
constexpr long double TwoToThe63 = 9223372036854775808.0L;
constexpr int FaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

long double InvalidOperation()
{
    std::feraiseexcept(FE_INVALID);
    return std::numeric_limits<long double>::quiet_NaN();
}

// Trunc of the run-time library: a value outside the 64-bit range (or no number) is
// an invalid operation.
bool TruncToInt64(long double x, qint64 &result)
{
    const long double whole = std::trunc(x);
    // The negated test also catches NaN, because every comparison with NaN is false.
    if (!(whole >= -TwoToThe63 && whole < TwoToThe63)) {
        InvalidOperation();
        return false;
    }
    result = static_cast<qint64>(whole);
    return true;
}

// The integer operands of DIV and MOD, checked for the faults of the processor's
// integer division.
bool IntegerOperands(long double x, long double y, qint64 &dividend, qint64 &divisor)
{
    if (!TruncToInt64(x, dividend) || !TruncToInt64(y, divisor))
        return false;
    if (divisor == 0)
        throw EDivByZero(QStringLiteral("Division by zero"));
    // The quotient of the minimum by -1 would be 2^63, one past the largest qint64.
    if (divisor == -1 && dividend == std::numeric_limits<qint64>::min())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return true;
}

long double RaisedTo(long double base, qint64 exponent)
{
    // The magnitude is taken in unsigned arithmetic so that the qint64 minimum gives 2^63 instead
    // of overflowing.
    quint64 remaining = exponent < 0 ? 0 - static_cast<quint64>(exponent) : static_cast<quint64>(exponent);
    long double result = 1.0L;
    // Square and multiply: for exponent 5 (binary 101), result takes base, then base^4, giving
    // base^5 after two squarings.
    while (remaining != 0) {
        if (remaining & 1)
            result *= base;
        remaining >>= 1;
        // The last squaring is skipped because its value would never be used and could overflow
        // and set a fault flag.
        if (remaining != 0)
            base *= base;
    }
    // A negative exponent takes the reciprocal: base 2, exponent -3 gives 1/8.
    return exponent < 0 ? 1.0L / result : result;
}

long double Sin(long double x) { return std::sin(x); }
long double Cos(long double x) { return std::cos(x); }
long double Tan(long double x) { return std::tan(x); }
long double ArcTan(long double x) { return std::atan(x); }
long double Cotan(long double x) { return 1.0L / std::tan(x); }
long double Sinh(long double x) { return (std::exp(x) - std::exp(-x)) / 2.0L; }
long double Cosh(long double x) { return (std::exp(x) + std::exp(-x)) / 2.0L; }
long double Exp(long double x) { return std::exp(x); }
long double Ln(long double x) { return std::log(x); }
long double Log10(long double x) { return std::log10(x); }
long double Log2(long double x) { return std::log2(x); }
long double Sqrt(long double x) { return std::sqrt(x); }
long double Abs(long double x) { return std::fabs(x); }
long double Trunc(long double x) { return std::trunc(x); }

long double Ceil(long double x)
{
    // Example: 2.5 gives trunc(3.5) = 3; -2.5 has a negative fraction and gives trunc(-2.5) = -2.
    return x - std::trunc(x) > 0.0L ? std::trunc(x + 1.0L) : std::trunc(x);
}

long double Floor(long double x)
{
    // Example: -2.5 has fraction -0.5 and gives trunc(-3.5) = -3; 2.5 gives 2.
    return x - std::trunc(x) >= 0.0L ? std::trunc(x) : std::trunc(x - 1.0L);
}

long double Heav(long double x) { return x >= 0.0L ? 1.0L : 0.0L; }
long double Sign(long double x) { return x > 0.0L ? 1.0L : (x < 0.0L ? -1.0L : 0.0L); }
long double Zero(long double x) { return x != 0.0L ? 1.0L : 0.0L; }

long double Ph(long double x)
{
    // x divided by 2/π is x·π/2, rounded to double; its distance from the nearest integer, times
    // 2π, is returned. For x = π: a ≈ 4.9348, nearest 5, result ≈ -0.41.
    const double a = static_cast<double>(x / TwoOverPi);
    return (a - std::nearbyint(static_cast<long double>(a))) * TwoPi;
}

long double RandomFraction()
{
    return QRandomGenerator::global()->generateDouble();
}

// generateDouble lies in [0, 1), so for a positive whole x the result is a whole number from 0 to
// x - 1.
long double Rnd(long double x) { return std::trunc(x * RandomFraction()); }
long double Random(long double) { return RandomFraction(); }

long double Max(long double x, long double y) { return x >= y ? x : y; }
long double Min(long double x, long double y) { return x >= y ? y : x; }
// The logarithm of y to base x: LOGN(2, 8) = 3.
long double LogN(long double x, long double y) { return std::log2(y) / std::log2(x); }

long double Arg(long double x, long double y)
{
    if (x > 0.0L)
        return std::atan(y / x);
    // Adds π for a negative x: ARG(-1, 1) = 3π/4, ARG(-1, -1) = 5π/4.
    if (x < 0.0L)
        return std::atan(y / x) + Pi;
    // On x = 0 the sign of y decides; y = 0 also gives -π/2.
    return y > 0.0L ? Pi / 2.0L : -Pi / 2.0L;
}

} // namespace

long double Negate(long double x) { return -x; }
long double Square(long double x) { return x * x; }
long double Cube(long double x) { return x * x * x; }
long double FourthPower(long double x) { return (x * x) * (x * x); }

long double Add(long double x, long double y) { return x + y; }
long double Subtract(long double x, long double y) { return x - y; }
long double Multiply(long double x, long double y) { return x * y; }
long double Divide(long double x, long double y) { return x / y; }

long double IntDiv(long double x, long double y)
{
    qint64 dividend = 0;
    qint64 divisor = 0;
    // FE_INVALID is already raised here, so the NaN is reported later as an invalid operation.
    if (!IntegerOperands(x, y, dividend, divisor))
        return std::numeric_limits<long double>::quiet_NaN();
    // Integer division truncates toward zero: -7 DIV 2 = -3.
    return static_cast<long double>(dividend / divisor);
}

long double Modulo(long double x, long double y)
{
    qint64 dividend = 0;
    qint64 divisor = 0;
    if (!IntegerOperands(x, y, dividend, divisor))
        return std::numeric_limits<long double>::quiet_NaN();
    // The remainder takes the sign of the dividend: -7 MOD 2 = -1.
    return static_cast<long double>(dividend % divisor);
}

long double IntegerPower(long double x, long double y)
{
    qint64 exponent = 0;
    // The exponent is truncated first: INTPOWER(2, 3.9) = 8.
    if (!TruncToInt64(y, exponent))
        return std::numeric_limits<long double>::quiet_NaN();
    return RaisedTo(x, exponent);
}

long double RealPower(long double x, long double y)
{
    return std::pow(x, y);
}

// SQR maps to Square, and INT and TRUNC share one routine.
const std::array<TFunction1Entry, 24> OneArgumentFunctions = {{
    {"SIN", Sin},     {"COS", Cos},       {"TAN", Tan},     {"ARCTAN", ArcTan},
    {"COTAN", Cotan}, {"SINH", Sinh},     {"COSH", Cosh},   {"EXP", Exp},
    {"LN", Ln},       {"LOG10", Log10},   {"LOG2", Log2},   {"SQR", Square},
    {"SQRT", Sqrt},   {"ABS", Abs},       {"TRUNC", Trunc}, {"INT", Trunc},
    {"CEIL", Ceil},   {"FLOOR", Floor},   {"HEAV", Heav},   {"SIGN", Sign},
    {"ZERO", Zero},   {"PH", Ph},         {"RND", Rnd},     {"RANDOM", Random},
}};

const std::array<TFunction2Entry, 6> TwoArgumentFunctions = {{
    {"MAX", Max},
    {"MIN", Min},
    {"POWER", RealPower},
    {"INTPOWER", IntegerPower},
    {"LOGN", LogN},
    {"ARG", Arg},
}};

// Testing the flags is cheap, clearing them is not: they are cleared only when set.
void ClearFloatingPointFaults()
{
    if (std::fetestexcept(FaultFlags) != 0)
        std::feclearexcept(FaultFlags);
}

void RaiseFloatingPointFaults()
{
    const int raised = std::fetestexcept(FaultFlags);
    if (raised == 0)
        return;
    // A first fault can cause others further on (an overflow to infinity followed by
    // infinity minus infinity), never the other way round: name the cause.
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    if (raised & FE_OVERFLOW)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
}

} // namespace ParserRoutines

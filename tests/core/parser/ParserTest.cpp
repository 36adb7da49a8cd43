/*
 * Tests the expression parsers. In the fixture each case compiles text with SetExpression and
 * reads the result with Value. Compile errors are raised as EMathParserError subclasses whose
 * class name and translated message are both checked, while arithmetic faults come out only when
 * Value is read. Sum and TreeWithOperationsAtLevelSix build long expressions to test the limits on
 * nesting depth and on operations per level. The TFormulaParser tests check the order in which the
 * name handler is asked for values, and the last test puts in the base translator to compare the
 * English messages.
 */
#include "core/parser/Parser.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/Translate.h"
#include "tests/support/TestSupport.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

QString BaseText(const char *key)
{
    // Expected messages are built from the same base text lookup the parser uses, so these tests
    // pass whatever translator is installed.
    return Translate(TTextLevel::Base, QString::fromLatin1(key));
}

QString SyntaxMessage(const QStringList &parts)
{
    // The heading is followed by each part, each after a carriage return: {"2^3", "2"} gives the
    // heading, "\r2^3" and "\r2", as the English test shows.
    return BaseText("ParserParseError") + u'\r' + parts.join(u'\r');
}

// The exception that compiling the expression raises, as its class name and message.
std::pair<QString, QString> CompileErrorOf(TCustomParser &parser, const QString &expression)
{
    try {
        parser.SetExpression(expression);
    } catch (const EMathParserError &error) {
        return {error.ClassName(), error.Message()};
    }
    // "none" with an empty message marks an expression that compiled.
    return {"none", QString()};
}

// A parser with the variables A=7, B=2, C=3 and Q=-5 defined.
class ParserTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for every test, so variables set in one test never reach another.
    TParser Parser;

    void SetUp() override
    {
        Parser.SetVariable("A", 7);
        Parser.SetVariable("B", 2);
        Parser.SetVariable("C", 3);
        Parser.SetVariable("Q", -5);
    }

    double Evaluate(const QString &expression)
    {
        // Compile errors are not caught here, so a case that fails to compile fails the test.
        Parser.SetExpression(expression);
        return Parser.Value();
    }

    std::pair<QString, QString> CompileError(const QString &expression)
    {
        return CompileErrorOf(Parser, expression);
    }

    // The exception that evaluating the compiled expression raises.
    QString EvaluationError(const QString &expression)
    {
        // Compiling stays outside the try, so only faults raised while evaluating are returned.
        Parser.SetExpression(expression);
        try {
            Parser.Value();
        } catch (const Exception &error) {
            // Every evaluation fault must be an EExternal subclass; the class name is printed if
            // it is not.
            EXPECT_NE(dynamic_cast<const EExternal *>(&error), nullptr) << error.ClassName().toStdString();
            return error.ClassName();
        }
        return "none";
    }
};

QString Sum(int names, const QString &op = "+")
{
    QStringList terms;
    for (int i = 0; i < names; ++i)
        terms << "A";
    return terms.join(op);
}

// A full binary tree of sums down to level 5 (32 operations there) whose level 6 holds
// the given number of operations.
QString TreeWithOperationsAtLevelSix(int &remaining, int level = 0)
{
    // At level 6 each slot spends one operation from the budget, left to right, until it runs out;
    // the rest stay a lone A. With 50: 50 slots hold (A+A) and 14 hold A, so there are 114 A's.
    if (level == 6) {
        if (remaining == 0)
            return "A";
        --remaining;
        return "(A+A)";
    }
    // The left side is built in its own statement because C++ leaves the order of the operands of
    // + unspecified, and the budget must be used left to right.
    const QString left = TreeWithOperationsAtLevelSix(remaining, level + 1);
    return "(" + left + "+" + TreeWithOperationsAtLevelSix(remaining, level + 1) + ")";
}

struct TValueCase
{
    const char *Expression;
    double Expected;
};

TEST_F(ParserTest, PrecedenceAndAssociativity)
{
    // These cases show that a leading sign binds looser than ^ ("-2^2" is -4), that DIV and MOD
    // truncate toward zero ("-7DIV2" is -3), and that names are case-insensitive.
    const TValueCase cases[] = {
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"10-4-3", 3},
        {"8/4/2", 1},
        {"8/4*2", 4},          // (8/4)*2
        {"ADIVB*C", 9},        // (7 DIV 2)*3
        {"A*BDIVC", 0},        // 7*(2 DIV 3)
        {"2^10", 1024},
        {"-2^2", -4},
        {"-A^2", -49},
        {"-A*B", -14},
        {"(2^3)^2", 64},
        {"7DIV2", 3},
        {"-7DIV2", -3},
        {"7MOD3", 1},
        {"-7MOD3", -1},
        {"A*-2", -14},
        {"A+(-B)", 5},
        {"A++2", 9},
        {"2^-2", 0.25},
        {"Q^3", -125},
        {"B^4", 16},
        {"B^5", 32},
        {"((A))", 7},
        {"(A)*(B)", 14},
        {"  A+B  ", 9},
        {"a+b", 9},
        {"1.5", 1.5},
        {"-2", -2},
        {"+3", 3},
        {"2E+1", 20},
        {"E+1", 1},            // the predefined variable E
        {"1E-3*1000", 1},
        {"PI", pi},
        {"-PI", -pi},
        {"2*PI", 2 * pi},
    };
    for (const TValueCase &c : cases)
        EXPECT_DOUBLE_EQ(Evaluate(c.Expression), c.Expected) << c.Expression;
    // The root of two is compared with std::sqrt rather than written out as a number.
    EXPECT_DOUBLE_EQ(Evaluate("2^0.5"), std::sqrt(2.0));
}

TEST_F(ParserTest, Functions)
{
    // These cases show that RND(1) is 0, HEAV(0) is 1, INTPOWER truncates its exponent (10.9 gives
    // 2^10), and ARG(x,y) behaves as atan2(y,x), e.g. ARG(-1,0) is pi.
    const TValueCase cases[] = {
        {"SIN(0)", 0},           {"COS(0)", 1},           {"TAN(0)", 0},
        {"ARCTAN(1)", pi / 4},   {"COTAN(PI/4)", 1},      {"SINH(1)", std::sinh(1.0)},
        {"COSH(1)", std::cosh(1.0)}, {"EXP(1)", std::exp(1.0)}, {"LN(EXP(2))", 2},
        {"LOG10(1000)", 3},      {"LOG2(8)", 3},          {"SQR(-3)", 9},
        {"SQRT(16)", 4},         {"ABS(Q)", 5},           {"TRUNC(-2.7)", -2},
        {"INT(2.7)", 2},         {"CEIL(1.2)", 2},        {"CEIL(-1.5)", -1},
        {"CEIL(3)", 3},          {"FLOOR(1.5)", 1},       {"FLOOR(-1.5)", -2},
        {"FLOOR(-3)", -3},       {"HEAV(0)", 1},          {"HEAV(-0.1)", 0},
        {"SIGN(Q)", -1},         {"SIGN(0)", 0},          {"SIGN(A)", 1},
        {"ZERO(0)", 0},          {"ZERO(Q)", 1},          {"PH(2)", 2 * pi * pi - 6 * pi},
        {"RND(1)", 0},           {"MAX(2,3)", 3},         {"MAX(3,2)", 3},
        {"MIN(2,3)", 2},         {"POWER(2,0.5)", std::sqrt(2.0)}, {"POWER(Q,3)", -125},
        {"INTPOWER(2,10.9)", 1024}, {"LOGN(2,8)", 3},     {"ARG(0,1)", pi / 2},
        {"ARG(-1,0)", pi},       {"ARG(0,-1)", -pi / 2},  {"ARG(1,1)", pi / 4},
        {"MAX(MAX(A,B),MIN(C,Q))+1", 8},
        {"SQRT(A+B)^2", 9},
        {"-SQRT(4)", -2},
        {"sqrt(b*8)", 4},
    };
    for (const TValueCase &c : cases)
        EXPECT_NEAR(Evaluate(c.Expression), c.Expected, 1e-12) << c.Expression;

    // Random results are checked only for their range and, for RND, for being whole numbers, over
    // 20 draws.
    for (int i = 0; i < 20; ++i) {
        const double random = Evaluate("RANDOM(0)");
        EXPECT_GE(random, 0.0);
        EXPECT_LT(random, 1.0);
        const double rnd = Evaluate("RND(10)");
        EXPECT_EQ(rnd, std::trunc(rnd));
        EXPECT_GE(rnd, 0.0);
        EXPECT_LT(rnd, 10.0);
    }
}

TEST_F(ParserTest, SyntaxErrors)
{
    struct TCase
    {
        const char *Expression;
        QStringList Parts; // the last split tried, or the term
    };
    // "2^3^2" is refused because ^ does not chain. For "MAX(A,,B)" the last split tried is "A,"
    // and "B".
    const TCase cases[] = {
        {"2^3^2", {"2^3", "2"}},
        {"A+-B", {"A+", "B"}},
        {"A*-B", {"A", "-B"}},
        {"A--B", {"A-", "B"}},
        {"+2+A", {"+2+A"}},      // "+" never splits off a leading sign: no split tried
        {"UNKNOWN", {"UNKNOWN"}},
        {"A,B", {"A,B"}},
        {"()", {"()"}},
        {"FOO(A)", {"FOO(A)"}},
        {"SQRT(A)(B)", {"SQRT(A)(B)"}},
        {"MAX(A)", {"MAX(A)"}},
        {"MAX(A,,B)", {"A,", "B"}},
        {"A+", {"A+"}},
    };
    for (const TCase &c : cases) {
        const auto [className, message] = CompileError(c.Expression);
        EXPECT_EQ(className, "ESyntaxError") << c.Expression;
        EXPECT_EQ(message, SyntaxMessage(c.Parts)) << c.Expression;
    }
}

TEST_F(ParserTest, ErrorClassesAndMessages)
{
    const QString nestings = BaseText("ParserNestings");
    struct TCase
    {
        QString Expression;
        const char *ClassName;
        QString Message;
    };
    // A missing bracket is named in quotes in the message. A function call or a bracketed sign
    // adds a level, so SQRT and "-(" fail with one name fewer than a bare sum.
    const TCase cases[] = {
        {"A + B", "EExpressionHasBlanks", BaseText("ParserErrBlanks")},
        {"(A+B", "EMissMatchingBracket", Format(BaseText("ParserMissingBrackets"), {Variant("\")\"")})},
        {"A+B)", "EMissMatchingBracket", Format(BaseText("ParserMissingBrackets"), {Variant("\"(\"")})},
        {")A+B(", "ESyntaxError", SyntaxMessage({")A", "B("})},
        {Sum(22), "ETooManyNestings", nestings},
        {Sum(22, "-"), "ETooManyNestings", nestings},
        {Sum(22, "*"), "ETooManyNestings", nestings},
        {"SQRT(" + Sum(21) + ")", "ETooManyNestings", nestings},
        {"-(" + Sum(21) + ")", "ETooManyNestings", nestings},
    };
    for (const TCase &c : cases) {
        const auto [className, message] = CompileError(c.Expression);
        EXPECT_EQ(className, c.ClassName) << c.Expression.toStdString();
        EXPECT_EQ(message, c.Message) << c.Expression.toStdString();
    }
}

TEST_F(ParserTest, NestingLimitAtItsBound)
{
    // Sum(21), with 20 operations, compiles while Sum(22) is refused. 21*7 is 147 and 7-20*7 is
    // -133.
    EXPECT_DOUBLE_EQ(Evaluate(Sum(21)), 21 * 7);
    EXPECT_DOUBLE_EQ(Evaluate(Sum(21, "-")), 7 - 20 * 7);
    EXPECT_DOUBLE_EQ(Evaluate("SQRT(" + Sum(20) + ")"), std::sqrt(140.0));
    // Nesting is counted per branch: 22 names split over two bracketed sums of 11 are accepted,
    // but Sum(22) is not.
    EXPECT_DOUBLE_EQ(Evaluate("(" + Sum(11) + ")+(" + Sum(11) + ")"), 22 * 7);
}

TEST_F(ParserTest, OperationsPerLevelAtTheirBound)
{
    int fifty = 50;
    // Fifty operations at level six compile, and the 51st gives EExpressionTooComplex.
    EXPECT_DOUBLE_EQ(Evaluate(TreeWithOperationsAtLevelSix(fifty)), (64 + 50) * 7);
    int fiftyOne = 51;
    const auto [className, message] = CompileError(TreeWithOperationsAtLevelSix(fiftyOne));
    EXPECT_EQ(className, "EExpressionTooComplex");
    EXPECT_EQ(message, BaseText("ParserTooComplex"));
}

// Long texts are turned down, whatever their error (bench_parser measures how the cost
// grows with the length).
TEST_F(ParserTest, LongTextsDoNotHoldUp)
{
    for (const char *op : {"+", "-", "*", "/", "^"}) {
        // The 2000-name sums and the split 1000+1000 forms are all over the nesting limit, so each
        // must be refused, and the test's timeout limits how long that may take.
        EXPECT_THROW(Parser.SetExpression(Sum(2000, op)), EMathParserError) << op;
        EXPECT_THROW(Parser.SetExpression("(" + Sum(1000, op) + ")" + op + Sum(1000, op)), EMathParserError);
    }
    // Redundant brackets do not count toward nesting: 100000 pairs around A evaluate to 7, and
    // only the trailing "+" makes them a syntax error.
    EXPECT_THROW(Parser.SetExpression(QString(100000, '(') + "A" + QString(100000, ')') + "+"), ESyntaxError);
    EXPECT_DOUBLE_EQ(Evaluate(QString(100000, '(') + "A" + QString(100000, ')')), 7);
    // Signs and functions nest the analysis itself: a deep chain of them is turned down.
    // The address sanitizer's frames are several times larger than a plain build's, and
    // the analysis's depth bound is set for the plain build's stack.
#ifndef __SANITIZE_ADDRESS__
    for (const QString opening : {"-(", "SQRT("})
        EXPECT_THROW(Parser.SetExpression(opening.repeated(100000) + "A" + QString(100000, ')')), EMathParserError)
            << opening.toStdString();
#endif
}

TEST_F(ParserTest, CompileErrorsGoToTheHandlerWhenAssigned)
{
    TObject *sender = nullptr;
    QString received;
    Parser.SetOnParserError([&](TObject *s, const Exception &error) {
        sender = s;
        received = error.ClassName();
    });
    Evaluate("A+B");
    // With a handler set, a compile error goes to the handler and is not thrown. The text is still
    // stored, and the value reads 0.
    EXPECT_NO_THROW(Parser.SetExpression("2^3^2"));
    EXPECT_EQ(sender, &Parser);
    EXPECT_EQ(received, "ESyntaxError");
    EXPECT_EQ(Parser.Expression(), "2^3^2");
    EXPECT_EQ(Parser.Value(), 0.0);
    // Other errors are never handed over.
    EXPECT_THROW(Parser.SetVariable("2X", 1), EBadName);
}

TEST_F(ParserTest, EmptyAndBlankExpressionsHaveNoValue)
{
    // A is read first so the test shows that an empty expression resets the value to 0 instead of
    // keeping 7.
    EXPECT_EQ(Evaluate("A"), 7.0);
    EXPECT_EQ(Evaluate(""), 0.0);
    EXPECT_EQ(Evaluate("   "), 0.0);
}

TEST_F(ParserTest, VariablesAreSlotsResolvedWhenCompiling)
{
    // X starts at 0, so 7/2+0 is 3.5. After b=7 and X=10 it is 7/7+10, which is 11, without
    // compiling again.
    Parser.SetExpression("A/B+X");
    EXPECT_DOUBLE_EQ(Parser.Value(), 3.5);
    Parser.SetVariable("b", 7);
    Parser.SetX(10);
    EXPECT_DOUBLE_EQ(Parser.Value(), 11);

    // A lone name reads the variable's own slot.
    Parser.SetExpression("q");
    Parser.SetVariable("Q", 4);
    EXPECT_EQ(Parser.Value(), 4.0);

    // Names must be defined before the expression that uses them.
    EXPECT_EQ(CompileError("NEWNAME*2").first, "ESyntaxError");
    Parser.SetVariable("NewName", 4);
    EXPECT_EQ(Evaluate("NEWNAME*2"), 8.0);

    // A variable named PI is never consulted.
    Parser.SetVariable("Pi", 5);
    EXPECT_DOUBLE_EQ(Evaluate("PI"), pi);
}

TEST_F(ParserTest, PredefinedVariables)
{
    // A parser of its own starts without the fixture's variables: with A=3 and T=4, A*B is 0, so
    // the sum is 4, and setting B=2 makes it 6+4.
    TParser parser;
    parser.SetA(3);
    parser.SetVariable("t", 4);
    // Lower-case "t" sets the same slot that T reads.
    EXPECT_EQ(parser.T(), 4.0);
    parser.SetExpression("A*B+C+D+E+X+Y+T");
    EXPECT_EQ(parser.Value(), 4.0);
    parser.SetB(2);
    EXPECT_EQ(parser.Value(), 10.0);
}

TEST_F(ParserTest, ClearVariablesForgetsNamesAndExpression)
{
    Parser.SetVariable("Extra", 1);
    Parser.SetExpression("EXTRA+A");
    Parser.ClearVariables();
    EXPECT_EQ(Parser.Expression(), QString());
    EXPECT_EQ(Parser.Value(), 0.0);
    // ClearVariables also drops the predefined A, so both names fail to compile until they are set
    // again.
    EXPECT_EQ(CompileError("EXTRA").first, "ESyntaxError");
    EXPECT_EQ(CompileError("A").first, "ESyntaxError");
    Parser.SetVariable("A", 2);
    EXPECT_EQ(Evaluate("A"), 2.0);
}

TEST_F(ParserTest, NamesAndBadNames)
{
    struct TCase
    {
        const char *Name;
        const char *Message;
    };
    // Names that contain DIV or MOD are reported in upper case. Other bad names, including the
    // empty one, are reported as written.
    const TCase bad[] = {
        {"MODE", "MODE"}, {"individual", "INDIVIDUAL"}, {"MdivFM", "MDIVFM"},
        {"2X", "2X"},     {"a-b", "a-b"},               {"", ""},
        {"C'", "C'"},     {"W|Gd", "W|Gd"},
    };
    for (const TCase &c : bad) {
        try {
            Parser.SetVariable(c.Name, 1);
            ADD_FAILURE() << c.Name;
        } catch (const EBadName &error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
    for (const char *good : {"_x", "W_Gd", "Absd2", "cm"})
        EXPECT_NO_THROW(Parser.SetVariable(good, 1)) << good;

    // SetVariable returns the variable's slot, and names differ only in case here, so q and Q
    // share one slot.
    double *lower = Parser.SetVariable("q", 1);
    double *upper = Parser.SetVariable("Q", 2);
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(Parser.FindVariable(u"Q"), upper);
    EXPECT_EQ(*upper, 2.0);
}

TEST_F(ParserTest, NumberFormats)
{
    const ZerTest::FormatsScope norwegian(0x0414); // decimal comma
    // By default '.' is the decimal separator even under a comma locale; with the Pascal format
    // turned off, the locale's comma is used instead.
    EXPECT_EQ(Evaluate("1.5*2"), 3.0);
    EXPECT_EQ(CompileError("1,5*2").first, "ESyntaxError");
    Parser.SetPascalNumberformat(false);
    EXPECT_EQ(Evaluate("1,5*2"), 3.0);
    EXPECT_EQ(CompileError("1.5*2").first, "ESyntaxError");
}

TEST_F(ParserTest, ArithmeticFaultsRaiseWhenTheValueIsRead)
{
    struct TCase
    {
        const char *Expression;
        const char *ClassName;
    };
    // Division by zero with / gives EZeroDivide, while DIV and MOD give EDivByZero, and a MOD
    // divisor of 0.5 gives EDivByZero as well.
    const TCase cases[] = {
        {"1/0", "EZeroDivide"},
        {"0/0", "EInvalidOp"},
        {"LN(0)", "EZeroDivide"},
        {"SQRT(-1)", "EInvalidOp"},
        {"LN(Q)", "EInvalidOp"},
        {"POWER(Q,0.5)", "EInvalidOp"},
        {"1E300*1E300", "EOverflow"},
        {"EXP(100000)", "EOverflow"},
        {"1E300^2", "EOverflow"},
        {"5DIV0", "EDivByZero"},
        {"5MOD0", "EDivByZero"},
        {"5MOD0.5", "EDivByZero"},
        {"1E30DIV2", "EInvalidOp"},
        {"2^1E30", "EInvalidOp"},
        {"COTAN(0)", "EZeroDivide"},
    };
    for (const TCase &c : cases) {
        // Every case must compile; its fault appears only when Value runs.
        EXPECT_NO_THROW(Parser.SetExpression(c.Expression)) << c.Expression;
        EXPECT_EQ(EvaluationError(c.Expression), c.ClassName) << c.Expression;
    }

    // The slot's next value computes cleanly again.
    Parser.SetExpression("A/(B-2)");
    // B-2 is 0 with B=2. After B=3 the same compiled expression gives 7/1.
    EXPECT_THROW(Parser.Value(), EZeroDivide);
    Parser.SetVariable("B", 3);
    EXPECT_EQ(Parser.Value(), 7.0);
}

// A loop per unit of these exponents would run for years: the test's timeout stops it.
TEST_F(ParserTest, HugeIntegerExponentsDoNotHoldUp)
{
    EXPECT_EQ(Evaluate("1^1E18"), 1.0);
    // An odd exponent keeps the sign: (-1) to an odd power is -1.
    EXPECT_EQ(Evaluate("(-1)^9007199254740991"), -1.0);
    EXPECT_EQ(Evaluate("INTPOWER(0.5,1E18)"), 0.0);
    EXPECT_EQ(EvaluationError("2^1E18"), "EOverflow");
    // 2^-1074 is the smallest positive subnormal double, so it must come out exact and not flushed
    // to 0.
    EXPECT_EQ(Evaluate("2^-1074"), std::ldexp(1.0, -1074));
}

TEST(FormulaParserTest, AsksForEveryNameInOrder)
{
    // SetFormula asks the handler for each name occurrence in text order, asking again for a
    // repeat such as cm and never for PI. It stores the formula without blanks. The first result
    // is 2*0.5+1+3*1.5, which is 6.5; the string "3" is taken as 3, and the empty Variant given
    // for R counts as 0.
    TFormulaParser parser;
    QStringList asked;
    const QHash<QString, Variant> values = {
        {"FC", 2}, {"CF", 1}, {"C", Variant("3")}, {"cm", 4}, {"W_Gd", Variant(1.5)}, {"R", Variant()},
    };
    parser.SetOnGetVariable([&](const QString &name) {
        asked << name;
        return values.value(name);
    });

    parser.SetFormula("(FC * 0.5) + CF + (C * 1.5)");
    EXPECT_EQ(asked, QStringList({"FC", "CF", "C"}));
    EXPECT_EQ(parser.Formula(), "(FC*0.5)+CF+(C*1.5)");
    EXPECT_DOUBLE_EQ(parser.Result(), 6.5);

    asked.clear();
    parser.SetFormula("sqrt(cm)+W_Gd*2E-1+PI-pi+R+cm");
    EXPECT_EQ(asked, QStringList({"cm", "W_Gd", "R", "cm"}));
    EXPECT_DOUBLE_EQ(parser.Result(), 2 + 0.3 + 0 + 4);
}

TEST(FormulaParserTest, NamesWithoutHandlerAreZero)
{
    TFormulaParser parser;
    // Without a handler every name is 0, so F/(R-F) is 0/0 and raises EInvalidOp, and Gd+1 is 1.
    parser.SetFormula("F/(R-F)+1");
    EXPECT_THROW(parser.Result(), EInvalidOp);
    parser.SetFormula("Gd+1");
    EXPECT_EQ(parser.Result(), 1.0);
}

TEST(FormulaParserTest, BadNamesStopTheFormula)
{
    TFormulaParser parser;
    EXPECT_THROW(parser.SetFormula("2X+1"), EBadName);
    try {
        parser.SetFormula("MdivFM*2");
        ADD_FAILURE();
    } catch (const EBadName &error) {
        EXPECT_EQ(error.Message(), "MDIVFM");
    }
    EXPECT_THROW(parser.SetFormula("2^3^2"), ESyntaxError);
}

// The messages in English (US), with the base text table in place.
TEST(ParserTextsTest, EnglishMessages)
{
    QObject owner;
    // The translator has owner as its QObject parent, and it is taken out again at the end so
    // later tests see the base texts without it.
    SetSharedTranslator(TTextLevel::Base, new TBaseTranslator(&owner));
    struct TCase
    {
        QString Expression;
        const char *Message;
    };
    int fiftyOne = 51;
    const TCase cases[] = {
        {"A + B", "Expression has blanks"},
        {"(A+B", "Missing brackets in expression (\")\")"},
        {"A+B)", "Missing brackets in expression (\"(\")"},
        {"2^3^2", "Error parsing expression:\r2^3\r2"},
        {"WHAT", "Error parsing expression:\rWHAT"},
        {Sum(22), "Expression contains too many nestings"},
        {TreeWithOperationsAtLevelSix(fiftyOne), "Expression is too complex"},
    };
    TParser parser;
    for (const TCase &c : cases)
        EXPECT_EQ(CompileErrorOf(parser, c.Expression).second, c.Message) << c.Expression.toStdString();
    EXPECT_EQ(Translate(TTextLevel::Base, "ParserInternalError"), "TParser internal error");
    SetSharedTranslator(TTextLevel::Base, nullptr);
}

} // namespace

#pragma once

#include "core/parser/ParserRoutines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TObject.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <map>
#include <memory>

// Errors of compiling an expression and of defining a variable.
ZER_DECLARE_EXCEPTION(EMathParserError, Exception)
ZER_DECLARE_EXCEPTION(ESyntaxError, EMathParserError)
ZER_DECLARE_EXCEPTION(EExpressionHasBlanks, EMathParserError)
ZER_DECLARE_EXCEPTION(EExpressionTooComplex, EMathParserError)
ZER_DECLARE_EXCEPTION(ETooManyNestings, EMathParserError)
ZER_DECLARE_EXCEPTION(EMissMatchingBracket, EMathParserError)
ZER_DECLARE_EXCEPTION(EBadName, EMathParserError)
ZER_DECLARE_EXCEPTION(EParserInternalError, EMathParserError)

using TParserExceptionEvent = std::function<void(TObject *sender, const Exception &error)>;
using TGetVariable = std::function<Variant(const QString &name)>;

struct TCompiledExpression;

// Function names (upper case) and their routines.
struct TParserFunctionTables
{
    std::map<QString, TParserFunction1, std::less<>> OneArgument;
    std::map<QString, TParserFunction2, std::less<>> TwoArgument;
};

// Compiles an expression over named real variables once into a flat list of
// operations and evaluates that list on demand. Names are resolved when the
// expression is compiled, so they must be defined before it is written; a variable's
// slot keeps its address, so a changed value is seen by the next evaluation.
class TCustomParser : public TObject
{
public:
    ZER_CLASS_NAME(TCustomParser)

    TCustomParser();
    ~TCustomParser() override;
    TCustomParser(const TCustomParser &) = delete;
    TCustomParser &operator=(const TCustomParser &) = delete;

    const QString &Expression() const { return FExpression; }
    // Drops the compiled list, keeps the text and compiles a non-empty one. A compile
    // error is an EMathParserError: raised, or handed to OnParserError when assigned
    // (the expression then has no compiled list).
    void SetExpression(const QString &expression);

    // Runs the compiled operations; 0 without a compiled list. Floating-point faults
    // raise EZeroDivide, EInvalidOp or EOverflow, DIV and MOD by zero EDivByZero.
    double Value() const;

    bool PascalNumberformat() const { return FPascalNumberformat; }
    void SetPascalNumberformat(bool value) { FPascalNumberformat = value; }

    const TParserExceptionEvent &OnParserError() const { return FOnParserError; }
    void SetOnParserError(TParserExceptionEvent handler) { FOnParserError = std::move(handler); }

    // Sets an existing variable (any case) or defines a new one, upper-cased; a new
    // name must be an identifier without "DIV" and "MOD" in it, else EBadName.
    double *SetVariable(const QString &name, double value);
    // Forgets every variable and the expression.
    void ClearVariables();

    double *FindVariable(QStringView upperName) const;
    TParserFunction1 FindFunction1(QStringView upperName) const;
    TParserFunction2 FindFunction2(QStringView upperName) const;

protected:
    // Puts a slot that the derived class owns into the variable table.
    void DefineBuiltInVariable(const QString &name, double *slot);
    // The functions that expressions may call; none until set. The tables must live
    // as long as the parser.
    void SetFunctionTables(const TParserFunctionTables *tables) { FFunctions = tables; }

private:
    struct TVariableEntry
    {
        double *Slot = nullptr;
        std::unique_ptr<double> Owned;
    };

    std::map<QString, TVariableEntry, std::less<>> FVariables;
    const TParserFunctionTables *FFunctions = nullptr;
    QString FExpression;
    bool FPascalNumberformat = true;
    TParserExceptionEvent FOnParserError;
    std::unique_ptr<TCompiledExpression> FCompiled;

    void Compile();
};

// The parser with its functions and the predefined variables A, B, C, D, E, X, Y, T.
class TParser : public TCustomParser
{
public:
    ZER_CLASS_NAME(TParser)

    TParser();

    double A() const { return FBuiltIns[0]; }
    double B() const { return FBuiltIns[1]; }
    double C() const { return FBuiltIns[2]; }
    double D() const { return FBuiltIns[3]; }
    double E() const { return FBuiltIns[4]; }
    double X() const { return FBuiltIns[5]; }
    double Y() const { return FBuiltIns[6]; }
    double T() const { return FBuiltIns[7]; }
    void SetA(double value) { FBuiltIns[0] = value; }
    void SetB(double value) { FBuiltIns[1] = value; }
    void SetC(double value) { FBuiltIns[2] = value; }
    void SetD(double value) { FBuiltIns[3] = value; }
    void SetE(double value) { FBuiltIns[4] = value; }
    void SetX(double value) { FBuiltIns[5] = value; }
    void SetY(double value) { FBuiltIns[6] = value; }
    void SetT(double value) { FBuiltIns[7] = value; }

private:
    std::array<double, 8> FBuiltIns{};
};

// Takes a formula, asks OnGetVariable for the value of every name in it and compiles
// it.
class TFormulaParser : public TParser
{
public:
    ZER_CLASS_NAME(TFormulaParser)

    const QString &Formula() const { return Expression(); }
    virtual void SetFormula(const QString &formula);
    double Result() const { return Value(); }

    const TGetVariable &OnGetVariable() const { return FOnGetVariable; }
    void SetOnGetVariable(TGetVariable handler) { FOnGetVariable = std::move(handler); }

private:
    TGetVariable FOnGetVariable;

    bool IsReservedWord(const QString &word) const;
};

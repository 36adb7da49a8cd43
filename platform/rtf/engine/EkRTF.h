#pragma once

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// Errors of the report engine: a variable added twice, a template that cannot be read
// or filled, a loop that does not end.
ZER_DECLARE_EXCEPTION(EEkRTFError, Exception)

// The result of a report function, set by its handler as a text or as a Boolean
// (stored as the engine's TrueValue or FalseValue text). Empty unless set.
class TEkResult
{
public:
    TEkResult(const QString &trueValue, const QString &falseValue);

    void SetAsText(const QString &text);
    void SetAsBoolean(bool flag);
    const QString &Text() const { return FText; }

private:
    const QString &FTrueValue;
    const QString &FFalseValue;
    QString FText;
};

// A report function of the templates, called by its name with empty parentheses.
struct TEkUDF
{
    QString Name;
    // The field syntax passes no arguments: a function whose ArgMinCount is above 0
    // cannot be called from a template.
    int ArgMinCount = 0;
    int ArgMaxCount = 0;
    std::function<void(TEkResult &result)> OnCalculate;
};

// The report functions a generator can call; names match without regard to the case
// of ASCII letters.
class TEkUDFList
{
public:
    TEkUDF &Add(const QString &name, std::function<void(TEkResult &)> onCalculate);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TEkUDF *Find(const QString &name) const;

private:
    std::vector<std::unique_ptr<TEkUDF>> FItems;
};

// Fills an RTF template: fields written between backslashes in the document text
// (each backslash doubled in the RTF source) are replaced by report variables and
// function results; the fields If(f()), Else and EndIf, and Scan(), While(f()) and
// EndScan, g() produce parts of the template conditionally or repeatedly.
class TEkRTF
{
public:
    // Every loop pass of one run counts against this budget, so a template whose loop
    // never ends stops with an error instead of hanging the program.
    static constexpr int MaxLoopPasses = 100000;

    const QString &TrueValue() const { return FTrueValue; }
    void SetTrueValue(const QString &value) { FTrueValue = value; }
    const QString &FalseValue() const { return FFalseValue; }
    void SetFalseValue(const QString &value) { FFalseValue = value; }
    TEkUDFList *UDFList() const { return FUDFList; }
    void SetUDFList(TEkUDFList *list) { FUDFList = list; }

    // Variables: names are trimmed, unique without regard to the case of ASCII letters,
    // and contain no "=".
    void AddVariable(const QString &name, const QString &text);
    void AddBooleanVariable(const QString &name, bool flag);
    void SetVariableText(const QString &name, const QString &text);
    void ClearVariables();
    int VariableCount() const { return static_cast<int>(FVariables.size()); }
    std::optional<QString> FindVariable(const QString &name) const;

    // The next run reads this RTF document; not allowed while a run is under way.
    void SetTemplate(const QByteArray &rtf);

    // Fills the template and writes the complete result from the start of the stream
    // (replacing what the stream held), then leaves the stream positioned at its start.
    // Nothing is written when the template cannot be read or filled.
    void ExecuteToStream(QIODevice &stream);

private:
    struct Variable
    {
        QString Name;
        QString Key;
        QString Value;
    };

    const Variable *FindEntry(const QString &name) const;
    QByteArray Fill();

    QString FTrueValue = QStringLiteral("True");
    QString FFalseValue = QStringLiteral("False");
    TEkUDFList *FUDFList = nullptr;
    std::vector<Variable> FVariables;
    QByteArray FTemplate;
    bool FRunning = false;

    friend class TemplateFiller;
};

// Text as it stands in RTF document text: "\", "{" and "}" escaped, characters above
// 127 as \'hh of the Windows-1252 code page, line breaks as \line.
QByteArray RTFEscapeText(const QString &text);

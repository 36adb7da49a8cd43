/*
 * Fills an RTF template with report variables and report function results. ExecuteToStream blocks
 * a second run and calls Fill, which checks the RTF header, parses the template into a node tree
 * with RTFTemplate::Parse and hands it to TemplateFiller. The filler walks the tree: it copies
 * source as it stands, escapes field values through RTFEscapeText, and picks branches or repeats
 * loops by comparing evaluated text with the engine's TrueValue. Variables sit in a vector matched
 * by an ASCII upper-cased key, and functions come from a TEkUDFList that the engine only points
 * to. The result then replaces the stream's content from offset 0.
 */
#include "platform/rtf/engine/EkRTF.h"

#include "platform/rtf/engine/RTFTemplate.h"
#include "platform/rtl/Win1252.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QScopeGuard>

namespace {

QString AsciiUpperCase(const QString &name)
{
    QString key = name;
    // Only a to z change, so matching is the same in every locale and non-ASCII letters such as
    // "é" and "É" stay different.
    for (QChar &c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return key;
}

void AppendHexByte(QByteArray &rtf, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    rtf.append("\\'");
    // High nibble first, so byte 0xE9 becomes \'e9.
    rtf.append(digits[byte >> 4]);
    rtf.append(digits[byte & 15]);
}

// Cuts what a reused stream held beyond the new result.
void TruncateStream(QIODevice &stream, qint64 size)
{
    // A stream already no longer than the result has nothing to cut. A QBuffer has its array cut
    // and a file is resized; any other device, or a failed resize, raises instead of leaving old
    // bytes behind the report.
    if (stream.size() <= size)
        return;
    if (auto *buffer = qobject_cast<QBuffer *>(&stream))
        buffer->buffer().truncate(size);
    else if (auto *file = qobject_cast<QFileDevice *>(&stream); file && file->resize(size))
        return;
    else
        throw EEkRTFError(QStringLiteral("The report stream cannot be shortened to the new report"));
}

} // namespace

QByteArray RTFEscapeText(const QString &text)
{
    QByteArray rtf;
    // One output byte per character in the common case; escapes and \line make the array grow
    // beyond this.
    rtf.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A CR LF pair gives one break: "a\r\nb" becomes "a\line b", while a lone CR or a lone
            // LF each gives its own \line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            rtf.append("\\line ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            // Backslash and the braces are RTF control characters, so each is written after a
            // backslash to stand as plain text.
            rtf.append('\\');
            rtf.append(static_cast<char>(c.unicode()));
        } else if (c.unicode() > 127) {
            // For example "é" maps to byte 0xE9 and is written as \'e9.
            const unsigned char byte = CharToWin1252(c);
            if (byte > 127)
                AppendHexByte(rtf, byte);
            else
                rtf.append(static_cast<char>(byte)); // "?" for a character outside the code page
        } else {
            rtf.append(static_cast<char>(c.unicode()));
        }
    }
    return rtf;
}

TEkResult::TEkResult(const QString &trueValue, const QString &falseValue)
    : FTrueValue(trueValue), FFalseValue(falseValue)
{
}

void TEkResult::SetAsText(const QString &text)
{
    FText = text;
}

void TEkResult::SetAsBoolean(bool flag)
{
    FText = flag ? FTrueValue : FFalseValue;
}

TEkUDF &TEkUDFList::Add(const QString &name, std::function<void(TEkResult &)> onCalculate)
{
    // Names are not checked for duplicates. Find returns the first match, so the earlier of two
    // functions with the same name wins. Each item is held through unique_ptr, so the returned
    // reference stays valid across later Adds until Clear.
    auto function = std::make_unique<TEkUDF>();
    function->Name = name;
    function->OnCalculate = std::move(onCalculate);
    FItems.push_back(std::move(function));
    return *FItems.back();
}

void TEkUDFList::Clear()
{
    FItems.clear();
}

const TEkUDF *TEkUDFList::Find(const QString &name) const
{
    // Only the name asked for is trimmed; a stored Name with spaces around it never matches.
    const QString key = AsciiUpperCase(name.trimmed());
    for (const auto &function : FItems)
        if (AsciiUpperCase(function->Name) == key)
            return function.get();
    return nullptr;
}

const TEkRTF::Variable *TEkRTF::FindEntry(const QString &name) const
{
    const QString key = AsciiUpperCase(name.trimmed());
    // Compares against the Key computed once in AddVariable, so each lookup upper-cases only the
    // name asked for.
    for (const Variable &variable : FVariables)
        if (variable.Key == key)
            return &variable;
    return nullptr;
}

void TEkRTF::AddVariable(const QString &name, const QString &text)
{
    const QString trimmed = name.trimmed();
    // For example "  Total " is stored with Name "Total" and Key "TOTAL"; a later
    // AddVariable("total") then fails as already existing.
    if (trimmed.isEmpty() || trimmed.contains(u'='))
        throw EEkRTFError(QStringLiteral("Can't add report variable ") + name + QStringLiteral(" - invalid name"));
    if (FindEntry(trimmed))
        throw EEkRTFError(QStringLiteral("Can't add report variable ") + name
                          + QStringLiteral(" - variable already exists"));
    FVariables.push_back(Variable{trimmed, AsciiUpperCase(trimmed), text});
}

void TEkRTF::AddBooleanVariable(const QString &name, bool flag)
{
    // Stores the TrueValue or FalseValue text current at this call. A later SetTrueValue does not
    // change the stored text, while IsTrue compares with the value current at run time.
    AddVariable(name, flag ? FTrueValue : FFalseValue);
}

void TEkRTF::SetVariableText(const QString &name, const QString &text)
{
    const Variable *variable = FindEntry(name);
    if (!variable)
        throw EEkRTFError(QStringLiteral("Can't set report variable ") + name
                          + QStringLiteral(" - variable does not exist"));
    // Turns the const pointer from FindEntry, which points into FVariables, back into an index so
    // the element can be changed.
    FVariables[variable - FVariables.data()].Value = text;
}

void TEkRTF::ClearVariables()
{
    FVariables.clear();
}

std::optional<QString> TEkRTF::FindVariable(const QString &name) const
{
    const Variable *variable = FindEntry(name);
    // The optional tells a missing variable apart from one whose value is empty.
    return variable ? std::optional<QString>(variable->Value) : std::nullopt;
}

void TEkRTF::SetTemplate(const QByteArray &rtf)
{
    // FRunning is set only during ExecuteToStream, so a function handler cannot swap the template
    // in the middle of a run.
    if (FRunning)
        throw EEkRTFError(QStringLiteral("Can't change the report template while a report is running"));
    FTemplate = rtf;
}

// One run over the template tree: writes the source, the values of the fields and the
// parts that the conditions and loops select.
class TemplateFiller
{
public:
    explicit TemplateFiller(TEkRTF &engine) : FEngine(engine) {}

    QByteArray Fill(const RTFTemplate::Nodes &nodes)
    {
        Write(nodes);
        // FResult is moved out, so each filler serves a single Fill.
        return std::move(FResult);
    }

private:
    void Write(const RTFTemplate::Nodes &nodes)
    {
        for (const RTFTemplate::Node &node : nodes)
            Write(node);
    }

    void Write(const RTFTemplate::Node &node)
    {
        switch (node.Type) {
        case RTFTemplate::Node::Kind::Source:
            // Source nodes are already RTF and are copied unescaped; only field values go through
            // RTFEscapeText.
            FResult += node.Source;
            break;
        case RTFTemplate::Node::Kind::Value:
            FResult += RTFEscapeText(Evaluate(node.Test));
            break;
        case RTFTemplate::Node::Kind::Condition:
            // A false test writes Otherwise, which writes nothing when it is empty.
            Write(IsTrue(node.Test) ? node.Body : node.Otherwise);
            break;
        case RTFTemplate::Node::Kind::Loop:
            WriteLoop(node);
            break;
        }
    }

    void WriteLoop(const RTFTemplate::Node &loop)
    {
        // The test is evaluated before every pass, the first included, so a loop whose test starts
        // false writes nothing.
        while (IsTrue(loop.Test)) {
            // FPasses counts the passes of every loop in one run together, so two loops of 60000
            // passes each stop the run with this error.
            if (++FPasses > TEkRTF::MaxLoopPasses)
                throw EEkRTFError(QStringLiteral("The report loop %1 did not end after %2 passes")
                                      .arg(loop.Test.Source)
                                      .arg(TEkRTF::MaxLoopPasses));
            Write(loop.Body);
            // The step's text is discarded; only what its handler does matters.
            if (!loop.Step.IsEmpty())
                Evaluate(loop.Step);
        }
    }

    // Any text other than exactly TrueValue counts as false, including "", FalseValue and "true"
    // in another case.
    bool IsTrue(const RTFTemplate::Expression &test) { return Evaluate(test) == FEngine.FTrueValue; }

    QString Evaluate(const RTFTemplate::Expression &expression)
    {
        return expression.IsCall ? Call(expression) : VariableText(expression);
    }

    QString VariableText(const RTFTemplate::Expression &expression)
    {
        const TEkRTF::Variable *variable = FEngine.FindEntry(expression.Name);
        if (!variable)
            throw EEkRTFError(QStringLiteral("Unknown report variable %1 in the report field %2")
                                  .arg(expression.Name, expression.Source));
        return variable->Value;
    }

    QString Call(const RTFTemplate::Expression &expression)
    {
        // Without a function list, every call in the template fails as unknown.
        const TEkUDF *function = FEngine.FUDFList ? FEngine.FUDFList->Find(expression.Name) : nullptr;
        if (!function)
            throw EEkRTFError(QStringLiteral("Unknown report function %1 in the report field %2")
                                  .arg(expression.Name, expression.Source));
        // Field calls carry no arguments, so a function that needs at least one cannot be served
        // here.
        if (function->ArgMinCount > 0)
            throw EEkRTFError(QStringLiteral("Report function %1 needs arguments").arg(function->Name));
        TEkResult result(FEngine.FTrueValue, FEngine.FFalseValue);
        // A function without a handler returns empty text.
        if (function->OnCalculate)
            function->OnCalculate(result);
        return result.Text();
    }

    TEkRTF &FEngine;
    QByteArray FResult;
    int FPasses = 0;
};

QByteArray TEkRTF::Fill()
{
    // Checked before parsing; a template with anything before "{\rtf", such as spaces, is
    // rejected.
    if (!FTemplate.startsWith("{\\rtf"))
        throw EEkRTFError(QStringLiteral("The report template is not an RTF document (it must begin with {\\rtf)"));
    return TemplateFiller(*this).Fill(RTFTemplate::Parse(FTemplate));
}

void TEkRTF::ExecuteToStream(QIODevice &stream)
{
    // The flag also rejects a run started again from a function handler during this one; the scope
    // guard clears it on every exit, exceptions included.
    if (FRunning)
        throw EEkRTFError(QStringLiteral("A report is already running"));
    // The stream must be seekable because the result is written from offset 0 and the stream is
    // then cut to its length.
    if (!stream.isWritable() || stream.isSequential())
        throw EEkRTFError(QStringLiteral("The report stream must be open for writing and seekable"));
    FRunning = true;
    const auto stopRunning = qScopeGuard([this] { FRunning = false; });
    // The whole report is filled before the first write, so a template error leaves the stream as
    // it was.
    const QByteArray result = Fill();
    if (!stream.seek(0) || stream.write(result) != result.size())
        throw EEkRTFError(QStringLiteral("The report could not be written: %1").arg(stream.errorString()));
    TruncateStream(stream, result.size());
    // Rewound so that a reader of the stream starts at the report's beginning.
    stream.seek(0);
}

#include "platform/rtf/engine/EkRTF.h"

#include "platform/rtl/Win1252.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A generator with a few variables and report functions over two nested lists: the
// outer list's entries hold the lengths of the inner lists.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine is given a pointer to Functions; both are fixture members, so the list lives
        // as long as every run in a test.
        Engine.SetUDFList(&Functions);
        Engine.AddVariable("RefNo", "A-17");
        // Braces, a backslash, a non-ASCII letter and a newline all need escaping when this value
        // is put into RTF.
        Engine.AddVariable("UserText", QString::fromUtf8("a{b}c\\d \u00f8\nx"));
        Engine.AddBooleanVariable("Flag", true);
        Functions.Add("Yes", [](TEkResult &r) { r.SetAsBoolean(true); });
        Functions.Add("No", [](TEkResult &r) { r.SetAsBoolean(false); });
        Functions.Add("ReCard", [](TEkResult &r) { r.SetAsText("IV"); });
        // The loop functions share Outer and Inner: IsOuter and IsInner are the While conditions,
        // Outer and Inner print 1-based numbers, and IncOuter also resets Inner so each outer
        // entry starts its inner list from zero.
        Functions.Add("IsOuter", [this](TEkResult &r) { r.SetAsBoolean(Outer < int(InnerLengths.size())); });
        Functions.Add("Outer", [this](TEkResult &r) { r.SetAsText(QString::number(Outer + 1)); });
        Functions.Add("IncOuter", [this](TEkResult &) { ++Outer; Inner = 0; });
        // Indexes InnerLengths[Outer] without a check, so it is only called inside the outer loop,
        // where IsOuter has kept Outer in range.
        Functions.Add("IsInner", [this](TEkResult &r) { r.SetAsBoolean(Inner < InnerLengths[Outer]); });
        Functions.Add("Inner", [this](TEkResult &r) { r.SetAsText(QString::number(Inner + 1)); });
        Functions.Add("IncInner", [this](TEkResult &) { ++Inner; });
    }

    QByteArray Run(const QByteArray &rtf)
    {
        Engine.SetTemplate(rtf);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        Engine.ExecuteToStream(stream);
        // ExecuteToStream leaves the stream rewound to 0, which readAll relies on to return the
        // whole report.
        EXPECT_EQ(stream.pos(), 0);
        return stream.readAll();
    }

    // The document text between "{\rtf1 " and the closing brace.
    QByteArray Fill(const QByteArray &body)
    {
        const QByteArray result = Run("{\\rtf1 " + body + "}");
        // Drops the 7 bytes of "{\rtf1 " and the closing brace: for "{\rtf1 A-17}", 12 bytes,
        // mid(7, 4) gives A-17.
        return result.mid(7, result.size() - 8);
    }

    std::string FillError(const QByteArray &body)
    {
        try {
            Fill(body);
        } catch (const EEkRTFError &e) {
            return e.Message().toStdString();
        }
        // A distinct text, so a template that fills without error fails the comparison with a
        // readable message.
        return "no error";
    }

    TEkRTF Engine;
    TEkUDFList Functions;
    // Entry i is the number of inner entries shown for outer entry i; tests set it before filling.
    std::vector<int> InnerLengths;
    int Outer = 0;
    int Inner = 0;
};

struct FillCase
{
    const char *Template;
    const char *Output;
};

TEST_F(EngineFixture, FieldsAreReplacedByVariablesAndFunctionResults)
{
    // Field names match in any letter case and spaces inside the delimiters are ignored, for
    // variables and for calls with or without a space in the parentheses; a boolean shows as True,
    // and a function that sets no result shows nothing.
    const FillCase cases[] = {
        {"No. \\\\RefNo\\\\.", "No. A-17."},
        {"\\\\refno\\\\ \\\\ REFNO \\\\", "A-17 A-17"},
        {"\\\\ReCard()\\\\|\\\\recard( )\\\\", "IV|IV"},
        {"\\\\Flag\\\\", "True"},
        {"\\\\IncOuter()\\\\", ""},
        {"\\\\UserText\\\\", "a\\{b\\}c\\\\d \\'f8\\line x"},
        // a word processor's runs split inside a field are kept after its value
        {"{\\b \\\\Ref}{\\i No\\\\}", "{\\b A-17}{\\i }"},
        // RTF that is not document text is copied as it stands
        {"{\\*\\comment a\\\\b}\\{\\}\\'e6", "{\\*\\comment a\\\\b}\\{\\}\\'e6"},
        {"{\\pict\\bin4 {\\\\}x}", "{\\pict\\bin4 {\\\\}x}"},
    };
    for (const FillCase &c : cases)
        EXPECT_EQ(Fill(c.Template), QByteArray(c.Output)) << c.Template;
}

TEST_F(EngineFixture, ConditionsChooseTheirPartWithAnyLetterCase)
{
    // A nested condition chooses its part inside the chosen outer part, so the nested case gives 1
    // then 3; without skipping, Missing would raise the unknown-variable error checked further
    // down.
    const FillCase cases[] = {
        {"\\\\if(Yes())\\\\A\\\\else\\\\B\\\\endif\\\\", "A"},
        {"\\\\if(No())\\\\A\\\\else\\\\B\\\\endif\\\\", "B"},
        {"\\\\If(No())\\\\A\\\\EndIf\\\\.", "."},
        {"\\\\IF (yes( ))\\\\A\\\\ELSE\\\\B\\\\ENDIF\\\\", "A"},
        {"\\\\if(Flag)\\\\set\\\\endif\\\\", "set"},
        {"\\\\if(Yes())\\\\1\\\\if(No())\\\\2\\\\else\\\\3\\\\endif\\\\\\\\else\\\\4\\\\endif\\\\", "13"},
        // parts that close and reopen a group around the fields
        {"{\\b \\\\if(No())\\\\}gone{\\\\endif\\\\}", "{\\b }"},
        // a field left out is never evaluated
        {"\\\\if(No())\\\\\\\\Missing\\\\\\\\endif\\\\", ""},
    };
    for (const FillCase &c : cases)
        EXPECT_EQ(Fill(c.Template), QByteArray(c.Output)) << c.Template;
}

TEST_F(EngineFixture, NestedLoopsShowEveryEntryOnce)
{
    // Each loop tests its While condition before a pass and calls the function after EndScan at
    // the end of each pass; for lengths {0, 1, 3} the outer loop runs three times and prints [1:],
    // [2:1,] and [3:1,2,3,].
    const QByteArray loops = "\\\\Scan(), While(IsOuter())\\\\[\\\\Outer()\\\\:"
                             "\\\\scan(),while(isinner())\\\\\\\\Inner()\\\\,\\\\endscan, incinner()\\\\]"
                             "\\\\EndScan, IncOuter()\\\\";
    struct Case
    {
        std::vector<int> InnerLengths;
        const char *Output;
    };
    const Case cases[] = {
        {{}, ""},
        {{1}, "[1:1,]"},
        {{0, 1, 3}, "[1:][2:1,][3:1,2,3,]"},
        {{3, 3, 3}, "[1:1,2,3,][2:1,2,3,][3:1,2,3,]"},
    };
    for (const Case &c : cases) {
        InnerLengths = c.InnerLengths;
        // All cases of this test share one fixture object, so the counters are reset before each
        // fill.
        Outer = Inner = 0;
        EXPECT_EQ(Fill(loops), QByteArray(c.Output)) << c.Output;
    }
}

TEST_F(EngineFixture, TemplatesThatCannotBeFilledAreErrors)
{
    struct Case
    {
        const char *Template;
        const char *Message;
    };
    // Messages quote the field as written, in its own letter case. Braces are checked for the
    // whole template, for the part between a condition's fields and inside a single field, and
    // While(Yes()) never ends, so the engine stops after 100000 passes.
    const Case cases[] = {
        {"\\\\Nope\\\\", "Unknown report variable Nope in the report field \\Nope\\"},
        {"\\\\Nope()\\\\", "Unknown report function Nope in the report field \\Nope()\\"},
        {"\\\\RefNo", "The report template has a field without its closing backslash: \\RefNo"},
        {"\\\\Ref(x)\\\\", "Report field \\Ref(x)\\ is not a valid field"},
        {"\\\\else\\\\", "Report field \\else\\ has no matching \\If\\"},
        {"\\\\if(Yes())\\\\\\\\EndScan\\\\", "Report field \\EndScan\\ has no matching \\Scan\\"},
        {"\\\\if(Yes())\\\\a", "Report field \\if(Yes())\\ is not closed by \\EndIf\\"},
        {"\\\\if(Yes())\\\\\\\\else\\\\\\\\else\\\\\\\\endif\\\\", "Report field \\else\\ follows another \\Else\\"},
        {"\\\\Scan(), While(IsOuter())\\\\", "Report field \\Scan(), While(IsOuter())\\ is not closed by \\EndScan\\"},
        {"{\\\\if(Yes())\\\\}\\\\endif\\\\",
         "The part of the report template between \\if(Yes())\\ and \\endif\\ has unbalanced braces"},
        {"{\\\\if(Yes())}\\\\\\\\endif\\\\", "Report field \\if(Yes())\\ opens or closes an RTF group"},
        {"{", "The report template has unbalanced braces"},
        {"}}{{", "The report template has unbalanced braces"},
        {"\\\\Scan(), While(Yes())\\\\x\\\\EndScan\\\\",
         "The report loop \\Scan(), While(Yes())\\ did not end after 100000 passes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FillError(c.Template), c.Message) << c.Template;
}

TEST_F(EngineFixture, TemplateMustBeRtf)
{
    // An empty template, plain text and RTF preceded by a space are all rejected before anything
    // is written, so the stream stays empty.
    for (const QByteArray &rtf : {QByteArray(), QByteArray("hello"), QByteArray(" {\\rtf1 }")}) {
        Engine.SetTemplate(rtf);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        EXPECT_THROW(Engine.ExecuteToStream(stream), EEkRTFError) << rtf.constData();
        EXPECT_EQ(stream.size(), 0);
    }
}

TEST_F(EngineFixture, RunReplacesTheStreamsContentAndRewinds)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    stream.write("{\\rtf1 an earlier and much longer report}");
    Engine.SetTemplate("{\\rtf1 \\\\RefNo\\\\}");
    Engine.ExecuteToStream(stream);
    EXPECT_EQ(stream.pos(), 0);
    // The longer earlier content is gone, so a run truncates the stream rather than overwriting it
    // in place.
    EXPECT_EQ(stream.readAll(), QByteArray("{\\rtf1 A-17}"));

    Engine.SetTemplate("{\\rtf1 \\\\Missing\\\\}");
    EXPECT_THROW(Engine.ExecuteToStream(stream), EEkRTFError);
    // A failed run leaves the previous report in the stream untouched.
    EXPECT_EQ(stream.data(), QByteArray("{\\rtf1 A-17}"));
}

TEST_F(EngineFixture, TemplateCannotChangeDuringARun)
{
    Functions.Add("Switch", [this](TEkResult &) { Engine.SetTemplate("{\\rtf1 }"); });
    // The attempt fails the run with an error; the next Fill shows the engine no longer counts as
    // running and accepts a new template.
    EXPECT_EQ(FillError("\\\\Switch()\\\\"), "Can't change the report template while a report is running");
    EXPECT_EQ(Fill("\\\\RefNo\\\\"), QByteArray("A-17"));
}

TEST(EkRTFVariables, NamesAreUniqueInAsciiUpperCase)
{
    TEkRTF engine;
    // Names are trimmed and compared in ASCII upper case, so " RefNo " and REFNO collide; the
    // message quotes the new name as given.
    engine.AddVariable(" RefNo ", "1");
    try {
        engine.AddVariable("REFNO", "2");
        FAIL() << "duplicate accepted";
    } catch (const EEkRTFError &e) {
        EXPECT_EQ(e.Message(), QString("Can't add report variable REFNO - variable already exists"));
    }
    // only ASCII letters are folded: these are two names
    engine.AddVariable(QString::fromUtf8("\u00f8ye"), "a");
    engine.AddVariable(QString::fromUtf8("\u00d8YE"), "b");
    // A name containing = is rejected, and boolean variables share one name space with text
    // variables.
    EXPECT_THROW(engine.AddVariable("A=B", "x"), EEkRTFError);
    EXPECT_THROW(engine.AddBooleanVariable("refno", false), EEkRTFError);

    // SetVariableText finds the name in any letter case but only changes a variable that exists.
    engine.SetVariableText("refNO", "3");
    EXPECT_EQ(engine.FindVariable("RefNo"), QString("3"));
    EXPECT_THROW(engine.SetVariableText("Other", "x"), EEkRTFError);

    // Booleans added after these calls read as the new texts instead of True and False.
    engine.SetTrueValue("Ja");
    engine.SetFalseValue("Nei");
    engine.AddBooleanVariable("On", true);
    engine.AddBooleanVariable("Off", false);
    EXPECT_EQ(engine.FindVariable("on"), QString("Ja"));
    EXPECT_EQ(engine.FindVariable("off"), QString("Nei"));
    // Five variables: RefNo, the two ø names, On and Off.
    EXPECT_EQ(engine.VariableCount(), 5);

    engine.ClearVariables();
    EXPECT_EQ(engine.VariableCount(), 0);
    engine.AddVariable("RefNo", "again");
    // FindVariable returns an empty optional for a name that is not defined.
    EXPECT_FALSE(engine.FindVariable("Off").has_value());
}

TEST(EkRTFEscape, UserTextCannotBreakTheRtf)
{
    struct Case
    {
        const char *Text;
        const char *Rtf;
    };
    // Text is mapped to code page 1252 with \' hex escapes, the euro sign and en dash included; CR
    // LF, LF and CR each become one \line with a following space, and a character the code page
    // lacks becomes a question mark.
    const Case cases[] = {
        {"plain", "plain"},
        {"{\\}", "\\{\\\\\\}"},
        {"\u00f8\u00c6\u00e5\u20ac\u2013", "\\'f8\\'c6\\'e5\\'80\\'96"},
        {"a\r\nb\nc\rd", "a\\line b\\line c\\line d"},
        {"\u4e2d", "?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFEscapeText(QString::fromUtf8(c.Text)), QByteArray(c.Rtf)) << c.Text;
}

TEST_F(EngineFixture, OutputReadsAsTextWithUnrtf)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    // The test is skipped rather than failed where the tool is absent.
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    Engine.AddVariable("Person", QString::fromUtf8("Kari \u00d8stby {x}"));
    // A full header with code page 1252 and a font table, so unrtf reads the report as a complete
    // document.
    const QByteArray rtf = Run("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                               "\\pard Ref: \\\\RefNo\\\\\\par \\\\Person\\\\\\par}");
    QTemporaryDir folder;
    const QString path = folder.filePath("report.rtf");
    ZerTest::WriteWholeFile(path, rtf);
    QProcess process;
    process.start(unrtf, {"--text", path});
    // Waits at most 30 seconds for the tool to finish.
    ASSERT_TRUE(process.waitForFinished(30000));
    // unrtf writes the document's own code page
    const QString text = FromWin1252(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Ref: A-17")) << text.toStdString();
    // The braces and the non-ASCII letter must come back as plain text, so the escaping reads as
    // intended.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Kari \u00d8stby {x}"))) << text.toStdString();
}

} // namespace

/*
 * Checks DoConvertZERv20ToSPSS, which loads a saved protocol file, runs a calculation, and writes
 * one tab-separated row along with the header names. The SPSSDataRows fixture builds a protocol in
 * memory and saves it before each conversion. It plugs TStandInCalculation in through
 * FOptions.NewCalculation, so each test fixes the calculation's values by filling FValues and
 * FAliases before calling Convert. The SPSSRowFields tests check PadField, CaseId, InstructionCode
 * and the text table on their own. The last tests load rows into PSPP and compare a calculated row
 * with hand-worked results.
 */
#include "converter/spss/SPSSDataRows.h"

#include "converter/spss/SPSSLayout.h"
#include "converter/spss/SPSSSyntaxFile.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/GlobalDefs.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/translator/TranslatedStrings.h"
#include "tests/converter/spss/SPSSTestSupport.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SPSSTest::AliasOf;
using SPSSTest::DataFieldNames;

// Stands in for the 2.0 calculation: every name of the SPSS list and "Blends" is a
// value under its alias, with the value the test gives (empty when none); "R" counts
// the scoring items that the calculation tabulated and "RTCat" gives the Id of their
// scoring. A name given as "-" and the name is left out; a name may get another alias.
class TStandInCalculation : public TCalculation
{
public:
    // Both maps are copied, so each conversion sees the maps as they were when NewCalculation
    // built this object.
    TStandInCalculation(const QMap<QString, Variant> &values, const QMap<QString, QString> &aliases)
        : FValues(values),
          FAliases(aliases)
    {}

protected:
    // Each value is numbered by its position in SPSSVariableNames, and Blends gets the number
    // after the last one; with three names, for example, they would be 0, 1 and 2, and Blends 3.
    void DoInitVariables() override
    {
        quint8 number = 0;
        for (const QString &name : SPSSVariableNames)
            AddNamedValue(name, number++);
        AddNamedValue(QStringLiteral("Blends"), number);
    }
    // Counts every tabulated item and keeps only the Id of the last one; all items of a single
    // conversion are expected to come from one scoring.
    void DoTabulateItem(TScoringItem *item) override
    {
        ++FTabulated;
        FScoringId = item->Id();
    }
    // Runs after tabulation, so R and RTCat always hold the count and the Id, even when FValues
    // gives them other values; the first test relies on this for RTCat.
    void DoPostProcess(TProtocol *protocol) override
    {
        Q_UNUSED(protocol)
        GetVariable(QStringLiteral("R"))->SetValue(FTabulated);
        GetVariable(QStringLiteral("RTCat"))->SetValue(FScoringId);
    }

private:
    QMap<QString, Variant> FValues;
    QMap<QString, QString> FAliases;
    int FTabulated = 0;
    qint32 FScoringId = 0;

    // A name is added when FValues holds it, or when FValues lacks "-" plus the name. So {"-D"}
    // leaves D out, while {"D", "-D"} keeps D. A name with no value gets an empty Variant.
    void AddNamedValue(const QString &name, quint8 number)
    {
        if (FValues.contains(name) || !FValues.contains(QStringLiteral("-") + name))
            AddValue({name, FAliases.value(name, AliasOf(name)), number, vfUnformatted}, FValues.value(name));
    }
};

// Seven scoring lines, with the last three empty. Emptying the second line instead makes the
// scoring incomplete, as AnIncompleteScoringAbortsWithTheParsersErrors shows.
QStringList CompleteScoring()
{
    return {"W", "F", "Gd", "A", "", "", ""};
}

// Every line ends with ItemLineBreak, including the last; {"W", "F"} gives W, a break, F and
// another break.
QString ScoringText(const QStringList &lines)
{
    return lines.join(ItemLineBreak) + ItemLineBreak;
}

class SPSSDataRows : public ProcessFormatsTest
{
protected:
    // The lambda reads FValues and FAliases only when the conversion asks for a calculation, so
    // values a test inserts after construction still take effect.
    SPSSDataRows()
    {
        FFile = TGenericFile::NewFile<TZERProgramFile>(Path());
        FOptions.NewCalculation = [this] { return std::make_unique<TStandInCalculation>(FValues, FAliases); };
    }

    QString Path() const { return FDir.filePath("protocol.zer"); }
    TPerson *Person() const { return FFile->Person(); }
    TSession *Session() const { return FFile->Person()->DefaultSession(); }
    TRoProtocol *Protocol() const { return FFile->DefaultProtocol(); }
    TScoring *DefaultScoring() const { return FFile->GetDefaultScoring(1, Session()); }

    // Adds count responses to the card, each scored under the given scoring with the same lines;
    // AddScoredResponses(TCards::V, 4, ...) therefore adds 4 to R.
    void AddScoredResponses(TCards card, int count, TScoring *scoring, const QStringList &lines)
    {
        for (int i = 0; i < count; ++i)
            Protocol()->GetCard(card)->AddResponse(rtResponse, rotNone)->AddScoringItem(
                scoring, new TZERv20ScoringItem(sscResponse, ScoringText(lines)));
    }

    // The responses and reaction times of the golden protocol of the 2.0 calculation,
    // scored under the default scoring.
    void AddGoldenProtocol()
    {
        // Rows without scoring lines stay as unscored responses, so they are never tabulated.
        for (const Golden::TResponseRow &row : Golden::Responses) {
            TResponse *response = Protocol()->GetCard(row.Card)->AddResponse(row.Type, rotNone);
            if (!row.Lines.isEmpty())
                response->AddScoringItem(DefaultScoring(), new TZERv20ScoringItem(sscResponse, ScoringText(row.Lines)));
        }
        // Card numbers run from 1, and ReactionTimes is indexed from 0, hence number - 1.
        for (int number = 1; number <= CardCount; ++number)
            Protocol()->GetCard(TCards(number))->SetData(DataKey::ReactionTimeCat,
                                                          Variant(int(Golden::ReactionTimes[number - 1])));
    }

    // The header and the row of the saved file; `failure` takes the error's message.
    QStringList Convert(int index = 0, QString *failure = nullptr)
    {
        // The conversion reads from the path and not from the in-memory file, so every change a
        // test makes must be saved first.
        FFile->SaveToFile(Path());
        try {
            // The header comes back through the pointer and the row through the reference; index
            // is the running position used for the case id.
            DoConvertZERv20ToSPSS(Path(), index, FOptions, Texts(), &FHeader, FRow);
        } catch (const Exception &error) {
            // Without a failure string the error is rethrown, so a test that expects success fails
            // on it.
            if (!failure)
                throw;
            *failure = error.Message();
        }
        // The row is split even after a failure, so tests can count the fields written before the
        // error.
        return FRow.split('\t');
    }

    // The English (US) texts of the converter's table; the key when absent.
    static TTextLookup Texts()
    {
        return [](const QString &key) {
            // The table is loaded once, on the first lookup, and shared by every later one.
            static const TTranslatedStrings table = TTranslatedStrings::FromFile(ConverterSPSSTextTable());
            QString text;
            // Looks up language 0; an absent key returns the key itself, which makes a missing
            // text visible in the header.
            return table.FindString(key, 0, text) ? text : key;
        };
    }

    // Declared first, so the Companion revision is in effect while the file is created in the
    // constructor body and until every later member is destroyed.
    TCoreRevisionScope FRevision{TCoreRevision::Companion};
    ZerTest::SharedTextsScope FTexts;
    QTemporaryDir FDir;
    std::unique_ptr<TZERProgramFile> FFile;
    // Each test starts from the default options and sets only what it checks.
    TSPSSRowOptions FOptions;
    QMap<QString, Variant> FValues;
    QMap<QString, QString> FAliases;
    QString FHeader;
    QString FRow;
};

TEST_F(SPSSDataRows, AKnownProtocolGivesItsHeaderAndItsRowOf121Fields)
{
    Person()->SetData(DataKey::RefNo, "AB-12/3");
    Person()->SetData(DataKey::Recoded, "K17");
    Person()->SetData(DataKey::Age, 34);
    Person()->SetData(DataKey::Gender, genWoman);
    WriteDateStr(Session(), EncodeDate(2024, 3, 5));
    Session()->SetData(DataKey::Instruction, instShort, DefaultInstruction);
    Protocol()->SetData(DataKey::Duration, 0.5 / 24);
    AddScoredResponses(TCards::I, 2, DefaultScoring(), CompleteScoring());
    AddScoredResponses(TCards::V, 4, DefaultScoring(), CompleteScoring());
    // Every SPSS variable except R gets i + 0.5, so the expected field can be recomputed from its
    // position below.
    for (int i = 0; i < SPSSVariableNameCount; ++i)
        if (SPSSVariableNames[i] != "R")
            FValues.insert(SPSSVariableNames[i], Variant(i + 0.5));
    // An empty string counts as no value, so Afr is expected to come out as the missing value
    // "-9".
    FValues.insert("Afr", Variant(QString()));
    // Two blend lines, so the last field, the blend count, is expected to be "2".
    FValues.insert("Blends", Variant(QString("FM.FC\r\nM.C'")));
    FOptions.MissingValue = "-9";
    FOptions.ConvertRefNo = true;

    // Index 4 is not used for the case id here, because ConvertRefNo takes the digits 123 of the
    // reference number.
    const QStringList fields = Convert(4);

    EXPECT_EQ(FHeader, DataFieldNames().join('\t'));
    ASSERT_EQ(fields.size(), SPSSFieldCount);
    // Text fields start with a quote and are padded to width; the duration 0.5 / 24 of a day is
    // 0.0208333333333333.
    const QStringList person = {"123",
                                "\"AB-12/3        ",
                                "\"K17            ",
                                "34",
                                "1",
                                "\"3/5/2024       ",
                                "0.0208333333333333",
                                "1"}; // short instruction (0) of a 2.0 file
    EXPECT_EQ(fields.mid(0, SPSSPersonFieldCount), person);
    for (int i = 0; i < SPSSVariableNameCount; ++i) {
        const QString &name = SPSSVariableNames[i];
        const QString expected = name == "R"       ? "6"
                                 : name == "RTCat" ? QString::number(DefaultScoring()->Id())
                                 : name == "Afr"   ? "-9"
                                                   : QString::number(i + 0.5);
        EXPECT_EQ(fields[SPSSPersonFieldCount + i], expected) << name.toStdString();
    }
    EXPECT_EQ(fields.last(), "2");
}

TEST_F(SPSSDataRows, FieldsWithoutValuesGetTheMissingValueAndAppendToTheHeader)
{
    // Marking the file as 2.1 stops the instruction code from being remapped.
    FFile->FileVersion()->SetVersionParts(TVersion(2, 1).Parts());
    FOptions.MissingValue = "NA";
    // The header is appended to, not replaced, so the names must follow "kept".
    FHeader = "kept";

    const QStringList fields = Convert(2);

    EXPECT_TRUE(FHeader.startsWith("kept\tidno\trefno\t"));
    ASSERT_EQ(fields.size(), SPSSFieldCount);
    // The case id is index 2 + 1; with no reference number, age, gender or duration, each numeric
    // field gets "NA" and each text field is a padded quote.
    const QStringList person = {"3", "\"               ", "\"               ", "NA", "NA",
                                "\"               ", "NA", "1"}; // the default instruction of a 2.1 file
    EXPECT_EQ(fields.mid(0, SPSSPersonFieldCount), person);
    EXPECT_EQ(fields[SPSSPersonFieldCount + 1], "0"); // "R": no responses tabulated
    EXPECT_EQ(fields[SPSSPersonFieldCount + 2], "NA");
    EXPECT_EQ(fields.last(), "0"); // no blends is a count, never missing
}

TEST_F(SPSSDataRows, TabsAndLineBreaksInValuesBecomeBlanks)
{
    Person()->SetData(DataKey::RefNo, "A\tB");
    Person()->SetData(DataKey::Recoded, "x\r\ny");
    FValues.insert("W", Variant(QString("1\t2\n3")));
    // The missing value itself contains a tab and must also be blanked, so an absent age is
    // written as " ".
    FOptions.MissingValue = "\t";

    const QStringList fields = Convert();

    ASSERT_EQ(fields.size(), SPSSFieldCount);
    EXPECT_EQ(fields[1], "\"A B            ");
    // \r and \n each become a blank, so "x\r\ny" turns into "x", two blanks and "y".
    EXPECT_EQ(fields[2], "\"x  y           ");
    EXPECT_EQ(fields[3], " ");
    EXPECT_EQ(fields[SPSSPersonFieldCount + SPSSVariableNames.size() - 1], " ");
    EXPECT_TRUE(FRow.contains("\t1 2 3\t"));
}

TEST_F(SPSSDataRows, TheDurationIsWrittenInTheNumberFormatOfTheLanguage)
{
    // The expected comma shows that this locale's decimal separator is applied to the duration.
    SetFormatSettings(LocaleFormatSettings(0x0414));
    Protocol()->SetData(DataKey::Duration, 0.5 / 24);

    EXPECT_EQ(Convert()[6], "0,0208333333333333");
}

TEST_F(SPSSDataRows, ADurationStoredAsADateTimeIsWrittenAsTheDayFraction)
{
    // 1.5 hours is 0.0625 of a day; stored as a date-time, it must still be written as that plain
    // fraction.
    Protocol()->SetData(DataKey::Duration, Variant::FromDate(1.5 / 24)); // as the v1.x conversion stores it
    EXPECT_EQ(Convert()[6], "0.0625");

    SetFormatSettings(LocaleFormatSettings(0x0414));
    EXPECT_EQ(Convert()[6], "0,0625");
}

TEST_F(SPSSDataRows, TheHeaderRowIsTheHeaderOfEveryCompleteFile)
{
    AddGoldenProtocol();
    // Default options, so the header comes from a full conversion without error.
    FOptions = TSPSSRowOptions();
    Convert();

    EXPECT_EQ(SPSSHeaderRow(Texts()), FHeader);
    EXPECT_EQ(SPSSHeaderRow(Texts()), DataFieldNames().join('\t'));
}

// The header holds each alias in lower case, letters outside ASCII as well.
TEST_F(SPSSDataRows, HeaderNamesAreLoweredBeyondAsciiToo)
{
    const QString &first = SPSSVariableNames.front();
    // Prefixing non-ASCII capitals shows that lowering is not limited to A to Z.
    FAliases[first] = QString::fromUtf8("ÆØÅ") + AliasOf(first);
    Convert();

    EXPECT_EQ(FHeader.split('\t').at(SPSSPersonFieldCount), QString::fromUtf8("æøå") + AliasOf(first).toLower());
}

TEST_F(SPSSDataRows, TheLimitLetsOnlyTheFirstResponsesOfEachCardIntoTheCalculation)
{
    AddScoredResponses(TCards::II, 7, DefaultScoring(), CompleteScoring());
    AddScoredResponses(TCards::III, 3, DefaultScoring(), CompleteScoring());
    const int rField = SPSSPersonFieldCount + 1;

    // Without the limit, R counts every response: 7 on card II plus 3 on card III gives 10.
    EXPECT_EQ(Convert()[rField], "10");
    FOptions.LimitCalculation = true;
    FOptions.MaxResponsesPerCard = 5;
    // With at most 5 per card, card II adds 5 and card III its 3, which gives 8.
    EXPECT_EQ(Convert()[rField], "8");
}

TEST_F(SPSSDataRows, TheScoringChoicePicksTheOriginalOrTheFinalScoringElseTheDefault)
{
    TScoring *original = DefaultScoring();
    // Responses are scored under all three scorings, so the RTCat Id shows which scoring was
    // tabulated.
    TScoring *coscoring = FFile->NewScoring(Session());
    TScoring *final = FFile->NewScoring(Session());
    // ScoringType 2 marks this scoring as the final one; setting it back to 1 below takes that
    // away.
    final->SetData(DataKey::ScoringType, 2);
    TResponse *response = Protocol()->GetCard(TCards::I)->AddResponse(rtResponse, rotNone);
    for (TScoring *scoring : {original, coscoring, final})
        response->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, ScoringText(CompleteScoring())));
    FFile->SelectScoring(1, coscoring->Id());
    coscoring->SetDefault(true);
    // RTCat is the first SPSS variable, placed right after the person fields.
    const int rtCatField = SPSSPersonFieldCount;

    const struct
    {
        TScoringChoice Choice;
        const TScoring *Used;
    } cases[] = {{scDefaultScoring, coscoring}, {scOriginalScoring, original}, {scFinalScoring, final}};
    for (const auto &c : cases) {
        FOptions.ScoringChoice = c.Choice;
        EXPECT_EQ(Convert()[rtCatField], QString::number(c.Used->Id())) << c.Choice;
    }

    final->SetData(DataKey::ScoringType, 1);
    EXPECT_EQ(Convert()[rtCatField], QString::number(coscoring->Id())) << "no final scoring: the default one";

    // A final scoring whose version's major number is not 2 is never chosen.
    for (const qint32 major : {1, 3}) {
        // Version 1 and then 3: each scoring is marked final and then unmarked, so the next pass
        // checks only the new one.
        TScoring *other = FFile->AddScoring(ZERSystemId, Session(), new TScoring("Other", new TVersion(major, 0), true));
        other->SetData(DataKey::ScoringType, 2);
        response->AddScoringItem(other, new TZERv20ScoringItem(sscResponse, ScoringText(CompleteScoring())));
        EXPECT_EQ(Convert()[rtCatField], QString::number(coscoring->Id())) << "a final scoring of version " << major;
        other->SetData(DataKey::ScoringType, 1);
    }
}

TEST_F(SPSSDataRows, AnIncompleteScoringAbortsWithTheParsersErrors)
{
    // The empty second line makes the scoring incomplete.
    AddScoredResponses(TCards::I, 1, DefaultScoring(), {"W", "", "Gd", "A", "", "", ""});
    QString failure;

    Convert(0, &failure);

    EXPECT_TRUE(failure.startsWith("One or more responses were not completely scored\r\n")) << failure.toStdString();
    // The message must hold more than the first line, namely the parser's own errors.
    EXPECT_GT(failure.size(), QString("One or more responses were not completely scored\r\n").size());
    // The person fields were already written when the calculation failed, so the row keeps only
    // them.
    EXPECT_EQ(FRow.split('\t').size(), SPSSPersonFieldCount) << "the person fields stay";
}

TEST_F(SPSSDataRows, AVariableThatCannotBeReadNamesItselfAndKeepsThePartRow)
{
    // The "-D" key leaves variable D out of the calculation, so reading it fails.
    FValues.insert("-D", Variant());
    QString failure;

    Convert(0, &failure);

    EXPECT_EQ(failure, "Error adding variable D from calculation to data export file\r\nFunc: DoConvertZERv20ToSPSS\r\n");
    // before is D's position in the list; every field ahead of D is already in the row and header,
    // and D's own field is not.
    const int before = int(std::find(SPSSVariableNames.begin(), SPSSVariableNames.end(), "D") - SPSSVariableNames.begin());
    EXPECT_EQ(FRow.split('\t').size(), SPSSPersonFieldCount + before);
    EXPECT_EQ(FHeader.split('\t').size(), SPSSPersonFieldCount + before);
}

// A missing or unreadable file fails with "Could not load file", never a made-up row.
TEST_F(SPSSDataRows, AFileThatCannotBeOpenedGivesAnEmptyRow)
{
    const QString notAProtocol = FDir.filePath("notes.zer");
    ZerTest::WriteWholeFile(notAProtocol, "plain text");
    for (const QString &fileName : {FDir.filePath("missing.zer"), notAProtocol}) {
        // Preset so that the empty row below shows the conversion cleared it.
        FRow = "from the file before";
        try {
            DoConvertZERv20ToSPSS(fileName, 0, FOptions, Texts(), &FHeader, FRow);
            ADD_FAILURE() << "no error for " << fileName.toStdString();
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().startsWith("Could not load file " + fileName)) << error.Message().toStdString();
        }
        EXPECT_EQ(FRow, "");
        EXPECT_EQ(FHeader, "");
    }
}

TEST_F(SPSSDataRows, AFileWhoseDefaultSessionIsGoneFailsWithAnError)
{
    // A protocol whose session was filed under another Id than the default one, and a
    // default session that the file does not hold.
    const QString gone = ZerTest::FixturePath("fuzz/protocol-whose-default-session-is-gone.zer");
    // One fixture fails with the session error and the other while loading; an exception that
    // never comes leaves failure empty, so the prefix check fails.
    const std::pair<QString, QString> cases[] = {
        {ZerTest::FixturePath("fuzz/protocol-without-default-session.zer"), "No Rorschach protocol in session"},
        {gone, "Could not load file " + gone},
    };
    for (const auto &[fileName, message] : cases) {
        QString failure;
        try {
            DoConvertZERv20ToSPSS(fileName, 0, FOptions, Texts(), &FHeader, FRow);
        } catch (const Exception &error) {
            failure = error.Message();
        }
        EXPECT_TRUE(failure.startsWith(message)) << failure.toStdString();
    }
}

// A text field has the same width in every row (the date 16), as the template's variable.
TEST(SPSSRowFields, PadFieldQuotesPadsAndCuts)
{
    // A field is a quote followed by the text, padded or cut to width - 1 characters; a
    // 20-character text at width 16 keeps its first 15.
    const struct
    {
        const char *Text;
        int Width;
        const char *Field;
    } cases[] = {
        {"", 8, "\"       "},
        {"", 16, "\"               "},
        {"AB12", 8, "\"AB12   "},
        {"123456789012345", 16, "\"123456789012345"},
        {"12345678901234567890", 16, "\"123456789012345"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadField(c.Text, c.Width), c.Field) << c.Text << " " << c.Width;
}

TEST(SPSSRowFields, TheCaseIdIsTheDigitsOfTheReferenceNumberElseTheRunningNumber)
{
    const struct
    {
        QString RefNo;
        bool Convert;
        int Index;
        QString CaseId;
    } cases[] = {
        {"AB-12/3", true, 0, "123"},
        {"ABC", true, 4, "5"},
        {"AB-12/3", false, 6, "7"},
        {"", true, 0, "1"},
        {QString::fromUtf8("Øst 4 ÆÅÄÖ åäöæø §€£¤¨´ 2"), true, 0, "42"},
        // outside the removed set: control characters, DEL, other Latin letters
        {QString::fromUtf8("1\x7F\u00E9"), true, 0, QString::fromUtf8("1\x7F\u00E9")},
        {"{~}", true, 1, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaseId(c.RefNo, c.Convert, c.Index), c.CaseId) << c.RefNo.toStdString();
}

// Files older than 2.1 have stored codes 0 to 3 rotated: 0 becomes 1, 1 becomes 2, 2 becomes 3 and
// 3 becomes 0, while other codes and newer files stay as stored.
TEST(SPSSRowFields, FilesOlderThan21HaveTheirInstructionCodesRemapped)
{
    const struct
    {
        int Stored;
        bool Older;
        int Code;
    } cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 3}, {3, true, 0}, {4, true, 4},
                 {0, false, 0}, {1, false, 1}, {3, false, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(InstructionCode(c.Stored, c.Older), c.Code) << c.Stored << " " << c.Older;
}

TEST(SPSSRowFields, TheTextTableGivesTheHeaderNamesInEveryLanguage)
{
    const TTranslatedStrings table = TTranslatedStrings::FromFile(ConverterSPSSTextTable());
    // Every person field's header name is the same in all five languages, so the row's header does
    // not depend on the language.
    ASSERT_EQ(table.Languages().size(), 5);
    for (const TSPSSPersonField &field : SPSSPersonFields)
        for (int language = 0; language < 5; ++language) {
            QString text;
            ASSERT_TRUE(table.FindString(field.Key, language, text)) << field.Key;
            EXPECT_EQ(text, field.Name);
        }
    QString norwegian;
    ASSERT_TRUE(table.FindString("ErrorAddingVariable", 1, norwegian));
    // The Norwegian error text must keep the %s placeholder that receives the variable's name.
    EXPECT_TRUE(norwegian.contains("%s"));
}

// A data file of two protocols (the golden protocol of the 2.0 calculation with two
// persons), made as a run of the converter makes it: the header row from the first
// file, the index counting the lines so far.
TEST_F(SPSSDataRows, PsppLoadsTheRowsIntoTheTemplate)
{
    if (SPSSTest::PsppProgram().isEmpty())
        GTEST_SKIP() << "GNU PSPP (pspp) is not installed: the rows cannot be loaded";
    AddGoldenProtocol();
    FOptions = TSPSSRowOptions();
    FOptions.ConvertRefNo = true;
    Person()->SetData(DataKey::RefNo, QString::fromUtf8("Bjørn-40"));
    Person()->SetData(DataKey::Age, 34);
    WriteDateStr(Session(), EncodeDate(2024, 3, 14));
    Protocol()->SetData(DataKey::Duration, 0.5 / 24);
    // The first line holds an empty placeholder until the first conversion has filled FHeader.
    QStringList lines = {""};
    lines += Convert(0).join('\t');
    lines.first() = FHeader;
    // Eighteen digits are cut to 15 characters, and with ConvertRefNo off the case id becomes
    // index 2 + 1, which is "3".
    Person()->SetData(DataKey::RefNo, QString::fromUtf8("123456789012345678"));
    Person()->SetData(DataKey::Recoded, "x\ty");
    // An empty date and a deleted age and duration are expected to load as empty values in PSPP.
    WriteDateStr(Session(), 0);
    Person()->DeleteData(DataKey::Age);
    Protocol()->DeleteData(DataKey::Duration);
    FOptions.ConvertRefNo = false;
    lines += Convert(lines.size()).join('\t');
    const QString dataFile = FDir.filePath("SPSS data.txt");
    SaveStringsToFile(lines, dataFile);

    const SPSSTest::TPsppRun run = SPSSTest::RunLoadSyntax(dataFile, false, FDir.path());
    ASSERT_TRUE(SPSSTest::RanCleanly(run)) << run.Output.toStdString();

    const QMap<QString, QStringList> saved = SPSSTest::SavedValues(SPSSTemporaryFileName(), FDir.path());
    // In each list, the first entry belongs to the row with idno 3, the second protocol, and the
    // second entry to the first protocol.
    const QMap<QString, QStringList> expected = {
        {"idno", {"3", "40"}},
        {"refno", {"123456789012345", QString::fromUtf8("Bjørn-40")}},
        {"recoded", {"x y", ""}},
        {"date", {"", "3/14/2024"}},
        {"age", {"", "34"}},
        {"duration", {"", "0.0208333333333333"}},
        {"instr", {"2", "2"}},
        {"r", {"8", "8"}},
        {"w", {"4", "4"}},
        {"wprc", {"0.5", "0.5"}},
        {"blends", {"4", "4"}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(saved.value(it.key()), it.value()) << it.key().toStdString();
}

// The hand-worked English (US) text of a result of the golden protocol; empty when the
// golden protocol does not list the name.
QString GoldenText(const QString &name)
{
    // Searches scores, Ro values, values and variables in that order, and the first list that
    // holds the name gives the text.
    const auto find = [&](const auto &results) -> QString {
        for (const Golden::TResult &result : results)
            if (result.Name == name)
                return result.English;
        return {};
    };
    for (const QString &text : {find(Golden::Scores), find(Golden::RoValues), find(Golden::Values),
                                find(Golden::Variables)})
        if (!text.isEmpty())
            return text;
    return {};
}

// The row of the golden protocol, calculated by the 2.0 calculation, agrees with every
// hand-worked result to the decimals that the result is shown with.
TEST_F(SPSSDataRows, TheGoldenProtocolGivesItsHandWorkedResults)
{
    AddGoldenProtocol();
    FOptions = TSPSSRowOptions();
    FOptions.MissingValue = "-9";

    const QStringList fields = Convert();

    EXPECT_EQ(FHeader, DataFieldNames().join('\t'));
    ASSERT_EQ(fields.size(), SPSSFieldCount);
    int compared = 0;
    for (int i = 0; i < SPSSVariableNameCount; ++i) {
        const QString &name = SPSSVariableNames[i];
        const QString &field = fields[SPSSPersonFieldCount + i];
        const QString golden = GoldenText(name);
        // A result the golden protocol marks as having none must be written as the missing value.
        if (golden == NoResultText) {
            EXPECT_EQ(field, "-9") << name.toStdString();
            continue;
        }
        bool numeric = false;
        const double expected = golden.toDouble(&numeric);
        // Results that are not numbers are left out of the comparison.
        if (!numeric)
            continue;
        // Counts the decimals after the point, so "0.50" gives 4 - 1 - 1 = 2 and whole numbers
        // give 0.
        const int decimals = golden.contains('.') ? int(golden.size() - golden.indexOf('.') - 1) : 0;
        // Percentages are shown multiplied by 100 and written as fractions of 1.
        const double shown = field.toDouble() * (name.endsWith('%') ? 100 : 1);
        EXPECT_EQ(QString::number(shown, 'f', decimals), QString::number(expected, 'f', decimals))
            << name.toStdString() << " " << field.toStdString();
        ++compared;
    }
    // More than 90 comparisons shows that the loop did not silently skip most names.
    EXPECT_GT(compared, 90);
    EXPECT_EQ(fields.last(), "4"); // M.FC, m.C', CF.m, M.K
}

} // namespace

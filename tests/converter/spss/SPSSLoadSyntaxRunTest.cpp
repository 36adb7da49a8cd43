/*
 * Runs the converter's SPSS load syntax through GNU PSPP against a hand-written tab-separated data
 * file, and checks the values that PSPP saves. DataRows holds three rows keyed by field name, and
 * DataLines lays them out under a header row in the order of DataFieldNames. The test writes them
 * into a folder whose path holds a non-ASCII letter, an apostrophe and blanks. For each
 * distribution setting, RunLoadSyntax writes and runs the syntax, and SavedValues reads back the
 * data set that the run saved. Without pspp the test is skipped.
 */
#include "converter/spss/SPSSLayout.h"
#include "converter/spss/SPSSSyntaxFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Win1252.h"
#include "resources/spss/SPSSTemplate.h"
#include "tests/converter/spss/SPSSTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SPSSTest;

namespace {

using TRow = QMap<QString, QString>;

// The result always has exactly width characters: a leading double quote, the text, then blanks,
// cut at width. For example, Padded("K-7", 5) gives the quote, "K-7" and one blank, and Padded("",
// 4) gives the quote and three blanks. The expected values below hold neither the quote nor the
// blanks.
QString Padded(const QString &text, int width)
{
    return ("\"" + text + QString(width, ' ')).left(width);
}

// Hand-made rows of a data file, not in the order of their case ids; the fields not
// named are missing (empty), as without a missing value.
QList<TRow> DataRows()
{
    return {
        {{"idno", "40"}, {"refno", Padded("AB-40/7", RefNoFieldWidth)}, {"recoded", Padded("", RecodedFieldWidth)},
         {"age", "34"}, {"gender", "1"}, {"date", Padded("3/14/2024", SessionDateFieldWidth)},
         {"duration", "0.0208333333333333"}, {"instr", "1"}, {"rtcat", "2"}, {"r", "17"}, {"rtot", "19"},
         {"versagen", "0"}, {"w", "6"}, {"wprc", "0.352941176470588"}, {"m", "3"}, {"fm", "2"}, {"mm", "1"},
         {"fc", "1"}, {"cf", "1"}, {"c", "0"}, {"sumc", "2.5"}, {"h", "3"}, {"hd", "1"}, {"hpar", "1"},
         {"hdpar", "0"}, {"a", "5"}, {"ad", "2"}, {"apar", "0"}, {"adpar", "1"}, {"ebstylei", "1"},
         {"copingstylei", "3"}, {"blends", "2"}},
        {{"idno", "3"}, {"refno", Padded(QString::fromUtf8("Bjørn"), RefNoFieldWidth)},
         {"recoded", Padded("K-7", RecodedFieldWidth)}, {"gender", "2"},
         {"date", Padded("", SessionDateFieldWidth)}, {"r", "20"}, {"w", "9"}, {"m", "5"}, {"blends", "0"}},
        {{"idno", "12"}, {"refno", Padded("123456789012345", RefNoFieldWidth)},
         {"recoded", Padded("recoded as X", RecodedFieldWidth)}, {"age", "61"},
         {"date", Padded("12/31/2023", SessionDateFieldWidth)}, {"r", "14"}, {"w", "4"}, {"m", "0"},
         {"blends", "1"}},
    };
}

// The first line is the tab-joined header. Each further line takes its row's values in the
// header's order, and QMap::value gives an empty text for a name the row lacks, so every line has
// one field per name.
QStringList DataLines()
{
    const QStringList names = DataFieldNames();
    QStringList lines = {names.join('\t')};
    for (const TRow &row : DataRows()) {
        QStringList fields;
        for (const QString &name : names)
            fields += row.value(name);
        lines += fields.join('\t');
    }
    return lines;
}

} // namespace

TEST(SPSSLoadSyntaxRun, PsppLoadsTheDataRowsIntoTheTemplate)
{
    if (PsppProgram().isEmpty())
        GTEST_SKIP() << "GNU PSPP (pspp) is not installed: the load syntax cannot be run";
    // With pspp present, an empty template is a build fault rather than a reason to skip, so the
    // test fails.
    ASSERT_FALSE(SPSSTemplate::TemplateData().isEmpty()) << "built without the SPSS template although pspp is installed";

    QTemporaryDir dir;
    // The data file's path carries a non-ASCII letter, an apostrophe and blanks into the FILE path
    // of the generated syntax.
    const QString folder = dir.path() + QString::fromUtf8("/Bjørn's SPSS export");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString dataFile = folder + "/SPSS data.txt";
    SaveStringsToFile(DataLines(), dataFile);

    for (const bool distribution : {false, true}) {
        SCOPED_TRACE(distribution ? "with distribution" : "without distribution");
        const TPsppRun run = RunLoadSyntax(dataFile, distribution, dir.path());
        // On failure, pspp's messages and tables are printed to show why.
        ASSERT_TRUE(RanCleanly(run)) << run.Output.toStdString();

        const QMap<QString, QStringList> saved = SavedValues(SPSSTemporaryFileName(), dir.path());
        // The cases come back in ascending idno order (3, 12, 40), not in the file's order (40, 3,
        // 12). Fields left out of a row come back as empty texts.
        const QMap<QString, QStringList> expected = {
            {"idno", {"3", "12", "40"}},
            {"refno", {QString::fromUtf8("Bjørn"), "123456789012345", "AB-40/7"}},
            {"recoded", {"K-7", "recoded as X", ""}},
            {"date", {"", "12/31/2023", "3/14/2024"}},
            {"age", {"", "61", "34"}},
            {"gender", {"2", "", "1"}},
            {"duration", {"", "", "0.0208333333333333"}},
            {"r", {"20", "14", "17"}},
            {"wprc", {"", "", "0.352941176470588"}},
            {"sumc", {"", "", "2.5"}},
            {"blends", {"0", "1", "2"}},
            {"ambdf", {"4", "4", "3"}},
            {"movdf", {"", "", "1"}},
            {"ebdf", {"", "", "0.5"}},
            {"hamythdf", {"", "", "9"}},
        };
        // Only the listed variables are compared value by value; the rest are checked only by
        // their count below.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(saved.value(it.key()), it.value()) << it.key().toStdString();
        // The template's variables, then the eight computed ones.
        EXPECT_EQ(saved.size(), SPSSFieldCount + 8);
    }
}

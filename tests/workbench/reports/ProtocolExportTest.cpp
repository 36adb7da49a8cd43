/*
 * Checks TProtocolExport against what the report run and the protocol file give by themselves. The
 * variables file is rebuilt here from the calculation's formatted results and compared byte for
 * byte, then spot-checked line by line. The card limit in the settings and a calculation that
 * fails are both tried. The three text exports are compared with the protocol file's own export
 * methods. The name lists are also checked against the report lists.
 */
#include "tests/workbench/reports/ReportTestSupport.h"

#include "platform/rtl/Win1252.h"
#include "platform/win/ProgressDialog.h"
#include "workbench/reports/ProtocolExport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ProtocolExportTest : public ReportRunTest
{
protected:
    // A new exporter is made on each call from the current bin, run and form, so after UseSample
    // it works on the new sample and not on the old one.
    TProtocolExport Export() { return TProtocolExport(Bin(), Run(), FForm); }
    // The target lies in the fixture's temporary folder, which is removed together with the
    // fixture.
    QString Target() const { return FDir.filePath("AB-12_Variables.txt"); }

    // The variables file as the calculation gives its values, one line a variable.
    QByteArray ExpectedVariables()
    {
        Run().Calculate();
        QByteArray bytes;
        QStringList names(ReportVariableNames.begin(), ReportVariableNames.end());
        names += QStringList(ReportDetailNames.begin(), ReportDetailNames.end());
        for (const QString &name : names) {
            const QString value = Run().Calculation().GetFormattedResult(name);
            // A value of several lines has its line breaks joined by ", ": the blends
            // "M.FC\r\nm.C'\r\nCF.m\r\nM.K" become "M.FC, m.C', CF.m, M.K". Each line is
            // Win1252-encoded and ends in "\r\n".
            bytes += ToWin1252(name + "=" + QString(value).replace("\r\n", ", ")) + "\r\n";
        }
        // Freeing the calculation means the export must calculate for itself, and it leaves the
        // scoring uncalculated, which the first test checks at its end.
        File().CurrentScoring()->FreeCalculation();
        return bytes;
    }

    QTemporaryDir FDir;
};

TEST_F(ProtocolExportTest, TheVariablesFileHoldsALineForEachVariableOfTheReport)
{
    const QByteArray expected = ExpectedVariables();
    Export().Export(exdVariables, Target());
    const QByteArray written = ZerTest::ReadWholeFile(Target());
    EXPECT_EQ(ZerTest::Hex(written), ZerTest::Hex(expected));

    const QList<QByteArray> lines = written.split('\n');
    // There are 82 variable names and 72 extended names, so 154 lines. Splitting on '\n' after the
    // last "\r\n" adds one empty element, which makes 155.
    ASSERT_EQ(lines.size(), 155);
    EXPECT_EQ(lines.at(0), "R=8\r");
    EXPECT_EQ(lines.at(4), "W%=50\r");
    EXPECT_EQ(lines.at(25), "M:FM=4:0\r");
    // The name's non-ASCII character is written as its single Win1252 byte, not as UTF-8.
    EXPECT_EQ(lines.at(43), "F\x96%=13\r");
    EXPECT_EQ(lines.at(82), "LocI=W\r");
    // Index 82 is the first extended name, LocI, so the offsets count into the extended list.
    EXPECT_EQ(lines.at(82 + 26), "Blends=M.FC, m.C', CF.m, M.K\r");
    EXPECT_EQ(lines.at(82 + 33), "EBStyle=ebsIntroversive\r");
    EXPECT_EQ(lines.at(153), "m+=1\r");
    EXPECT_EQ(lines.at(154), "");

    // Progress ends at 100 with the structure text still on its first line.
    EXPECT_EQ(Bin().Progress()->Position(), 100);
    EXPECT_EQ(Bin().Progress()->TextLine1(), "Generating report structure");
    EXPECT_FALSE(File().CurrentScoring()->Calculated());
}

TEST_F(ProtocolExportTest, TheVariablesFollowTheCardLimitOfTheSettings)
{
    UseSample(70);
    ZERRegistry()->SetLimitCalc(true);
    ZERRegistry()->SetLimitCalcTo(5);
    // The sample has 7 responses on each of the 10 cards; a limit of 5 keeps 5 × 10 = 50 of the
    // 70. With the limit off, all 70 count.
    EXPECT_EQ(Export().VariableLines().first(), "R=50");
    ZERRegistry()->SetLimitCalc(false);
    EXPECT_EQ(Export().VariableLines().first(), "R=70");
}

// A calculation that cannot run writes nothing: the file that was there stays.
TEST_F(ProtocolExportTest, AFailedCalculationWritesNothing)
{
    UseSample(5);
    // An existing file with known content shows whether a failed export touches it.
    ZerTest::WriteWholeFile(Target(), "old\r\n");
    try {
        Export().Export(exdVariables, Target());
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Only 5 responses are registrered, and the calculation will not be valid");
    }
    EXPECT_EQ(ZerTest::ReadWholeFile(Target()), "old\r\n");
    EXPECT_EQ(Bin().Progress()->Position(), 100);

    // Without an earlier file, a failed export must not leave an empty file behind.
    QFile::remove(Target());
    EXPECT_THROW(Export().Export(exdVariables, Target()), Exception);
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(ProtocolExportTest, TheTextExportsAreTheProtocolFilesOwn)
{
    const struct
    {
        TExportDataType Kind;
        void (TRoProtocolFile::*Write)(const QString &) const;
    } kinds[] = {
        {exdResponses, &TRoProtocolFile::ExportResponses},
        {exdPostRorschach, &TRoProtocolFile::ExportPostRorschach},
        {exdScoring, &TRoProtocolFile::ExportScoring},
    };
    // Each kind pairs an export type with the TRoProtocolFile method that writes the same text;
    // the method is called through its member pointer on the current file.
    for (const auto &kind : kinds) {
        const QString own = FDir.filePath("own.txt");
        (File().*kind.Write)(own);
        Export().Export(kind.Kind, Target());
        EXPECT_EQ(ZerTest::ReadWholeFile(Target()), ZerTest::ReadWholeFile(own)) << kind.Kind;
        // An empty file on both sides would pass the comparison above, so the written file must
        // also hold text.
        EXPECT_FALSE(ZerTest::ReadWholeFile(Target()).isEmpty());
    }
}

TEST_F(ProtocolExportTest, TheNamesAreThoseOfTheReportLists)
{
    // The counts and the names at both ends of each list tie the exporter to the report lists,
    // which add up to the 154 lines of the variables file.
    EXPECT_EQ(TProtocolExport::GetExportVariableCount(), 82);
    EXPECT_EQ(TProtocolExport::GetExportExtendedCount(), 72);
    EXPECT_EQ(TProtocolExport::GetExportVariableName(0), "R");
    EXPECT_EQ(TProtocolExport::GetExportVariableName(81), "Alog");
    EXPECT_EQ(TProtocolExport::GetExportExtendedName(0), "LocI");
    EXPECT_EQ(TProtocolExport::GetExportExtendedName(71), "m+");
}

} // namespace

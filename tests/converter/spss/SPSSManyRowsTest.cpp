// The SPSS rows of 2,000 different protocol files, compared as a whole with the rows
// that the converter wrote before its calculation compiled each formula only once: a
// hash of the whole output, which a change of a single byte in any row alters. M.H,
// M.Hd and M.NonH in it count human movement in blends and content lists too.
#include "converter/spss/SPSSDataRows.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tests/converter/base/VariedProtocols.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int FileCount = 2000;

// Each file with one of four sets of choices, as converter runs would make them.
TSPSSRowOptions OptionsOf(int index)
{
    TSPSSRowOptions options;
    options.ConvertRefNo = index % 2 == 1;
    options.LimitCalculation = index % 4 >= 2;
    options.MaxResponsesPerCard = quint8(2 + index % 5);
    options.MissingValue = index % 3 == 0 ? QStringLiteral("-9") : QString();
    options.ScoringChoice = TScoringChoice(index % 3);
    return options;
}

} // namespace

TEST(SPSSManyRows, TheRowsOfTwoThousandProtocolsAreTheRowsOfBefore)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    const ZerTest::FormatsScope english(0x0409);
    const ZerTest::SharedTextsScope texts;

    // Every save is flushed to the disk; in memory that costs nothing.
    QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zer-rows-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/zer-rows-XXXXXX"));
    ConverterTest::TVariedProtocols protocols;
    const TTextLookup keys = [](const QString &key) { return key; };
    QByteArray output;
    int failures = 0;
    for (int index = 0; index < FileCount; ++index) {
        const QString fileName = folder.filePath(QStringLiteral("p%1.zer").arg(index));
        protocols.Save(fileName);
        QString header;
        QString row;
        try {
            DoConvertZERv20ToSPSS(fileName, index, OptionsOf(index), keys, &header, row);
        } catch (const Exception &error) {
            row += QStringLiteral("\t<") + error.Message() + u'>';
            ++failures;
        }
        if (index == 0)
            output += header.toUtf8() + '\n';
        output += row.toUtf8() + '\n';
    }
    // The whole output, to compare by hand when the hash differs.
    if (!qEnvironmentVariableIsEmpty("ZER_SPSS_ROWS_OUT"))
        ZerTest::WriteWholeFile(qEnvironmentVariable("ZER_SPSS_ROWS_OUT"), output);

    EXPECT_GT(failures, 20); // incomplete scorings and too few responses among them
    EXPECT_LT(failures, 400);
    EXPECT_EQ(QCryptographicHash::hash(output, QCryptographicHash::Sha256).toHex(),
              "936740c97c69ab5c3969a71478203d3aaad314e342d6cf9a03ce861ee117fab4");
}

// A run's row maker keeps one calculation for all its files, declared for the first and
// brought back to its declared state for each further one: every row, and every error
// of the files that fail between them (incomplete scorings, too few responses), is that
// of a calculation made afresh for the file.
TEST(SPSSManyRows, OneCalculationForAWholeRunGivesTheRowsOfFreshOnes)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    const ZerTest::FormatsScope english(0x0409);
    const ZerTest::SharedTextsScope texts;

    QTemporaryDir folder;
    const QStringList files = ConverterTest::TVariedProtocols(7).SaveAll(folder.path(), 300);
    const TTextLookup keys = [](const QString &key) { return key; };
    const auto rowOf = [](const std::function<void(QString &)> &make) {
        QString row;
        try {
            make(row);
        } catch (const Exception &error) {
            row += QStringLiteral("\t<") + error.Message() + u'>';
        }
        return row;
    };
    for (const int choices : {0, 3}) {
        const TSPSSRowOptions options = OptionsOf(choices);
        TSPSSRowMaker maker(options, keys);
        int failures = 0;
        for (int index = 0; index < files.size(); ++index) {
            const QString &fileName = files.at(index);
            const QString kept = rowOf([&](QString &row) { maker.MakeRow(fileName, index, nullptr, row); });
            const QString fresh =
                rowOf([&](QString &row) { DoConvertZERv20ToSPSS(fileName, index, options, keys, nullptr, row); });
            ASSERT_EQ(kept, fresh) << "file " << index << ", choices " << choices;
            failures += kept.contains(u'<') ? 1 : 0;
        }
        EXPECT_GT(failures, 0); // failed runs lie between the others
    }
}

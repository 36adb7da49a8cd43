/*
 * Checks that the bundled SPSS template declares exactly the data row's fields, in the same order
 * and with matching formats. The template bytes are written to a temporary .sav file, a
 * two-command syntax has pspp display its variables, and the rows of the CSV table it prints are
 * collected. A field that has a text width must have format A followed by that width, and every
 * other field a format starting with F.
 */
#include "converter/spss/SPSSLayout.h"
#include "resources/spss/SPSSTemplate.h"
#include "tests/converter/spss/SPSSTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace SPSSTest;

TEST(SPSSTemplate, ItsVariablesAreTheFieldsOfADataRow)
{
    if (PsppProgram().isEmpty())
        GTEST_SKIP() << "GNU PSPP (pspp) is not installed: the template cannot be read";
    const QByteArray data = SPSSTemplate::TemplateData();
    ASSERT_FALSE(data.isEmpty()) << "built without the SPSS template although pspp is installed";
    QTemporaryDir dir;
    ZerTest::WriteWholeFile(dir.filePath("ZER22Template.sav"), data);
    ZerTest::WriteWholeFile(dir.filePath("show.sps"),
                            "GET FILE='" + dir.filePath("ZER22Template.sav").toUtf8() + "'.\r\nDISPLAY VARIABLES.\r\n");
    const TPsppRun run = RunPspp(dir.filePath("show.sps"));
    ASSERT_TRUE(RanCleanly(run)) << run.Output.toStdString();

    // Rows of the table "Name,Position,Print Format,Write Format".
    QStringList names;
    QStringList formats;
    for (const QStringList &row : CsvRows(run.Output))
        if (row.size() == 4 && row.at(1).toInt() == names.size() + 1) {
            names += row.at(0);
            formats += row.at(2);
        }
    const QStringList fieldNames = DataFieldNames();
    ASSERT_EQ(fieldNames.size(), SPSSFieldCount);
    EXPECT_EQ(names, fieldNames);
    ASSERT_EQ(formats.size(), SPSSFieldCount);
    for (int i = 0; i < SPSSFieldCount; ++i) {
        SCOPED_TRACE(fieldNames.at(i).toStdString());
        // A width of 0 marks a numeric field.
        if (const int width = TextFieldWidth(fieldNames.at(i)))
            EXPECT_EQ(formats.at(i), "A" + QString::number(width));
        else
            EXPECT_TRUE(formats.at(i).startsWith("F")) << formats.at(i).toStdString();
    }
}

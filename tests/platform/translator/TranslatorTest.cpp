/*
 * Checks TTranslatedStrings, which reads tab-separated tables with a code column followed by one
 * column per language, and TTranslator, which looks up texts in its current language and sets
 * component properties. Lines starting with # and empty lines are skipped. The first remaining
 * line names the languages. A code of the form Component.property becomes a property text rather
 * than a plain code. The fixture builds a form of TTextHolder components linked by QObject parents
 * and sets the table's strings on a translator created for that form.
 */
#include "platform/translator/Translator.h"
#include "tests/platform/translator/TextHolder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// In the C++ source a doubled backslash is one backslash in the table, so the Lines row holds
// escapes for the reader to resolve. The last Suomi text is empty.
const QString FormTable = QString::fromUtf8(
    "# a form's table\n"
    "Code\tEnglish (US)\tNorsk (Bokmål)\tSvenska\tDansk\tSuomi\n"
    "\n"
    "Yes\tYes\tJa\tYes\tYes\tYes\n"
    "Lines\tOne\\r\\nTwo\tEn\\tTo\tC:\\\\Temp\tx\\qy\t\n"
    "Form.text\tSettings\tInnstillinger\tSettings\tSettings\tSettings\n"
    "OkButton.text\tOK\tOK\tOK\tOK\tOK\n"
    "CancelButton.text\tCancel\tAvbryt\tCancel\tCancel\tCancel\n");

TEST(TranslatedStrings, ReadsLanguagesCodesEscapesAndPropertyTexts)
{
    const TTranslatedStrings strings = TTranslatedStrings::FromTable(FormTable);
    EXPECT_EQ(strings.Languages(),
              QStringList({"English (US)", QString::fromUtf8("Norsk (Bokmål)"), "Svenska", "Dansk", "Suomi"}));
    // Only plain codes are listed, in table order. The Component.property rows are kept apart.
    EXPECT_EQ(strings.Codes(), QStringList({"Yes", "Lines"}));

    const QStringList expected{"One\r\nTwo", "En\tTo", "C:\\Temp", "x\\qy", ""};
    for (int column = 0; column < expected.size(); ++column) {
        QString text;
        ASSERT_TRUE(strings.FindString("Lines", column, text));
        EXPECT_EQ(text, expected.at(column)) << column;
    }
    QString text;
    // Column 5 is past the five languages, which are 0 to 4.
    EXPECT_FALSE(strings.FindString("Lines", 5, text));
    // Property rows are not found as codes.
    EXPECT_FALSE(strings.FindString("Form.text", 0, text));

    ASSERT_EQ(strings.PropertyTexts().size(), 3);
    // Property texts keep table order, so index 2 is the CancelButton row. Its Texts are indexed
    // by language column, and 1 is the second language.
    const TPropertyText &cancel = strings.PropertyTexts().at(2);
    EXPECT_EQ(cancel.Component, "CancelButton");
    EXPECT_EQ(cancel.Property, "text");
    EXPECT_EQ(cancel.Texts.at(1), "Avbryt");
}

TEST(TranslatedStrings, IndexOfLanguageComparesExactly)
{
    const TTranslatedStrings strings = TTranslatedStrings::FromTable(FormTable);
    EXPECT_EQ(strings.IndexOfLanguage("English (US)"), 0);
    EXPECT_EQ(strings.IndexOfLanguage("Suomi"), 4);
    // The comparison is case-sensitive. A near name or an empty name gives -1.
    EXPECT_EQ(strings.IndexOfLanguage("english (us)"), -1);
    EXPECT_EQ(strings.IndexOfLanguage("English (UK)"), -1);
    EXPECT_EQ(strings.IndexOfLanguage(""), -1);
}

// Each refusal names the table and the line at fault.
TEST(TranslatedStrings, RefusesMalformedTables)
{
    const struct
    {
        const char *Table;
        int Line;
    } cases[] = {
        {"Code\n", 1},                                  // no language
        {"Code\tEnglish (US)\tSvenska\nYes\tYes\n", 2}, // a text missing
        {"Code\tEnglish (US)\nYes\tYes\textra\n", 2},   // a text too many
        {"Code\tEnglish (US)\nYes\tYes\nYes\tYes\n", 3}, // repeated code
        {"Code\tEnglish (US)\n\tYes\n", 2},               // empty code
        {"# texts\nCode\tEnglish (US)\n.text\tYes\n", 3}, // property without component
        {"Code\tEnglish (US)\nOkButton.\tYes\n", 2},      // component without property
    };
    for (const auto &malformed : cases) {
        try {
            // The second argument is the name the error message gives for the table.
            TTranslatedStrings::FromTable(QString::fromUtf8(malformed.Table), QStringLiteral("Form.tsv"));
            ADD_FAILURE() << "accepted: " << malformed.Table;
        } catch (const ETranslatorError &error) {
            EXPECT_TRUE(error.Message().endsWith(QStringLiteral("(Form.tsv line %1)").arg(malformed.Line)))
                << error.what();
        }
    }
}

TEST(TranslatedStrings, ReadsUtf8FilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Form.tsv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FormTable.toUtf8());
    file.close();

    // The file is read as UTF-8, so the å in the language name matches.
    EXPECT_EQ(TTranslatedStrings::FromFile(path).IndexOfLanguage(QString::fromUtf8("Norsk (Bokmål)")), 1);
    EXPECT_THROW(TTranslatedStrings::FromFile(dir.filePath("missing.tsv")), ETranslatorError);
}

// A derived form's table follows the tables of its bases.
TEST(TranslatedStrings, JoinsTablesOfTheSameLanguages)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const char *table) {
        ZerTest::WriteWholeFile(dir.filePath(name), QByteArray(table));
        return dir.filePath(name);
    };
    const QString base = write("Base.tsv", "Code\tEnglish (US)\tSuomi\n"
                                           "Yes\tYes\tKyll\xc3\xa4\n"
                                           "OkButton.text\tOK\tOK\n"
                                           "Form.windowTitle\tBase\tBase\n");
    const QString derived = write("Derived.tsv", "Code\tEnglish (US)\tSuomi\n"
                                                 "Error\tError\tVirhe\n"
                                                 "Form.windowTitle\tDerived\tDerived\n");
    // Files are joined in the given order: the base's codes come first, then the derived ones.
    // Both Form.windowTitle rows are kept, so there are three property texts, and the derived one
    // is last.
    const TTranslatedStrings strings = TTranslatedStrings::FromFiles({base, derived});
    EXPECT_EQ(strings.Languages(), QStringList({"English (US)", "Suomi"}));
    EXPECT_EQ(strings.Codes(), QStringList({"Yes", "Error"}));
    QString text;
    EXPECT_TRUE(strings.FindString("Error", 1, text));
    EXPECT_EQ(text, "Virhe");
    ASSERT_EQ(strings.PropertyTexts().size(), 3);
    EXPECT_EQ(strings.PropertyTexts().last().Texts.first(), "Derived");

    const QString otherLanguages = write("Other.tsv", "Code\tEnglish (US)\tDansk\nNo\tNo\tNej\n");
    const QString repeatedCode = write("Repeated.tsv", "Code\tEnglish (US)\tSuomi\nYes\tYes\tJoo\n");
    // A table with other languages, a code repeated across files and a missing file are each
    // refused.
    EXPECT_THROW(TTranslatedStrings::FromFiles({base, otherLanguages}), ETranslatorError);
    EXPECT_THROW(TTranslatedStrings::FromFiles({base, repeatedCode}), ETranslatorError);
    EXPECT_THROW(TTranslatedStrings::FromFiles({base, dir.filePath("missing.tsv")}), ETranslatorError);
}

class TranslatorFixture : public ::testing::Test
{
protected:
    TranslatorFixture()
    {
        Translator->SetStrings(TTranslatedStrings::FromTable(FormTable));
    }

    // Panel sits between the form and the buttons, so the buttons are grandchildren of the form.
    TTextHolder Form{"Form"};
    TTextHolder *Panel = new TTextHolder("Panel", &Form);
    TTextHolder *OkButton = new TTextHolder("OkButton", Panel);
    TTextHolder *CancelButton = new TTextHolder("CancelButton", Panel);
    // The translator is created on the heap. ReportsAMissingServer deletes it during its test.
    TTranslator *Translator = new TTranslator(&Form, QString::fromUtf8("Norsk (Bokmål)"));
};

TEST_F(TranslatorFixture, LooksUpTextsInTheCurrentLanguage)
{
    EXPECT_EQ(Translator->objectName(), "Translator");
    EXPECT_EQ(Translator->Language(), QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_EQ(Translator->GetText("Yes"), "Ja");

    QString text;
    EXPECT_TRUE(Translator->FindText("Yes", text));
    EXPECT_EQ(text, "Ja");
    EXPECT_FALSE(Translator->FindText("Absent", text));
    // A failed lookup still sets the text to the code in brackets, the same text GetText returns.
    EXPECT_EQ(text, "[Absent]");
    EXPECT_EQ(Translator->GetText("Absent"), "[Absent]");
    // A property row is no plain code, so GetText does not find it.
    EXPECT_EQ(Translator->GetText("CancelButton.text"), "[CancelButton.text]");
}

TEST_F(TranslatorFixture, ReportsAMissingServer)
{
    TTranslatorClient client;
    // A client without a server gives the code followed by a note, and FindText reports false with
    // that same text.
    EXPECT_EQ(client.GetText("Yes"), "Yes: [Server missing]");
    QString text;
    EXPECT_FALSE(client.FindText("Yes", text));
    EXPECT_EQ(text, "Yes: [Server missing]");

    client.SetServer(Translator);
    EXPECT_EQ(client.GetText("Yes"), "Ja");
    delete Translator;
    // After the server is deleted, the client reports the server as missing again rather than
    // using the destroyed object.
    EXPECT_EQ(client.GetText("Yes"), "Yes: [Server missing]");
}

TEST_F(TranslatorFixture, LanguageSwitchAppliesEveryPropertyTextAtOnce)
{
    // Setting the language given at construction still leaves every property text applied.
    Translator->SetLanguage(QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_EQ(Form.Text(), "Innstillinger");
    EXPECT_EQ(OkButton->Text(), "OK");
    EXPECT_EQ(CancelButton->Text(), "Avbryt");

    Translator->SetLanguage("English (US)");
    EXPECT_EQ(Translator->Language(), "English (US)");
    EXPECT_EQ(Form.Text(), "Settings");
    EXPECT_EQ(CancelButton->Text(), "Cancel");
    EXPECT_EQ(Translator->GetText("Yes"), "Yes");
}

// A refused language keeps the previous language and leaves the component texts as they were.
TEST_F(TranslatorFixture, UnknownLanguageRaisesAndChangesNothing)
{
    Translator->SetLanguage("English (US)");
    try {
        Translator->SetLanguage("English (UK)");
        FAIL() << "no exception";
    } catch (const EUnknownLanguage &error) {
        EXPECT_EQ(error.Message(), "Unknown language 'English (UK)'");
    }
    EXPECT_EQ(Translator->Language(), "English (US)");
    EXPECT_EQ(CancelButton->Text(), "Cancel");
}

TEST_F(TranslatorFixture, SkipsComponentsAndPropertiesTheOwnerLacks)
{
    Translator->SetStrings(TTranslatedStrings::FromTable(
        "Code\tEnglish (US)\n"
        "Gone.text\tGone\n"
        "OkButton.caption\tNo such property\n"
        "OkButton.text\tOK\n"));
    // A component the form lacks and a property its component lacks are both skipped and listed by
    // their codes, in table order. No dynamic property is created for the missing caption.
    Translator->SetLanguage("English (US)");
    EXPECT_EQ(OkButton->Text(), "OK");
    EXPECT_FALSE(OkButton->property("caption").isValid());
    EXPECT_EQ(Translator->UnknownProperties(), QStringList({"Gone.text", "OkButton.caption"}));
}

// A form may give a component a dynamic property for a text that is no property of
// its class; only such a property is set, never one the component lacks.
TEST_F(TranslatorFixture, SetsADynamicPropertyThatTheFormGave)
{
    OkButton->setProperty("Items", QString());
    // OkButton already has Items as a dynamic property, so it is set with its \n escape resolved.
    // CancelButton lacks Items, so it gets no such property.
    Translator->SetStrings(TTranslatedStrings::FromTable(
        "Code\tEnglish (US)\n"
        "OkButton.Items\tFirst\\nSecond\n"
        "CancelButton.Items\tNot given\n"));
    Translator->SetLanguage("English (US)");
    EXPECT_EQ(OkButton->property("Items").toString(), "First\nSecond");
    EXPECT_FALSE(CancelButton->property("Items").isValid());
}

} // namespace

/*
 * Tests how a TBaseTranslator switches language. One switch changes the shared format settings and
 * system locale, its own language name, type and code, and the language of each translator added
 * with AddTranslator, then emits OnLanguageChange. Each TestForm holds a text holder with one
 * button and a translator over a tab-separated table whose header lists its language columns. A
 * language without a column changes the formats but keeps the earlier language, and an added
 * translator lacking the language keeps its own. SetLanguageOrBase maps a language to the column
 * serving it, and Qt's dialog texts follow the switch.
 */
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/CustomTranslatorUnit.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/platform/translator/TextHolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>

namespace {

const QString Bokmal = QString::fromUtf8("Norsk (Bokmål)");

// A form with one button whose caption comes from the form's own five-language table.
struct TestForm
{
    explicit TestForm(const QString &table)
    {
        // The table's first row names the language columns; the first column holds codes such as
        // "CancelButton.text", which the translator uses to set the button's text.
        Translator->SetStrings(TTranslatedStrings::FromTable(table));
    }

    // Form is declared first, so it exists before Button and Translator are built with its address
    // as their parent.
    TTextHolder Form{"TestForm"};
    // As children of Form, Button and Translator are deleted with it when the TestForm leaves
    // scope; DestroyedFormsAreSkipped relies on this.
    TTextHolder *Button = new TTextHolder("CancelButton", &Form);
    TTranslator *Translator = new TTranslator(&Form, Bokmal);
};

const QString FiveLanguageForm = QString::fromUtf8(
    "Code\tEnglish (US)\tNorsk (Bokmål)\tSvenska\tDansk\tSuomi\n"
    "CancelButton.text\tCancel\tAvbryt\tAvbryt\tAnnuller\tPeruuta\n");
const QString TwoLanguageForm = QString::fromUtf8(
    "Code\tEnglish (US)\tNorsk (Bokmål)\n"
    "CancelButton.text\tCancel\tAvbryt\n");

class CustomTranslatorTest : public ProcessFormatsTest
{
protected:
    CustomTranslatorTest()
    {
        // Records each OnLanguageChange sender, so a test can count the signals a sequence of
        // calls produced.
        QObject::connect(&Module, &TCustomTranslator::OnLanguageChange,
                         [this](TCustomTranslator *sender) { Changes.append(sender); });
    }

    TBaseTranslator Module;
    QList<TCustomTranslator *> Changes; // the senders of OnLanguageChange
};

TEST_F(CustomTranslatorTest, StartsInEnglishWithItsOwnTranslatorListed)
{
    EXPECT_EQ(Module.objectName(), "BaseTranslator");
    EXPECT_EQ(Module.ClassName(), "TBaseTranslator");
    EXPECT_EQ(Module.LanguageName(), "English (US)");
    EXPECT_EQ(Module.LanguageType(), ltEnglishUS);
    EXPECT_EQ(Module.LanguageCode(), "ENU");
    ASSERT_EQ(Module.Translators().size(), 1);
    EXPECT_EQ(Module.Translators().first().Name, "Custom");
    EXPECT_EQ(Module.Translators().first().Translator, Module.Translator());
}

TEST_F(CustomTranslatorTest, TranslateCodeGivesTheTextOrATranslationError)
{
    EXPECT_EQ(Module.TranslateCode("Sec"), "sec.");
    // A code missing from the table gives an error text naming the class, the code and the current
    // language instead of an empty string.
    EXPECT_EQ(Module.TranslateCode("Absent"),
              "Translation error in TBaseTranslator. CodeString: Absent. Language: English (US)");
    Module.SetLanguageType(ltNorskBM);
    EXPECT_EQ(Module.TranslateCode("Sec"), "sek.");
    EXPECT_EQ(Module.TranslateCode("Absent"),
              "Translation error in TBaseTranslator. CodeString: Absent. Language: " + Bokmal);
}

TEST_F(CustomTranslatorTest, LanguageSwitchChangesFormatsAndEveryRegisteredTranslator)
{
    TestForm form(FiveLanguageForm);
    TestForm other(FiveLanguageForm);
    Module.AddTranslator("MainForm", form.Translator);
    Module.AddTranslator("MainForm", other.Translator);

    // One call sets the formats, the locale, the module's language and both forms' translators,
    // yet emits OnLanguageChange once, from the module.
    Module.SetLanguageType(ltSvenska);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(FormatSettings().ShortDateFormat, "yyyy-MM-dd");
    EXPECT_EQ(SysLocale().DefaultLocale, 0x041D);
    EXPECT_EQ(Module.LanguageName(), "Svenska");
    EXPECT_EQ(Module.LanguageType(), ltSvenska);
    EXPECT_EQ(Module.LanguageCode(), "SVE");
    EXPECT_EQ(form.Translator->Language(), "Svenska");
    EXPECT_EQ(other.Button->Text(), "Avbryt");
    ASSERT_EQ(Changes.size(), 1);
    EXPECT_EQ(Changes.first(), &Module);

    Module.SetLanguageType(ltEnglishUS);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
    EXPECT_EQ(form.Button->Text(), "Cancel");
    EXPECT_EQ(Module.TranslateCode("Yes"), "Yes");
}

TEST_F(CustomTranslatorTest, LanguageWithoutColumnChangesOnlyTheFormats)
{
    TestForm form(FiveLanguageForm);
    Module.AddTranslator("MainForm", form.Translator);
    Module.SetLanguageType(ltNorskBM);

    // ltEnglishUK has no column of its own: formats and locale follow it while the name, type and
    // form keep Bokmål, and the signal still fires, making two changes in all.
    Module.SetLanguageType(ltEnglishUK);
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(FormatSettings().CurrencyString, QString::fromUtf8("£"));
    EXPECT_EQ(SysLocale().DefaultLocale, 0x0809);
    EXPECT_EQ(Module.LanguageName(), Bokmal);
    EXPECT_EQ(Module.LanguageType(), ltNorskBM);
    EXPECT_EQ(form.Translator->Language(), Bokmal);
    EXPECT_EQ(form.Button->Text(), "Avbryt");
    EXPECT_EQ(Changes.size(), 2);

    // ltNone likewise changes only the locale, here to one with no primary language, and still
    // emits the signal, the third.
    Module.SetLanguageType(ltNone);
    EXPECT_EQ(SysLocale().DefaultLocale, 0x0400);
    EXPECT_EQ(SysLocale().PrimaryLanguage, 0);
    EXPECT_EQ(Module.LanguageName(), Bokmal);
    EXPECT_EQ(Changes.size(), 3);
}

TEST_F(CustomTranslatorTest, TranslatorLackingTheLanguageKeepsItsOwn)
{
    TestForm form(TwoLanguageForm);
    Module.AddTranslator("ZERv20CardFrame", form.Translator);
    EXPECT_EQ(form.Translator->Language(), "English (US)");
    // The module takes Dansk, but this table has no Dansk column, so the form's translator stays
    // in English and the button keeps "Cancel".
    Module.SetLanguageType(ltDansk);
    EXPECT_EQ(Module.LanguageName(), "Dansk");
    EXPECT_EQ(form.Translator->Language(), "English (US)");
    EXPECT_EQ(form.Button->Text(), "Cancel");
}

TEST_F(CustomTranslatorTest, AddTranslatorSwitchesToTheModulesLanguage)
{
    Module.SetLanguageType(ltNorskBM);
    TestForm form(FiveLanguageForm);
    // Set to English on purpose, so the checks below show that AddTranslator moved it to the
    // module's language.
    form.Translator->SetLanguage("English (US)");

    EXPECT_EQ(Module.AddTranslator("MainForm", form.Translator), form.Translator);
    EXPECT_EQ(form.Translator->Language(), Bokmal);
    EXPECT_EQ(form.Button->Text(), "Avbryt");
    ASSERT_EQ(Module.Translators().size(), 2);
    EXPECT_EQ(Module.Translators().at(1).Name, "MainForm");

    Module.SetLanguageType(ltSuomi);
    TestForm twoLanguages(TwoLanguageForm);
    Module.AddTranslator("ZERv20ScoringFrame", twoLanguages.Translator);
    // The two-language table has no Suomi column, so this translator keeps Bokmål, the language
    // passed when it was built.
    EXPECT_EQ(twoLanguages.Translator->Language(), Bokmal);
}

TEST_F(CustomTranslatorTest, DestroyedFormsAreSkipped)
{
    {
        TestForm form(FiveLanguageForm);
        // The form and its translator are destroyed at the end of this block, so the switch below
        // must pass over the stale entry; only the module's own signal is counted.
        Module.AddTranslator("MainForm", form.Translator);
    }
    Module.SetLanguageType(ltDansk);
    EXPECT_EQ(Module.LanguageName(), "Dansk");
    EXPECT_EQ(Changes.size(), 1);
}

TEST_F(CustomTranslatorTest, NameAndCodeWritesGoThroughTheLanguageType)
{
    // SetLanguageName and SetLanguageCode look up a language type and switch through it, so each
    // also updates the code, name and formats.
    Module.SetLanguageName(Bokmal);
    EXPECT_EQ(Module.LanguageCode(), "NOR");
    Module.SetLanguageCode("DAN");
    EXPECT_EQ(Module.LanguageName(), "Dansk");
    EXPECT_EQ(FormatSettings().ThousandSeparator, u'.');

    // A name in other letter case, like the unknown code "XYZ", is not matched: the locale changes
    // as for ltNone but the name stays Dansk, and all four writes emit the signal.
    Module.SetLanguageName("english (us)");
    EXPECT_EQ(SysLocale().DefaultLocale, 0x0400);
    EXPECT_EQ(Module.LanguageName(), "Dansk");
    Module.SetLanguageCode("XYZ");
    EXPECT_EQ(Module.LanguageName(), "Dansk");
    EXPECT_EQ(Changes.size(), 4);
}

TEST(SetLanguageOrBase, UsesTheColumnThatServesTheLanguage)
{
    // English variants map to the US column, both Norwegian variants and ltNone to Bokmål, and
    // ltFiSvensk to Svenska.
    const std::pair<TLanguageType, QString> cases[] = {
        {ltEnglishUS, "English (US)"}, {ltEnglishUK, "English (US)"}, {ltNorskBM, Bokmal},
        {ltNorskNN, Bokmal},           {ltNone, Bokmal},              {ltSvenska, "Svenska"},
        {ltFiSvensk, "Svenska"},       {ltDansk, "Dansk"},            {ltSuomi, "Suomi"},
    };
    for (const auto &[language, column] : cases) {
        // A fresh form for each case, so none starts from the language the previous case set.
        TestForm form(FiveLanguageForm);
        SetLanguageOrBase(*form.Translator, language);
        EXPECT_EQ(form.Translator->Language(), column) << int(language);
    }
}

} // namespace

// Qt's own dialogs and standard buttons follow the switch: Norwegian from Qt's Nynorsk
// translation (Qt has no Bokmål one), Danish, and English again without one.
TEST_F(CustomTranslatorTest, LanguageSwitchGivesQtsOwnTextsInTheLanguage)
{
    const auto qtText = [](const char *context, const char *source) {
        // QCoreApplication::translate asks the translators installed in the application, so these
        // checks see whatever Qt translation the switch installed.
        return QCoreApplication::translate(context, source);
    };
    const struct
    {
        TLanguageType Language;
        QString Cancel, SelectColor;
    } cases[] = {
        {ltNorskBM, "Avbryt", "Vel farge"},
        {ltDansk, "Annuller", QString::fromUtf8("Vælg farve")},
        {ltEnglishUS, "Cancel", "Select Color"},
        {ltNorskNN, "Avbryt", "Vel farge"},
    };
    // English comes after Danish and before ltNorskNN, so each switch must drop the earlier
    // language's Qt texts and bring in the new ones.
    for (const auto &c : cases) {
        Module.SetLanguageType(c.Language);
        EXPECT_EQ(qtText("QPlatformTheme", "Cancel"), c.Cancel) << LanguageName(c.Language).toStdString();
        EXPECT_EQ(qtText("QColorDialog", "Select Color"), c.SelectColor) << LanguageName(c.Language).toStdString();
    }
    Module.SetLanguageType(ltEnglishUS);
    // A third context checks that, back in English, the source text is returned unchanged.
    EXPECT_EQ(qtText("QFileDialog", "Open"), "Open");
}

/*
 * Tests the preferences dialog: its captions, round trips through its setters and getters, and
 * clamping of the response limit and scoring view. It also covers the number box following the
 * limit checkbox, and how language names outside the box are kept. The fixture builds the dialog
 * in English. Helpers find children by object name and flatten combo items and tab titles into
 * lists for whole-list comparison.
 */
#include "workbench/maindialogs/PreferencesDlgUnit.h"

#include "kit/controls/Vintrel.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Item texts in index order.
QStringList ComboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Tab titles in index order, hidden tabs included.
QStringList TabTitles(const QTabWidget *pages)
{
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    return titles;
}

class PreferencesDialog : public ::testing::Test
{
protected:
    PreferencesDialog() { Dialog.SetLanguage(ltEnglishUS); }

    template <typename T> T *Child(const char *name) const { return Dialog.findChild<T *>(QLatin1String(name)); }
    QSpinBox *MaxR() const { return Child<QSpinBox>("MaxREdit"); }
    TVintrelBox *Languages() const { return Child<TVintrelBox>("LanguageSelectBox"); }

    TPreferencesDlg Dialog;
};

TEST_F(PreferencesDialog, ShowsItsPagesAndCaptionsInTheDialogLanguage)
{
    EXPECT_EQ(Dialog.objectName(), "PreferencesDlg");
    EXPECT_EQ(Dialog.windowTitle(), "Preferences");
    EXPECT_EQ(Dialog.HelpContext(), 900);
    EXPECT_EQ(Dialog.ModalButtons(), mbsConfirm);
    const auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_EQ(TabTitles(pages), QStringList({"General", "Scoring Page", "Language"}));
    EXPECT_EQ(pages->currentWidget()->objectName(), "GeneralSheet");
    EXPECT_EQ(Child<TVintrelControl>("PageBreakSelectControl")->Caption(), "Page break between report sections");
    EXPECT_EQ(Child<TVintrelControl>("LimitResponsesSelectControl")->Caption(),
              "Limit calculation to a set number of responses:");
    EXPECT_EQ(Child<TVintrelControl>("AutoSaveSelectControl")->Caption(), "Automatic Save");
    EXPECT_EQ(Child<TVintrelControl>("ForceScoringViewSelectControl")->Caption(),
              "Always show scoring list on response shanges");
    EXPECT_EQ(Child<QLabel>("ScoringViewLabel")->text(), "When the scoring page is selected, go to:");
    EXPECT_EQ(Child<QLabel>("AutoSaveLabel")->text(),
              "If selected, data will be saved to file whenever the main page changes or the card changes.");
    EXPECT_EQ(ComboItems(Child<QComboBox>("ScoringViewComboBox")),
              QStringList({"(Last selection)", "Scoring list", "Response text", "Notes"}));
    EXPECT_EQ(Languages()->Items(), QStringList({"English (US)", "Norsk (Bokmål)"}));
}

TEST_F(PreferencesDialog, HandsBackTheValuesItWasGiven)
{
    // Two passes with opposite values show each getter follows its setter both ways, not only a
    // default.
    for (const bool on : {true, false}) {
        Dialog.SetPageBreak(on);
        Dialog.SetLimitCalc(!on);
        Dialog.SetAutoSave(on);
        Dialog.SetForceScoringView(!on);
        EXPECT_EQ(Dialog.PageBreak(), on);
        EXPECT_EQ(Dialog.LimitCalc(), !on);
        EXPECT_EQ(Dialog.AutoSave(), on);
        EXPECT_EQ(Dialog.ForceScoringView(), !on);
    }
    // the number stays within the up-down's range; an unknown view shows the first
    const std::pair<int, int> limits[] = {{5, 5}, {7, 7}, {10, 10}, {4, 5}, {0, 5}, {12, 10}};
    // Values from 5 to 10 read back unchanged; below reads 5 and above reads 10, so 0 gives 5 and
    // 12 gives 10.
    for (const auto &[written, read] : limits) {
        Dialog.SetLimitCalcTo(written);
        EXPECT_EQ(Dialog.LimitCalcTo(), read) << written;
    }
    // Indexes 0 to 3 are kept; 4 and -1 read back as 0, the first item.
    const std::pair<int, int> views[] = {{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto &[written, read] : views) {
        Dialog.SetScoringView(written);
        EXPECT_EQ(Dialog.ScoringView(), read) << written;
    }
}

TEST_F(PreferencesDialog, TheNumberIsEnabledExactlyWhileTheLimitIsChecked)
{
    // The limit starts unchecked, so the number box starts disabled.
    EXPECT_FALSE(MaxR()->isEnabled());
    Dialog.SetLimitCalc(true);
    EXPECT_TRUE(MaxR()->isEnabled());
    auto *limit = Child<TVintrelControl>("LimitResponsesSelectControl");
    // Shown so that mouse clicks reach the control; the first click unchecks the limit set just
    // above.
    Dialog.show();
    QTest::mouseClick(limit, Qt::LeftButton);
    EXPECT_FALSE(Dialog.LimitCalc());
    EXPECT_FALSE(MaxR()->isEnabled());
    QTest::mouseClick(limit, Qt::LeftButton);
    EXPECT_TRUE(MaxR()->isEnabled());
}

// A language the box does not offer shows as Norsk (Bokmål), and stays the answer
// until the user chooses one.
TEST_F(PreferencesDialog, KeepsALanguageTheBoxDoesNotOfferUntilOneIsChosen)
{
    const struct
    {
        QString Written;
        int Shown;
        TLanguageType Answer;
    } cases[] = {
        {"English (US)", 0, ltEnglishUS},
        {"Norsk (Bokmål)", 1, ltNorskBM},
        {"Svenska", 1, ltSvenska},
        {"Dansk", 1, ltDansk},
        {"Suomi", 1, ltSuomi},
        {"English (UK)", 1, ltEnglishUK},
    };
    for (const auto &c : cases) {
        // Any name but English (US) selects item 1 in the box. LanguageName and LanguageType still
        // return the name as written and its own type.
        Dialog.SetLanguageName(c.Written);
        EXPECT_EQ(Languages()->ItemIndex(), c.Shown) << c.Written.toStdString();
        EXPECT_EQ(Dialog.LanguageName(), c.Written);
        EXPECT_EQ(Dialog.LanguageType(), c.Answer) << c.Written.toStdString();
    }
}

TEST_F(PreferencesDialog, ChoosingALanguageSwitchesTheDialogAtOnce)
{
    // Starts from a name the box does not offer, so the click on item 1 must replace it.
    Dialog.SetLanguageName("Svenska");
    Dialog.SetScoringView(2);
    Dialog.show();
    QTest::mouseClick(Languages()->SelectControl(1), Qt::LeftButton);
    EXPECT_EQ(Dialog.LanguageName(), "Norsk (Bokmål)");
    EXPECT_EQ(Dialog.LanguageType(), ltNorskBM);
    EXPECT_EQ(Dialog.windowTitle(), "Innstillinger");
    EXPECT_EQ(TabTitles(Child<QTabWidget>("PageControl")), QStringList({"Generelt", "Skåringsside", "Språk"}));
    EXPECT_EQ(ComboItems(Child<QComboBox>("ScoringViewComboBox")),
              QStringList({"(Siste valg)", "Skåringsliste", "Svartekst", "Notater"}));
    // The chosen view survives the combo being filled again in Norwegian.
    EXPECT_EQ(Dialog.ScoringView(), 2);

    QTest::mouseClick(Languages()->SelectControl(0), Qt::LeftButton);
    EXPECT_EQ(Dialog.LanguageType(), ltEnglishUS);
    EXPECT_EQ(Dialog.windowTitle(), "Preferences");
}

} // namespace

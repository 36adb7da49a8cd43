/*
 * Tests the reaction-time quick entry dialog, a two-column grid of the ten cards. Keys of the
 * chosen method, keypad or function keys, set a card's category and move down. The fixture derives
 * from ProcessFormatsTest, holds a SharedTextsScope for the category texts, and shows the dialog
 * at construction. Helpers map a card to grid row int(card) - 1 and back. They also read column 1
 * of every row as one blank-separated string.
 */
#include "workbench/maindialogs/ReactionTimeDlgUnit.h"

#include "core/support/CustomTranslatorUnit.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/SharedTexts.h"
#include "tests/kit/dialogs/DialogTestSupport.h"
#include "kit/controls/Vintrel.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog on screen, with the Rorschach texts of the reaction-time categories.
class ReactionTimeDlg : public ProcessFormatsTest
{
protected:
    ReactionTimeDlg() { Dialog.show(); }

    // The grid is found by object name on each call, not kept.
    QTableWidget *Grid() const { return Dialog.findChild<QTableWidget *>("RTGrid"); }
    TVintrelControl *Method(const char *name) const { return Dialog.findChild<TVintrelControl *>(name); }
    // Column 1 holds the category, column 0 the numeral.
    void GoToCard(TCards card) { Grid()->setCurrentCell(int(card) - 1, 1); }
    TCards CurrentCard() const { return TCards(Grid()->currentRow() + 1); }
    // Column 1 of the ten rows, joined by blanks.
    QString ShownCategories() const
    {
        QStringList texts;
        for (int row = 0; row < CardCount; ++row)
            texts << Grid()->item(row, 1)->text();
        return texts.join(u' ');
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Grid(), key, modifiers);
    }

    // Declared before Dialog, so the shared texts are in place while the dialog is built and
    // outlive it.
    ZerTest::SharedTextsScope FTexts;
    TReactionTimeDlg Dialog;
};

TEST_F(ReactionTimeDlg, ShowsTheTenCardsNotRegisteredInTwoFixedColumns)
{
    EXPECT_EQ(Grid()->columnCount(), 2);
    EXPECT_EQ(Grid()->rowCount(), 10);
    EXPECT_EQ(Grid()->columnWidth(0), 50);
    EXPECT_EQ(Grid()->rowHeight(9), 20);
    QStringList numerals;
    for (int row = 0; row < CardCount; ++row)
        numerals << Grid()->item(row, 0)->text();
    EXPECT_EQ(numerals.join(u' '), "I II III IV V VI VII VIII IX X");
    // "-" is the text of an unregistered card.
    EXPECT_EQ(ShownCategories(), "- - - - - - - - - -");
    EXPECT_EQ(Dialog.Category(TCards::V), ratNotReg);
    EXPECT_EQ(Dialog.focusWidget(), Grid());
    EXPECT_TRUE(Method("KeypadSelectControl")->Checked());
    EXPECT_FALSE(Method("FunctionKeysSelectControl")->Checked());
    EXPECT_EQ(Dialog.HelpContext(), 1270);
    EXPECT_EQ(VisibleButtons(Dialog), QStringList({"OkButton", "CancelButton"}));
}

TEST_F(ReactionTimeDlg, TheKeypadKeysSetTheCardAndMoveOnUnlessItIsTheLast)
{
    struct TCase
    {
        TCards From;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TReactionTimeType Set;
        TCards To;
    };
    // Keypad keys map as + to long, - to short, 0 to middle and * to extra long. Each case moves
    // one row down, except from card X, the last row.
    const TCase cases[] = {
        {TCards::IV, Qt::Key_Plus, Qt::KeypadModifier, ratLong, TCards::V},
        {TCards::I, Qt::Key_Minus, Qt::KeypadModifier, ratShort, TCards::II},
        {TCards::II, Qt::Key_0, Qt::KeypadModifier, ratMiddle, TCards::III},
        {TCards::IX, Qt::Key_Asterisk, Qt::KeypadModifier, ratXtraLong, TCards::X},
        {TCards::X, Qt::Key_Plus, Qt::KeypadModifier, ratLong, TCards::X},
        // With Shift the key sets the card and stays.
        {TCards::VI, Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, ratLong, TCards::VI},
    };
    for (const TCase &c : cases) {
        GoToCard(c.From);
        Press(c.Key, c.Modifiers);
        EXPECT_EQ(Dialog.Category(c.From), c.Set) << int(c.From);
        EXPECT_EQ(CurrentCard(), c.To) << int(c.From);
    }
    EXPECT_EQ(ShownCategories(), "S M - L - L - - L+ L");
}

TEST_F(ReactionTimeDlg, AKeyOfTheOtherMethodMovesWithoutSetting)
{
    GoToCard(TCards::III);
    // With the keypad method checked, F6 still moves down a row but sets nothing.
    Press(Qt::Key_F6);
    EXPECT_EQ(Dialog.Category(TCards::III), ratNotReg);
    EXPECT_EQ(CurrentCard(), TCards::IV);

    QTest::mouseClick(Method("FunctionKeysSelectControl"), Qt::LeftButton);
    EXPECT_TRUE(Method("FunctionKeysSelectControl")->Checked());
    EXPECT_FALSE(Method("KeypadSelectControl")->Checked());
    EXPECT_EQ(Dialog.focusWidget(), Grid()) << "the method gives the focus back to the grid";
    // With function keys chosen, keypad + moves from IV to V without setting IV.
    Press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Dialog.Category(TCards::IV), ratNotReg);
    EXPECT_EQ(CurrentCard(), TCards::V);
    // F5 to F8 on cards V to VIII set short, middle, long and extra long, ending on IX.
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        Press(key);
    EXPECT_EQ(ShownCategories(), "- - - - S M L L+ - -");
    EXPECT_EQ(CurrentCard(), TCards::IX);
}

TEST_F(ReactionTimeDlg, DeleteAndBackspaceClearTheCardAndStay)
{
    Dialog.SetCategory(TCards::II, ratLong);
    Dialog.SetCategory(TCards::III, ratShort);
    for (TCards card : {TCards::II, TCards::III}) {
        GoToCard(card);
        // Card II is cleared with Delete and card III with Backspace; neither moves the selection.
        Press(card == TCards::II ? Qt::Key_Delete : Qt::Key_Backspace);
        EXPECT_EQ(Dialog.Category(card), ratNotReg);
        EXPECT_EQ(CurrentCard(), card);
    }
    EXPECT_EQ(ShownCategories(), "- - - - - - - - - -");
}

TEST_F(ReactionTimeDlg, ShowsTheCategoriesItWasGivenInItsLanguage)
{
    // Hidden while both the shared translator and the dialog switch language, since the category
    // texts come from the translator. In Norwegian, short shows as "K".
    Dialog.hide();
    Dialog.SetCategory(TCards::I, ratShort);
    Dialog.SetCategory(TCards::X, ratXtraLong);
    SharedTranslator(TTextLevel::Rorschach)->SetLanguageType(ltNorskBM);
    Dialog.SetLanguage(ltNorskBM);
    Dialog.show();
    EXPECT_EQ(ShownCategories(), "K - - - - - - - - L+");
    EXPECT_EQ(Dialog.windowTitle(), "Hurtigregistrering av reaksjonstid");
    EXPECT_EQ(Method("KeypadSelectControl")->Caption(), "Numerisk tastatur");

    SharedTranslator(TTextLevel::Rorschach)->SetLanguageType(ltEnglishUS);
    Dialog.SetLanguage(ltEnglishUS);
    EXPECT_EQ(Dialog.windowTitle(), "Reaction Time Quick Entry");
    EXPECT_EQ(Method("KeypadSelectControl")->Caption(), "Numeric Keypas");
    EXPECT_EQ(Method("FunctionKeysSelectControl")->Caption(), "Function Keys (suitable for laptops)");
    EXPECT_EQ(Dialog.findChild<QLabel *>("FunctionLongLabel")->text(), "Long= F7");
    EXPECT_EQ(Dialog.findChild<QLabel *>("KeypadExtraLongLabel")->text(), "Extra long = *");
}

} // namespace

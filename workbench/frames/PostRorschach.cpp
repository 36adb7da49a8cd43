/*
 * Implements a one-question-at-a-time pager. The frame keeps only the question texts in FQuestions
 * and the shown number in FCurrentQuestion; each question's cards and answer stay with the owner.
 * Start shows question 1 without asking for data. The arrows go through SetCurrentQuestion, which
 * shows the question with an empty answer and released card buttons, then pulls its cards and text
 * through OnGetData. Card clicks update the FCards bit set and raise OnCardsChange. Memo edits
 * raise OnTextChange, except while EmptyAnswer clears the memo under FEmptying.
 */
#include "workbench/frames/PostRorschach.h"

#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "kit/controls/ControlFonts.h"
#include "workbench/frames/FrameGlyphs.h"
#include "workbench/frames/FrameSupport.h"

#include "ui_PostRorschach.h"

TPostRorschachFrame::TPostRorschachFrame(QWidget *parent)
    : QFrame(parent), FUi(std::make_unique<Ui::TPostRorschachFrame>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    SetFrameFont(*this);
    FUi->FBackButton->setIcon(QIcon(BackGlyph()));
    FUi->FForwardButton->setIcon(QIcon(ForwardGlyph()));
    // SetCurrentQuestion throws outside 1 to QuestionCount; ShowQuestion disables each arrow that
    // would step past an end.
    connect(FUi->FBackButton, &QToolButton::clicked, this, [this] { SetCurrentQuestion(FCurrentQuestion - 1); });
    connect(FUi->FForwardButton, &QToolButton::clicked, this, [this] { SetCurrentQuestion(FCurrentQuestion + 1); });

    // Buttons are listed in card order, so the button of card n sits at index n - 1.
    FCardButtons = {FUi->FIButton,   FUi->FIIButton, FUi->FIIIButton, FUi->FIVButton, FUi->FVButton,
                    FUi->FVIButton,  FUi->FVIIButton, FUi->FVIIIButton, FUi->FIXButton, FUi->FXButton};
    QFont cardFont = font();
    SetFontFamilyWhenInstalled(cardFont, QStringLiteral("Times New Roman"));
    cardFont.setPixelSize(11);
    for (int card = 1; card <= CardCount; ++card) {
        QToolButton *button = FCardButtons[card - 1];
        button->setFont(cardFont);
        // Capturing card by value gives each button's handler its own card number.
        connect(button, &QToolButton::clicked, this, [this, card] { CardButtonClick(card); });
    }
    connect(FUi->FResponseMemo, &QPlainTextEdit::textChanged, this, &TPostRorschachFrame::ResponseMemoChange);

    FTranslator->LoadTable(FramesTranslationTable(QStringLiteral("PostRorschach")));
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
}

TPostRorschachFrame::~TPostRorschachFrame() = default;

void TPostRorschachFrame::AddQuestion(const QString &text)
{
    FQuestions.append(text);
}

void TPostRorschachFrame::ClearQuestions()
{
    FQuestions.clear();
}

void TPostRorschachFrame::ResetFrame()
{
    // Question number 0 means no question is shown.
    FCurrentQuestion = 0;
    FUi->FNumberLabel->clear();
    FUi->FQuestionLabel->clear();
    EmptyAnswer();
    FUi->FBackButton->setEnabled(false);
    FUi->FForwardButton->setEnabled(false);
    setEnabled(false);
    ReleaseCardButtons(false);
}

void TPostRorschachFrame::Start()
{
    ResetFrame();
    // Without questions the frame stays as ResetFrame left it: disabled, with every card button
    // released and disabled.
    if (FQuestions.isEmpty())
        return;
    ShowQuestion(1);
    ReleaseCardButtons(true);
}

void TPostRorschachFrame::SetCurrentQuestion(int value)
{
    // The range check comes before any change, so a throw leaves the shown question untouched.
    if (value < 1 || value > QuestionCount())
        throw Exception(Format(RoDefsTranslate(QStringLiteral("PRQuestionOutOfRange")), {value}));
    ShowQuestion(value);
    ReleaseCardButtons(true);
    if (OnGetData) {
        int cards = 0;
        QString text;
        // Both out-parameters start as 0 and empty, so an owner that fills nothing leaves no cards
        // and an empty answer.
        OnGetData(cards, text);
        SetCards(cards);
        SetText(text);
    }
}

// Shows the question with an empty answer; the pager's arrows as far as they lead.
void TPostRorschachFrame::ShowQuestion(int number)
{
    FCurrentQuestion = number;
    FUi->FNumberLabel->setText(Format(QStringLiteral("%d."), {number}));
    FUi->FQuestionLabel->setText(FQuestions.at(number - 1));
    EmptyAnswer();
    FUi->FBackButton->setEnabled(number > 1);
    FUi->FForwardButton->setEnabled(number < QuestionCount());
    FUi->FResponseMemo->setEnabled(true);
    setEnabled(true);
}

void TPostRorschachFrame::SetCards(CardSet value)
{
    FCards = value;
    for (int card = 1; card <= CardCount; ++card)
        FCardButtons[card - 1]->setChecked(FCards & CardBit(TCards(card)));
}

QString TPostRorschachFrame::Text() const
{
    return MemoText(FUi->FResponseMemo);
}

void TPostRorschachFrame::SetText(const QString &value)
{
    SetMemoText(FUi->FResponseMemo, value);
}

void TPostRorschachFrame::CardButtonClick(int card)
{
    QToolButton *button = FCardButtons[card - 1];
    const CardSet bit = CardBit(TCards(card));
    // The button's new checked state sets or clears its card's bit; the other cards' bits stay as
    // they were.
    FCards = button->isChecked() ? FCards | bit : FCards & ~bit;
    if (OnCardsChange)
        OnCardsChange(this);
    // A card button that is down shows its numeral in bold.
    QFont font = button->font();
    font.setBold(button->isChecked());
    button->setFont(font);
}

void TPostRorschachFrame::ResponseMemoChange()
{
    // Clearing by EmptyAnswer sets FEmptying, so only other text changes reach OnTextChange.
    if (!FEmptying && OnTextChange)
        OnTextChange(this);
}

void TPostRorschachFrame::ReleaseCardButtons(bool enabled)
{
    // SetCards(0) raises no OnCardsChange; only clicks do.
    SetCards(0);
    for (QToolButton *button : FCardButtons) {
        QFont font = button->font();
        font.setBold(false);
        button->setFont(font);
        button->setEnabled(enabled);
    }
}

void TPostRorschachFrame::EmptyAnswer()
{
    // clear() emits textChanged while the flag is still set, and ResponseMemoChange tests the flag
    // to stay silent.
    FEmptying = true;
    FUi->FResponseMemo->clear();
    FEmptying = false;
}

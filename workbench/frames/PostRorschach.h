#pragma once

#include "core/rodefs/RoDefs.h"
#include "platform/rtl/NotifyEvent.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QToolButton;
class TTranslator;

namespace Ui {
class TPostRorschachFrame;
}

// The cards and the answer of the question shown.
using TGetDataEvent = std::function<void(int &cards, QString &text)>;

// The small pager of the post-Rorschach interview: one question at a time, the cards
// that the answer refers to (ten toggle buttons I to X) and the answer text. The frame
// holds only the question texts; it asks for the cards and answer of the question it
// shows (OnGetData) and reports every change of them (OnCardsChange, OnTextChange).
class TPostRorschachFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TPostRorschachFrame(QWidget *parent = nullptr);
    ~TPostRorschachFrame() override;

    void AddQuestion(const QString &text);
    void ClearQuestions();
    int QuestionCount() const { return int(FQuestions.size()); }

    // No question shown, no cards, no answer; the frame disabled.
    void ResetFrame();
    // Question 1 of a fresh interview, without asking OnGetData.
    void Start();

    // 1-based; 0 while no question is shown. Showing a question outside 1 ..
    // QuestionCount raises "Question out of range (%d)" and changes nothing.
    int CurrentQuestion() const { return FCurrentQuestion; }
    void SetCurrentQuestion(int value);

    // The cards of the answer as a card set (card n is the bit 2^(n-1)). Writing puts
    // each card button down exactly when its bit is set.
    CardSet Cards() const { return FCards; }
    void SetCards(CardSet value);

    // The whole answer, lines ended by CR LF. Writing a different text raises
    // OnTextChange.
    QString Text() const;
    void SetText(const QString &value);

    TTranslator *Translator() const { return FTranslator; }

    TGetDataEvent OnGetData;
    TNotifyEvent OnCardsChange;
    TNotifyEvent OnTextChange;

private:
    void CardButtonClick(int card);
    void ResponseMemoChange();
    // Every card button up, in regular type, enabled or not; no cards.
    void ReleaseCardButtons(bool enabled);
    // The answer emptied without OnTextChange.
    void EmptyAnswer();
    void ShowQuestion(int number);

    std::unique_ptr<Ui::TPostRorschachFrame> FUi;
    TTranslator *FTranslator;
    QList<QToolButton *> FCardButtons;
    QStringList FQuestions;
    CardSet FCards = 0;
    int FCurrentQuestion = 0;
    bool FEmptying = false;
};

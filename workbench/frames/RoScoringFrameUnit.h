#pragma once

#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NotifyEvent.h"
#include "workbench/frames/ScoringBoxesUnit.h"
#include "workbench/frames/ZERv20ScoringRules.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QSplitter;
class TTranslator;

namespace Ui {
class TCustomScoringFrame;
}

// A name or token that matches no score control; the message is the name.
ZER_DECLARE_EXCEPTION(EScoreNotFound, Exception)
// A violated scoring rule, handed to ScoringError.
ZER_DECLARE_EXCEPTION(EScoringError, Exception)

// The frame in which the user scores one response by clicking score codes: one box per
// category and one control per code. It turns a stored scoring string into checked
// controls and the checked controls back into one text per category, shows the joined
// result (in IncompleteColor while a needed category is empty) and raises OnChange when
// a click changed it. Which boxes and codes exist, how a category's text is composed and
// which codes exclude or enable each other is the subclass's part.
//
// Entry modes: 0 off, 1 free scoring only, 2 defaults loaded, 3 scoring built.
class TCustomScoringFrame : public QFrame, public TScoringEntry
{
    Q_OBJECT

public:
    ~TCustomScoringFrame() override;

    // --- loading and reading a scoring ----------------------------------------------
    // A stored scoring string: line breaks and runs of blanks become one blank, the ends
    // are trimmed; then ParseScoring.
    void SetScoringText(const QString &text);
    // The defaults, then every code of the text checked in order; the rules applied and
    // the scoring shown, without OnChange. Codes that the rules forbid stay checked.
    void ParseScoring(const QString &text);
    // One line per category, each ended by a line break.
    QString GetScoringLines() const;
    QString GetDisplayScoring() const;
    // The category texts from the checked codes, joined by two blanks for the display;
    // complete when no needed category is empty. Sets entry mode 3.
    void BuildScoring(QString &text, bool &complete);
    void ShowScoring(const QString &text, bool complete);
    const QStringList &CategoryTexts() const { return FCategoryTexts; }

    // --- modes and display ----------------------------------------------------------
    // 0 off, 1 free scoring only, 2 the default scoring; any other value does nothing.
    void SetMode(int mode);
    quint8 EntryMode() const override { return FEntryMode; }
    TCards Card() const override { return FCard; }
    void SetCard(TCards card);
    TRotationType Rotation() const override { return FRotation; }
    void SetRotation(TRotationType rotation) { FRotation = rotation; }
    void ShowFreeScoring(bool show);
    bool FreeScoringShown() const { return FFreeScoringShown; }
    void SetFreeScoringText(const QString &text);
    void ResetToDefaults();
    void ClearScoring();
    bool Updating() const { return FUpdating; }

    QColor IncompleteColor() const { return FIncompleteColor; }
    void SetIncompleteColor(const QColor &color) { FIncompleteColor = color; }
    // After a click that changed the displayed scoring and after every edit of the
    // free-scoring field; never while a scoring is loaded.
    TNotifyEvent OnChange;

    // --- single scores by symbol --------------------------------------------------------
    // Raises EScoreNotFound for an unknown name.
    TScoreControl *FindScore(const QString &name) const;
    bool IsScoreChecked(const QString &name) const override;
    bool IsScoreEnabled(const QString &name) const override;
    void CheckScore(const QString &name, bool value) override;
    void EnableScore(const QString &name, bool enabled) override;
    // The code when it is checked, else the empty text.
    QString GetScoreText(const QString &name) const;
    int CategoryCount() const { return int(FCategories.size()); }
    TCategoryBox *GetCategory(int no) const;
    const QList<TScoreControl *> &ScoreList() const { return FScoreList; }

    TTranslator *Translator() const { return FTranslator; }

    // --- what the subclass defines, in this order -------------------------------------
    // The characters that separate codes inside a category text: ',' and '.' here.
    virtual QString GetSeparators() const;

protected:
    // Called after the card changed.
    virtual void CardChanged(TCards card) = 0;
    // Rewrites a normalised scoring text before it is split into codes.
    virtual QString PrepareScoring(const QString &text) const = 0;
    // A name or token that matches no score control; ignored here.
    virtual void ScoreNotFound(const QString &name);
    // Checking a code raised EScoringError; ignored here.
    virtual void ScoringError(const QString &name);

public:
    // The enable and exclusion rules, run after every change.
    virtual void UpdateEnabledScores() = 0;
    // The stored scoring string of the default scoring, and of an empty one.
    virtual QString GetDefaultScoringText() const = 0;
    virtual QString GetEmptyScoringText() const = 0;

protected:
    // The frame with its translation table (which holds the base's texts too).
    TCustomScoringFrame(const QString &translationTable, QWidget *parent);

    // Where the subclass puts its category boxes.
    QWidget *CategoryPanel() const;

    TCategoryBox *AddCategory(TCategoryBox *box, const TCategoryDefinition &category,
                              const TUpdateProc &updateScores);
    TScoreControl *AddScore(const TScoreDefinition &score, TCategoryBox *box, const TClickProc &clickProc);

private:
    void ScoreClick(TScoreControl *control);
    void RightClickScore(TScoreControl *control);
    void FreeScoringEditChange();
    void BuildAndShowScoring();
    void SetFreeScoringField(bool enabled);
    void ResetScoringPanel();
    // The control of a known name; null (after ScoreNotFound) for an unknown one and
    // for an empty name or an empty list.
    TScoreControl *ScoreOrNull(const QString &name) const;

    std::unique_ptr<Ui::TCustomScoringFrame> FUi;
    TTranslator *FTranslator;
    QList<TCategoryBox *> FCategories;
    QList<TScoreControl *> FScoreList;
    QHash<QString, TScoreControl *> FScoresByName;
    QStringList FCategoryTexts;
    TCards FCard = TCards::O;
    TRotationType FRotation = rotNone;
    quint8 FEntryMode = 0;
    bool FUpdating = false;
    // Set while a stored scoring is shown: the rules disable codes without unchecking.
    bool FShowingStored = false;
    bool FFreeScoringShown = false;
    QColor FIncompleteColor = Qt::red;
};

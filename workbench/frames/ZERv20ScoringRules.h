#pragma once

#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"

#include <QString>

#include <functional>
#include <initializer_list>

// What the rules of a scoring entry see and change: the card and rotation of the
// response being scored, the entry mode (0 off, 1 free scoring only, 2 defaults loaded,
// 3 scoring built) and the states of the score codes, addressed by symbol.
class TScoringEntry
{
public:
    virtual ~TScoringEntry() = default;

    virtual TCards Card() const = 0;
    virtual TRotationType Rotation() const = 0;
    virtual quint8 EntryMode() const = 0;

    // False for an unknown name.
    virtual bool IsScoreChecked(const QString &name) const = 0;
    virtual bool IsScoreEnabled(const QString &name) const = 0;
    // Checking a code of a radio group unchecks the other codes of that group.
    virtual void CheckScore(const QString &name, bool value) = 0;
    // A disabled code is also unchecked, except while a stored scoring is being shown.
    virtual void EnableScore(const QString &name, bool enabled) = 0;

    void UncheckScore(const QString &name) { CheckScore(name, false); }
    void DisableScore(const QString &name) { EnableScore(name, false); }
};

// The chromatic cards II, III, VIII, IX and X.
extern const CardSet ColorCards;
// The cards on which S may go with D: II, VII and IX.
extern const CardSet DSpaceCards;

// The rules that keep a 2.0 scoring consistent while the user clicks: the text of each
// category, what a click on a code does to the others, and which codes the card, the
// rotation and the checked codes allow.
class TZERv20ScoringRules
{
public:
    using TClickProc = std::function<void()>;

    explicit TZERv20ScoringRules(TScoringEntry &entry) : FEntry(entry) {}

    // The colour codes after a card change: enabled on a chromatic card while a scoring
    // is entered, disabled on every other card.
    void CardChanged(TCards card);
    // The common rules, run after every click and after a scoring is loaded.
    void UpdateEnabledScores();
    // The code's own rules for a click, run before the common ones; empty for a code
    // that has none. The procedure reads the code's state after the click.
    TClickProc ClickProc(TZERv20ScoreRow code);
    // The category's text from the checked codes.
    QString CategoryText(TZERCategory category) const;

    // Absd or Absd÷ as the level (Absd÷ when the level was ÷); the ordinary levels off.
    void SelectAbsurdLevels();
    // Md or ÷ as the level (÷ when the level was Absd÷); the absurd levels off.
    void RestoreOrdinaryLevels();
    // Whether a row of the popular-answer table holds for the card, the rotation and
    // the checked location and contents.
    bool PopularRowHolds() const;

    // "WS", "DS" and "DdS" split into a location and S.
    static QString PrepareScoring(const QString &text);
    // The stored scoring whose only code is F, and the one with every category empty.
    static QString DefaultScoringText();
    static QString EmptyScoringText();

private:
    bool Checked(TZERv20ScoreRow code) const;
    bool AnyChecked(std::initializer_list<TZERv20ScoreRow> codes) const;
    void Check(TZERv20ScoreRow code, bool value = true);
    void Uncheck(TZERv20ScoreRow code) { Check(code, false); }
    void Uncheck(std::initializer_list<TZERv20ScoreRow> codes);
    void Enable(TZERv20ScoreRow code, bool enabled = true);
    void Enable(std::initializer_list<TZERv20ScoreRow> codes, bool enabled = true);
    void Disable(std::initializer_list<TZERv20ScoreRow> codes) { Enable(codes, false); }
    bool OnCards(CardSet cards) const;
    // Neither movement nor achromatic colour nor shading, and no absurd level.
    bool OnlyColorWithoutAbsurdLevel() const;
    QString JoinChecked(std::initializer_list<TZERv20ScoreRow> codes, const QString &separator) const;

    void LocationClick();
    void DClick();
    void FClick();
    void FCClick();
    void CFClick();
    void CClick();
    void VgClick();
    void AmphClick();
    void ContentClick(TZERv20ScoreRow code);
    void BlClick();
    void IdClick();
    void PClick();
    void DeviantResponseClick(TZERv20ScoreRow code);
    void AbsurdCombinationClick(TZERv20ScoreRow code);

    TScoringEntry &FEntry;
};

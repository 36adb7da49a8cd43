#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

namespace Ui {
class TPreferencesDlg;
}

// The user's preferences on three pages: reports and saving, the scoring page, and
// the user-interface language. The main window fills it from the settings, shows it
// and, on OK, reads the values back.
class TPreferencesDlg : public TDialogForm
{
    Q_OBJECT

public:
    static constexpr int HelpContextId = 900;
    static constexpr int MinResponses = 5;
    static constexpr int MaxResponses = 10;

    explicit TPreferencesDlg(QWidget *owner = nullptr);
    ~TPreferencesDlg() override;

    bool PageBreak() const;
    void SetPageBreak(bool value);
    // Checking or unchecking the limit enables or disables the number.
    bool LimitCalc() const;
    void SetLimitCalc(bool value);
    // The number of responses per card, kept within 5 .. 10.
    int LimitCalcTo() const;
    void SetLimitCalcTo(int value);
    bool AutoSave() const;
    void SetAutoSave(bool value);
    bool ForceScoringView() const;
    void SetForceScoringView(bool value);
    // The scoring page's first view: 0 the last one, 1 the scoring list, 2 the
    // response text, 3 the notes; any other number shows as 0.
    int ScoringView() const;
    void SetScoringView(int value);

    // The language's name. "English (US)" selects that item and any other name
    // "Norsk (Bokmål)"; the name written stays the dialog's answer until the user
    // chooses a language, so a Svenska, Dansk or Suomi user keeps that language.
    QString LanguageName() const { return FLanguageName; }
    void SetLanguageName(const QString &name);
    TLanguageType LanguageType() const;

private:
    void LimitResponsesSelectControlClick();
    void LanguageSelectBoxClick();
    void UpdateLimitEnabled();

    std::unique_ptr<Ui::TPreferencesDlg> FUi;
    QString FLanguageName;
};

#pragma once

#include "kit/dialogs/ZERDialogFormUnit.h"

class TVintrelBox;

// Asks for the user-interface language on the program's first run: English (US) or
// Norsk (Bokmål). The dialog shows itself at once in the language chosen.
class TLanguageDlg : public TZERDialogForm
{
    Q_OBJECT

public:
    explicit TLanguageDlg(QWidget *owner = nullptr);

    // The name of the chosen language ("English (US)" until another is chosen).
    QString LanguageName() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LanguageSelectBoxClick();
    void HideUnofferedLanguages();

    TVintrelBox *FLanguageSelectBox;
};

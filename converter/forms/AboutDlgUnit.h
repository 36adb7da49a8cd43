#pragma once

#include "kit/dialogs/CompanionAboutDlgUnit.h"

// The converter's about box, closed by its OK button.
class TAboutDlg : public TCompanionAboutDlg
{
    Q_OBJECT

public:
    explicit TAboutDlg(QWidget *owner = nullptr); // FormCreate
};

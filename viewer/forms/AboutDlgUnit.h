#pragma once

#include "kit/dialogs/CompanionAboutDlgUnit.h"

// The Viewer's about dialog: it has no modal buttons; its close box closes it.
class TAboutDlg : public TCompanionAboutDlg
{
    Q_OBJECT

public:
    explicit TAboutDlg(QWidget *owner = nullptr);

protected:
    void ArrangeButtons() override;
};

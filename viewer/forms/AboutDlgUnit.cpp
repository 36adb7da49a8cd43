/*
 * Builds the companion about dialog, then hides the panel that holds its buttons.
 */
#include "viewer/forms/AboutDlgUnit.h"

TAboutDlg::TAboutDlg(QWidget *owner) : TCompanionAboutDlg(owner)
{
    ArrangeButtons();
}

void TAboutDlg::ArrangeButtons()
{
    TCompanionAboutDlg::ArrangeButtons();
    findChild<QWidget *>(QStringLiteral("ButtonPanel"))->hide();
}

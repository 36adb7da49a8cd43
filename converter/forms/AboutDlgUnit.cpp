/*
 * The converter's about box, set up with the mbsInfo modal buttons.
 */
#include "converter/forms/AboutDlgUnit.h"

TAboutDlg::TAboutDlg(QWidget *owner) : TCompanionAboutDlg(owner)
{
    SetModalButtons(mbsInfo);
}

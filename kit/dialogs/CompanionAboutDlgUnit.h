#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

namespace Ui {
class TCompanionAboutDlg;
}

// The about dialog of the companion programs: the program's name, its version, the
// family line and the links to the maker's and the product family's home pages,
// without help buttons. A program chooses its modal buttons.
class TCompanionAboutDlg : public TDialogForm
{
    Q_OBJECT

public:
    explicit TCompanionAboutDlg(QWidget *owner = nullptr);
    ~TCompanionAboutDlg() override;

    // The name and version line, in the language of the moment.
    void SetProgram(const QString &name, const QString &version);

private:
    std::unique_ptr<Ui::TCompanionAboutDlg> FUi;
};

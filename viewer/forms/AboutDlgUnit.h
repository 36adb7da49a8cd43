#pragma once

#include "workbench/dialogs/DialogFormUnit.h"

#include <memory>

namespace Ui {
class TAboutDlg;
}

// The Viewer's about dialog: the program's name, its version, the family line and the
// links to the maker's and the product family's home pages. It has neither modal nor
// help buttons; its close box closes it.
class TAboutDlg : public TDialogForm
{
    Q_OBJECT

public:
    explicit TAboutDlg(QWidget *owner = nullptr);
    ~TAboutDlg() override;

    // The name and version line, in the language of the moment.
    void SetProgram(const QString &name, const QString &version);

protected:
    void ArrangeButtons() override;

private:
    std::unique_ptr<Ui::TAboutDlg> FUi;
};

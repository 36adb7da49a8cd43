#pragma once

#include <QDialog>

#include <memory>

class TTranslator;

namespace Ui {
class TAboutDlg;
}

// The Viewer's about dialog: the program's name, its version, the family line and the
// links to the maker's and the product family's home pages. It has no buttons; its
// close box closes it.
class TAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutDlg(QWidget *parent = nullptr);
    ~TAboutDlg() override;

    TTranslator *Translator() const { return FTranslator; }

    // The name and version line, in the language of the moment.
    void SetProgram(const QString &name, const QString &version);

private:
    std::unique_ptr<Ui::TAboutDlg> FUi;
    TTranslator *FTranslator;
};

#pragma once

#include <QMainWindow>

#include <memory>

class TTranslator;

namespace Ui {
class TMainForm;
}

// ZERProg's main window.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    TTranslator *Translator() const { return FTranslator; }

private:
    std::unique_ptr<Ui::TMainForm> FUi;
    TTranslator *FTranslator;
};

#pragma once

#include <QMainWindow>

#include <memory>

class TTranslator;

namespace Ui {
class TViewerForm;
}

// The Viewer's main window.
class TViewerForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TViewerForm(QWidget *parent = nullptr);
    ~TViewerForm() override;

    TTranslator *Translator() const { return FTranslator; }

private:
    std::unique_ptr<Ui::TViewerForm> FUi;
    TTranslator *FTranslator;
};

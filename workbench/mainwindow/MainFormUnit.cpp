#include "workbench/mainwindow/MainFormUnit.h"

#include "platform/translator/Translator.h"

#include "ui_MainFormUnit.h"

// Resources of a static library are registered on first use.
static QString MainFormTranslationTable()
{
    Q_INIT_RESOURCE(MainWindowTranslations);
    return QStringLiteral(":/translations/MainForm.tsv");
}

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(MainFormTranslationTable());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
}

TMainForm::~TMainForm() = default;

#include "converter/forms/ConvertFormUnit.h"

#include "platform/translator/Translator.h"

#include "ui_ConvertFormUnit.h"

// Resources of a static library are registered on first use.
static QString ConvertFormTranslationTable()
{
    Q_INIT_RESOURCE(ConverterFormsTranslations);
    return QStringLiteral(":/translations/ConvertForm.tsv");
}

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(ConvertFormTranslationTable());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
}

TMainForm::~TMainForm() = default;

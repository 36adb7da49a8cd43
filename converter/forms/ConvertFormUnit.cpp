#include "converter/forms/ConvertFormUnit.h"

#include "converter/base/ConverterTexts.h"
#include "platform/translator/Translator.h"

#include "ui_ConvertFormUnit.h"

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->SetStrings(ConvertFormStrings());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
}

TMainForm::~TMainForm() = default;

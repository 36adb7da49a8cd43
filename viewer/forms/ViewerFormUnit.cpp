#include "viewer/forms/ViewerFormUnit.h"

#include "platform/translator/Translator.h"

#include "ui_ViewerFormUnit.h"

// Resources of a static library are registered on first use.
static QString ViewerFormTranslationTable()
{
    Q_INIT_RESOURCE(ViewerFormsTranslations);
    return QStringLiteral(":/translations/ViewerForm.tsv");
}

TViewerForm::TViewerForm(QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TViewerForm>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(ViewerFormTranslationTable());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
}

TViewerForm::~TViewerForm() = default;

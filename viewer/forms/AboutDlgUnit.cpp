#include "viewer/forms/AboutDlgUnit.h"

#include "core/support/WebAddresses.h"
#include "platform/translator/Translator.h"

#include "ui_AboutDlgUnit.h"

// Resources of a static library are registered on first use.
static QString AboutDlgTranslationTable()
{
    Q_INIT_RESOURCE(ViewerFormsTranslations);
    return QStringLiteral(":/translations/ViewerAboutDlg.tsv");
}

TAboutDlg::TAboutDlg(QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TAboutDlg>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(AboutDlgTranslationTable());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
    // The addresses are whole ("https://..."), so they need no prefix of a type.
    for (const auto &[label, address] : {std::pair{FUi->MakerUrlLabel, ZER_MAKER_URL},
                                         std::pair{FUi->FamilyUrlLabel, ZER_FAMILY_URL}}) {
        label->SetURLType(utCustom);
        label->SetURL(QString::fromUtf8(address));
        label->SetShowUrlHint(true);
    }
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::SetProgram(const QString &name, const QString &version)
{
    FUi->ProductLabel->setText(name);
    FUi->VersionLabel->setText(version);
}

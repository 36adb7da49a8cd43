#include "viewer/forms/AboutDlgUnit.h"

#include "core/support/WebAddresses.h"
#include "workbench/controls/UrlLabel.h"

#include "ui_AboutDlgUnit.h"

#include <utility>

// Resources of a static library are registered on first use.
static QString AboutDlgTranslationTable()
{
    Q_INIT_RESOURCE(ViewerFormsTranslations);
    return QStringLiteral(":/translations/ViewerAboutDlg.tsv");
}

TAboutDlg::TAboutDlg(QWidget *owner)
    : TDialogForm(owner, QStringLiteral("English (US)")), FUi(std::make_unique<Ui::TAboutDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("AboutDlg"));
    AddTranslationTable(AboutDlgTranslationTable());
    SetHelpButtons({});
    // The addresses are whole ("https://..."), so they need no prefix of a type.
    for (const auto &[label, address] : {std::pair{FUi->MakerUrlLabel, ZER_MAKER_URL},
                                         std::pair{FUi->FamilyUrlLabel, ZER_FAMILY_URL}}) {
        label->SetURLType(utCustom);
        label->SetURL(QString::fromUtf8(address));
        label->SetShowUrlHint(true);
    }
    adjustSize();
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::ArrangeButtons()
{
    TDialogForm::ArrangeButtons();
    findChild<QWidget *>(QStringLiteral("ButtonPanel"))->hide();
}

void TAboutDlg::SetProgram(const QString &name, const QString &version)
{
    FUi->ProductLabel->setText(name);
    FUi->VersionLabel->setText(version);
}

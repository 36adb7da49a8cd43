/*
 * Builds the about box of the companion programs, laid out in English (US). The generated form
 * fills the client area, the dialog's own translation table is added, help is removed, and both
 * address labels are set up alike in one loop. SetProgram fills the name and version labels
 * afterwards.
 */
#include "kit/dialogs/CompanionAboutDlgUnit.h"

#include "core/support/WebAddresses.h"
#include "kit/controls/UrlLabel.h"

#include "ui_CompanionAboutDlg.h"

#include <utility>

TCompanionAboutDlg::TCompanionAboutDlg(QWidget *owner)
    : TDialogForm(owner, QStringLiteral("English (US)")), FUi(std::make_unique<Ui::TCompanionAboutDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("AboutDlg"));
    AddTranslationTable(DialogTranslationTable(QStringLiteral("CompanionAboutDlg")));
    SetHelpButtons({});
    // The addresses are whole ("https://..."), so they need no prefix of a type.
    for (const auto &[label, address] : {std::pair{FUi->MakerUrlLabel, ZER_MAKER_URL},
                                         std::pair{FUi->FamilyUrlLabel, ZER_FAMILY_URL}}) {
        label->SetURLType(utCustom);
        label->SetURL(QString::fromUtf8(address));
        label->SetShowUrlHint(true);
    }
    // Fits the form after the labels have their texts and addresses.
    adjustSize();
}

TCompanionAboutDlg::~TCompanionAboutDlg() = default;

void TCompanionAboutDlg::SetProgram(const QString &name, const QString &version)
{
    FUi->ProductLabel->setText(name);
    FUi->VersionLabel->setText(version);
}

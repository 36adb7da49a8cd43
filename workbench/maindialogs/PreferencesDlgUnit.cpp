/*
 * Edits the user's preferences, with each getter and setter pair reading or writing one control.
 * The limit's number is clamped and is enabled only while its check box is checked. The language
 * works differently: FLanguageName holds the answer, the select box only shows one of the two
 * offered names, and choosing an item switches the translator's language at once.
 */
#include "workbench/maindialogs/PreferencesDlgUnit.h"

#include "platform/translator/Translator.h"
#include "kit/controls/TranslatedWidgets.h"
#include "workbench/maindialogs/MainDialogsTables.h"

#include "ui_PreferencesDlg.h"

namespace {

const QStringList OfferedLanguages{QStringLiteral("English (US)"), QString::fromUtf8("Norsk (Bokmål)")};
constexpr int FormWidth = 430;
constexpr int FormHeight = 330;

} // namespace

TPreferencesDlg::TPreferencesDlg(QWidget *owner)
    : TDialogForm(owner), FUi(std::make_unique<Ui::TPreferencesDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("PreferencesDlg"));
    SetDesignSize(FormWidth, FormHeight);
    TabTitlesFollowPages(FUi->PageControl);
    ComboItemsFollowProperty(FUi->ScoringViewComboBox);
    FUi->LanguageSelectBox->SetColumns(1);
    FUi->LanguageSelectBox->SetItems(OfferedLanguages);
    AddTranslationTable(MainDialogsTable(QStringLiteral("PreferencesDlg")));

    SetModalButtons(mbsConfirm);
    SetHelpContext(HelpContextId);
    FUi->PageControl->setCurrentWidget(FUi->GeneralSheet);
    FUi->LimitResponsesSelectControl->OnClick = [this](QObject *) { LimitResponsesSelectControlClick(); };
    FUi->LanguageSelectBox->OnClick = [this](QObject *) { LanguageSelectBoxClick(); };
    // These are starting values until the owner sets its own; UpdateLimitEnabled makes the
    // number's enabled state match the check box from the start.
    SetLimitCalcTo(MinResponses);
    SetScoringView(0);
    SetLanguageName(OfferedLanguages.first());
    UpdateLimitEnabled();
}

TPreferencesDlg::~TPreferencesDlg() = default;

bool TPreferencesDlg::PageBreak() const
{
    return FUi->PageBreakSelectControl->Checked();
}

void TPreferencesDlg::SetPageBreak(bool value)
{
    FUi->PageBreakSelectControl->SetChecked(value);
}

bool TPreferencesDlg::LimitCalc() const
{
    return FUi->LimitResponsesSelectControl->Checked();
}

void TPreferencesDlg::SetLimitCalc(bool value)
{
    FUi->LimitResponsesSelectControl->SetChecked(value);
    UpdateLimitEnabled();
}

int TPreferencesDlg::LimitCalcTo() const
{
    return FUi->MaxREdit->value();
}

void TPreferencesDlg::SetLimitCalcTo(int value)
{
    // Out-of-range values are clamped, not rejected: 3 shows as 5 and 12 as 10.
    FUi->MaxREdit->setValue(std::clamp(value, MinResponses, MaxResponses));
}

bool TPreferencesDlg::AutoSave() const
{
    return FUi->AutoSaveSelectControl->Checked();
}

void TPreferencesDlg::SetAutoSave(bool value)
{
    FUi->AutoSaveSelectControl->SetChecked(value);
}

bool TPreferencesDlg::ForceScoringView() const
{
    return FUi->ForceScoringViewSelectControl->Checked();
}

void TPreferencesDlg::SetForceScoringView(bool value)
{
    FUi->ForceScoringViewSelectControl->SetChecked(value);
}

int TPreferencesDlg::ScoringView() const
{
    return FUi->ScoringViewComboBox->currentIndex();
}

void TPreferencesDlg::SetScoringView(int value)
{
    // An index outside the combo box's items, such as -1 or 7, falls back to 0.
    const bool known = value >= 0 && value < FUi->ScoringViewComboBox->count();
    FUi->ScoringViewComboBox->setCurrentIndex(known ? value : 0);
}

void TPreferencesDlg::SetLanguageName(const QString &name)
{
    FLanguageName = name;
    // Only the displayed item follows the name: "Svenska" shows item 1, yet FLanguageName keeps
    // "Svenska".
    FUi->LanguageSelectBox->SetItemIndex(name == OfferedLanguages.first() ? 0 : 1);
}

TLanguageType TPreferencesDlg::LanguageType() const
{
    return LanguageTypeFromName(FLanguageName);
}

void TPreferencesDlg::LimitResponsesSelectControlClick()
{
    UpdateLimitEnabled();
}

void TPreferencesDlg::UpdateLimitEnabled()
{
    FUi->MaxREdit->setEnabled(LimitCalc());
}

// The dialog shows itself in the language chosen at once.
void TPreferencesDlg::LanguageSelectBoxClick()
{
    const int index = FUi->LanguageSelectBox->ItemIndex();
    // ItemIndex can lie outside the list, for example -1 when nothing is selected; then neither
    // the name nor the language changes.
    if (index < 0 || index >= OfferedLanguages.size())
        return;
    FLanguageName = OfferedLanguages.at(index);
    Translator()->SetLanguage(FLanguageName);
}

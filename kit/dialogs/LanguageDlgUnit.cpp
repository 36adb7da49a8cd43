/*
 * Builds the first page of a sequence (Next and Cancel), where the user chooses the language, with
 * English (US) as its design language. A TVintrelBox inserted into the form's text column lists
 * five languages, of which only the first two stay visible, both after construction and after each
 * show. Clicking an item switches the translator to that language and refits the form at its
 * design width. LanguageName reads the translator's current name.
 */
#include "kit/dialogs/LanguageDlgUnit.h"

#include "platform/translator/Translator.h"
#include "kit/controls/Vintrel.h"

#include "ui_ZERDialogForm.h"

#include <QShowEvent>

namespace {

// The languages of the select box, in its order; the first two are offered.
const QStringList SelectableLanguages{QStringLiteral("English (US)"), QString::fromUtf8("Norsk (Bokmål)"),
                                      QStringLiteral("Svenska"), QStringLiteral("Dansk"), QStringLiteral("Suomi")};
constexpr int OfferedLanguages = 2;
constexpr int SelectBoxWidth = 200;
constexpr int SelectBoxHeight = 110;

} // namespace

TLanguageDlg::TLanguageDlg(QWidget *owner)
    : TZERDialogForm(owner, QStringLiteral("English (US)")), FLanguageSelectBox(new TVintrelBox)
{
    setObjectName(QStringLiteral("LanguageDlg"));
    FLanguageSelectBox->setObjectName(QStringLiteral("LanguageSelectBox"));
    FLanguageSelectBox->setFixedSize(SelectBoxWidth, SelectBoxHeight);
    FLanguageSelectBox->SetColumns(1);
    FLanguageSelectBox->SetItems(SelectableLanguages);
    // English starts selected, matching the design language given to the base.
    FLanguageSelectBox->SetItemIndex(0);
    FLanguageSelectBox->OnClick = [this](QObject *) { LanguageSelectBoxClick(); };
    Form().TextColumn->insertWidget(1, FLanguageSelectBox);
    Form().Text2Label->hide();
    ShowStandardIcon(Form().InfoImage, QStyle::SP_MessageBoxInformation);
    AddTranslationTable(DialogTranslationTable(QStringLiteral("LanguageDlg")));

    // The sequence's first page makes Next the default and focuses it.
    SetModalButtons(mbsSeqFirst);
    HideUnofferedLanguages();
}

QString TLanguageDlg::LanguageName() const
{
    return Translator()->Language();
}

void TLanguageDlg::showEvent(QShowEvent *event)
{
    TZERDialogForm::showEvent(event);
    // Laying the box out shows every item again.
    HideUnofferedLanguages();
}

void TLanguageDlg::HideUnofferedLanguages()
{
    for (int i = OfferedLanguages; i < FLanguageSelectBox->SelectControlCount(); ++i)
        FLanguageSelectBox->SelectControl(i)->hide();
}

void TLanguageDlg::LanguageSelectBoxClick()
{
    const int index = FLanguageSelectBox->ItemIndex();
    // Guards against no selection (-1) and an index past the list.
    if (index < 0 || index >= SelectableLanguages.size())
        return;
    Translator()->SetLanguage(SelectableLanguages.at(index));
    // The new language's texts can change heights, so the form is refitted at its design width.
    FitToWidth(DesignSize().width());
}

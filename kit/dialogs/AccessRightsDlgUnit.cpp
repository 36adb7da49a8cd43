/*
 * Builds the access-rights error dialog on the shared dialog form. It inserts a read-only error
 * memo into the text column and a mail link into the info column, sets both icons and adds the
 * dialog's translation table. SetError needs a base translator for the system's error text.
 * EnsureBaseTranslator returns the shared one, or creates and registers one that belongs to this
 * dialog. The destructor withdraws that registration only while it is still in place. The error
 * sound set in the constructor plays when the program shows the dialog.
 */
#include "kit/dialogs/AccessRightsDlgUnit.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/StrUtils.h"
#include "core/support/WinErrorText.h"
#include "kit/controls/UrlLabel.h"

#include "ui_ZERDialogForm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int ErrorMemoHeight = 96;

} // namespace

QString SupportMailAddress()
{
    return QStringLiteral(ZER_SUPPORT_MAIL);
}

TAccessRightsDlg::TAccessRightsDlg(QWidget *owner)
    : TZERDialogForm(owner), FErrorMemo(new QPlainTextEdit), FSupportUrlLabel(new Tk4tUrlLabel)
{
    setObjectName(QStringLiteral("AccessRightsDlg"));
    FErrorMemo->setObjectName(QStringLiteral("ErrorMemo"));
    FErrorMemo->setReadOnly(true);
    // The scroll bar is always on, so the memo's layout does not shift whatever the length of the
    // error text.
    FErrorMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FErrorMemo->setFixedHeight(ErrorMemoHeight);
    // Index 1 places the memo just after the first widget of the text column.
    Form().TextColumn->insertWidget(1, FErrorMemo);
    FSupportUrlLabel->setObjectName(QStringLiteral("SupportUrlLabel"));
    FSupportUrlLabel->SetURLType(utMail);
    FSupportUrlLabel->SetURL(SupportMailAddress());
    FSupportUrlLabel->setText(SupportMailAddress());
    Form().InfoColumn->addWidget(FSupportUrlLabel);
    ShowStandardIcon(Form().ItemImage, QStyle::SP_MessageBoxCritical);
    ShowStandardIcon(Form().InfoImage, QStyle::SP_MessageBoxInformation);
    AddTranslationTable(DialogTranslationTable(QStringLiteral("AccessRightsDlg")));

    SetModalButtons(mbsSeqMid);
    // Prior and Next are disabled, so they cannot close the dialog.
    PriorButton()->setEnabled(false);
    NextButton()->setEnabled(false);
    SetErrorSound();
}

TAccessRightsDlg::~TAccessRightsDlg()
{
    // A translator that another part of the program registered later is left in place; only this
    // dialog's own registration is cleared.
    if (FOwnBaseTranslator && SharedTranslator(TTextLevel::Base) == FOwnBaseTranslator)
        SetSharedTranslator(TTextLevel::Base, nullptr);
}

void TAccessRightsDlg::showEvent(QShowEvent *event)
{
    TZERDialogForm::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, come from the window system; the
    // sound plays only when the program shows the dialog.
    if (!event->spontaneous())
        PlaySound();
}

TCustomTranslator *TAccessRightsDlg::EnsureBaseTranslator()
{
    if (TCustomTranslator *base = SharedTranslator(TTextLevel::Base))
        return base;
    try {
        FOwnBaseTranslator = new TBaseTranslator(this);
    } catch (const std::exception &) {
        return nullptr;
    }
    SetSharedTranslator(TTextLevel::Base, FOwnBaseTranslator);
    return FOwnBaseTranslator;
}

void TAccessRightsDlg::SetError(const QString &folder, quint32 code)
{
    QString errorText;
    if (TCustomTranslator *base = EnsureBaseTranslator()) {
        // The language is set on every call, so the error text follows the dialog's current
        // language.
        base->SetLanguageType(Language());
        errorText = WinErrorText(code);
    }
    // Two lines, the folder under the "Directory" caption and the error text under the "Error"
    // caption, with both captions translated.
    FErrorMemo->setPlainText(TStrUtils::MakeCaptionValue(Translator()->GetText(QStringLiteral("Directory")), folder)
                             + u'\n'
                             + TStrUtils::MakeCaptionValue(Translator()->GetText(QStringLiteral("Error")), errorText));
}

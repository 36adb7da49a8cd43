/*
 * Builds dialogs of one input control under a message. TControlDlg lays out the message and an
 * empty place for the control, with OK and Cancel. Each derived constructor creates its control
 * and hands it to SetControl, which adds it, decides whether it takes the spare height, and
 * focuses it. GetText and SetText are virtual and reach the control through the derived class. On
 * a show made by the program, FormShow fits the height to the message wrapped at the current width
 * and plays the beep.
 */
#include "kit/dialogs/ControlDlgUnit.h"

#include "core/support/StrUtils.h"

#include "ui_ControlDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShowEvent>

namespace {

constexpr int FormWidth = 348;
constexpr int TextFormHeight = 104;
constexpr int ListFormHeight = 250;

} // namespace

TControlDlg::TControlDlg(const QString &caption, const QString &message, int helpContext, bool questionSound)
    : FUi(std::make_unique<Ui::TControlDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("ControlDlg"));
    SetDesignSize(FormWidth, TextFormHeight);
    setWindowTitle(caption);
    FUi->MessageLabel->setText(message);
    SetModalButtons(mbsConfirm);
    SetHelpContext(helpContext);
    SetDialogStyle(dlgResponse);
    // The help flag set has no title bar hint either way; only the button depends on the context.
    SetHelpButtons(helpContext != 0 ? THelpButtonsType(hbsButton) : THelpButtonsType());
    // Cleared first so that questionSound false leaves no beep.
    SetNoSound();
    if (questionSound)
        SetQuestionSound();
}

TControlDlg::~TControlDlg() = default;

void TControlDlg::SetControl(QWidget *control, bool fillsForm)
{
    FControl = control;
    FUi->ControlPlace->addWidget(control);
    // A filling control's place gets stretch 1 in the form's layout and takes the extra height;
    // otherwise a stretch after the control keeps it at the top at its own height.
    if (fillsForm)
        FUi->ControlDlgLayout->setStretchFactor(FUi->ControlPlace, 1);
    else
        FUi->ControlPlace->addStretch();
    // Focused so that typing goes straight to the control.
    control->setFocus();
}

void TControlDlg::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The message wraps at the form's width and the form grows by the lines it takes.
void TControlDlg::FormShow()
{
    // The width stays as it is; only the height follows the wrapped message.
    FitToWidth(width());
    PlaySound();
}

TTextDlg::TTextDlg(const QString &caption, const QString &message, int helpContext, bool questionSound)
    : TControlDlg(caption, message, helpContext, questionSound), FEdit(new QLineEdit)
{
    setObjectName(QStringLiteral("TextDlg"));
    FEdit->setObjectName(QStringLiteral("Edit"));
    SetControl(FEdit, false);
}

QString TTextDlg::GetText() const
{
    return FEdit->text();
}

void TTextDlg::SetText(const QString &text)
{
    FEdit->setText(text);
}

TMemoDlg::TMemoDlg(const QString &caption, const QString &message, int helpContext, bool questionSound)
    : TControlDlg(caption, message, helpContext, questionSound), FMemo(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("MemoDlg"));
    // Taller design size, so that the memo shows several lines.
    SetDesignSize(FormWidth, ListFormHeight);
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setReadOnly(true);
    // No wrapping and both scroll bars always present, so long lines scroll sideways instead of
    // breaking.
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetControl(FMemo, true);
}

void TMemoDlg::SetText(const QString &text)
{
    // The text goes through TextToList and is joined with line feeds, so the memo shows one line
    // per item, as the list dialog does.
    FMemo->setPlainText(TStrUtils::TextToList(text).join(u'\n'));
}

TListDlg::TListDlg(const QString &caption, const QString &message, int helpContext, bool questionSound)
    : TControlDlg(caption, message, helpContext, questionSound), FListBox(new QListWidget)
{
    setObjectName(QStringLiteral("ListDlg"));
    SetDesignSize(FormWidth, ListFormHeight);
    FListBox->setObjectName(QStringLiteral("ListBox"));
    SetControl(FListBox, true);
}

QString TListDlg::GetText() const
{
    const int index = GetItemIndex();
    // No selection gives -1 and so an empty string.
    return index < 0 ? QString() : FListBox->item(index)->text();
}

void TListDlg::SetText(const QString &text)
{
    FListBox->clear();
    FListBox->addItems(TStrUtils::TextToList(text));
}

int TListDlg::GetItemIndex() const
{
    const QList<QListWidgetItem *> selected = FListBox->selectedItems();
    // The row of the first selected item.
    return selected.isEmpty() ? -1 : FListBox->row(selected.first());
}

void TListDlg::SetItemIndex(int index)
{
    // Any index outside 0 to count - 1, -1 included, clears both the selection and the current
    // row.
    if (index >= 0 && index < FListBox->count()) {
        FListBox->setCurrentRow(index);
    } else {
        FListBox->clearSelection();
        FListBox->setCurrentRow(-1);
    }
}

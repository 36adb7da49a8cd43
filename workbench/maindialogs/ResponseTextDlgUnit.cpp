/*
 * Lets the user type a free text or pick a standard one for a response, as an administrator
 * statement or a behaviour, on the one visible page of a tab widget. Each page's controls are
 * gathered in a TPage. BindPage links the page's free or standard choice to the focus. The event
 * filter on every child checks Standard when a list gets focus and passes keys to FormKeyDown.
 * Text reads whichever page SetKind chose.
 */
#include "workbench/maindialogs/ResponseTextDlgUnit.h"

#include "platform/win/ModalDialogs.h"
#include "kit/controls/Vintrel.h"
#include "workbench/maindialogs/MainDialogsTables.h"
#include "workbench/maindialogs/TextListBox.h"

#include "ui_ResponseTextDlg.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr int HelpContextAdministrator = 1280;
constexpr int HelpContextBehavior = 1290;
constexpr uint TextChoiceGroup = 1;
constexpr int FormWidth = 470;
constexpr int FormHeight = 360;

} // namespace

TResponseTextDlg::TResponseTextDlg(QWidget *owner)
    : TDialogForm(owner), FUi(std::make_unique<Ui::TResponseTextDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("ResponseTextDlg"));
    // TPage holds plain pointers into FUi, so the copies captured by BindPage's lambdas stay valid
    // as long as the form exists.
    FAdminPage = {FUi->AdminSheet, FUi->AdminFreeEdit, FUi->AdminListBox, FUi->AdminFreeSelectControl,
                  FUi->AdminStandardSelectControl};
    FBehaviorPage = {FUi->BehaviorSheet, FUi->BehaviorFreeEdit, FUi->BehaviorListBox,
                     FUi->BehaviorFreeSelectControl, FUi->BehaviorStandardSelectControl};
    for (QWidget *sheet : {FUi->AdminSheet, FUi->BehaviorSheet}) {
        // A page's caption is its tab's text.
        connect(sheet, &QWidget::windowTitleChanged, this, [this, sheet](const QString &title) {
            FUi->PageControl->setTabText(FUi->PageControl->indexOf(sheet), title);
        });
    }
    BindPage(FAdminPage);
    BindPage(FBehaviorPage);
    AddTranslationTable(MainDialogsTable(QStringLiteral("ResponseTextDlg")));
    SetModalButtons(mbsConfirm);
    SetHelpButtons({});
    SetDesignSize(FormWidth, FormHeight);
    SetKind(rtkAdministrator);

    // The dialog sees the keys before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    OkButton()->setFocus();
}

TResponseTextDlg::~TResponseTextDlg() = default;

void TResponseTextDlg::BindPage(const TPage &page)
{
    for (TVintrelControl *choice : {page.FreeSelectControl, page.StandardSelectControl}) {
        choice->SetControlType(ctSelectOne);
        choice->SetGroupIndex(TextChoiceGroup);
    }
    // Free text starts checked; typing in the edit checks it again, and clicking a choice moves
    // the focus to its control.
    page.FreeSelectControl->SetChecked(true);
    page.FreeSelectControl->OnClick = [page](QObject *) { page.FreeEdit->setFocus(); };
    page.StandardSelectControl->OnClick = [page](QObject *) { page.ListBox->setFocus(); };
    connect(page.FreeEdit, &QLineEdit::textEdited, this, [page] { page.FreeSelectControl->SetChecked(true); });
}

void TResponseTextDlg::SetKind(TResponseTextKind kind)
{
    FKind = kind;
    const TPage &shown = ShownPage();
    QTabWidget *pages = FUi->PageControl;
    for (const TPage *page : {&FAdminPage, &FBehaviorPage})
        pages->setTabVisible(pages->indexOf(page->Sheet), page == &shown);
    pages->setCurrentWidget(shown.Sheet);
    shown.ListBox->setCurrentRow(0);
    // Each kind has its own help topic.
    SetHelpContext(kind == rtkAdministrator ? HelpContextAdministrator : HelpContextBehavior);
}

const TResponseTextDlg::TPage &TResponseTextDlg::ShownPage() const
{
    return FKind == rtkAdministrator ? FAdminPage : FBehaviorPage;
}

QString TResponseTextDlg::Text() const
{
    const TPage &page = ShownPage();
    if (page.FreeSelectControl->Checked())
        return page.FreeEdit->text();
    const QListWidgetItem *item = page.ListBox->currentItem();
    // currentItem is null when the list has no current row.
    return item ? item->text() : QString();
}

void TResponseTextDlg::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    FitToWidth(DesignSize().width());
    // Takes over from the OK button's focus set in the constructor, so typing starts in the free
    // text.
    ShownPage().FreeEdit->setFocus();
}

bool TResponseTextDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const TPage *page : {&FAdminPage, &FBehaviorPage}) {
            // When the list gets focus, whether by mouse, Tab or arrow key, Standard is checked,
            // so Text then returns the list's item.
            if (watched == page->ListBox)
                page->StandardSelectControl->SetChecked(true);
        }
    }
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent &>(*event)))
        return true;
    return TDialogForm::eventFilter(watched, event);
}

bool TResponseTextDlg::FormKeyDown(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape) {
        // Escape cancels even when a child such as the edit would otherwise take the key.
        done(mrCancel);
        return true;
    }
    const bool arrow = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    TTextListBox *list = ShownPage().ListBox;
    // Inside the list the arrows keep their normal row movement; any other key passes on.
    if (!arrow || focusWidget() == list)
        return false;
    // The arrow takes the focus to the list, on the standard text it highlights.
    list->setFocus();
    return true;
}

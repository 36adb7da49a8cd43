/*
 * Builds the shared frame of the dialogs: a generated form with a client area above a button
 * panel, and a translator whose string store is rebuilt from a growing list of table paths each
 * time a table is added. Each standard button's click ends the dialog with its modal result; Help
 * asks the application to open the help context. ArrangeButtons derives the slot layout from the
 * modal-buttons kind and the help flags, and runs again on every setter change. FitButtonWidths
 * equalises button widths before each show, and FitToWidth sizes the whole form from its layout.
 */
#include "kit/dialogs/DialogFormUnit.h"

#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"

#include "ui_DialogForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>

#include <array>
#include <utility>

namespace {

constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int SlotCount = 4;

// The buttons of a kind by slot (left to right, 85 pixels apart); an empty slot keeps
// its place, so that Next and Cancel stand where they stand on the other pages of a
// sequence.
struct TButtonArrangement
{
    // Slots left to right; a null slot before the last filled one becomes a spacer.
    std::array<QPushButton *, SlotCount> Slots{};
    QPushButton *DefaultButton = nullptr;
    // When true, the default button takes the focus on every arrangement, as on the sequence
    // pages.
    bool DefaultIsActive = false;
    // Each kind's HelpSlot is the slot just after its last button.
    int HelpSlot = 0;
};

void ClearLayout(QLayout &layout)
{
    // Items are taken until the layout is empty; deleting a widget item leaves the widget alive,
    // and the buttons are hidden and added again afterwards.
    while (QLayoutItem *item = layout.takeAt(0))
        delete item;
}

} // namespace

QString DialogTranslationTable(const QString &name)
{
    // Registers the DialogTranslations resource before its path is handed out, so that
    // ":/translations/..." resolves.
    Q_INIT_RESOURCE(DialogTranslations);
    return QStringLiteral(":/translations/%1.tsv").arg(name);
}

void ShowStandardIcon(QLabel *image, QStyle::StandardPixmap icon)
{
    constexpr int IconSize = 32;
    // Rendered at 32 x 32 in the label's own style.
    image->setPixmap(image->style()->standardIcon(icon, nullptr, image).pixmap(IconSize, IconSize));
}

TDialogForm::TDialogForm(QWidget *owner, const QString &designLanguage)
    : QDialog(owner), FUi(std::make_unique<Ui::TDialogForm>()),
      FTranslator(new TTranslator(this, designLanguage))
{
    FUi->setupUi(this);
    // The design size is the generated form's size until a derived form calls SetDesignSize.
    FDesignSize = size();
    // Finnish and OK share mrOk, Next and Yes share mrYes, Prior and No share mrNo.
    SetButtonModalResult(FUi->FinnishButton, mrOk);
    SetButtonModalResult(FUi->NextButton, mrYes);
    SetButtonModalResult(FUi->PriorButton, mrNo);
    SetButtonModalResult(FUi->OkButton, mrOk);
    SetButtonModalResult(FUi->YesButton, mrYes);
    SetButtonModalResult(FUi->NoButton, mrNo);
    SetButtonModalResult(FUi->CancelButton, mrCancel);
    // Help gets no modal result, so it does not close the dialog.
    connect(FUi->HelpButton, &QPushButton::clicked, this, &TDialogForm::HelpButtonClick);
    AddTranslationTable(DialogTranslationTable(QStringLiteral("DialogForm")));
    // Runs last, once every button is connected: control style, both help kinds, OK and Cancel,
    // with OK focused.
    FormCreate();
}

TDialogForm::~TDialogForm() = default;

void TDialogForm::FormCreate()
{
    SetDialogStyle(dlgControl);
    // Set directly, not through SetHelpButtons, so the window flags are not touched here.
    FHelpButtons = hbsBorderIcon | hbsButton;
    SetModalButtons(mbsConfirm);
    FUi->OkButton->setFocus();
}

void TDialogForm::SetButtonModalResult(QPushButton *button, int modalResult)
{
    // The property lets other code read a button's result off the button itself.
    button->setProperty("ModalResult", modalResult);
    connect(button, &QPushButton::clicked, this, [this, modalResult] { done(modalResult); });
}

void TDialogForm::AddTranslationTable(const QString &path)
{
    FTablePaths.append(path);
    // The whole store is reloaded from every path in order, then the same language is applied
    // again so that existing widgets pick up the new table's texts; TFileDlg, for example, ends
    // with the DialogForm and FileDlg tables.
    FTranslator->SetStrings(TTranslatedStrings::FromFiles(FTablePaths));
    FTranslator->SetLanguage(FTranslator->Language());
}

void TDialogForm::SetDialogStyle(TDialogStyle style)
{
    FDialogStyle = style;
    // The panel stretches away from the free side: centred, or 10 pixels from the right.
    FUi->ButtonRow->setStretch(0, 1);
    // Stretches at indexes 0 and 2 flank the panel: both 1 centres it, a right stretch of 0 pushes
    // it to the right.
    FUi->ButtonRow->setStretch(2, style == dlgResponse ? 1 : 0);
}

void TDialogForm::SetHelpButtons(THelpButtonsType buttons)
{
    FHelpButtons = buttons;
    setWindowFlag(Qt::WindowContextHelpButtonHint, buttons.testFlag(hbsBorderIcon));
    ArrangeButtons();
}

void TDialogForm::SetModalButtons(TModalButtonsType buttons)
{
    FModalButtons = buttons;
    ArrangeButtons();
}

void TDialogForm::ArrangeButtons()
{
    Ui::TDialogForm &ui = *FUi;
    TButtonArrangement arrangement;
    switch (FModalButtons) {
    case mbsInfo:
        arrangement = {{ui.OkButton}, ui.OkButton, false, 1};
        break;
    case mbsConfirm:
        arrangement = {{ui.OkButton, ui.CancelButton}, ui.OkButton, false, 2};
        break;
    case mbsQuestion:
        arrangement = {{ui.YesButton, ui.NoButton, ui.CancelButton}, ui.YesButton, false, 3};
        break;
    case mbsSeqFirst:
        // Example with Help: slots [empty, Next, Cancel, Help]; slot 0 becomes a spacer so that
        // Next stands where it stands on the middle page.
        arrangement = {{nullptr, ui.NextButton, ui.CancelButton}, ui.NextButton, true, 3};
        break;
    case mbsSeqMid:
        arrangement = {{ui.PriorButton, ui.NextButton, ui.CancelButton}, ui.NextButton, true, 3};
        break;
    case mbsSeqFinal:
        arrangement = {{ui.PriorButton, ui.FinnishButton, ui.CancelButton}, ui.FinnishButton, true, 3};
        break;
    }
    if (FHelpButtons.testFlag(hbsButton))
        arrangement.Slots.at(arrangement.HelpSlot) = ui.HelpButton;
    // On the final page Cancel is still shown, only disabled.
    ui.CancelButton->setEnabled(FModalButtons != mbsSeqFinal);

    ClearLayout(*ui.ButtonLayout);
    // Every panel button is hidden first and only the arranged ones are shown again; only the
    // arrangement's default keeps the default flag.
    for (QPushButton *button : ui.ButtonPanel->findChildren<QPushButton *>()) {
        button->hide();
        button->setDefault(button == arrangement.DefaultButton);
    }
    // Trailing empty slots get no spacer; each kind fills slot 1 or 2 at least (slot 0 for
    // mbsInfo), so the loop stops in range.
    int lastSlot = SlotCount - 1;
    while (!arrangement.Slots.at(lastSlot))
        --lastSlot;
    for (int slot = 0; slot <= lastSlot; ++slot) {
        if (QPushButton *button = arrangement.Slots.at(slot)) {
            ui.ButtonLayout->addWidget(button);
            button->show();
        } else {
            // A placeholder; FitButtonWidths gives it the width of a whole slot.
            ui.ButtonLayout->addSpacerItem(new QSpacerItem(ButtonWidth, ButtonHeight, QSizePolicy::Fixed));
        }
    }
    FitButtonWidths();
    // A hidden button cannot stay the active control.
    const QWidget *active = focusWidget();
    // Focus moves to the default when the kind asks for it, or when the focused widget is a panel
    // button that was just hidden.
    if (arrangement.DefaultIsActive || (active && active->parentWidget() == ui.ButtonPanel && active->isHidden()))
        arrangement.DefaultButton->setFocus();
    SetDialogStyle(FDialogStyle);
}

// All buttons as wide as the widest caption needs, at least 75 pixels, so that the
// slots line up from one page of a sequence to the next in every language.
void TDialogForm::FitButtonWidths()
{
    const QList<QPushButton *> buttons = FUi->ButtonPanel->findChildren<QPushButton *>();
    // Hidden buttons count too: captions needing 60 and 90 pixels make every button 90 wide.
    int width = ButtonWidth;
    for (const QPushButton *button : buttons)
        width = std::max(width, button->sizeHint().width());
    for (QPushButton *button : buttons) {
        button->setMinimumSize(width, ButtonHeight);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The layout puts no spacing after an empty slot; it takes its own.
    const int slotWidth = width + FUi->ButtonLayout->spacing();
    for (int i = 0; i < FUi->ButtonLayout->count(); ++i) {
        if (QSpacerItem *spacer = FUi->ButtonLayout->itemAt(i)->spacerItem())
            spacer->changeSize(slotWidth, ButtonHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Makes the layout recompute with the new minimum sizes.
    FUi->ButtonLayout->invalidate();
}

void TDialogForm::showEvent(QShowEvent *event)
{
    // Runs before the base's show so that the first layout already uses the equal widths of the
    // current language.
    FitButtonWidths();
    QDialog::showEvent(event);
}

TLanguageType TDialogForm::Language() const
{
    // The translator keeps the language by name; it is mapped back to the enumeration.
    return LanguageTypeFromName(FTranslator->Language());
}

void TDialogForm::SetLanguage(TLanguageType language)
{
    const QString name = LanguageName(language);
    // A language missing from the table leaves the form in its current language.
    if (FTranslator->Strings().IndexOfLanguage(name) >= 0)
        FTranslator->SetLanguage(name);
}

void TDialogForm::PlaySound() const
{
    // An empty optional plays nothing.
    if (FSound)
        MessageBeep(*FSound);
}

int TDialogForm::ShowModal()
{
    return ShowModalDialog(*this);
}

int TDialogForm::ExecuteInLanguage(TLanguageType language)
{
    SetLanguage(language);
    return ShowModal();
}

void TDialogForm::reject()
{
    // The same result as the Cancel button, whatever the arrangement.
    done(mrCancel);
}

void TDialogForm::HelpButtonClick()
{
    // A help context that the application cannot open gives a warning beep instead.
    if (!Application().HelpContext(FHelpContext))
        MessageBeep(TMessageBeepType::Warning);
}

QWidget *TDialogForm::ClientArea() const
{
    return FUi->ClientArea;
}

QGridLayout *TDialogForm::FormLayout() const
{
    return FUi->FormLayout;
}

void TDialogForm::SetDesignSize(int width, int height)
{
    FDesignSize = QSize(width, height);
    // Resized only; the size is not fixed until FitToWidth.
    resize(FDesignSize);
}

void TDialogForm::FitToWidth(int width)
{
    // Lifts the fixed size of an earlier call so that the layout can compute freely.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Texts changed since the last layout (a language switch) count at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // The requested width, raised to the layout's minimum when that is wider.
    const int formWidth = std::max(width, layout()->minimumSize().width());
    // A layout with height-for-width, such as one holding a wrapping label, gives its height at
    // that width; otherwise its size hint's height.
    const int formHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(formWidth)
                                                        : layout()->totalSizeHint().height();
    // Example: design height 104 and a layout needing 140 give 140; needing 90 gives 104.
    setFixedSize(formWidth, std::max(FDesignSize.height(), formHeight));
}

QPushButton *TDialogForm::OkButton() const
{
    return FUi->OkButton;
}

QPushButton *TDialogForm::YesButton() const
{
    return FUi->YesButton;
}

QPushButton *TDialogForm::NoButton() const
{
    return FUi->NoButton;
}

QPushButton *TDialogForm::PriorButton() const
{
    return FUi->PriorButton;
}

QPushButton *TDialogForm::NextButton() const
{
    return FUi->NextButton;
}

/*
 * Builds the shared large dialog frame. The generated form is laid into the base dialog's client
 * area, the title fonts are set by pixel size, and a fixed-width side panel is placed in the first
 * column of the form layout, spanning two rows. The constructor then sets the confirm buttons, no
 * help buttons and the control dialog style. Each show the program asks for refits the window to
 * its design width.
 */
#include "kit/dialogs/ZERDialogFormUnit.h"

#include "ui_ZERDialogForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>

namespace {

constexpr int FormWidth = 552;
constexpr int FormHeight = 503;
constexpr int SidePanelWidth = 151;
constexpr int TitlePixels = 27;
constexpr int SubTitlePixels = 19;

void SetPixelSize(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    // Pixel size rather than point size, so the titles keep their height in pixels whatever the
    // screen's DPI.
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

TZERDialogForm::TZERDialogForm(QWidget *owner, const QString &designLanguage)
    : TDialogForm(owner, designLanguage), FUi(std::make_unique<Ui::TZERDialogForm>()), FSidePanel(new QFrame)
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("ZERDialogForm"));
    SetDesignSize(FormWidth, FormHeight);
    SetPixelSize(FUi->TitleLabel, TitlePixels);
    SetPixelSize(FUi->SubTitleLabel, SubTitlePixels);
    FSidePanel->setObjectName(QStringLiteral("SidePanel"));
    FSidePanel->setFixedWidth(SidePanelWidth);
    FSidePanel->setAutoFillBackground(true);
    // Filled with the palette's Mid role instead of a fixed colour, so the panel follows the
    // style's palette.
    FSidePanel->setBackgroundRole(QPalette::Mid);
    FormLayout()->addWidget(FSidePanel, 0, 0, 2, 1);
    FormCreate();
}

TZERDialogForm::~TZERDialogForm() = default;

void TZERDialogForm::FormCreate()
{
    SetModalButtons(mbsConfirm);
    SetHelpButtons({});
    SetDialogStyle(dlgControl);
}

void TZERDialogForm::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // Spontaneous shows come from the window system; only shows the program itself triggers refit
    // the width.
    if (!event->spontaneous())
        FitToWidth(DesignSize().width());
}

/*
 * A frameless, always-on-top splash window that paints a mirrored blot over a gradient and shows
 * translated loading texts from its own translator table. It also serves the startup driver, which
 * shows it, runs the startup sequence and hides it once the main window is made. While the splash
 * is wanted, an application-wide event filter hides it when any dialog window shows. The filter
 * shows it again when a dialog hides and no other dialog is visible, so startup dialogs are never
 * covered. It also gives the startup its texts, the language dialog, the access-rights dialog and
 * message boxes.
 */
#include "workbench/startup/initform/InitFormUnit.h"

#include "core/support/VersionInfoConfig.h"
#include "platform/translator/Translator.h"
#include "platform/win/ModalDialogs.h"
#include "kit/dialogs/AccessRightsDlgUnit.h"
#include "kit/dialogs/LanguageDlgUnit.h"
#include "kit/dialogs/ShowBoxes.h"

#include "ui_InitFormUnit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The blot of the picture: ellipses on the right half of its axis, drawn again mirrored
// (centre x and y from the axis and the top, half-width, half-height).
struct TBlotPart
{
    qreal X, Y, Rx, Ry;
};
constexpr TBlotPart BlotParts[] = {
    {4, 40, 6, 14},   {6, 74, 10, 30},  {20, 46, 14, 12}, {30, 62, 18, 10}, {40, 52, 9, 7},
    {52, 44, 5, 4},   {58, 38, 3, 3},   {24, 92, 14, 16}, {38, 84, 10, 6},  {50, 96, 6, 9},
    {16, 118, 11, 16}, {30, 128, 8, 10}, {40, 138, 5, 6}, {6, 148, 7, 18},  {18, 162, 5, 6},
    {62, 70, 2.5, 2.5}, {48, 150, 2, 2}, {26, 180, 2.5, 2.5},
};
// Each part is drawn at BlotAxis + X and BlotAxis - X: the part {20, 46, ...} has centres at x 94
// and x 54.
constexpr qreal BlotAxis = 74;

QPainterPath BlotPath()
{
    QPainterPath path;
    // With winding fill, overlapping ellipses fill as one shape; odd-even fill would leave their
    // overlaps empty.
    path.setFillRule(Qt::WindingFill);
    for (const TBlotPart &part : BlotParts) {
        path.addEllipse(QPointF(BlotAxis + part.X, part.Y), part.Rx, part.Ry);
        path.addEllipse(QPointF(BlotAxis - part.X, part.Y), part.Rx, part.Ry);
    }
    return path;
}

} // namespace

TInitForm::TInitForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FUi(std::make_unique<Ui::TInitForm>()), FTranslator(new TTranslator(this, QString::fromUtf8("Norsk (Bokmål)")))
{
    FUi->setupUi(this);
    setFixedSize(354, 212);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    // The splash texts are read only from this table, through GetText.
    FTranslator->LoadTable(SplashTranslationTable());
    FUi->CopyrightLabel->setText(QString::fromUtf8(ZER_VERSION_LEGAL_COPYRIGHT));
    FUi->MorvikLabel->setText(QString::fromUtf8(ZER_VERSION_COMPANY_NAME));
    QFont title = FUi->ScoringProgramLabel->font();
    title.setBold(true);
    FUi->ScoringProgramLabel->setFont(title);
    FUi->ScoringProgramLabel->setStyleSheet(QStringLiteral("color: #606060"));
    FUi->BetaLabel->setStyleSheet(QStringLiteral("color: red"));
    // The labels stay hidden until ShowLabels. BetaLabel stays hidden even then, since ShowLabels
    // leaves it out.
    for (QWidget *label : {static_cast<QWidget *>(FUi->ScoringProgramLabel), static_cast<QWidget *>(FUi->LumeroLabel),
                           static_cast<QWidget *>(FUi->LoadingLabel), static_cast<QWidget *>(FUi->CopyrightLabel),
                           static_cast<QWidget *>(FUi->MorvikLabel), static_cast<QWidget *>(FUi->BetaLabel)})
        label->setVisible(false);
    FormCreate();
}

TInitForm::~TInitForm() = default;

void TInitForm::FormCreate()
{
    // The window is centred in the primary screen's available area; without a primary screen it
    // stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ShowLoadingInitializing();
}

void TInitForm::ShowLoading(const QString &code)
{
    FUi->LoadingLabel->setText(FTranslator->GetText(code));
    // Pending layout requests are handled first, so the label's new text is laid out before
    // repaint() paints at once, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
}

void TInitForm::ShowLoadingInitializing()
{
    ShowLoading(QStringLiteral("LoadingInitializing"));
}

void TInitForm::ShowLoadingProgram()
{
    ShowLoading(QStringLiteral("LoadingProgram"));
}

void TInitForm::ShowLoadingAlmostDone()
{
    ShowLoading(QStringLiteral("LoadingAlmostDone"));
}

void TInitForm::ShowSplash()
{
    FSplashWanted = true;
    // Installed on the application, the filter sees the Show and Hide events of every object.
    qApp->installEventFilter(this);
    ShowUnlessADialogIsOpen(nullptr);
}

void TInitForm::HideSplash()
{
    FSplashWanted = false;
    qApp->removeEventFilter(this);
    hide();
}

void TInitForm::ShowUnlessADialogIsOpen(const QWidget *closing)
{
    // The dialog being hidden is skipped, so it never keeps the splash hidden on its own account.
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window != closing && qobject_cast<const QDialog *>(window) && window->isVisible())
            return;
    show();
    repaint();
}

bool TInitForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        const auto *dialog = qobject_cast<const QDialog *>(watched);
        // Only dialogs that are top-level windows count; dialogs embedded as child widgets are
        // ignored.
        if (dialog && dialog->isWindow()) {
            if (event->type() == QEvent::Show)
                hide();
            else if (FSplashWanted)
                ShowUnlessADialogIsOpen(dialog);
        }
    }
    // The event is never consumed here; it always goes on to its object.
    return QWidget::eventFilter(watched, event);
}

void TInitForm::ShowLabels()
{
    for (QWidget *label : {static_cast<QWidget *>(FUi->ScoringProgramLabel), static_cast<QWidget *>(FUi->LumeroLabel),
                           static_cast<QWidget *>(FUi->LoadingLabel), static_cast<QWidget *>(FUi->CopyrightLabel),
                           static_cast<QWidget *>(FUi->MorvikLabel)})
        label->setVisible(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    repaint();
}

QString TInitForm::SplashText(const QString &code) const
{
    return FTranslator->GetText(code);
}

bool TInitForm::SetSplashLanguage(const QString &languageName)
{
    // An unknown language name returns false and leaves the translator's language unchanged.
    if (FTranslator->Strings().IndexOfLanguage(languageName) < 0)
        return false;
    FTranslator->SetLanguage(languageName);
    return true;
}

void TInitForm::ShowError(const QString &caption, const QString &message, TLanguageType language)
{
    ::ShowError(caption, message, language, 0);
}

void TInitForm::ShowInfo(const QString &caption, const QString &message, TLanguageType language)
{
    ::ShowInfo(caption, message, language, 0);
}

// The picture is drawn once; the splash repaints often while the program loads.
void TInitForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The pixmap is redrawn only when the size in device pixels changes: 354 by 212 at ratio 2
    // gives 708 by 424.
    if (FPicture.size() != size() * devicePixelRatio()) {
        FPicture = QPixmap(size() * devicePixelRatio());
        // With the ratio set, the painter below works in logical pixels like the widget.
        FPicture.setDevicePixelRatio(devicePixelRatio());
        QPainter picture(&FPicture);
        picture.setRenderHint(QPainter::Antialiasing);
        QLinearGradient background(0, 0, width(), height());
        background.setColorAt(0, QColor(0xF4, 0xF1, 0xEA));
        background.setColorAt(1, QColor(0xDD, 0xD8, 0xCC));
        picture.fillRect(rect(), background);
        // The blot is drawn 6 pixels lower than its part coordinates.
        picture.translate(0, 6);
        picture.fillPath(BlotPath(), QColor(0x26, 0x26, 0x2E));
    }
    QPainter(this).drawPixmap(0, 0, FPicture);
}

bool TInitForm::SelectLanguage(QString &languageName)
{
    const std::unique_ptr<TLanguageDlg> dialog = std::make_unique<TLanguageDlg>(this);
    const int result = dialog->ShowModal();
    languageName = dialog->LanguageName();
    // The chosen name is returned even when the dialog ends with another result. Only mrYes counts
    // as a choice.
    return result == mrYes;
}

void TInitForm::ShowAccessRightsError(const QString &folder, quint32 code, const QString &languageName)
{
    const std::unique_ptr<TAccessRightsDlg> dialog = std::make_unique<TAccessRightsDlg>(this);
    // Hiding also removes the filter, so the splash does not come back when this dialog closes.
    HideSplash();
    dialog->SetLanguage(LanguageTypeFromName(languageName));
    dialog->SetError(folder, code);
    dialog->ShowModal();
}

bool TZERProgStartup::Run()
{
    FSplash.ShowSplash();
    // The splash is shown and its filter installed before any startup step can open a dialog.
    return TStartupSequence(FSplash).RunStartup();
}

void TZERProgStartup::LoadingProgram()
{
    FSplash.ShowLoadingProgram();
}

void TZERProgStartup::MainWindowMade()
{
    FSplash.ShowLoadingAlmostDone();
    // The last loading text is painted, then the splash is hidden and stops watching dialogs.
    FSplash.HideSplash();
}

/*
 * Builds the message boxes on top of TDialogForm. TCommonDlg puts its generated form into the
 * client area, sets the caption and message, and centres the button row. Each derived constructor
 * then picks its modal buttons, focused button, icon and beep. Derived constructors run after
 * their bases, so a later SetIcon or sound choice replaces an earlier one, as TErrorDlg does over
 * TInfoDlg. On a show made by the program, FormShow arranges the buttons again, widens the form to
 * the message's widest word and plays the beep; TFileDlg adds a panel with the shortened file name
 * above the message.
 */
#include "kit/dialogs/CommonDlgUnit.h"

#include "core/support/StrUtils.h"

#include "ui_CommonDlg.h"
#include "ui_FileDlg.h"

#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int CommonFormWidth = 348;
constexpr int CommonFormHeight = 104;
constexpr int FileFormWidth = 448;
constexpr int FileFormHeight = 148;
// The icon, its margins and the right margin take this much of the form's width.
constexpr int MessageMargins = 75;

// Any name other than the three tested, including the stop and file-error names or an empty
// string, falls through to the critical icon.
QStyle::StandardPixmap StandardIcon(const QString &name)
{
    if (name == QLatin1String("DLG_INFOICON"))
        return QStyle::SP_MessageBoxInformation;
    if (name == QLatin1String("DLG_QUESTIONICON"))
        return QStyle::SP_MessageBoxQuestion;
    if (name == QLatin1String("DLG_WARNINGICON"))
        return QStyle::SP_MessageBoxWarning;
    return QStyle::SP_MessageBoxCritical; // "DLG_STOPICON", "DLG_FILEERRORICON"
}

// The words of a message: the runs between blanks, tabs and line breaks.
QStringList MessageWords(const QString &message)
{
    // Tabs and line breaks become blanks on a copy, so one split on blanks yields the words and
    // empty runs between adjacent breaks are dropped: "a\tb\n\nc" gives ["a", "b", "c"].
    QString text = message;
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TCommonDlg::TCommonDlg(const QString &caption, const QString &message, int helpContext)
    : FUi(std::make_unique<Ui::TCommonDlg>())
{
    // The generated form goes into the base's client area, above the button row that the base
    // owns.
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("CommonDlg"));
    // The form only starts at this size; FormShow later fits width and height to the text.
    SetDesignSize(CommonFormWidth, CommonFormHeight);
    setWindowTitle(caption);
    FUi->MessageLabel->setText(message);
    SetHelpContext(helpContext);
    SetDialogStyle(dlgResponse);
    // An empty flag set removes both the Help button and the title bar's help hint, whatever the
    // help context.
    SetHelpButtons({});
}

TCommonDlg::~TCommonDlg() = default;

void TCommonDlg::SetIcon(const QString &name)
{
    FIconName = name;
    // The name is kept for IconName even when it maps to the fallback icon.
    ShowStandardIcon(FUi->Image, StandardIcon(name));
}

QLabel *TCommonDlg::MessageLabel() const
{
    return FUi->MessageLabel;
}

void TCommonDlg::InsertAboveMessage(QWidget *panel)
{
    FUi->MessageColumn->insertWidget(0, panel);
}

void TCommonDlg::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // Only shows made by the program refit the form and beep; a spontaneous show, such as
    // restoring a minimised window, leaves the size alone.
    if (!event->spontaneous())
        FormShow();
}

void TCommonDlg::FormShow()
{
    // Each word is measured in the label's own font; an empty message leaves widest at 0, so the
    // current width wins below.
    int widest = 0;
    for (const QString &word : MessageWords(FUi->MessageLabel->text()))
        widest = std::max(widest, FUi->MessageLabel->fontMetrics().horizontalAdvance(word));
    // Arranged again before fitting so that the buttons of the current language count in the
    // layout's minimum width.
    ArrangeButtons();
    // Example: width 348 and a widest word of 300 pixels give max(348, 375) = 375.
    FitToWidth(std::max(width(), widest + MessageMargins));
    PlaySound();
}

TInfoDlg::TInfoDlg(const QString &caption, const QString &message, int helpContext, bool sound)
    : TCommonDlg(caption, message, helpContext)
{
    setObjectName(QStringLiteral("InfoDlg"));
    SetModalButtons(mbsInfo);
    OkButton()->setFocus();
    SetIcon(QStringLiteral("DLG_INFOICON"));
    // Cleared first so that sound false leaves no beep.
    SetNoSound();
    if (sound)
        SetInfoSound();
}

TConfirmDlg::TConfirmDlg(const QString &caption, const QString &message, int helpContext, bool sound)
    : TCommonDlg(caption, message, helpContext)
{
    setObjectName(QStringLiteral("ConfirmDlg"));
    SetModalButtons(mbsConfirm);
    OkButton()->setFocus();
    SetIcon(QStringLiteral("DLG_QUESTIONICON"));
    SetNoSound();
    if (sound)
        SetQuestionSound();
}

TQuestionDlg::TQuestionDlg(const QString &caption, const QString &message, int helpContext, bool sound)
    : TCommonDlg(caption, message, helpContext)
{
    setObjectName(QStringLiteral("QuestionDlg"));
    SetModalButtons(mbsQuestion);
    // Yes gets the focus here; the arrangement also makes it the default button.
    YesButton()->setFocus();
    SetIcon(QStringLiteral("DLG_QUESTIONICON"));
    SetNoSound();
    if (sound)
        SetQuestionSound();
}

void TQuestionDlg::NameAnswers(const QString &yesCaption, const QString &noCaption)
{
    YesButton()->setText(yesCaption);
    NoButton()->setText(noCaption);
}

TErrorDlg::TErrorDlg(const QString &caption, const QString &message, int helpContext, bool sound)
    : TInfoDlg(caption, message, helpContext, sound)
{
    setObjectName(QStringLiteral("ErrorDlg"));
    SetIcon(QStringLiteral("DLG_STOPICON"));
    // TInfoDlg's constructor already chose the information beep when sound is true; clearing it
    // lets the error beep replace it, and leaves none when sound is false.
    SetNoSound();
    if (sound)
        SetErrorSound();
}

TWarningDlg::TWarningDlg(const QString &caption, const QString &message, int helpContext, bool sound)
    : TConfirmDlg(caption, message, helpContext, sound)
{
    setObjectName(QStringLiteral("WarningDlg"));
    SetIcon(QStringLiteral("DLG_WARNINGICON"));
    // Same as TErrorDlg: the confirmation's question beep is dropped before the warning beep is
    // chosen.
    SetNoSound();
    if (sound)
        SetWarningSound();
}

TFileDlg::TFileDlg(const QString &caption, const QString &fileName, const QString &message, int helpContext)
    : TCommonDlg(caption, message, helpContext), FFileUi(std::make_unique<Ui::TFileDlg>())
{
    // The panel has no parent until the message column's layout takes it, which reparents it to
    // the form's widgets.
    auto *panel = new QWidget;
    FFileUi->setupUi(panel);
    InsertAboveMessage(panel);
    setObjectName(QStringLiteral("FileDlg"));
    // Taller than the plain message box, for the file panel's extra lines.
    SetDesignSize(FileFormWidth, FileFormHeight);
    // Added after the panel exists, so that its labels get their translated texts.
    AddTranslationTable(DialogTranslationTable(QStringLiteral("FileDlg")));
    // Help only where there is a topic to open: without one the button would do nothing.
    SetHelpButtons(helpContext != 0 ? THelpButtonsType(hbsButton) : THelpButtonsType());
    // The lambda measures each candidate shortened name in the label's font against FileFormWidth
    // - MessageMargins = 373 pixels.
    const QFontMetrics metrics = FFileUi->FilenameLabel->fontMetrics();
    FFileUi->FilenameLabel->setText(TStrUtils::MinimizeFileName(
        fileName, FileFormWidth - MessageMargins, [&](const QString &text) { return metrics.horizontalAdvance(text); }));
}

TFileDlg::~TFileDlg() = default;

TFileErrorDlg::TFileErrorDlg(const QString &caption, const QString &fileName, const QString &message,
                             int helpContext, bool sound)
    : TFileDlg(caption, fileName, message, helpContext)
{
    setObjectName(QStringLiteral("FileErrorDlg"));
    SetModalButtons(mbsConfirm);
    SetNoSound();
    if (sound)
        SetErrorSound();
    // The file-error name maps to the critical icon through StandardIcon's fallback.
    SetIcon(QStringLiteral("DLG_FILEERRORICON"));
}

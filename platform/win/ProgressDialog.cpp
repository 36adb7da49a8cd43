#include "platform/win/ProgressDialog.h"

#include "platform/win/Application.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>

namespace {
// Lines longer than this are shortened in the middle, so that both the start and the
// end of a path stay visible.
constexpr int CompactLineWidth = 360;
} // namespace

// The window of one run. Every way of dismissing it (button, Escape, closing the
// window) asks for a cancel and leaves the window up with the cancel text until the
// poll closes it. The bar is set directly, which, unlike QProgressDialog::setValue,
// never runs the event loop inside a progress write.
class TProgressWindow : public QProgressDialog
{
public:
    explicit TProgressWindow(QWidget *parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowCloseButtonHint),
          Bar(new QProgressBar(this))
    {
        setBar(Bar);
        setAutoReset(false);
        setAutoClose(false);
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        connect(this, &QProgressDialog::canceled, this, [this] {
            CancelRequested = true;
            if (auto *button = findChild<QPushButton *>())
                button->setEnabled(false);
        });
    }

    void reject() override { emit canceled(); }

    QProgressBar *const Bar;
    bool CancelRequested = false;
};

TProgressDialog::TProgressDialog(QObject *Owner) : QObject(Owner)
{
    FWaitTimer.setParent(this);
    FWaitTimer.setObjectName(QStringLiteral("PollTimer"));
    FWaitTimer.setInterval(PollMilliseconds);
    connect(&FWaitTimer, &QTimer::timeout, this, &TProgressDialog::PollCancel);
}

TProgressDialog::~TProgressDialog()
{
    Stop();
}

void TProgressDialog::SetTitle(const QString &value)
{
    FTitle = value;
    if (FWindow)
        FWindow->setWindowTitle(FTitle);
}

void TProgressDialog::SetTextLine1(const QString &value)
{
    FTextLine1 = value;
    ShowTexts();
}

void TProgressDialog::SetTextLine2(const QString &value)
{
    FTextLine2 = value;
    ShowTexts();
}

void TProgressDialog::SetTextFooter(const QString &value)
{
    FTextFooter = value;
    ShowTexts();
}

void TProgressDialog::SetTextCancel(const QString &value)
{
    FTextCancel = value;
    ShowTexts();
}

void TProgressDialog::SetMax(int value)
{
    FMax = value;
    ShowProgress();
}

void TProgressDialog::SetPosition(int value)
{
    FPosition = value;
    ShowProgress();
}

void TProgressDialog::ShowTexts()
{
    if (!FWindow)
        return;
    if (FWindow->CancelRequested && !FTextCancel.isEmpty()) {
        FWindow->setLabelText(FTextCancel);
        return;
    }
    const QFontMetrics metrics = FWindow->fontMetrics();
    QStringList lines;
    for (const QString &line : {FTextLine1, FTextLine2, FTextFooter})
        lines << metrics.elidedText(line, Qt::ElideMiddle, CompactLineWidth);
    FWindow->setLabelText(lines.join(u'\n'));
}

void TProgressDialog::ShowProgress()
{
    if (!FWindow)
        return;
    // A maximum of 0 shows a busy bar.
    FWindow->Bar->setRange(0, qMax(FMax, 0));
    FWindow->Bar->setValue(qBound(0, FPosition, qMax(FMax, 0)));
}

void TProgressDialog::Execute()
{
    // A new run replaces one that is still on, so no window is left without its poll.
    Stop();
    // The desktop has no time estimate and no shell animations: AutoCalcFooter and
    // CommonAVI change nothing here.
    FWindow = new TProgressWindow(Application().MainForm);
    FWindow->setWindowModality(Modal ? Qt::ApplicationModal : Qt::NonModal);
    FWindow->setWindowTitle(FTitle);
    connect(FWindow, &QProgressDialog::canceled, this, &TProgressDialog::ShowTexts);
    ShowTexts();
    ShowProgress();
    FWindow->show();
    FWaitTimer.start();
}

void TProgressDialog::Stop()
{
    ReleaseWindow();
}

void TProgressDialog::PollCancel()
{
    if (FWindow && FWindow->CancelRequested)
        NotifyCancel();
}

void TProgressDialog::NotifyCancel()
{
    ReleaseWindow();
    if (OnCancel)
        OnCancel(this);
}

void TProgressDialog::ReleaseWindow()
{
    FWaitTimer.stop();
    if (!FWindow)
        return;
    // Deleted from the event loop: a release may come from inside the window's own
    // event handling.
    FWindow->hide();
    FWindow->deleteLater();
    FWindow = nullptr;
}

#pragma once

#include "platform/rtl/NotifyEvent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class TProgressWindow;

// The shell animations a progress dialog can name. The desktop has no such animations;
// the value is kept for the callers that set it and shows nothing.
enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile,
};

// A progress window with a cancel button. Execute opens it with the stored texts and
// progress; while it runs every text and progress write is shown at once. A cancel by
// the user is picked up by a poll every 250 ms on the main thread, which closes the
// window and then fires OnCancel (once). Stop closes a running window without OnCancel;
// after a cancel it does nothing. The poll's timer is the child "PollTimer".
class TProgressDialog : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollMilliseconds = 250;

    explicit TProgressDialog(QObject *Owner = nullptr);
    ~TProgressDialog() override;

    TNotifyEvent OnCancel;
    // Read when a run starts.
    TCommonAVI CommonAVI = aviNone;
    bool Modal = false;
    bool AutoCalcFooter = true;

    QString Title() const { return FTitle; }
    void SetTitle(const QString &value);
    QString TextLine1() const { return FTextLine1; }
    void SetTextLine1(const QString &value);
    QString TextLine2() const { return FTextLine2; }
    void SetTextLine2(const QString &value);
    QString TextFooter() const { return FTextFooter; }
    void SetTextFooter(const QString &value);
    // Shown in place of the lines from the user's cancel until the run is closed.
    QString TextCancel() const { return FTextCancel; }
    void SetTextCancel(const QString &value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);

    void Execute();
    void Stop();

private:
    void ShowTexts();
    void ShowProgress();
    void PollCancel();
    void NotifyCancel();
    void ReleaseWindow();

    QString FTitle;
    QString FTextLine1;
    QString FTextLine2;
    QString FTextFooter;
    QString FTextCancel;
    int FMax = 100;
    int FPosition = 0;
    // The window of the current run; empty while no run is on.
    QPointer<TProgressWindow> FWindow;
    QTimer FWaitTimer;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

// Keeps a second copy of a program from running. The first copy of a program (by the
// application title) holds a lock file for its whole life and listens on a local socket
// in the user's runtime folder; a later copy finds the lock held, passes its command
// line to the first copy, which brings its main form to the front, and ends.
//
// Lock files and socket are named after the title, like "ZER-Program.OneInstance.Default"
// (a long title, or one with characters that do not belong in a file name, is shortened
// and marked with a hash of it). The lock is the system's lock on the file, which ends
// with the process that held it, so the file of a copy that crashed is simply locked
// again.
class TOneInstance : public QObject
{
    Q_OBJECT

public:
    using TOneInstanceShowMessage = std::function<void(TOneInstance *Sender, bool &Terminate)>;
    // Shows the "already running" box; replaceable so that tests never wait on a box.
    using TMessageBoxFunction = std::function<void(const QString &Caption, const QString &Text)>;

    explicit TOneInstance(QObject *Owner = nullptr);
    ~TOneInstance() override;

    bool ActivatePrevInstance = true;
    QString Message;
    bool ShowMessage = false;
    TOneInstanceShowMessage OnShowMessage;

    static TMessageBoxFunction MessageBox;

    // Called by the owner once its properties are set: runs the check.
    void Loaded();
    virtual bool IsRunning();
    virtual void CheckInstance();

    // The names of the two locks of a title ("CriticalSection" or "Default"), as files of
    // the runtime folder; the socket is the "Default" name without ".lock".
    static QString InstanceFileName(const QString &title, const QString &kind);

signals:
    // Another copy of the program was started with these arguments (its program name
    // left out) in this working folder; this copy has brought its main form to the front.
    void SecondInstanceStarted(const QStringList &Arguments, const QString &WorkingDirectory);

protected:
    virtual void HandleSecondInstance();

private:
    void ShowInstanceMessage(bool &Terminate);
    bool ActivateFirstInstance();
    void ListenForLaterCopies(const QString &title);
    void ReadFromLaterCopy(QLocalSocket *socket);
    void BringMainFormToFront();

    QLocalServer *FServer = nullptr;
};

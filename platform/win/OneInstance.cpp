#include "platform/win/OneInstance.h"

#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBoxes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QtEndian>

#include <map>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Sockets live at a path of at most 107 bytes, so long titles are cut.
constexpr int MaxTitleLength = 40;
// A message of a later copy: a 32-bit big-endian length, then that many bytes of JSON.
constexpr quint32 MaxMessageBytes = 1 << 20;
// How long a later copy tries to reach a first copy that may still be starting up.
constexpr int ConnectMilliseconds = 2000;
constexpr int ConnectRetryMilliseconds = 50;

// The title as a file name: kept as it is when it is short and plain; otherwise cut,
// with characters that do not belong in a file name as "_", and followed by a hash of
// the whole title, so that different titles never share a name.
QString FileNameOfTitle(const QString &title)
{
    QString name = title.left(MaxTitleLength);
    for (QChar &c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        if (!plain)
            c = u'_';
    }
    if (name == title)
        return name;
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1);
    return name + u'-' + QString::fromLatin1(hash.left(4).toHex());
}

QString SocketName(const QString &title)
{
    QString name = TOneInstance::InstanceFileName(title, QStringLiteral("Default"));
    name.chop(int(sizeof(".lock")) - 1);
    return name;
}

// A lock on a file that a process holds while it lives: the system lets go of it when
// the process ends, however it ends, so a lock is never left stale, and taking it
// writes nothing to the disk. The file itself stays.
class TProcessLock
{
public:
    enum TResult { Locked, HeldByAnother, Unusable };

    explicit TProcessLock(const QString &fileName) : FFileName(fileName) {}
    ~TProcessLock()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TProcessLock(const TProcessLock &) = delete;
    TProcessLock &operator=(const TProcessLock &) = delete;

    const QString &FileName() const { return FFileName; }

    TResult TryLock()
    {
        FHandle = ::open(QFile::encodeName(FFileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (FHandle < 0)
            return Unusable;
        if (::flock(FHandle, LOCK_EX | LOCK_NB) == 0)
            return Locked;
        const int error = errno;
        ::close(FHandle);
        FHandle = -1;
        return error == EWOULDBLOCK ? HeldByAnother : Unusable;
    }

private:
    QString FFileName;
    int FHandle = -1;
};

// The "Default" locks this process holds, kept until the process ends.
std::map<QString, std::unique_ptr<TProcessLock>> &HeldDefaultLocks()
{
    static std::map<QString, std::unique_ptr<TProcessLock>> locks;
    return locks;
}

// Only a lock held by a live process means another copy; a lock that cannot be made at
// all (no runtime folder, no rights) leaves the program unguarded rather than never
// letting it start.
bool HeldByAnother(const TProcessLock &lock, TProcessLock::TResult result)
{
    if (result == TProcessLock::HeldByAnother)
        return true;
    qWarning("Single-instance lock %s cannot be used", qPrintable(lock.FileName()));
    return false;
}

QByteArray MessageOfThisCopy()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    QJsonObject message;
    message[QStringLiteral("arguments")] = QJsonArray::fromStringList(arguments);
    message[QStringLiteral("directory")] = QDir::currentPath();
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

bool ConnectToFirstCopy(QLocalSocket &socket, const QString &name)
{
    QDeadlineTimer deadline(ConnectMilliseconds);
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(ConnectRetryMilliseconds);
    }
}

} // namespace

TOneInstance::TMessageBoxFunction TOneInstance::MessageBox = [](const QString &Caption,
                                                               const QString &Text) {
    StandardMessageBox(QMessageBox::Warning, Caption, Text);
};

TOneInstance::TOneInstance(QObject *Owner) : QObject(Owner) {}

TOneInstance::~TOneInstance() = default;

QString TOneInstance::InstanceFileName(const QString &title, const QString &kind)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + u'/' + FileNameOfTitle(title) + QStringLiteral(".OneInstance.") + kind
           + QStringLiteral(".lock");
}

void TOneInstance::Loaded()
{
    CheckInstance();
}

void TOneInstance::CheckInstance()
{
    if (IsRunning())
        HandleSecondInstance();
}

bool TOneInstance::IsRunning()
{
    const QString title = Application().Title;
    TProcessLock criticalSection(InstanceFileName(title, QStringLiteral("CriticalSection")));
    if (const auto result = criticalSection.TryLock();
        result != TProcessLock::Locked && HeldByAnother(criticalSection, result))
        return true; // another copy is in its own check
    const QString fileName = InstanceFileName(title, QStringLiteral("Default"));
    if (HeldDefaultLocks().count(fileName))
        return false; // this process is the first copy already
    // The lock is held for the life of the program.
    auto lock = std::make_unique<TProcessLock>(fileName);
    if (const auto result = lock->TryLock(); result != TProcessLock::Locked)
        return HeldByAnother(*lock, result);
    HeldDefaultLocks()[fileName] = std::move(lock);
    ListenForLaterCopies(title);
    return false;
}

void TOneInstance::ListenForLaterCopies(const QString &title)
{
    if (FServer)
        return;
    const QString name = SocketName(title);
    // Only the holder of the lock gets here, so a socket that exists was left behind.
    QLocalServer::removeServer(name);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name)) {
        qWarning("Single-instance socket %s cannot be opened: %s", qPrintable(name),
                 qPrintable(FServer->errorString()));
        return;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFromLaterCopy(socket); });
            ReadFromLaterCopy(socket);
        }
    });
}

void TOneInstance::ReadFromLaterCopy(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    uchar header[4];
    socket->peek(reinterpret_cast<char *>(header), 4);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > MaxMessageBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + length))
        return;
    socket->skip(4);
    const QJsonDocument document = QJsonDocument::fromJson(socket->read(length));
    socket->disconnectFromServer();
    if (!document.isObject())
        return;
    const QJsonObject message = document.object();
    QStringList arguments;
    for (const QJsonValue &argument : message.value(QStringLiteral("arguments")).toArray())
        arguments << argument.toString();
    BringMainFormToFront();
    emit SecondInstanceStarted(arguments, message.value(QStringLiteral("directory")).toString());
}

void TOneInstance::BringMainFormToFront()
{
    QWidget *form = Application().MainForm;
    if (!form)
        return;
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

void TOneInstance::HandleSecondInstance()
{
    const bool showMainForm = Application().ShowMainForm;
    Application().ShowMainForm = false;
    bool Terminate = true;
    if (ShowMessage)
        ShowInstanceMessage(Terminate);
    if (ActivatePrevInstance)
        ActivateFirstInstance();
    if (Terminate)
        Application().Terminate();
    else
        Application().ShowMainForm = showMainForm;
}

void TOneInstance::ShowInstanceMessage(bool &Terminate)
{
    if (OnShowMessage) {
        OnShowMessage(this, Terminate);
        return;
    }
    const QString title = Application().Title;
    const QString text = Message.isEmpty()
                             ? Format(QStringLiteral("Application \"%s\" is already running"), {title})
                             : Message;
    MessageBox(title, text);
}

bool TOneInstance::ActivateFirstInstance()
{
    QLocalSocket socket;
    if (!ConnectToFirstCopy(socket, SocketName(Application().Title)))
        return false;
    socket.write(MessageOfThisCopy());
    const bool sent = socket.waitForBytesWritten() || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected();
    return sent;
}

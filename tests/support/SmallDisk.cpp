/*
 * Mounts a tmpfs of a given size on a folder inside a mount namespace that the process enters once
 * and then keeps. The constructor records in FFailure why the mount could not be made, and that
 * value also decides whether the destructor unmounts. FillLeaving writes a filler file until free
 * space, as measured by statvfs, drops to the wanted amount.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace ZerTest {

namespace {

// The process leaves the machine's mount namespace once; its mounts stay its own.
QString EnterOwnMountNamespace()
{
    // The static's initializer runs at most once per process, so unshare happens once and its
    // failure is handed to every later scope.
    static const QString failure = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("cannot make a mount namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        // Making "/" recursively private stops the tmpfs mounts made later from spreading back
        // into the machine's namespace through shared mounts.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("cannot make the mounts private: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return QString();
    }();
    return failure;
}

qint64 FreeBytes(const QString &folder)
{
    struct statvfs status
    {};
    if (statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    // f_bavail counts the free blocks open to unprivileged users and f_frsize gives their size:
    // 100 blocks of 4096 give 409600 bytes. The -1 returned on failure is never above a
    // non-negative target, so a fill stops.
    return qint64(status.f_bavail) * qint64(status.f_frsize);
}

} // namespace

SmallDiskScope::SmallDiskScope(const QString &folder, qint64 bytes) : FFolder(folder)
{
    FFailure = EnterOwnMountNamespace();
    if (!FFailure.isEmpty())
        return;
    // The mount point has to exist before the mount.
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        FFailure = QStringLiteral("cannot mount a small disk: %1").arg(QString::fromLocal8Bit(strerror(errno)));
}

SmallDiskScope::~SmallDiskScope()
{
    // MNT_DETACH unmounts lazily, so a file still open in the folder does not keep the disk
    // mounted.
    if (Mounted())
        umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
}

void SmallDiskScope::FillLeaving(qint64 bytes) const
{
    QFile filler(FFolder + QStringLiteral("/.filler"));
    // On failure ASSERT_TRUE returns from this void function and writes nothing.
    ASSERT_TRUE(filler.open(QIODevice::Append));
    const QByteArray block(4096, 'x');
    // Free space is measured again each round. Each write asks for at most one block, and the last
    // write only for the difference: 12288 free with 5000 to leave writes 4096, then 3192.
    while (FreeBytes(FFolder) > bytes) {
        const qint64 wanted = qMin<qint64>(block.size(), FreeBytes(FFolder) - bytes);
        // A short write or failed flush means the disk is already full, so the loop ends instead
        // of spinning.
        if (filler.write(block.constData(), wanted) != wanted || !filler.flush())
            break;
    }
}

} // namespace ZerTest

#pragma once

#include <QString>

namespace ZerTest {

// A small file system (tmpfs of that many bytes) mounted on the folder for the scope's
// lifetime, so that a test meets a full disk as a user does ("No space left on
// device"), with the lock and temporary files of a save taking room too. The mount is
// made in a mount namespace of the test process's own: nothing outside it sees the
// mount, and the programs the test starts inherit it. Mounting needs root (CI runs as
// root); Failure() says why it could not be made, for the test's skip.
class SmallDiskScope
{
public:
    SmallDiskScope(const QString &folder, qint64 bytes);
    ~SmallDiskScope();
    SmallDiskScope(const SmallDiskScope &) = delete;
    SmallDiskScope &operator=(const SmallDiskScope &) = delete;

    bool Mounted() const { return FFailure.isEmpty(); }
    QString Failure() const { return FFailure; }
    // Fills the disk with a file of its own until at most that many bytes are free.
    void FillLeaving(qint64 bytes) const;

private:
    QString FFolder;
    QString FFailure;
};

} // namespace ZerTest

#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/win/system/IniText.h"

#include <QString>
#include <QStringList>

// A registry operation that failed: a value of another type than asked for, or a
// write that could not be stored.
ZER_DECLARE_EXCEPTION(ERegistryException, Exception)

// The store file could not be written: the store is as it was before. The reason
// comes from the C library error, which Error() keeps for a message made later in
// another language.
class ERegistryWriteError : public ERegistryException
{
public:
    ERegistryWriteError(const QString &fileName, const QString &reason, int error);
    QString ClassName() const override { return QStringLiteral("ERegistryWriteError"); }
    const QString &FileName() const { return FFileName; }
    const QString &Reason() const { return FReason; }
    int Error() const { return FError; }

private:
    QString FFileName;
    QString FReason;
    int FError;
};

// The one root the programs use.
enum class TRootKey { HKEY_CURRENT_USER };

// The registry of the current user, kept as one INI store per user in the user's
// config folder, shared by every program of the family. A key path such as
// "\Software\Morvik\Lumero\Viewer" is the INI group "Software/Morvik/Lumero/Viewer";
// the programs store every value as a string.
//
// An INI group exists only while it holds values, so every key counts as present:
// OpenKey fails only when the store cannot be read, or, for a key that holds no
// values yet and may be created, when the store cannot be written.
//
// The store is read and written as QSettings reads and writes it (IniText.h). Each
// written value goes to the store at once: the store is read again under the lock that
// QSettings takes for it (other programs of the family write it too), and its whole new
// text replaces the file only when every byte of it was written, so a full disk leaves
// the old store whole. A store that cannot be read at all is never written over: it is
// kept aside, under another name, before a new one takes its place.
class TRegistry
{
public:
    explicit TRegistry(TRootKey root = TRootKey::HKEY_CURRENT_USER);
    virtual ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // The INI file that holds the registry of the current user.
    static QString StoreFileName();
    // The store is there but cannot be read at all: not a file (a folder in its place),
    // or one that the system refuses to open or read. Any text is read, as QSettings
    // reads it.
    static bool StoreIsDamaged();
    // The name a store that cannot be read is kept under: the store's name with
    // ".damaged", or, while that is taken (by a store kept earlier), ".damaged-2",
    // ".damaged-3", ...
    static QString DamagedStoreFileName();
    // Moves a store that cannot be read to DamagedStoreFileName, so that a new one can
    // take its place; nothing when the store can be read. Raises ERegistryWriteError
    // (the store and the system's reason) when it cannot be moved.
    static void KeepDamagedStoreAside();

    TRootKey RootKey() const { return FRootKey; }
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool HasCurrentKey() const { return FOpen; }

    // Values of the open key.
    QStringList GetValueNames() const;
    bool ValueExists(const QString &name) const;
    // The value as a string; "" when absent. ERegistryException "Invalid data type
    // for 'X'" when the stored value is not a single string.
    QString ReadString(const QString &name) const;
    // ERegistryException "Failed to set data for 'X'" when no key is open or the store
    // cannot be read any more; ERegistryWriteError when the store file cannot be
    // written. A value equal to the one stored leaves the store untouched.
    void WriteString(const QString &name, const QString &value);

private:
    TRootKey FRootKey;
    bool FOpen = false;
    QString FGroup;
    // Every value of the store by its whole key ("Software/Morvik/.../Name").
    TIniValues FValues;

    QString ValueKey(const QString &name) const;
};

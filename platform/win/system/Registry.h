#pragma once

#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// A registry operation that failed: a value of another type than asked for, or a
// write that could not be stored.
ZER_DECLARE_EXCEPTION(ERegistryException, Exception)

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
class TRegistry
{
public:
    explicit TRegistry(TRootKey root = TRootKey::HKEY_CURRENT_USER);
    virtual ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // The INI file that holds the registry of the current user.
    static QString StoreFileName();
    // The store is there but cannot be read: damaged bytes, or a folder in its place.
    static bool StoreIsDamaged();
    // Removes a damaged store file, so that a new one can take its place; raises
    // EFCreateError (the file and the system's reason) when it cannot.
    static void DiscardDamagedStore();

    TRootKey RootKey() const { return FRootKey; }
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey(); // writes pending changes to the store
    bool HasCurrentKey() const { return FStore != nullptr; }

    // Values of the open key.
    QStringList GetValueNames() const;
    bool ValueExists(const QString &name) const;
    // The value as a string; "" when absent. ERegistryException "Invalid data type
    // for 'X'" when the stored value is not a single string.
    QString ReadString(const QString &name) const;
    // ERegistryException "Failed to set data for 'X'" when no key is open or the store
    // cannot be written. A value equal to the one stored leaves the store untouched.
    void WriteString(const QString &name, const QString &value);

private:
    TRootKey FRootKey;
    std::unique_ptr<QSettings> FStore;
    QString FGroup;

    QString ValueKey(const QString &name) const;
};

#pragma once

#include "platform/win/system/Registry.h"

#include <QList>
#include <QPair>
#include <QString>

// The settings of a program: the string values of one registry key, read once into a
// cache. The key is kept closed between operations; every write opens it, writes and
// closes it again.
class TRegisterBase : public TRegistry
{
public:
    // Opens base path + key (creating it when allowed); when that works, loads the
    // values and closes the key again. A key that cannot be opened leaves the cache
    // empty and Opened false.
    TRegisterBase(const QString &key, bool canCreate, const QString &basePath,
                  TRootKey root = TRootKey::HKEY_CURRENT_USER);

    const QString &Path() const { return FPath; }
    bool Opened() const { return FOpened; }
    // The key held no values when it was last loaded.
    bool IsEmpty() const { return FEmpty; }

    // The cached value; "" when absent. Names are compared ignoring case, as the
    // registry does.
    QString GetValue(const QString &name) const;
    bool HasValue(const QString &name) const;

    // Opens Path without creating it.
    bool Open();
    void Close();

    // Writes the value into the key and the cache. An empty value stays in the key
    // but leaves the cache until the values are loaded again. ERegistryException when
    // the key cannot be opened or written. While the values are held in memory, only
    // the cache changes.
    void SetValue(const QString &name, const QString &value);

    // The store could not be read or written: the values live in memory only, and the
    // store is left as it is, until StoreHeldValues.
    bool HeldInMemory() const { return FHeld; }
    // Writes every value held in memory into the store; one that could not be read is
    // first kept aside (TRegistry::KeepDamagedStoreAside) and a new one takes its place.
    // Nothing when no values are held. Raises what stops it (the file and the system's
    // reason), the values still held.
    void StoreHeldValues();

protected:
    // Reads every value of the open key into the cache. A value that is not a string
    // is cached as "", so that a damaged entry reads as empty and never stops the
    // program.
    void LoadValues();
    // These values, and from now on every change, in memory only.
    void HoldInMemory(const QList<QPair<QString, QString>> &values);
    const QList<QPair<QString, QString>> &CachedValues() const { return FCache; }

private:
    QString FPath;
    bool FOpened = false;
    bool FEmpty = true;
    bool FHeld = false;
    QList<QPair<QString, QString>> FCache;

    qsizetype IndexOfName(const QString &name) const;
    void CacheValue(const QString &name, const QString &value);
};

/*
 * Caches one registry key's string values as an ordered list of name-value pairs whose names are
 * compared ignoring case. Reads come only from the cache. SetValue writes through to the key and
 * then the cache. Once HoldInMemory has switched on held mode, SetValue changes only the cache
 * until StoreHeldValues writes the held list back.
 */
#include "core/support/RegisterBase.h"

TRegisterBase::TRegisterBase(const QString &key, bool canCreate, const QString &basePath, TRootKey root)
    : TRegistry(root), FPath(basePath + key)
{
    FOpened = OpenKey(FPath, canCreate);
    if (FOpened) {
        LoadValues();
        CloseKey();
    }
}

qsizetype TRegisterBase::IndexOfName(const QString &name) const
{
    for (qsizetype i = 0; i < FCache.size(); ++i) {
        if (FCache[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TRegisterBase::GetValue(const QString &name) const
{
    const qsizetype index = IndexOfName(name);
    return index < 0 ? QString() : FCache[index].second;
}

bool TRegisterBase::HasValue(const QString &name) const
{
    return IndexOfName(name) >= 0;
}

bool TRegisterBase::Open()
{
    return OpenKey(FPath, false);
}

void TRegisterBase::Close()
{
    CloseKey();
}

void TRegisterBase::SetValue(const QString &name, const QString &value)
{
    if (FHeld) {
        CacheValue(name, value);
        return;
    }
    if (!Open())
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    // The key is closed whether the write succeeds or throws, and the cache changes only after a
    // successful write.
    try {
        WriteString(name, value);
    } catch (...) {
        Close();
        throw;
    }
    Close();
    CacheValue(name, value);
}

void TRegisterBase::CacheValue(const QString &name, const QString &value)
{
    const qsizetype index = IndexOfName(name);
    // An empty value removes the name, so HasValue returns false for it afterwards.
    if (value.isEmpty()) {
        if (index >= 0)
            FCache.removeAt(index);
    } else if (index >= 0) {
        FCache[index].second = value;
    } else {
        FCache.append({name, value});
    }
}

void TRegisterBase::LoadValues()
{
    FCache.clear();
    const QStringList names = GetValueNames();
    for (const QString &name : names) {
        QString value;
        try {
            value = ReadString(name);
        } catch (const ERegistryException &) {
        }
        FCache.append({name, value});
    }
    FEmpty = names.isEmpty();
}

void TRegisterBase::HoldInMemory(const QList<QPair<QString, QString>> &values)
{
    FHeld = true;
    FCache.clear();
    for (const auto &[name, value] : values)
        CacheValue(name, value);
    FEmpty = FCache.isEmpty();
}

void TRegisterBase::StoreHeldValues()
{
    if (!FHeld)
        return;
    KeepDamagedStoreAside();
    // The list is copied and FHeld cleared first, so each SetValue writes to the store instead of
    // returning early into the cache. On failure, held mode is restored with the cache as it
    // stands.
    const QList<QPair<QString, QString>> values = FCache;
    FHeld = false;
    try {
        for (const auto &[name, value] : values)
            SetValue(name, value);
    } catch (...) {
        FHeld = true;
        throw;
    }
}

#include "platform/win/system/Registry.h"

#include "platform/rtl/Classes.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

namespace {

// "\Software\Morvik\Lumero" -> "Software/Morvik/Lumero".
QString GroupOfKey(const QString &key)
{
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

TRegistry::TRegistry(TRootKey root)
    : FRootKey(root)
{
}

TRegistry::~TRegistry() = default;

QString TRegistry::StoreFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Morvik/Registry.ini");
}

bool TRegistry::StoreIsDamaged()
{
    const QFileInfo info(StoreFileName());
    if (!info.exists())
        return false;
    if (!info.isFile() || !info.isReadable())
        return true;
    // The store is read on its first use, and only then knows whether it could be.
    QSettings store(StoreFileName(), QSettings::IniFormat);
    store.allKeys();
    return store.status() != QSettings::NoError;
}

void TRegistry::DiscardDamagedStore()
{
    const QString store = StoreFileName();
    if (!StoreIsDamaged())
        return;
    if (QFileInfo(store).isDir())
        RaiseFCreateError(store, qt_error_string(EISDIR));
    QFile file(store);
    if (!file.remove())
        RaiseFCreateError(store, file.errorString());
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    CloseKey();
    auto store = std::make_unique<QSettings>(StoreFileName(), QSettings::IniFormat);
    if (store->status() != QSettings::NoError)
        return false;
    const QString group = GroupOfKey(key);
    store->beginGroup(group);
    const bool present = !store->allKeys().isEmpty();
    store->endGroup();
    if (!present && canCreate && !store->isWritable())
        return false;
    FStore = std::move(store);
    FGroup = group;
    return true;
}

void TRegistry::CloseKey()
{
    if (FStore)
        FStore->sync();
    FStore.reset();
    FGroup.clear();
}

QString TRegistry::ValueKey(const QString &name) const
{
    return FGroup.isEmpty() ? name : FGroup + QLatin1Char('/') + name;
}

QStringList TRegistry::GetValueNames() const
{
    if (!FStore)
        return {};
    FStore->beginGroup(FGroup);
    const QStringList names = FStore->childKeys();
    FStore->endGroup();
    return names;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return FStore && FStore->contains(ValueKey(name));
}

QString TRegistry::ReadString(const QString &name) const
{
    if (!ValueExists(name))
        return QString();
    const QVariant value = FStore->value(ValueKey(name));
    if (value.typeId() != QMetaType::QString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value.toString();
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    // A value that the store already holds is not written again: every start of a
    // program rewrites some of its values, and each write is a whole new store file.
    if (FStore && FStore->contains(ValueKey(name))) {
        const QVariant stored = FStore->value(ValueKey(name));
        if (stored.typeId() == QMetaType::QString && stored.toString() == value)
            return;
    }
    if (FStore) {
        FStore->setValue(ValueKey(name), value);
        FStore->sync();
        if (FStore->status() == QSettings::NoError)
            return;
    }
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

#include "platform/win/system/Registry.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/WholeFile.h"
#include "platform/win/system/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// "\Software\Morvik\Lumero" -> "Software/Morvik/Lumero".
QString GroupOfKey(const QString &key)
{
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// The store's values, read afresh, as QSettings reads them; false when the file is there
// but cannot be read at all: not a file (a folder in its place), or one that the system
// refuses to open or read. QSettings is not asked: it reads a file only once while its
// size and time stay.
bool ReadStoreValues(const QString &fileName, TIniValues &values)
{
    values.clear();
    const QFileInfo info(fileName);
    if (!info.exists())
        return true;
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    values = ReadIniValues(text);
    return true;
}

// Something has this name: a file, a folder, even a link that leads nowhere.
bool NameIsTaken(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() || info.isSymLink();
}

} // namespace

ERegistryWriteError::ERegistryWriteError(const QString &fileName, const QString &reason, int error)
    : ERegistryException(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason)),
      FFileName(fileName),
      FReason(reason),
      FError(error)
{}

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
    TIniValues values;
    return !ReadStoreValues(StoreFileName(), values);
}

QString TRegistry::DamagedStoreFileName()
{
    const QString store = StoreFileName();
    QString name = store + QStringLiteral(".damaged");
    for (int number = 2; NameIsTaken(name); ++number)
        name = store + QStringLiteral(".damaged-%1").arg(number);
    return name;
}

void TRegistry::KeepDamagedStoreAside()
{
    const QString store = StoreFileName();
    QLockFile lock(store + QStringLiteral(".lock"));
    lock.lock();
    if (!StoreIsDamaged())
        return;
    const QByteArray aside = QFile::encodeName(DamagedStoreFileName());
    if (std::rename(QFile::encodeName(store).constData(), aside.constData()) != 0)
        throw ERegistryWriteError(store, SysErrorMessage(errno, store), errno);
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    CloseKey();
    if (!ReadStoreValues(StoreFileName(), FValues))
        return false;
    const QString group = GroupOfKey(key);
    const QString prefix = group + QLatin1Char('/');
    const bool present = std::any_of(FValues.keyBegin(), FValues.keyEnd(),
                                     [&prefix](const QString &name) { return name.startsWith(prefix); });
    if (!present && canCreate && !QSettings(StoreFileName(), QSettings::IniFormat).isWritable())
        return false;
    FOpen = true;
    FGroup = group;
    return true;
}

void TRegistry::CloseKey()
{
    FOpen = false;
    FValues.clear();
    FGroup.clear();
}

QString TRegistry::ValueKey(const QString &name) const
{
    return FGroup.isEmpty() ? name : FGroup + QLatin1Char('/') + name;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    const QString prefix = FGroup.isEmpty() ? QString() : FGroup + QLatin1Char('/');
    for (auto it = FValues.keyBegin(); it != FValues.keyEnd(); ++it)
        if (it->startsWith(prefix) && !it->mid(prefix.size()).contains(QLatin1Char('/')))
            names << it->mid(prefix.size());
    return names;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return FOpen && FValues.contains(ValueKey(name));
}

QString TRegistry::ReadString(const QString &name) const
{
    if (!ValueExists(name))
        return QString();
    const QVariant value = FValues.value(ValueKey(name));
    if (value.typeId() != QMetaType::QString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value.toString();
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    // A value that the store already holds is not written again: every start of a
    // program rewrites some of its values, and each write is a whole new store file.
    if (ValueExists(name) && FValues.value(ValueKey(name)) == QVariant(value))
        return;
    const auto refuse = [&name] { return ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name)); };
    if (!FOpen)
        throw refuse();
    const QString fileName = StoreFileName();
    QDir().mkpath(QFileInfo(fileName).path());
    // The lock that QSettings takes for the same store. A lock that cannot be made
    // leaves it to the save to say why the folder cannot be written.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    lock.lock();
    // Read again: another program may have written the store since the key was opened.
    TIniValues values;
    if (!ReadStoreValues(fileName, values))
        throw refuse();
    values.insert(ValueKey(name), value);
    QString reason;
    if (!SaveWholeFile(fileName, IniText(values), &reason))
        throw ERegistryWriteError(fileName, reason, errno);
    FValues = values;
}

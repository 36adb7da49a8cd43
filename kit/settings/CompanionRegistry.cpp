#include "kit/settings/CompanionRegistry.h"

#include "core/support/DirUtils.h"
#include "core/support/ErrorRaising.h"

namespace {

const QString FirstRun = QStringLiteral("FirstRun");
const QString InstallDir = QStringLiteral("InstallDir");
const QString Language = QStringLiteral("Language");
const QString Version = QStringLiteral("Version");

} // namespace

TCompanionRegistry::TCompanionRegistry(const QString &key, const QString &settingsVersion)
    : TRegisterBase(key, true, QStringLiteral("\\Software\\Morvik\\"), TRootKey::HKEY_CURRENT_USER),
      FSettingsVersion(settingsVersion)
{
}

void TCompanionRegistry::WriteDefault(const QString &name, const QString &value)
{
    if (!HasValue(name))
        WriteString(name, value);
}

// A value that the store already holds is not written again, so that a start which
// changes nothing does not rewrite the store.
void TCompanionRegistry::WriteCurrent(const QString &name, const QString &value)
{
    if (!HasValue(name) || GetValue(name) != value)
        WriteString(name, value);
}

void TCompanionRegistry::Init(const QString &errorText)
{
    try {
        if (!Open())
            RaiseError(errorText);
        WriteDefault(FirstRun, QStringLiteral("FALSE"));
        WriteDefault(Language, QStringLiteral("English (US)"));
        WriteCurrent(InstallDir, TDirUtils::GetProgramPath());
        WriteCurrent(Version, FSettingsVersion);
        LoadValues();
        Close();
    } catch (const ERegistryWriteError &) {
        // The store was read, and stays as it was: the error names it and the reason.
        Close();
        throw;
    } catch (const Exception &) {
        Close();
        RaiseError(errorText);
    }
}

QString TCompanionRegistry::GetLanguage() const
{
    return GetValue(Language);
}

void TCompanionRegistry::SetLanguage(const QString &name)
{
    SetValue(Language, name);
}

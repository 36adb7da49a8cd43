#pragma once

#include "core/support/RegisterBase.h"

#include <QString>

// The settings of a companion program (the converter, the viewer): four string values
// under "\Software\Morvik\" + the program's key of the current user, the key created
// when missing.
//   "FirstRun"    "FALSE", written only when absent (kept for the family)
//   "InstallDir"  the program folder, rewritten at every start, so that the other
//                 programs find this one
//   "Language"    "English (US)" when absent; the display name of the language chosen
//   "Version"     the program's settings version, rewritten at every start
class TCompanionRegistry : public TRegisterBase
{
public:
    TCompanionRegistry(const QString &key, const QString &settingsVersion);

    // Opens the key, writes the defaults that are absent and the two values of every
    // start, reloads the cache and closes the key. A store that cannot be written
    // raises ERegistryWriteError and keeps the values read; any other failure raises
    // errorText.
    void Init(const QString &errorText);

    QString GetLanguage() const;
    void SetLanguage(const QString &name);

private:
    QString FSettingsVersion;

    void WriteDefault(const QString &name, const QString &value);
    void WriteCurrent(const QString &name, const QString &value);
};

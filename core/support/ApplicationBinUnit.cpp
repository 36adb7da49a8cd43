/*
 * Builds the family's application module. The constructor registers the base translator as the
 * shared one of its level and points the version reader at the running executable. The version
 * accessors then read from that executable, and Version prefixes the file version with the
 * module's own text.
 */
#include "core/support/ApplicationBinUnit.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/DirUtils.h"

TApplicationBin::TApplicationBin(QObject *owner, const QString &name, const QString &tablePath)
    : TCustomTranslator(owner, name, tablePath), FGetVersionInfo(new TGetVersionInfoFromFile(this))
{
    FGetVersionInfo->setObjectName(QStringLiteral("GetVersionInfo"));
    // TStrUtils and TDirUtils have static routines only: there are no process-wide
    // instances to create here or to free with the module.
    RegisterTranslator(TTextLevel::Base, new TBaseTranslator(this));
    FGetVersionInfo->SetFileName(TDirUtils::GetExeName());
}

QString TApplicationBin::Version() const
{
    return Translator()->GetText(QStringLiteral("Version")) + QLatin1Char(' ') + FileVersion();
}

TCustomTranslator *TApplicationBin::RegisterTranslator(TTextLevel level, TCustomTranslator *module)
{
    // A level that already has a translator keeps it, and that one is returned instead of module.
    if (TCustomTranslator *registered = SharedTranslator(level))
        return registered;
    SetSharedTranslator(level, module);
    AddTranslator(module->objectName(), module->Translator());
    return module;
}

QString TApplicationBin::LangPath() const
{
    return TDirUtils::GetProgramPath(LanguageCode());
}

QString HelpFilenameOf(TLanguageType language)
{
    return TDirUtils::JoinPath(TDirUtils::GetProgramPath(LanguageCode(language)), QStringLiteral("ZERProg.html"));
}

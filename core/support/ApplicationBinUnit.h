#pragma once

#include "core/support/CustomTranslatorUnit.h"
#include "core/support/Translate.h"
#include "core/support/getver.h"

// The suite's guide in the program folder's sub-folder of the language ("ENU/ZERProg.html",
// "NOR/ZERProg.html" ...), which the help commands open.
QString HelpFilenameOf(TLanguageType language);

// The family's application data module, the base of each program's own: a translator
// data module whose table holds the code "Version", that creates and registers the
// base translator and publishes the running program's version strings. It lives from
// before the main form to the end of the program.
//
// The components that need widgets (print dialog, image list, progress dialog,
// single-instance guard) are not part of this GUI-free base.
class TApplicationBin : public TCustomTranslator
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TApplicationBin)

    // A derived module passes its own table, which then holds "Version" as well.
    explicit TApplicationBin(QObject *owner = nullptr,
                             const QString &name = QStringLiteral("ApplicationBin"),
                             const QString &tablePath = CoreTranslationTable(QStringLiteral("ApplicationBin")));

    TGetVersionInfoFromFile *GetVersionInfo() const { return FGetVersionInfo; }

    QString FileDescription() const { return FGetVersionInfo->FileDescription(); }
    QString FileVersion() const { return FGetVersionInfo->FileVersion(); }
    QString InternalName() const { return FGetVersionInfo->InternalName(); }
    QString LegalCopyright() const { return FGetVersionInfo->LegalCopyright(); }
    QString OriginalFilename() const { return FGetVersionInfo->OriginalFilename(); }
    // The version string "CompanyName".
    QString ProductCompanyName() const { return FGetVersionInfo->CompanyName(); }
    QString ProductName() const { return FGetVersionInfo->ProductName(); }
    QString ProductVersion() const { return FGetVersionInfo->ProductVersion(); }
    // The own text of "Version", a blank and the file version ("Version 2.2.1.115").
    QString Version() const;

    // The program folder's sub-folder of the current language ("ENU", "NOR" ...).
    QString LangPath() const;
    QString HelpFilename() const { return HelpFilenameOf(LanguageType()); }

    // Makes the module the shared translator of the level and adds its translator to
    // this module's list under the module's name; returns the module. When the level
    // already has one, that one is kept and returned, and the module is left
    // unregistered (it stays with its owner).
    TCustomTranslator *RegisterTranslator(TTextLevel level, TCustomTranslator *module);

private:
    TGetVersionInfoFromFile *FGetVersionInfo;
};

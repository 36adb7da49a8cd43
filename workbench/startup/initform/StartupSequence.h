#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>
#include <QtGlobal>

// What the start-up shows: the splash form with its texts, the language dialog, the
// access-rights dialog and the message boxes.
class TStartupView
{
public:
    virtual ~TStartupView() = default;
    virtual void ShowSplash() = 0;
    virtual void HideSplash() = 0;
    virtual void ShowLabels() = 0;
    // The splash's text of the code in its current language.
    virtual QString SplashText(const QString &code) const = 0;
    // Switches the splash to the language; false when its table lacks it.
    virtual bool SetSplashLanguage(const QString &languageName) = 0;
    // The first-run language dialog: true for "Next >" with the chosen language.
    virtual bool SelectLanguage(QString &languageName) = 0;
    virtual void ShowAccessRightsError(const QString &folder, quint32 code, const QString &languageName) = 0;
    virtual void ShowError(const QString &caption, const QString &message, TLanguageType language) = 0;
    virtual void ShowInfo(const QString &caption, const QString &message, TLanguageType language) = 0;
};

// The resource path of the splash's translation table.
QString SplashTranslationTable();

// Creates "test.tmp" in the folder and deletes it again: 0 when that worked, else the
// Windows code of the failure.
quint32 WriteTest(const QString &folder);

// The first stage of the main program's start: the settings (made process-wide, with
// their defaults), the user-interface language (asked on the first run), and the
// write test of the program's own per-user folder and of the data folder. Every
// failure is shown and ends the start-up.
class TStartupSequence
{
public:
    explicit TStartupSequence(TStartupView &view) : FView(view) {}

    // True when the program may go on; sets the application's title.
    bool RunStartup();
    // Both folders writable; a failure shows the access-rights dialog in the language.
    bool CheckDataDirectories(const QString &languageName);

    // The folder in which an installed program may write, and the per-user data
    // folder.
    static QString ProgramFolder();
    static QString DataFolder();

private:
    void ReportUnreadableSettings();
    void ReportUnwritableSettings(const QString &languageName);
    QString SettleLanguage();
    QString KnownLanguage(const QString &stored);

    TStartupView &FView;
};

/*
 * Turns the outcome of a save into message boxes whose texts come from the base translation table
 * in a given language. RunSave runs the caller's save and sends the two caught write exceptions to
 * ShowSaveFailure. That function builds the "not saved" sentence from a system error text or the
 * caller's reason, then hands it to ShowSaveError for the file error box. TellFoldersNotSynced
 * takes the pending folder sync notes and shows one warning per distinct file, and
 * InstallFolderSyncNotes hooks it into the application's after-handler callback.
 */
#include "kit/dialogs/SaveBoxes.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/WinErrorText.h"
#include "kit/dialogs/ShowBoxes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/system/Registry.h"

#include <QStringList>

namespace {

// No language known yet (no settings read): English (US), the programs' own.
TLanguageType KnownLanguage(TLanguageType language)
{
    // ltNone becomes ltEnglishUS, so the text lookups and SysErrorText always get a concrete
    // language; every other value passes through unchanged.
    return language == ltNone ? ltEnglishUS : language;
}

// The base table's text of the code in the language, whatever language the program's
// own base text level speaks.
QString BaseText(const QString &code, TLanguageType language)
{
    // A fresh translator per call, set to the requested language before the lookup, so the text
    // follows the argument rather than whatever the shared base level currently speaks.
    TBaseTranslator base;
    SetLanguageOrBase(*base.Translator(), language);
    return base.TranslateCode(code);
}

} // namespace

void ShowSaveError(const QString &fileName, const QString &message, TLanguageType language)
{
    language = KnownLanguage(language);
    ShowFileError(BaseText(QStringLiteral("FileSaveErrorTitle"), language), fileName, message, language);
}

void ShowSaveFailure(const QString &fileName, int error, const QString &reason, const QString &wayOut,
                     TLanguageType language)
{
    language = KnownLanguage(language);
    // Any nonzero error code wins and the caller's reason is ignored; only error 0 uses the
    // reason.
    const QString why = error != 0 ? SysErrorText(error, fileName, language) : reason;
    QString message = Format(BaseText(QStringLiteral("FileNotSaved"), language), {why});
    if (!wayOut.isEmpty())
        message += QLatin1Char(' ') + wayOut;
    ShowSaveError(fileName, message, language);
}

bool RunSave(TLanguageType language, const QString &wayOut, const std::function<void()> &save)
{
    try {
        save();
        return true;
    } catch (const EFCreateError &error) {
        ShowSaveFailure(error.FileName(), error.Error(), error.Reason(), wayOut, language);
    } catch (const ERegistryWriteError &error) {
        ShowSaveFailure(error.FileName(), error.Error(), error.Reason(), wayOut, language);
    }
    // Reached only after one of the two caught exceptions; any other exception leaves RunSave
    // uncaught.
    return false;
}

void TellFoldersNotSynced()
{
    const QList<TFolderNotSynced> notes = TakeFoldersNotSynced();
    if (notes.isEmpty())
        return;
    const TLanguageType language = KnownLanguage(UserLanguage());
    QStringList told; // a command may save a file more than once (the settings store)
    for (const TFolderNotSynced &note : notes) {
        // Only the first note for each file name is shown; later notes in the same batch with the
        // exact same name are skipped.
        if (told.contains(note.FileName))
            continue;
        told << note.FileName;
        ShowError(BaseText(QStringLiteral("FolderNotSyncedTitle"), language),
                  Format(BaseText(QStringLiteral("FolderNotSynced"), language),
                         {note.FileName, SysErrorText(note.Error, note.FileName, language)}),
                  language);
    }
}

void InstallFolderSyncNotes()
{
    // Replaces whatever OnHandlerDone held before, so calling this twice just sets the same
    // function again.
    Application().OnHandlerDone = TellFoldersNotSynced;
}

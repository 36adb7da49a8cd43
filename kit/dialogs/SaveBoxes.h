#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>

#include <functional>

// How the programs tell the outcome of a save, in the same words for every file they
// write (protocols, reports, exports, printouts, settings, texts, lists), from the base
// text table in the language given.

// A save that failed: the file error box "Error Saving File" naming the file, with "The
// file could not be saved." and the system's reason (the text of the C library error,
// or the reason given where there is none), then the way out: the caller's sentence on
// what keeps the user's work (Save As (F3) for a protocol ...).
void ShowSaveFailure(const QString &fileName, int error, const QString &reason, const QString &wayOut,
                     TLanguageType language);
// The same box with a message of the caller's own (a read-only file's refusal).
void ShowSaveError(const QString &fileName, const QString &message, TLanguageType language);

// Runs a save the user asked for; a failure (EFCreateError, or ERegistryWriteError of
// the settings store) is told by ShowSaveFailure with the way out. True when the file
// was saved.
bool RunSave(TLanguageType language, const QString &wayOut, const std::function<void()> &save);

// Tells each file saved whose folder could not be synced since the last call
// (TakeFoldersNotSynced, platform/rtl/FolderSyncNotes.h) as saved, with the warning "The
// file %s was saved, but the folder could not be synced: %s" under "Folder Not Synced",
// in the user's language (UserLanguage); a file saved more than once, once.
void TellFoldersNotSynced();
// Makes TellFoldersNotSynced run after every command and event handler
// (TApplication::OnHandlerDone). The program body installs it.
void InstallFolderSyncNotes();

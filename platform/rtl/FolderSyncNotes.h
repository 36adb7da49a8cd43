#pragma once

#include <QList>
#include <QString>

#include <functional>

class TAtomicFile;

// A file saved whose folder could not be synced after the new file took the file's
// place: the file is the new one, but its name may not outlast a power cut. That is a
// save, not a failure: the writer goes on as after any save, and the note waits here
// until the program tells the user (after the command that saved, TellFoldersNotSynced
// in kit/dialogs/SaveBoxes.h) or a writer that reports on its own takes it.
struct TFolderNotSynced
{
    QString FileName;
    int Error = 0; // the C library error of the folder's sync
};

// Commits the file (TAtomicFile::Commit, `beforeReplace` as its). True when the file is
// the new one: the commit succeeded, or only the folder's sync failed after the new file
// took its place, which is noted.
bool CommitSaved(TAtomicFile &file, const std::function<void()> &beforeReplace = {});
// The notes made since the last call, oldest first; they are gone from here.
QList<TFolderNotSynced> TakeFoldersNotSynced();

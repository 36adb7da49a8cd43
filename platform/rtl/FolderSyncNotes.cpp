/*
 * Wraps TAtomicFile::Commit so that a failure after the replacement counts as a save. Such a save
 * is recorded in a process-wide list, which TakeFoldersNotSynced empties by swapping in a fresh
 * list.
 */
#include "platform/rtl/FolderSyncNotes.h"

#include "platform/rtl/AtomicFile.h"

#include <utility>

namespace {

// Every program runs its saves on one thread.
QList<TFolderNotSynced> &Notes()
{
    static QList<TFolderNotSynced> notes;
    return notes;
}

} // namespace

bool CommitSaved(TAtomicFile &file, const std::function<void()> &beforeReplace)
{
    if (file.Commit(beforeReplace))
        return true;
    if (!file.Replaced())
        return false;
    Notes().append({file.FileName(), file.Errno()});
    return true;
}

QList<TFolderNotSynced> TakeFoldersNotSynced()
{
    return std::exchange(Notes(), {});
}

#pragma once

#include <QString>

class TRecentItems;

// The main program's own files in the per-user data folder.
inline const QString DefaultValuesFileName = QStringLiteral("ZERProg.bin");
inline const QString RecentFilesFileName = QStringLiteral("ZERProg.mru");

// Moves the default-values file and the recent-files list that an older release kept
// in the program's folder into the data folder, and returns the data folder to use:
// the program's folder itself when the data folder does not exist. A file that the
// data folder already holds and that is newer than the old one is kept, and the old
// one stays where it is.
QString MigrateDataFiles(const QString &programFolder, const QString &dataFolder);

// Loads the recent-files list from the file when it exists, then drops every entry
// whose file no longer exists. A list file that cannot be read raises EFOpenError with
// Format(unreadableText, [the file's name, the system's reason in the user's language]).
void LoadRecentFiles(TRecentItems &list, const QString &fileName, const QString &unreadableText);

#pragma once

#include <QString>

// The folders that the Windows shell names, as they are on this system. Each needs
// the application object.

// The running program's file, with symbolic links resolved.
QString ProgramFileName();
// The folder of that file: resources are read from here.
QString ProgramFolder();
// In place of "APPDATA": the user's data folder.
QString UserDataFolder();
// In place of "My Documents": the user's documents folder.
QString UserDocumentsFolder();

#pragma once

#include <QString>

#include <functional>

// Why a file operation failed, from its C library error (errno), in the words the user
// reads: the program body puts the programs' own texts in the user's language in place
// (InstallSysErrorTexts, core/support/WinErrorText.h); until then the system's words.
// The path, the file the operation was on, tells a missing file from a missing folder.
// Empty for 0.
QString SysErrorMessage(int error, const QString &path = QString());

// What SysErrorMessage gives. Returns the function it replaced; an empty function puts
// the system's words back.
using TSysErrorMessageFunction = std::function<QString(int error, const QString &path)>;
TSysErrorMessageFunction SetSysErrorMessageFunction(TSysErrorMessageFunction function);

// The C library error of a file that could not be opened or read, found by opening it
// for reading once more: EISDIR for a folder, EIO for a file that opens now (its read
// failed).
int ReadErrno(const QString &fileName);
// Why the file could not be opened or read: SysErrorMessage of its ReadErrno.
QString ReadErrorMessage(const QString &fileName);

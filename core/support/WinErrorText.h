#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>
#include <QtGlobal>

// The text of a Windows error code in the user's language: empty for 0, the base
// table's "WinError<code>" for the codes it holds, else "I/O-error no. <code>"
// ("IOErrorNoFmt").
QString WinErrorText(quint32 code);

// Why a file operation failed, from its C library error (errno), in the user's
// language: the text of its Windows code (WinErrorFromErrno, which the path, the file
// the operation was on, helps), or "I/O-error no. <error>" for an error without one.
// Empty for 0; the system's words while the base table is not there.
QString SysErrorText(int error, const QString &path = QString());
// The same in the language, from the base table whether or not the program has made
// it yet: for the messages of the start-up, before the data module.
QString SysErrorText(int error, const QString &path, TLanguageType language);

// Why the file could not be opened or read (SysErrorText of its ReadErrno,
// platform/rtl/SysErrors.h).
QString ReadErrorText(const QString &fileName);

// Makes SysErrorText the platform's reason of every failed file operation
// (SysErrorMessage, platform/rtl/SysErrors.h). The program body installs it.
void InstallSysErrorTexts();

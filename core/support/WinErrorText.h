#pragma once

#include <QString>
#include <QtGlobal>

// The text of a Windows error code in the user's language: empty for 0, the base
// table's "WinError<code>" for the codes it holds, else "I/O-error no. <code>"
// ("IOErrorNoFmt").
QString WinErrorText(quint32 code);

#pragma once

#include "core/support/getver.h"

#include <QString>

// The strings of the version information that differ from program to program. A
// program sets them through the build (zer_set_program_version_info in
// cmake/ZerModules.cmake), before main runs; a program that sets none has them empty.
struct TProgramVersionStrings
{
    QString FileDescription;
    QString InternalName;
    QString OriginalFilename;
    QString ProductName;
};

void SetProgramVersionStrings(const TProgramVersionStrings &strings);

// The language and code page of the program's version information: English (US),
// Windows-1252.
inline constexpr TVersionTranslation ProgramVersionTranslation{0x0409, 1252};

// The running program's version information: the suite's strings (company, the
// project version as file and product version, copyright and trademarks; configured
// in core/support/CMakeLists.txt) and the program's own. Every standard name is
// present; an unset one is present with an empty value.
TVersionResource ProgramVersionResource();

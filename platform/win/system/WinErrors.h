#pragma once

#include <QString>
#include <QtGlobal>

// Windows system error codes of the failures that the programs report; their texts
// are in the base translation table.
enum TWinError : quint32 {
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_TOO_MANY_OPEN_FILES = 4,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_NOT_ENOUGH_MEMORY = 8,
    ERROR_NOT_SAME_DEVICE = 17,
    ERROR_WRITE_PROTECT = 19,
    ERROR_BAD_UNIT = 20,
    ERROR_NOT_READY = 21,
    ERROR_WRITE_FAULT = 29,
    ERROR_READ_FAULT = 30,
    ERROR_GEN_FAILURE = 31,
    ERROR_SHARING_VIOLATION = 32,
    ERROR_LOCK_VIOLATION = 33,
    ERROR_FILE_EXISTS = 80,
    ERROR_DISK_FULL = 112,
    ERROR_INVALID_NAME = 123,
    ERROR_DIR_NOT_EMPTY = 145,
    ERROR_FILENAME_EXCED_RANGE = 206,
    ERROR_DIRECTORY = 267,
    ERROR_CANT_RESOLVE_FILENAME = 1921,
};

// Bit 29 marks an application-defined code: a C library error number without a
// Windows counterpart is passed on as that bit plus the number.
constexpr quint32 APPLICATION_ERROR_BIT = 0x20000000;

// The Windows code of a C library error number (errno). A file that is not found in a
// folder that does not exist either is the path-not-found error, as on Windows; give
// the path for that distinction. 0 stays 0.
quint32 WinErrorFromErrno(int error, const QString &path = QString());

#pragma once

#include <QByteArray>

#include <cstddef>

#include <sys/types.h>

// The writes of a save that go into a file in place, each false with errno set where it
// failed.

// Syncs the file; a sync that the file system does not support (EINVAL) leaves nothing
// unsynced.
bool Synced(int descriptor);
// Writes all the bytes at the offset; false when the file took fewer.
bool WriteAllAt(int descriptor, const char *data, size_t count, off_t offset);
// Adds the bytes after the file's old length: their room is taken first (a file system
// without that meets a full disk at the write), then they are written and synced. On a
// failure the file is cut back to the old length, as it was.
bool AppendSynced(int descriptor, const QByteArray &bytes, off_t oldLength);

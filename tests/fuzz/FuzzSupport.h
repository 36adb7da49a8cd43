#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target sets up once: the application object (GUI on the offscreen
// platform when asked), the English (US) text tables of the core and every stored
// class registered, as the programs do at start.
void InitFuzzTarget(int *argc, char ***argv, bool gui = false);

// A file of the target's own temporary folder, holding the input bytes.
QString WriteFuzzFile(const QString &name, const uint8_t *data, size_t size);
// The name of a file in that folder, for what a target writes.
QString FuzzFilePath(const QString &name);

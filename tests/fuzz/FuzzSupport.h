#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target sets up once: the application object (GUI on the offscreen
// platform when asked), the English (US) text tables of the core and every stored
// class registered, as the programs do at start.
void InitFuzzTarget(int *argc, char ***argv, bool gui = false);

// Gives back what the core keeps from one input for the next (the item pool's freed
// blocks, the key texts read), so that each input ends with the memory it began with
// and libFuzzer goes on checking every input for leaks. The last step of each input of
// a target that reads or makes item trees.
void EndFuzzInput();

// A file of the target's own temporary folder (removed when the target ends), holding
// the input bytes.
QString WriteFuzzFile(const QString &name, const uint8_t *data, size_t size);
// The name of a file in that folder, for what a target writes.
QString FuzzFilePath(const QString &name);

#pragma once

#include <QString>

// Files of every kind that the viewer meets, written into a folder.
namespace ViewerTestFiles {

// Registers every stored class and switches to the companions' revision of the core
// for the life of the process.
void PrepareCore();

// A main-program protocol file with a person's name, saved under that name.
void WriteProtocolFile(const QString &fileName, const QString &personName = QStringLiteral("Kari Nordmann"));
// A file of the family's generic format, version 3.0.
void WriteGenericFile(const QString &fileName);
// The start of an old v1.x object-stream file.
void WriteV1File(const QString &fileName);
// A protocol file cut off after its version block: the probe accepts it, the load
// fails.
void WriteTruncatedProtocolFile(const QString &fileName);

} // namespace ViewerTestFiles

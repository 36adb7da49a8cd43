#pragma once

#include "core/globaldefs/Versions.h"

#include <QString>

// Small files of every kind that the main program meets, made by the core. The texts
// of the shared levels must be there and the stored classes registered
// (ZerTest::SharedTextsScope).
namespace Samples {

// A protocol file of the main program: one session with its Rorschach protocol and
// scoring, the reference number given.
void WriteProtocolFile(const QString &path, const QString &refNo = QStringLiteral("P-1"));
// A saved default-values file (a system file).
void WriteSystemFile(const QString &path);
// An old v1.x object-stream file (its header only).
void WriteV1File(const QString &path);
// A protocol file of version 3.0 with the program's signature, described in the
// language's text of the protocol file format.
void WriteNewerProtocolFile(const QString &path, const QString &description);
// A file of the family's generic format, version 3.0.
void WriteGenericFile(const QString &path);
// Bytes of no known format.
void WriteUnknownFile(const QString &path);
// A protocol file with the sessions "First" and "Second", neither holding a Rorschach
// protocol (the first holds a protocol of another kind).
void WriteFileWithoutRorschachProtocol(const QString &path);

// The data type that the file's version block holds, as the probe reads it.
TFileDataType ProbeDataType(const QString &path);

} // namespace Samples

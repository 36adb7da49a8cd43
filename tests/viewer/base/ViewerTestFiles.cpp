/*
 * Writes the files the viewer tests open: a saved protocol file with a person's name, a
 * generic-format file, an old object-stream header, and a protocol file cut short. PrepareCore
 * must run first.
 */
#include "tests/viewer/base/ViewerTestFiles.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/support/TestSupport.h"

namespace ViewerTestFiles {

void PrepareCore()
{
    SetCoreRevision(TCoreRevision::Companion);
    RegisterStoredClasses();
}

void WriteProtocolFile(const QString &fileName, const QString &personName)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    file->Person()->SetData(DataKey::Name, personName);
    file->Save();
}

void WriteGenericFile(const QString &fileName)
{
    TGenericFile::NewFile(fileName)->Save();
}

void WriteV1File(const QString &fileName)
{
    // The QYSTREAM marker followed by 40 zero bytes.
    ZerTest::WriteWholeFile(fileName, QByteArray("QYSTREAM") + QByteArray(40, '\0'));
}

void WriteTruncatedProtocolFile(const QString &fileName)
{
    // Keeps the first half of a saved protocol file; a 1000-byte file keeps 500 bytes.
    WriteProtocolFile(fileName);
    const QByteArray bytes = ZerTest::ReadWholeFile(fileName);
    ZerTest::WriteWholeFile(fileName, bytes.left(bytes.size() / 2));
}

} // namespace ViewerTestFiles

/*
 * Builds sample files of each kind the main program opens, mostly by making a program file through
 * the core, changing its person, version block or sessions, and saving it to the path given; the
 * v1 and unknown samples write raw bytes instead. ProbeDataType reads a file back through
 * TFileProber so tests can check which data type its version block reports.
 */
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/support/TestSupport.h"

namespace Samples {

void WriteProtocolFile(const QString &path, const QString &refNo)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    file->Person()->SetData(DataKey::RefNo, refNo);
    file->SaveToFile(path);
}

void WriteSystemFile(const QString &path)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    file->FileVersion()->SetDataType(fdtSystemFile);
    file->SaveToFile(path);
}

void WriteV1File(const QString &path)
{
    // Only the eight-byte stream tag followed by 24 zero bytes is written, with no objects after
    // it.
    ZerTest::WriteWholeFile(path, QByteArray("QYSTREAM") + QByteArray(24, '\0'));
}

void WriteNewerProtocolFile(const QString &path, const QString &description)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    // The version block, signature and program version are all replaced, so the file claims
    // version 3.0 with the given description rather than the defaults NewFile sets.
    file->SetFileVersion(std::make_unique<TFileVersion>(QStringLiteral("3.0"), fdtComposite, description));
    file->SetSignature(QStringLiteral("ZER-Program"));
    file->SetProgramVersion(QStringLiteral("3.0.0.1"));
    file->SaveToFile(path);
}

void WriteGenericFile(const QString &path)
{
    TGenericFile::NewFile(path)->SaveToFile(path);
}

void WriteUnknownFile(const QString &path)
{
    ZerTest::WriteWholeFile(path, QByteArray("This is no protocol file at all.\n"));
}

void WriteFileWithoutRorschachProtocol(const QString &path)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    TSession *first = file->CurrentSession();
    first->SetData(DataKey::Name, QStringLiteral("First"));
    // The new file's first session starts with a Rorschach protocol; removing entry 0 and adding a
    // plain TProtocol leaves that session with a protocol of another kind only.
    first->DeleteAt(0);
    first->AddProtocol(new TProtocol());
    TSession *second = file->Person()->AddSession(new TSession());
    second->SetData(DataKey::Name, QStringLiteral("Second"));
    file->SaveToFile(path);
}

TFileDataType ProbeDataType(const QString &path)
{
    const TFileProber prober(path);
    // A file whose version block the prober cannot find yields fdtNotFound instead of
    // dereferencing a null block.
    return prober.FileVersion() ? prober.FileVersion()->DataType() : fdtNotFound;
}

} // namespace Samples

// A container file as the three programs meet it: probed, opened as the main program's
// protocol file (text dump, save and load again, the converter's SPSS row with its
// calculation) and as the viewer's generic file.
#include "converter/spss/SPSSDataRows.h"
#include "core/globaldefs/GenericFile.h"
#include "core/globaldefs/Versions.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/fuzz/FuzzSupport.h"

#include <exception>

namespace {

void OpenAsProtocolFile(const QString &path)
{
    const auto file = TGenericFile::OpenFile<TZERProgramFile>(path, true);
    file->GetDisplayLines();
    const QString copy = FuzzFilePath("copy.zer");
    file->SaveToFile(copy);
    TGenericFile::OpenFile<TZERProgramFile>(copy, true)->GetDisplayLines();
}

void WriteSPSSRow(const QString &path)
{
    QString header;
    QString row;
    TSPSSRowOptions options;
    options.LimitCalculation = true;
    DoConvertZERv20ToSPSS(path, 0, options, [](const QString &key) { return key; }, &header, row);
}

template <class Step>
void Try(Step step)
{
    try {
        step();
    } catch (const std::exception &) {
        // A file that cannot be read fails with an error; that is the expected outcome.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzFile("input.zer", data, size);
    Try([&] {
        TFileProber prober(path);
        prober.IsGenericFile();
    });
    Try([&] { OpenAsProtocolFile(path); });
    Try([&] { WriteSPSSRow(path); });
    Try([&] { TGenericFile::OpenFile(path, true)->GetDisplayLines(); });
    EndFuzzInput();
    return 0;
}

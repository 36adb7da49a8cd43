// An old v1.x protocol file read and converted to a 2.0 protocol file, as the converter
// does (the reader upgrades and writes back a file of the oldest structure).
#include "converter/conversion/ImportZER1x.h"
#include "tests/fuzz/FuzzSupport.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = WriteFuzzFile("input.rpd", data, size);
    try {
        ConvertFile(source, FuzzFilePath("converted.zer"), QString(), false);
    } catch (const std::exception &) {
        // A file that cannot be read or converted fails with an error.
    }
    EndFuzzInput();
    return 0;
}

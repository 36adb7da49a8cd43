// An RTF document read into a text document, as the result views and the about
// dialog's texts are.
#include "platform/rtf/reader/RTFReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QByteArray>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitFuzzTarget(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    ReadRTF(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), document);
    document.toPlainText();
    return 0;
}

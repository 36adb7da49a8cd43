/*
 * Runs a print job either directly on the printer or, when the printer names an output file, into
 * a PDF whose bytes pass through a whole-file writer. The local device adapts that writer to
 * QIODevice so QPdfWriter can stream into it. A failure at open or at commit becomes an
 * EFCreateError with a translated message. The page-drawing callback is the same on both paths;
 * only the device it draws on differs.
 */
#include "kit/printing/PrintJob.h"

#include "core/support/Translate.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/WholeFile.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// The bytes of a PDF writer going into a whole-file writer. The PDF engine does not look
// at what its writes return, so the writer keeps the first failure for the commit.
class TWholeFileDevice : public QIODevice
{
public:
    // Opened at construction, so the device is ready before the PDF writer is attached to it.
    explicit TWholeFileDevice(TWholeFileWriter &file) : FFile(file) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    // The device is write-only, so every read fails.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 count) override
    {
        // Returns the whole count on success and -1 on failure; fromRawData wraps the bytes
        // without copying them.
        return FFile.Write(QByteArray::fromRawData(data, count)) ? count : -1;
    }

private:
    TWholeFileWriter &FFile;
};

[[noreturn]] void RaiseNotWritten(const QString &fileName, const TWholeFileWriter &file)
{
    // A nonzero system error gets the system text for the file; zero falls back to the writer's
    // own error string.
    const QString reason = file.Error() != 0 ? SysErrorText(file.Error(), fileName) : file.ErrorString();
    throw EFCreateError(Format(Translate(TTextLevel::Base, QStringLiteral("PrintFileNotWritten")), {fileName, reason}));
}

void PrintToFile(const QPrinter &printer, const QString &title, const TPrintPages &printPages)
{
    const QString fileName = printer.outputFileName();
    TWholeFileWriter file(fileName);
    if (!file.Open())
        RaiseNotWritten(fileName, file);
    TWholeFileDevice device(file);
    QPdfWriter pdf(&device);
    pdf.setTitle(title);
    pdf.setCreator(printer.creator());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    // The callback ends its painter, which finishes the PDF into the writer before Commit decides
    // whether the file is replaced.
    printPages(pdf);
    if (!file.Commit())
        RaiseNotWritten(fileName, file);
}

} // namespace

void RunPrintJob(QPrinter &printer, const QString &title, const TPrintPages &printPages)
{
    printer.setDocName(title);
    // An empty output file name means a real printer.
    if (printer.outputFileName().isEmpty())
        printPages(printer);
    else
        PrintToFile(printer, title, printPages);
}

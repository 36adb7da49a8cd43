/*
 * Works out what the viewer shows for a file, without any window. OpenFile runs a TFileProber and
 * turns a read refusal into a load failure. It then maps the prober's flags to a verdict and, only
 * when no verdict refuses the file, loads it through TGenericFile and keeps its display lines.
 * OpenTextFile reads and decodes the bytes itself. The private factories Failed and Lines are the
 * only places that fill LoadError and Lines, so a refusal verdict carries neither, and MessageCode
 * gives its text code instead.
 */
#include "viewer/base/ViewerOpen.h"

#include "core/globaldefs/GenericFile.h"
#include "core/itemlists/ItemStreams.h"
#include "core/support/StrUtils.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Win1252.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The first flag that holds decides; when none holds, the file may be loaded.
TViewerOpen::TVerdict ProbeVerdict(const TFileProber &prober)
{
    if (prober.IsMissing())
        return TViewerOpen::voMissing;
    if (prober.IsUnknownFormat())
        return TViewerOpen::voUnknownFormat;
    if (prober.IsV1File())
        return TViewerOpen::voV1File;
    if (prober.IsGenericFile())
        return TViewerOpen::voGenericFile;
    return TViewerOpen::voShown;
}

// The whole buffer is decoded in one stateless UTF-8 pass. A single invalid sequence sets
// hasError, and then every byte is decoded again as Windows-1252, so a file is never shown in two
// encodings at once.
QString DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromWin1252(bytes) : text;
}

} // namespace

TViewerOpen TViewerOpen::Failed(const QString &error)
{
    TViewerOpen result(voLoadFailed);
    result.FLoadError = error;
    return result;
}

TViewerOpen TViewerOpen::Lines(const QStringList &lines)
{
    TViewerOpen result(voShown);
    result.FLines = lines;
    return result;
}

TViewerOpen TViewerOpen::OpenFile(const QString &fileName)
{
    const TFileProber prober(fileName);
    // A file that cannot be read or is too large: the reason is the message.
    if (!prober.IsMissing() && !prober.Refusal().isEmpty())
        return Failed(prober.Refusal());
    const TVerdict verdict = ProbeVerdict(prober);
    if (verdict != voShown)
        return TViewerOpen(verdict);
    // Any std::exception from loading or dumping becomes voLoadFailed with its text; exceptions of
    // other types reach the caller.
    try {
        const auto file = TGenericFile::OpenFile(fileName, true);
        return Lines(file->GetDisplayLines());
    } catch (const std::exception &error) {
        return Failed(ErrorText(error));
    }
}

TViewerOpen TViewerOpen::OpenTextFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(ReadErrorText(fileName));
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > TItemStreamer::MaxFileSize)
        return Failed(FileTooLargeText(file.size()));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it managed to read, so the device error is checked as well, which
    // keeps a truncated file from being shown.
    if (file.error() != QFileDevice::NoError)
        return Failed(ReadErrorText(fileName));
    return Lines(TStrUtils::TextToList(DecodeText(bytes)));
}

bool TViewerOpen::IsTextFileName(const QString &fileName)
{
    // "a.b.txt" has its last dot at 3, so the suffix is "txt" and the result is true. "a.txt.bak"
    // gives "bak", and "notes" has no dot, so both give false.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && fileName.mid(dot + 1) == QLatin1String("txt");
}

QString TViewerOpen::MessageCode() const
{
    switch (FVerdict) {
    case voMissing:
        return QStringLiteral("FileNotFound");
    case voUnknownFormat:
        return QStringLiteral("UnknownFileFormat");
    case voV1File:
        return QStringLiteral("CannotConvertv1");
    case voGenericFile:
        return QStringLiteral("CannotReadLGF");
    // The empty code tells ShowOpened to show LoadError instead of a translated message.
    case voShown:
    case voLoadFailed:
        break;
    }
    return QString();
}

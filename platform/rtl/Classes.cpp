/*
 * Raises the stream and file errors and copies objects through TPersistent's double dispatch. It
 * also reads and writes Windows-1252 line files. TStringsFileWriter encodes each line with CR LF
 * into a TWholeFileWriter and holds on to the first failure until Commit raises it. ReadLinePieces
 * makes every line break CR LF piece by piece, so a file can be copied without holding all of it.
 */
#include "platform/rtl/Classes.h"

#include "platform/rtl/SysErrors.h"
#include "platform/rtl/Win1252.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>

namespace {

// The bytes read at a time when a file's lines are copied.
constexpr qsizetype CopyPieceSize = 256 * 1024;

[[noreturn]] void RaiseReadFailure(const QFile &file)
{
    RaiseFOpenError(file.fileName(), ReadErrorMessage(file.fileName()));
}

} // namespace

void RaiseReadError()
{
    throw EReadError(QStringLiteral("Stream read error"));
}

void RaiseFOpenError(const QString &fileName, const QString &reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

EFCreateError::EFCreateError(const QString &fileName, const QString &reason, int error)
    : EStreamError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason)),
      FFileName(fileName),
      FReason(reason),
      FError(error)
{}

void RaiseFCreateError(const QString &fileName, const QString &reason, int error)
{
    throw EFCreateError(fileName, reason, error);
}

void SaveWholeFileOrRaise(const QString &fileName, const QByteArray &bytes)
{
    QString reason;
    if (!SaveWholeFile(fileName, bytes, &reason)) {
        // errno is read at once, before building the exception can change it.
        const int error = errno;
        RaiseFCreateError(fileName, reason, error);
    }
}

void RaiseClassNotFound(const QString &className)
{
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(className));
}

void TPersistent::Assign(const TPersistent *source)
{
    // AssignError never returns, so a null source raises "Cannot assign a nil to a ..." before it
    // is dereferenced.
    if (!source)
        AssignError(nullptr);
    // The source's AssignTo decides; the base one calls back this object's AssignError with the
    // source, so the message names the source class first and this one second.
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *dest) const
{
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}

void SaveStringsToFile(const QStringList &lines, const QString &fileName)
{
    TStringsFileWriter file(fileName);
    for (const QString &line : lines)
        file.Add(line);
    file.Commit();
}

TStringsFileWriter::TStringsFileWriter(const QString &fileName) : FFileName(fileName), FFile(fileName)
{
    FFailed = !FFile.Open();
}

void TStringsFileWriter::Add(const QString &line)
{
    // Lines are counted even after a failure, so Count still reflects every Add.
    ++FCount;
    if (!FFailed)
        FFailed = !FFile.Write(ToWin1252(line) + "\r\n");
}

void TStringsFileWriter::AddLinesOf(QFile &file, const std::function<void(qint64 copied)> &copied)
{
    qint64 told = 0;
    ReadLinePieces(file, [this, &copied, &told](const QByteArray &lines, int count, qint64 read) {
        // A failed write is seen at the next piece, whose false return stops the read; the failing
        // piece itself still counts its lines.
        if (FFailed)
            return false;
        FCount += count;
        FFailed = !FFile.Write(lines);
        // Progress is told only when more bytes were read, so the closing break given to a last
        // line, which repeats the same count, is not reported again.
        if (copied && read > told)
            copied(told = read);
        return true;
    });
}

void TStringsFileWriter::Commit(const std::function<void()> &beforeReplace)
{
    if (FFailed || !FFile.Commit(beforeReplace))
        RaiseFCreateError(FFileName, FFile.ErrorString(), FFile.Error());
}

void ReadLinePieces(QFile &file, const std::function<bool(const QByteArray &lines, int count, qint64 read)> &lines)
{
    qint64 read = 0;
    QByteArray piece(CopyPieceSize, Qt::Uninitialized);
    QByteArray made;
    bool inLine = false; // bytes of a line whose break has not come yet
    bool afterCR = false; // a LF right after a CR is the same break
    for (;;) {
        const qint64 count = file.read(piece.data(), piece.size());
        if (count < 0)
            RaiseReadFailure(file);
        if (count == 0)
            break;
        // Each byte yields at most two: a lone CR or LF becomes CR LF, so a piece made only of LF
        // bytes doubles in size.
        made.resize(2 * count);
        char *out = made.data();
        int breaks = 0;
        for (const char c : QByteArrayView(piece.constData(), count)) {
            // afterCR carries across pieces, so a CR ending one piece and an LF starting the next
            // make one break. For example a, CR, b, LF, CR, LF, c gives a CR LF b CR LF CR LF c
            // with three breaks, and the unfinished c gets a fourth at the end.
            const bool sameBreak = afterCR && c == '\n';
            afterCR = c == '\r';
            if (sameBreak)
                continue;
            inLine = c != '\r' && c != '\n';
            if (inLine) {
                *out++ = c;
                continue;
            }
            *out++ = '\r';
            *out++ = '\n';
            ++breaks;
        }
        made.truncate(out - made.constData());
        read += count;
        if (!lines(made, breaks, read))
            return;
    }
    // Reached only when every piece was taken; a callback that stopped the read gets no closing
    // break.
    if (inLine)
        lines(QByteArrayLiteral("\r\n"), 1, read);
}

void OpenStringsFile(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        RaiseReadFailure(file);
}

QStringList LoadStringsFromFile(const QString &fileName)
{
    QFile file(fileName);
    OpenStringsFile(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseReadFailure(file);
    if (bytes.isEmpty())
        return {};
    // CR LF is tried first in the alternation, so it splits once, not twice.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = FromWin1252(bytes).split(lineBreak);
    // Only one trailing empty string goes: a file ending in two breaks keeps one empty last line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/*
 * Reads and writes a tree of item lists as one binary stream: a fixed header (signature, format
 * number and, at byte 16, the offset of a class table), then the items, then the class table at
 * the end. Writing collects everything in a memory buffer; Close appends the class table, patches
 * its offset into the header, rewrites the header and hands the whole buffer to the stream in one
 * call. Reading loads the whole stream into a buffer, reads the header and the class table first,
 * then returns to just after the header for the items. Each item is stored as its class index
 * followed by what the item writes itself, and is read back by creating it from the prototype at
 * that index. TItemFileStreamer backs this with a file: QFile for reading, TAtomicFile for saving.
 */
#include "core/itemlists/ItemStreams.h"

#include "core/itemlists/KeyTexts.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"

#include <QtEndian>

#include <cstring>

namespace {

const QByteArray Signature = QByteArrayLiteral("ITEMSTREAM");
// The header field holding the class table offset; it is zero until WriteClassTable patches it in
// Close.
constexpr int ClassTableOffsetAt = 16;
// A record-type variant takes 16 bytes: WriteVariant puts its type word at byte 0 and the value
// from byte 8 on.
constexpr int ValueRecordSize = 16;
constexpr int ValueBytesAt = 8;
constexpr size_t InitialWriteCapacity = 256 * 1024; // a protocol of 100 responses fits
// Texts up to this length are read through the shared-text table, so repeated short keys and
// values share one QString; longer ones are made anew each time.
constexpr qint32 MaxSharedTextLength = 32;           // keys, captions, short values

QString MadeText(std::string_view bytes)
{
    return FromWin1252(bytes.data(), qsizetype(bytes.size()));
}

// The signature at byte 0, the format number little-endian at byte 12, and zero everywhere else,
// including the class table offset.
QByteArray HeaderTemplate()
{
    QByteArray header(TItemStreamer::HeaderSize, '\0');
    std::memcpy(header.data(), Signature.constData(), Signature.size());
    qToLittleEndian<qint32>(TItemStreamer::FormatNumber, header.data() + 12);
    return header;
}

// Keeps the nesting depth of the items being read, and whether they are read for a
// target, for the extent of one item.
class TReadScope
{
public:
    // Depth goes up on entry, and the read counts as for a target if this item or any enclosing
    // one has a target; the destructor restores both, also when reading throws, so a failed item
    // leaves the depth balanced.
    TReadScope(int &depth, bool &forTarget, bool target)
        : FDepth(++depth), FForTarget(forTarget), FOuterForTarget(forTarget)
    {
        FForTarget = FForTarget || target;
    }
    ~TReadScope()
    {
        --FDepth;
        FForTarget = FOuterForTarget;
    }

private:
    int &FDepth;
    bool &FForTarget;
    bool FOuterForTarget;
};

} // namespace

QString FileTooLargeText(qint64 size)
{
    // The size is shown as a fraction of megabytes and the limit as whole megabytes: a size of 3.5
    // * 2^20 bytes shows as 3.5.
    constexpr qint64 MB = qint64(1) << 20;
    return Format(ItemListsTranslate(QStringLiteral("ItemFileTooLarge")),
                  {double(size) / MB, int(TItemStreamer::MaxFileSize / MB)});
}

QString FileUnreadableText(const QString &reason)
{
    return Format(ItemListsTranslate(QStringLiteral("ItemFileUnreadable")), {reason});
}

QString ErrorText(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

// --- TItemStreamer ------------------------------------------------------------------

TItemStreamer::TItemStreamer(TCustomItemList *target)
    : FTarget(target), FHeader(HeaderTemplate())
{
}

TItemStreamer::~TItemStreamer() = default;

qint32 TItemStreamer::ClassTableOffset() const
{
    return qFromLittleEndian<qint32>(FHeader.constData() + ClassTableOffsetAt);
}

void TItemStreamer::HandleError(std::exception_ptr error)
{
    // All format and mode errors are raised through here; the base class rethrows the error as it
    // is.
    std::rethrow_exception(error);
}

void TItemStreamer::RaiseInvalidFormat()
{
    HandleError(std::make_exception_ptr(
        EItemStreamInvalid(ItemListsTranslate(QStringLiteral("ItemInvalidFormat")))));
}

void TItemStreamer::CheckMode(TItemStreamMode mode)
{
    if (FMode != mode)
        HandleError(std::make_exception_ptr(
            EItemStreamWrongMode(ItemListsTranslate(QStringLiteral("ItemOperationInvalid")))));
}

// A stream of known size (a file) is read in one piece into a buffer of that size;
// readAll would grow its buffer several times over.
void TItemStreamer::LoadStream()
{
    QIODevice *stream = GetStream();
    stream->seek(0);
    // A sequential stream has no usable size, so -1 sends it to readAll, as does an empty or
    // zero-sized stream.
    const qint64 size = stream->isSequential() ? -1 : stream->size();
    if (size <= 0) {
        LoadBytes(stream->readAll());
        return;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 read = stream->read(bytes.data(), size);
    if (read < 0)
        RaiseReadError();
    // The read may return fewer bytes than the size; truncating keeps DataSize equal to the bytes
    // actually read.
    bytes.truncate(read);
    LoadBytes(std::move(bytes));
}

void TItemStreamer::LoadBytes(QByteArray bytes)
{
    // SharedText masks slot indices with size - 1, so the table holds a power of two of slots;
    // slots keep pointers into the loaded bytes, so the table is rebuilt empty with each new
    // buffer.
    FTexts.assign(size_t(1) << SharedTextBits, {});
    FBuffer = std::move(bytes);
    FPosition = 0;
}

void TItemStreamer::OpenRead()
{
    CheckMode(ismClosed);
    FClasses.clear();
    OpenStream(ismRead);
    LoadStream();
    // The mode is set before the header is read, since reads check for ismRead.
    FMode = ismRead;
    ReadHeader();
    const qint64 afterHeader = FPosition;
    // The class table sits at the end but items refer to it by index, so it is read first and the
    // position then goes back to the first item.
    ReadClassTable();
    Seek(afterHeader);
}

void TItemStreamer::OpenWrite()
{
    CheckMode(ismClosed);
    FClassIndices.clear();
    FClassIndexCache.clear();
    OpenStream(ismWrite);
    FWriteBuffer.clear();
    FWriteBuffer.reserve(InitialWriteCapacity);
    FPosition = 0;
    FMode = ismWrite;
    // The header goes out first with a zero class table offset, reserving its bytes; Close
    // overwrites it once the offset is known.
    WriteHeader();
}

void TItemStreamer::Close()
{
    if (FMode == ismClosed)
        return;
    if (FMode == ismRead) {
        FMode = ismClosed;
        FTexts.clear();
        FBuffer.clear();
        CloseStream();
        return;
    }
    try {
        // The class table is appended after the last item, wherever the position was left.
        Seek(DataSize());
        WriteClassTable();
        // The header now holds the class table offset; writing it at position 0 overwrites the
        // placeholder in place.
        WriteHeader();
        WriteStream(FWriteBuffer.data(), DataSize());
        FMode = ismClosed;
        FWriteBuffer = {};
        CloseStream();
    } catch (...) {
        // Any failure while finishing discards the stream instead of closing it, then the error
        // goes on to the caller.
        Abandon();
        throw;
    }
}

void TItemStreamer::WriteStream(const char *data, qint64 count)
{
    // A short write counts as a failure just like an error.
    if (GetStream()->write(data, count) != count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TItemStreamer::Abandon() noexcept
{
    const bool writing = FMode == ismWrite;
    FMode = ismClosed;
    FTexts.clear();
    FBuffer.clear();
    FWriteBuffer = {};
    try {
        // A stream being written is discarded, not closed, so a file save is never committed from
        // here.
        if (writing)
            DiscardStream();
        else
            CloseStream();
    } catch (...) {
        // Dropping a stream that failed already has nothing more to report.
    }
}

qint64 TItemStreamer::DataSize() const
{
    return FMode == ismWrite ? qint64(FWriteBuffer.size()) : FBuffer.size();
}

void TItemStreamer::Seek(qint64 position)
{
    // The end of the data is a valid position; anything beyond it or below zero is a read error.
    if (position < 0 || position > DataSize())
        RaiseReadError();
    FPosition = position;
}

void TItemStreamer::WriteHeader()
{
    Seek(0);
    WriteBuffer(FHeader.constData(), HeaderSize);
    AfterWriteHeader();
}

void TItemStreamer::ReadHeader()
{
    Seek(0);
    ReadBuffer(FHeader.data(), HeaderSize);
    // Only the signature is checked here; AfterReadHeader sees the rest of the header.
    if (!FHeader.startsWith(Signature))
        RaiseInvalidFormat();
    AfterReadHeader();
}

// --- class table --------------------------------------------------------------------

int TItemStreamer::GetClassIndex(const TCustomItemList *item)
{
    // Types already seen are found by a linear scan of the type cache; otherwise the class name,
    // cut to MaxClassNameLength, is looked up, and a new name gets the next index in order of
    // first use: 0, 1, 2 and so on. Two types whose cut names agree share one index.
    const std::type_info *type = &typeid(*item);
    for (const auto &[known, index] : FClassIndexCache)
        if (*known == *type)
            return index;
    const QString name = item->ClassName().left(MaxClassNameLength);
    const auto entry = FClassIndices.try_emplace(name, int(FClassIndices.size())).first;
    FClassIndexCache.emplace_back(type, entry->second);
    return entry->second;
}

void TItemStreamer::WriteClassTable()
{
    // The table starts at the current data size, which is the end of the items because Close seeks
    // there first.
    qToLittleEndian<qint32>(qint32(DataSize()), FHeader.data() + ClassTableOffsetAt);
    WriteInteger(qint32(FClassIndices.size()));
    for (const auto &[name, index] : FClassIndices) {
        const QByteArray bytes = name.toLatin1();
        // Each entry is a length byte, the Latin-1 name bytes and the class index.
        WriteByte(quint8(bytes.size()));
        WriteBuffer(bytes.constData(), bytes.size());
        WriteInteger(index);
    }
}

void TItemStreamer::ReadClassTable()
{
    Seek(ClassTableOffset());
    const qint32 count = ReadCount();
    // A negative count gives an empty table and the loop does not run.
    std::vector<std::unique_ptr<TCustomItemList>> classes(qMax(count, 0));
    for (qint32 i = 0; i < count; ++i) {
        const quint8 length = ReadByte();
        const QString name = QString::fromLatin1(Take(length), length);
        const qint32 index = ReadInteger();
        if (index < 0 || index >= count)
            RaiseClassIndexError(index);
        // The object stays owned by the unique_ptr until the cast succeeds, so a name of a class
        // that is not an item list frees it before the error; a repeated index replaces the
        // earlier prototype.
        std::unique_ptr<TObject> object = CreateObjectByName(name);
        auto *itemClass = dynamic_cast<TCustomItemList *>(object.get());
        if (!itemClass)
            RaiseClassNotFound(name);
        object.release();
        classes[index].reset(itemClass);
    }
    // The table is replaced only after every entry was read, so a failure leaves the previous one.
    FClasses = std::move(classes);
}

void TItemStreamer::RaiseClassIndexError(qint32 index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// --- items --------------------------------------------------------------------------

void TItemStreamer::WriteItem(TCustomItemList *item)
{
    // A null item writes nothing, not even a class index.
    if (!item)
        return;
    WriteInteger(GetClassIndex(item));
    item->WriteToStream(*this);
}

TCustomItemList *TItemStreamer::ReadItem(TCustomItemList *target)
{
    const TCustomItemList &itemClass = ClassAt(ReadInteger());
    // The class index is read before the scope, so the depth counts only from the item's own data.
    TReadScope scope(FDepth, FReadsForTarget, target != nullptr);
    if (FDepth > MaxNesting)
        RaiseInvalidFormat();
    std::unique_ptr<TCustomItemList> item(TCustomItemList::CreateFromStream(itemClass, *this));
    if (!target)
        return item.release();
    // With a target, the read item's contents are assigned to the target, and the read item is
    // freed when it leaves scope; without one, the caller owns the new item.
    item->GiveUpSubItems();
    item->AssignTo(target);
    return target;
}

// --- primitives ---------------------------------------------------------------------

void TItemStreamer::RaiseTakeError()
{
    // The mode is checked first, so a read on a stream not open for reading reports the wrong mode
    // rather than a read error.
    CheckMode(ismRead);
    RaiseReadError();
}

void TItemStreamer::WriteBuffer(const char *data, qint64 count)
{
    CheckMode(ismWrite);
    // At the end of the data the bytes are appended; elsewhere they overwrite in place, growing
    // the buffer when they run past the end, as when the header is rewritten at position 0.
    if (FPosition == DataSize()) {
        FWriteBuffer.append(data, size_t(count));
    } else {
        if (FPosition + count > DataSize())
            FWriteBuffer.resize(size_t(FPosition + count));
        std::memcpy(FWriteBuffer.data() + FPosition, data, size_t(count));
    }
    FPosition += count;
}

void TItemStreamer::WriteReserved(qint64 count)
{
    static const char zeros[64] = {};
    // Zeros go out in chunks of at most 64 bytes: 150 bytes are written as 64, 64 and 22.
    for (; count > 0; count -= qMin<qint64>(count, sizeof zeros))
        WriteBuffer(zeros, qMin<qint64>(count, sizeof zeros));
}

void TItemStreamer::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

void TItemStreamer::WriteByte(quint8 value)
{
    WriteBuffer(reinterpret_cast<const char *>(&value), 1);
}

void TItemStreamer::WriteWord(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    WriteBuffer(bytes, 2);
}

void TItemStreamer::WriteInteger(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    WriteBuffer(bytes, 4);
}

std::string_view TItemStreamer::TakeText()
{
    const qint32 length = ReadInteger();
    // A zero or negative length yields an empty text and consumes only the four length bytes.
    if (length <= 0)
        return {};
    return std::string_view(Take(length), size_t(length));
}

QString TItemStreamer::ReadString()
{
    const std::string_view bytes = TakeText();
    if (bytes.size() > size_t(MaxSharedTextLength))
        return MadeText(bytes);
    // An empty text gives a null QString and never reaches the shared table.
    return bytes.empty() ? QString() : SharedText(bytes, &MadeText);
}

QString TItemStreamer::ReadKey()
{
    const std::string_view bytes = TakeText();
    if (bytes.size() > size_t(MaxSharedTextLength))
        return KeyTexts::Shared(bytes);
    return bytes.empty() ? QString() : SharedText(bytes, &KeyTexts::Shared);
}

inline TItemStreamer::TTextPrint TItemStreamer::PrintOf(std::string_view bytes)
{
    const char *data = bytes.data();
    const size_t size = bytes.size();
    // The print takes the first and last 8 bytes, the first and last 4, or for 1 to 3 bytes the
    // first, middle and last byte, so any text of up to 16 bytes is covered in full. Callers pass
    // only non-empty texts.
    if (size >= 8)
        return {qFromUnaligned<quint64>(data), qFromUnaligned<quint64>(data + size - 8), size};
    if (size >= 4)
        return {qFromUnaligned<quint32>(data), qFromUnaligned<quint32>(data + size - 4), size};
    return {quint64(quint8(data[0])) | quint64(quint8(data[size / 2])) << 8, quint8(data[size - 1]), size};
}

// The slot of a short text: its print mixed by one multiplication; enough to tell the
// keys of a file apart.
inline size_t TItemStreamer::SharedTextSlot(const TTextPrint &print)
{
    const quint64 last = print.Last;
    // The slot is the top SharedTextBits bits of the product.
    const quint64 mixed = (print.First ^ (last << 29 | last >> 35) ^ print.Size) * 0x9E3779B97F4A7C15ULL;
    return size_t(mixed >> (64 - SharedTextBits));
}

// The text is looked for in its slot and the few after it; it takes the first free one
// of them, and when all are taken by other texts it is made without being kept.
QString TItemStreamer::SharedText(std::string_view bytes, QString (*make)(std::string_view))
{
    constexpr int SlotsTried = 4;
    constexpr size_t FullyPrinted = 16;
    const TTextPrint print = PrintOf(bytes);
    const size_t mask = FTexts.size() - 1;
    size_t index = SharedTextSlot(print);
    for (int tried = 0; tried < SlotsTried; ++tried, index = (index + 1) & mask) {
        TSharedText &slot = FTexts[index];
        // Equal prints prove equal texts up to 16 bytes; longer texts are compared byte by byte
        // against the bytes the slot points to.
        if (slot.Print == print
            && (print.Size <= FullyPrinted || std::memcmp(slot.Bytes, bytes.data(), print.Size) == 0))
            return slot.Text;
        // A size of zero marks a free slot, since empty texts never reach here.
        if (slot.Print.Size == 0) {
            slot = {print, bytes.data(), make(bytes)};
            return slot.Text;
        }
    }
    return make(bytes);
}

void TItemStreamer::WriteString(const QString &text)
{
    // Most texts are short: they are turned into bytes on the stack.
    constexpr qsizetype ShortText = 256;
    if (text.size() > ShortText) {
        const QByteArray bytes = ToWin1252(text);
        WriteInteger(qint32(bytes.size()));
        WriteBuffer(bytes.constData(), bytes.size());
        return;
    }
    // The text is written as a 32-bit length followed by its Win-1252 bytes.
    char bytes[ShortText];
    const qsizetype length = ToWin1252(text, bytes);
    WriteInteger(qint32(length));
    WriteBuffer(bytes, length);
}

Variant TItemStreamer::ReadVariant()
{
    const quint16 type = ReadWord();
    if (Variant::IsRecordType(type)) {
        const char *record = Take(ValueRecordSize);
        return Variant::FromRecordBytes(type, record + ValueBytesAt);
    }
    // Types that are not record types are stored as text, so the text is read even for empty and
    // null values, which WriteVariant writes as ToString.
    QString text = ReadString();
    switch (type) {
    case varEmpty:
        return Variant();
    case varNull:
        return Variant::Null();
    case varString:
        return Variant(std::move(text));
    case varOleStr:
        return Variant::FromOleStr(text);
    default:
        return Variant(text).ConvertTo(type);
    }
}

void TItemStreamer::WriteVariant(const Variant &value)
{
    const quint16 type = value.VarType();
    WriteWord(type);
    if (!Variant::IsRecordType(type)) {
        WriteString(value.ToString());
        return;
    }
    // The record starts zeroed, so bytes the value does not fill are written as zeros.
    char record[ValueRecordSize] = {};
    qToLittleEndian(type, record);
    value.ToRecordBytes(record + ValueBytesAt);
    WriteBuffer(record, ValueRecordSize);
}

// --- TItemFileStreamer --------------------------------------------------------------

TItemFileStreamer::TItemFileStreamer(const QString &fileName, TCustomItemList *target)
    : TItemStreamer(target), FFileExisted(QFile::exists(fileName)), FFileName(fileName)
{
}

TItemFileStreamer::~TItemFileStreamer()
{
    // A save that was never closed is discarded here.
    Abandon();
}

QIODevice *TItemFileStreamer::GetStream()
{
    // While saving the stream is the save file; otherwise the read file, which is null when none
    // is open.
    if (FSaveFile)
        return &FSaveFile->Device();
    return FReadFile.get();
}

void TItemFileStreamer::WriteStream(const char *data, qint64 count)
{
    if (!FSaveFile->Write(data, count))
        RaiseSaveError(*FSaveFile);
}

void TItemFileStreamer::OpenStream(TItemStreamMode mode)
{
    if (mode == ismRead) {
        auto file = std::make_unique<QFile>(FFileName);
        if (!file->open(QIODevice::ReadOnly))
            RaiseFOpenError(FFileName, ReadErrorText(FFileName));
        // Files over MaxFileSize are rejected before anything is read.
        if (file->size() > MaxFileSize)
            RaiseFOpenError(FFileName, FileTooLargeText(file->size()));
        FReadFile = std::move(file);
        return;
    }
    auto file = std::make_unique<TAtomicFile>(FFileName);
    if (!file->Open())
        RaiseSaveError(*file);
    FSaveFile = std::move(file);
}

void TItemFileStreamer::CloseStream()
{
    FReadFile.reset();
    if (!FSaveFile)
        return;
    // The save file is moved out first, so it is gone even when the commit fails; the stamp is
    // taken before the error is raised.
    const std::unique_ptr<TAtomicFile> file = std::move(FSaveFile);
    const bool saved = CommitSaved(*file);
    FSavedStamp = file->SavedStamp();
    if (!saved)
        RaiseSaveError(*file);
}

void TItemFileStreamer::RaiseSaveError(const TAtomicFile &file) const
{
    RaiseFCreateError(FFileName, SysErrorText(file.Errno(), FFileName), file.Errno());
}

void TItemFileStreamer::DiscardStream()
{
    // The atomic file is dropped without CommitSaved, so the save is not committed.
    FSaveFile.reset();
    FReadFile.reset();
}

void TItemFileStreamer::SetFailure(const QString &message)
{
    FSuccess = false;
    FErrorMessage = message;
}

void TItemFileStreamer::Load()
{
    // Every std::exception, also from opening, becomes a failure message instead of leaving Load.
    try {
        OpenRead();
        if (FFileExisted) {
            // A target that is not persistent is cleared before the file's items are read into it.
            if (!Target()->Persistent())
                Target()->Clear();
            ReadItem(Target());
        }
    } catch (const std::exception &error) {
        SetFailure(ErrorText(error));
    }
}

void TItemFileStreamer::Save()
{
    OpenWrite();
    // Errors while writing abandon the save and go on to the caller; Close abandons it on its own
    // failures.
    try {
        WriteItem(Target());
    } catch (...) {
        Abandon();
        throw;
    }
    Close();
}

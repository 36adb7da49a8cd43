#pragma once

#include "core/itemlists/ItemLists.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstring>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class QIODevice;

// Errors of the item-stream container.
ZER_DECLARE_EXCEPTION(EItemStream, Exception)
ZER_DECLARE_EXCEPTION(EItemStreamInvalid, EItemStream)   // "Invalid ItemStream Format"
ZER_DECLARE_EXCEPTION(EItemStreamWrongMode, EItemStream) // "Operation is invalid for current stream mode"

enum TItemStreamMode : quint8 { ismClosed, ismRead, ismWrite };

// Reads and writes the "ITEMSTREAM" container on a stream: the 20-byte header (the
// version-block streamers add their block after it), the root item with its whole
// tree, and at the end the table of the class names used, whose offset is patched
// into the header when the streamer closes. Numbers are little-endian; texts are
// Windows-1252.
//
// The stream is read whole when the streamer opens for reading and written whole when
// it closes after writing, so every primitive works on memory. Reading is bounded:
// texts, counts and class tables that the bytes left cannot hold, nesting deeper than
// MaxNesting and class indices outside the table fail with a clear error.
class TItemStreamer : public TObject
{
public:
    ZER_CLASS_NAME(TItemStreamer)

    static constexpr int HeaderSize = 20;
    static constexpr int FormatNumber = 2;
    static constexpr int MaxClassNameLength = 63;
    static constexpr int ReservedSize = 32;
    static constexpr int MaxNesting = 256;
    // The largest file read as a container. The largest real protocols take a few MB
    // (every response, scoring and text of a long session); this leaves them more than
    // ten times the room, while a larger file, which cannot be one of the suite's, is
    // refused before a byte of it is read instead of filling memory and freezing the
    // window that opens it.
    static constexpr qint64 MaxFileSize = qint64(64) << 20;

    explicit TItemStreamer(TCustomItemList *target);
    ~TItemStreamer() override;

    void OpenRead();
    void OpenWrite();
    // Writing: the class table, the header again, then the stream is closed (a file is
    // committed only now). Nothing happens when the streamer is closed.
    void Close();

    TItemStreamMode Mode() const { return FMode; }
    TCustomItemList *Target() const { return FTarget; }
    const QByteArray &Header() const { return FHeader; }
    qint32 ClassTableOffset() const;

    // Class index, then the item's record; nothing for a nil item.
    void WriteItem(TCustomItemList *item);
    // Reads an item of the stored class; with a target it is assigned into the target
    // and the target is returned, else the new item (the caller owns it).
    TCustomItemList *ReadItem(TCustomItemList *target);
    TCustomItemList *ReadNewItem() { return ReadItem(nullptr); }
    // The item being read will be assigned into a target (it is read by ReadItem with a
    // target, or below such an item).
    bool ReadsForTarget() const { return FReadsForTarget; }
    // The class's index in the table; a class not there yet gets the next index.
    int GetClassIndex(const TCustomItemList *item);

    // Primitives: reading only in read mode, writing only in write mode. The readers
    // are inline: an item's record is read through a dozen of them.
    void ReadBuffer(char *data, qint64 count) { std::memcpy(data, Take(count), size_t(count)); }
    void WriteBuffer(const char *data, qint64 count);
    bool ReadBoolean() { return *Take(1) != 0; }
    void WriteBoolean(bool value);
    quint8 ReadByte() { return quint8(*Take(1)); }
    void WriteByte(quint8 value);
    quint16 ReadWord() { return qFromLittleEndian<quint16>(Take(2)); }
    void WriteWord(quint16 value);
    qint32 ReadInteger() { return qFromLittleEndian<qint32>(Take(4)); }
    void WriteInteger(qint32 value);
    QString ReadString();
    // A key: read as a text, made as the process's shared text of its bytes (KeyTexts).
    QString ReadKey();
    void WriteString(const QString &text);
    Variant ReadVariant();
    void WriteVariant(const Variant &value);
    // A count of entries that follow; more than the bytes left fail as a short stream.
    qint32 ReadCount()
    {
        const qint32 count = ReadInteger();
        if (count > BytesLeft())
            RaiseTakeError();
        return count;
    }
    void SkipBytes(qint64 count) { Take(count); }
    void WriteReserved(qint64 count); // zero bytes
    qint64 BytesLeft() const { return FBuffer.size() - FPosition; }
    qint64 Position() const { return FPosition; }

    // EItemStreamInvalid "Invalid ItemStream Format", through HandleError.
    void RaiseInvalidFormat();

protected:
    virtual void WriteHeader();
    virtual void ReadHeader();
    virtual QIODevice *GetStream() = 0;
    virtual void OpenStream(TItemStreamMode mode) = 0; // raises when it cannot
    virtual void CloseStream() = 0;                    // completes the stream
    // Writes the whole stream out on Close; raises what stopped it.
    virtual void WriteStream(const char *data, qint64 count);
    // Ends a write that did not complete: the stream is dropped, not completed.
    virtual void DiscardStream() { CloseStream(); }
    // Raises the error; a hook for subclasses.
    virtual void HandleError(std::exception_ptr error);
    virtual void AfterWriteHeader() {}
    virtual void AfterReadHeader() {}

    // Puts the position anywhere inside the data (or at its end).
    void Seek(qint64 position);
    // The whole stream into memory, for reading from the start.
    void LoadStream();
    // These bytes as the data to read from the start.
    void LoadBytes(QByteArray bytes);
    void SetMode(TItemStreamMode mode) { FMode = mode; }
    // Closes without completing: a read is closed, an unfinished write dropped. For
    // destructors and failed writes.
    void Abandon() noexcept;

private:
    TCustomItemList *FTarget;
    // Writing: each name once, in ordinal order of the names, with its index; the
    // type cache spares the name lookup for classes already met.
    std::map<QString, int> FClassIndices;
    std::vector<std::pair<const std::type_info *, int>> FClassIndexCache; // a handful of classes
    // Reading: one default instance per class index, which makes the items.
    std::vector<std::unique_ptr<TCustomItemList>> FClasses;
    TItemStreamMode FMode = ismClosed;
    QByteArray FHeader;
    QByteArray FBuffer;       // reading: the whole stream
    std::string FWriteBuffer; // writing: the whole stream, written out on Close
    // Reading: the short texts read so far, by their bytes in the buffer, so that the
    // many repeated keys and captions of a file share one text (see SharedText).
    // What tells short texts apart: the length and the first and last bytes (eight
    // each, or fewer), which for texts of up to 16 bytes are all of their bytes.
    struct TTextPrint
    {
        quint64 First = 0;
        quint64 Last = 0;
        size_t Size = 0; // 0: no text
        bool operator==(const TTextPrint &) const = default;
    };
    struct TSharedText
    {
        TTextPrint Print;
        const char *Bytes = nullptr;
        QString Text;
    };
    static constexpr int SharedTextBits = 8;
    std::vector<TSharedText> FTexts;
    qint64 FPosition = 0;
    int FDepth = 0;
    bool FReadsForTarget = false;

    void CheckMode(TItemStreamMode mode);
    qint64 DataSize() const;
    // The next `count` bytes of the buffer; raises in write mode or past the end.
    const char *Take(qint64 count)
    {
        if (FMode != ismRead || count < 0 || count > BytesLeft())
            RaiseTakeError();
        const char *data = FBuffer.constData() + FPosition;
        FPosition += count;
        return data;
    }
    [[noreturn]] void RaiseTakeError();
    // The short text of the bytes, shared within the read; `make` makes a new one.
    QString SharedText(std::string_view bytes, QString (*make)(std::string_view));
    // The next text's bytes, or none when its length is not positive.
    std::string_view TakeText();
    static TTextPrint PrintOf(std::string_view bytes);
    static size_t SharedTextSlot(const TTextPrint &print);
    void ReadClassTable();
    void WriteClassTable();
    // The default instance of the class of that index; the list's index error when the
    // table has none.
    const TCustomItemList &ClassAt(qint32 index) const
    {
        if (index < 0 || index >= qint32(FClasses.size()) || !FClasses[index])
            RaiseClassIndexError(index);
        return *FClasses[index];
    }
    [[noreturn]] static void RaiseClassIndexError(qint32 index);
};

// The container bound to a file. Saving writes through a temporary file that replaces
// the old one only when the whole tree and the class table were written.
class TItemFileStreamer : public TItemStreamer
{
public:
    ZER_CLASS_NAME(TItemFileStreamer)

    TItemFileStreamer(const QString &fileName, TCustomItemList *target);
    ~TItemFileStreamer() override;

    // Reads the file into the target (cleared first unless Persistent). Never raises:
    // a failure clears Success and keeps its text in ErrorMessage.
    void Load();
    // Writes the target's tree; raises what stopped it (EFCreateError for the file),
    // the old file left intact. A file saved whose folder could not be synced is saved
    // (noted, platform/rtl/FolderSyncNotes.h).
    void Save();
    // The saved file's stamp as the save left it; all zero until a save replaced the
    // file.
    const TDiskStamp &SavedStamp() const { return FSavedStamp; }

    bool Success() const { return FSuccess; }
    QString ErrorMessage() const { return FErrorMessage; }
    bool FileExisted() const { return FFileExisted; }
    QString FileName() const { return FFileName; }

protected:
    QIODevice *GetStream() override;
    void OpenStream(TItemStreamMode mode) override;
    void CloseStream() override;
    // A failure names the file and the system's reason (a full disk ...).
    void WriteStream(const char *data, qint64 count) override;
    void DiscardStream() override;

    void SetFailure(const QString &message);

private:
    // The file could not be saved: EFCreateError with the file, the reason and the error.
    [[noreturn]] void RaiseSaveError(const TAtomicFile &file) const;

    bool FFileExisted;
    QString FFileName;
    std::unique_ptr<QFile> FReadFile;
    std::unique_ptr<TAtomicFile> FSaveFile;
    TDiskStamp FSavedStamp;
    bool FSuccess = true;
    QString FErrorMessage;
};

// The refusal of a file larger than TItemStreamer::MaxFileSize: its size and the limit.
QString FileTooLargeText(qint64 size);
// The refusal of a file that cannot be read, with the system's reason.
QString FileUnreadableText(const QString &reason);

// The text of a caught error: the message of the suite's exceptions, else what().
QString ErrorText(const std::exception &error);

/*
 * Reads and writes a binary object stream. The stream starts with a 16-byte header that begins
 * with "QYSTREAM" and holds, in bytes 12–15, the little-endian offset of a class table written
 * after all records. Each record is a 32-bit class index followed by what the object's own Store
 * wrote. Reading reads the header and the class table, then seeks back to the first record;
 * ReadObject creates each object through its class factory and lets Load read nested records
 * recursively. Writing starts with a placeholder header, numbers the classes as they first appear,
 * and lets Close append the table and rewrite the header. TqyFileObjStream writes through an
 * atomic file, so a failed write leaves the old file in place. TqyObjStringList is a keyed list of
 * streamable objects that it may own.
 */
#include "converter/v1x/QyObjStream.h"

#include "converter/v1x/StreamObjects.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Win1252.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FolderSyncNotes.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

namespace {

// Why a step on the device failed: the text of the C library error that it left, else
// the device's own words (a device that is no file).
QString FailureReason(int error, const QIODevice &device, const QString &fileName = QString())
{
    // When the C library error is 0 (no errno was set), the device's errorString is used instead.
    return error != 0 ? SysErrorText(error, fileName) : device.errorString();
}

const QByteArray Signature = QByteArrayLiteral("QYSTREAM");
constexpr int HeaderSize = 16;
constexpr int ClassTablePositionOffset = 12;
// Class names are cut to 63 bytes after conversion to Windows-1252, so that their length fits the
// single length byte of the class table.
constexpr int MaxClassNameLength = 63;
// Deeper nesting than any v1.x program wrote: a file that claims more is corrupt.
constexpr int MaxReadDepth = 32;

const QString InvalidFormat = QStringLiteral("Invalid qyStream Format");
const QString ReadError = QStringLiteral("Stream read error");
const QString WriteError = QStringLiteral("Stream write error");
const QString WrongMode = QStringLiteral("Operation is invalid for current stream mode.");

// The class table position stays 0 until Close fills it in.
QByteArray EmptyHeader()
{
    QByteArray header = Signature;
    header.append(HeaderSize - Signature.size(), '\0');
    return header;
}

QByteArray StoredClassName(const TqyStreamable &object)
{
    return ToWin1252(object.ClassName()).left(MaxClassNameLength);
}

} // namespace

// TqyStreamable ------------------------------------------------------------------------

void TqyStreamable::Assign(const TqyStreamable &source)
{
    // Double dispatch: the source decides how it copies itself into the target.
    source.AssignTo(*this);
}

void TqyStreamable::AssignTo(TqyStreamable &target) const
{
    // The base raises, so any class that does not override AssignTo cannot be assigned or cloned.
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), target.ClassName()));
}

bool TqyStreamable::InheritsFrom(const QString &className) const
{
    // The base checks only its own static name; a subclass must widen this for its ancestors.
    return className == StaticClassName();
}

std::unique_ptr<TqyStreamable> TqyStreamable::CreateClone(const TqyStreamable &source)
{
    // A new object of the source's own class, then filled by Assign.
    std::unique_ptr<TqyStreamable> clone = source.NewInstance();
    clone->Assign(source);
    return clone;
}

// TqyObjStream -------------------------------------------------------------------------

TqyObjStream::TqyObjStream() : FHeader(EmptyHeader()) {}

TqyObjStream::~TqyObjStream() = default;

void TqyObjStream::HandleError(std::exception_ptr error)
{
    std::rethrow_exception(error);
}

void TqyObjStream::CheckMode(std::initializer_list<TqyStreamMode> allowed)
{
    if (std::find(allowed.begin(), allowed.end(), FMode) == allowed.end())
        RaiseError<EqyObjStreamWrongMode>(WrongMode);
}

// The first record follows the header directly, but the class table lies elsewhere. The position
// after the header is therefore kept and restored once the table has been read. The depth counter
// restarts for every file.
void TqyObjStream::OpenRead()
{
    CheckMode({TqyStreamMode::smClosed});
    ResetClassTable(TqyStreamMode::smRead);
    OpenStream(TqyStreamMode::smRead);
    FMode = TqyStreamMode::smRead;
    FReadDepth = 0;
    ReadHeader();
    const qint64 firstRecord = GetStream()->pos();
    ReadClassTable();
    SeekTo(firstRecord);
}

// The placeholder header makes records start at byte 16. The failure flag and the data end are
// reset, because they describe only this write.
void TqyObjStream::OpenWrite()
{
    CheckMode({TqyStreamMode::smClosed});
    ResetClassTable(TqyStreamMode::smWrite);
    OpenStream(TqyStreamMode::smWrite);
    FMode = TqyStreamMode::smWrite;
    FWriteFailed = false;
    FWriteEnd = 0;
    FHeader = EmptyHeader();
    WriteHeader();
}

void TqyObjStream::Close()
{
    // Closing a stream that is already closed raises a wrong-mode error.
    CheckMode({TqyStreamMode::smRead, TqyStreamMode::smWrite, TqyStreamMode::smReadWrite});
    const bool writing = FMode != TqyStreamMode::smRead;
    const bool discard = writing && FWriteFailed;
    // In write mode the class table goes after the data, and then the header is rewritten with the
    // table's position. If either step fails, the file is closed discarded and the error is passed
    // on.
    if (writing && !discard) {
        try {
            WriteClassTable();
            WriteHeader();
        } catch (...) {
            CloseStream(true);
            FMode = TqyStreamMode::smClosed;
            throw;
        }
    }
    // The mode is closed before CloseStream, so a commit failure there does not leave the stream
    // open for the destructor to close a second time.
    FMode = TqyStreamMode::smClosed;
    CloseStream(discard);
}

std::unique_ptr<TqyStreamable> TqyObjStream::ReadObject()
{
    CheckMode({TqyStreamMode::smRead});
    const qint32 index = ReadInt32();
    // An index outside the class table, or nesting deeper than MaxReadDepth, is treated as a
    // corrupt file. The depth limit bounds the recursion through nested lists.
    if (index < 0 || index >= static_cast<qint32>(FClasses.size()))
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    if (FReadDepth >= MaxReadDepth)
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    std::unique_ptr<TqyStreamable> object = FClasses[index].Factory();
    ++FReadDepth;
    try {
        object->Load(*this);
    } catch (...) {
        // The depth is decremented again on failure as well, so the counter stays balanced.
        --FReadDepth;
        throw;
    }
    --FReadDepth;
    return object;
}

TqyStreamable *TqyObjStream::ReadObject(TqyStreamable *target)
{
    // Without a target the caller receives ownership of the object. With a target, the object read
    // is assigned into the target and the temporary is freed.
    std::unique_ptr<TqyStreamable> object = ReadObject();
    if (!target)
        return object.release();
    target->Assign(*object);
    return target;
}

void TqyObjStream::WriteObject(const TqyStreamable *object)
{
    CheckMode({TqyStreamMode::smWrite, TqyStreamMode::smReadWrite});
    // A null object writes nothing, not even a class index.
    if (!object)
        return;
    try {
        WriteInt32(GetClassIndex(*object));
        object->Store(*this);
    } catch (...) {
        // Close reads this flag and discards the file instead of committing a partly written
        // stream.
        FWriteFailed = true;
        throw;
    }
}

qint32 TqyObjStream::GetClassIndex(const TqyStreamable &object)
{
    // The name goes through the same Windows-1252 conversion and cut as the class table, so the
    // lookup compares exactly what will be written.
    const QString name = FromWin1252(StoredClassName(object));
    const auto before = [](const TClassEntry &entry, const QString &key) {
        return entry.Name.compare(key, Qt::CaseInsensitive) < 0;
    };
    // In write mode FClasses is kept sorted by name, ignoring case, while each index records the
    // order of first appearance. If a class sorting later is met first, it keeps index 0 and the
    // second class, inserted before it, gets index 1.
    auto place = std::lower_bound(FClasses.begin(), FClasses.end(), name, before);
    if (place != FClasses.end() && place->Name.compare(name, Qt::CaseInsensitive) == 0)
        return place->Index;
    const auto index = static_cast<qint32>(FClasses.size());
    FClasses.insert(place, TClassEntry{name, {}, index});
    return index;
}

void TqyObjStream::ResetClassTable(TqyStreamMode)
{
    // Read mode fills the list by index, write mode keeps it sorted by name: both
    // start empty.
    FClasses.clear();
}

void TqyObjStream::ReadHeader()
{
    SeekTo(0);
    FHeader = ReadBytes(HeaderSize);
    if (!FHeader.startsWith(Signature))
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    AfterReadHeader();
}

void TqyObjStream::WriteHeader()
{
    SeekTo(0);
    WriteBuffer(FHeader.constData(), FHeader.size());
    AfterWriteHeader();
}

qint32 TqyObjStream::ClassTablePosition() const
{
    return qFromLittleEndian<qint32>(FHeader.constData() + ClassTablePositionOffset);
}

void TqyObjStream::ReadClassTable()
{
    const qint32 position = ClassTablePosition();
    // A table that would overlap the header is rejected.
    if (position < HeaderSize)
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    SeekTo(position);
    // An entry takes at least its length byte and its index.
    const qint32 count = ReadCount(1 + 4);
    FClasses.resize(count);
    for (qint32 i = 0; i < count; ++i) {
        const QString name = FromWin1252(ReadBytes(ReadByte()));
        const qint32 index = ReadInt32();
        // Each entry is stored at its own index, so ReadObject can look it up directly. An index
        // out of range or already used is rejected.
        if (index < 0 || index >= count || !FClasses[index].Name.isEmpty())
            RaiseError<EqyObjStreamInvalid>(InvalidFormat);
        // A name with no registered factory raises "Class … not found".
        auto factory = StreamClassFactory(name);
        if (!factory)
            RaiseError<EqyObjStream>(QStringLiteral("Class %1 not found").arg(name));
        FClasses[index] = TClassEntry{name, std::move(factory), index};
    }
}

void TqyObjStream::WriteClassTable()
{
    // The end of the data as written, not the device's size: a file's size is taken
    // after a flush whose failure it does not report.
    const qint64 position = FWriteEnd;
    SeekTo(position);
    // The table position is patched into the header in memory; Close then writes the header.
    qToLittleEndian<qint32>(static_cast<qint32>(position), FHeader.data() + ClassTablePositionOffset);
    WriteInt32(static_cast<qint32>(FClasses.size()));
    for (const TClassEntry &entry : FClasses) {
        const QByteArray name = ToWin1252(entry.Name);
        WriteByte(static_cast<quint8>(name.size()));
        WriteBuffer(name.constData(), name.size());
        WriteInt32(entry.Index);
    }
}

void TqyObjStream::SeekTo(qint64 position)
{
    if (!GetStream()->seek(position))
        RaiseError<EqyObjStream>(FMode == TqyStreamMode::smRead ? ReadError : WriteError);
}

qint64 TqyObjStream::BytesLeft()
{
    QIODevice *device = GetStream();
    return std::max<qint64>(0, device->size() - device->pos());
}

// Division is used instead of multiplication so that count × bytesEach cannot overflow. With 4000
// bytes left and 5 bytes each, a count of 1000 fails because 1000 > 800.
void TqyObjStream::CheckAvailable(qint64 count, qint64 bytesEach)
{
    if (bytesEach > 0 && count > BytesLeft() / bytesEach)
        RaiseError<EqyObjStream>(ReadError);
}

void TqyObjStream::ReadBuffer(char *bytes, qint64 count)
{
    CheckMode({TqyStreamMode::smRead});
    CheckAvailable(count);
    if (GetStream()->read(bytes, count) != count)
        RaiseError<EqyObjStream>(ReadError);
}

void TqyObjStream::WriteBuffer(const char *bytes, qint64 count)
{
    CheckMode({TqyStreamMode::smWrite, TqyStreamMode::smReadWrite});
    QIODevice *device = GetStream();
    // A short write is tried again for the rest, so that a failure shows the system's
    // reason (a full disk takes the first bytes and refuses the next).
    for (qint64 written = 0; written < count;) {
        errno = 0;
        const qint64 step = device->write(bytes + written, count - written);
        if (step <= 0) {
            const int error = errno;
            FWriteFailed = true;
            RaiseError<EqyObjStream>(WriteError + QStringLiteral(": ") + FailureReason(error, *device));
        }
        written += step;
    }
    // FWriteEnd keeps the largest end reached, so rewriting the header at position 0 does not move
    // the point where the class table goes.
    FWriteEnd = std::max(FWriteEnd, device->pos());
}

// Integers are little-endian on every platform.
qint32 TqyObjStream::ReadInt32()
{
    char bytes[4];
    ReadBuffer(bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

void TqyObjStream::WriteInt32(qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    WriteBuffer(bytes, 4);
}

quint8 TqyObjStream::ReadByte()
{
    char byte;
    ReadBuffer(&byte, 1);
    return static_cast<quint8>(byte);
}

void TqyObjStream::WriteByte(quint8 value)
{
    const char byte = static_cast<char>(value);
    WriteBuffer(&byte, 1);
}

QByteArray TqyObjStream::ReadBytes(qint64 count)
{
    // A negative length is a corrupt file; the available bytes are checked before the buffer is
    // allocated.
    if (count < 0)
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    CheckAvailable(count);
    QByteArray bytes(count, Qt::Uninitialized);
    ReadBuffer(bytes.data(), count);
    return bytes;
}

qint32 TqyObjStream::ReadCount(qint64 minBytesEach)
{
    // A negative count is a corrupt file; otherwise the count must fit the remaining bytes at
    // minBytesEach per element.
    const qint32 count = ReadInt32();
    if (count < 0)
        RaiseError<EqyObjStreamInvalid>(InvalidFormat);
    CheckAvailable(count, minBytesEach);
    return count;
}

QString TqyObjStream::ReadCountedString()
{
    // A 32-bit byte length followed by Windows-1252 bytes, the form that WriteCountedString
    // writes.
    return FromWin1252(ReadBytes(ReadInt32()));
}

void TqyObjStream::WriteCountedString(const QString &text)
{
    const QByteArray bytes = ToWin1252(text);
    WriteInt32(static_cast<qint32>(bytes.size()));
    WriteBuffer(bytes.constData(), bytes.size());
}

// TqyFileObjStream ---------------------------------------------------------------------

TqyFileObjStream::TqyFileObjStream(const QString &fileName) : FFileName(fileName) {}

TqyFileObjStream::~TqyFileObjStream()
{
    // Closing here, not in the base, while the device is still there. A stream left
    // open in write mode by an error is discarded; else it is completed.
    if (Mode() == TqyStreamMode::smClosed)
        return;
    try {
        Close();
    } catch (const std::exception &) {
        CloseStream(true);
    }
}

QIODevice *TqyFileObjStream::GetStream()
{
    // While writing, the device is the atomic file's; otherwise it is the read file, which is null
    // when no file is open.
    if (FWriteFile)
        return &FWriteFile->Device();
    return FFile.get();
}

void TqyFileObjStream::OpenStream(TqyStreamMode mode)
{
    const auto cannot = [this](const QString &message, const QString &reason) {
        RaiseError<EqyObjStream>(message.arg(FFileName, reason));
    };
    // Writing goes to a TAtomicFile, so the target file is replaced only when it is committed.
    // Reading and read-write open the file itself.
    if (mode == TqyStreamMode::smWrite) {
        auto file = std::make_unique<TAtomicFile>(FFileName);
        if (!file->Open())
            cannot(QStringLiteral("Cannot create file \"%1\". %2"), SysErrorText(file->Errno(), FFileName));
        FWriteFile = std::move(file);
        return;
    }
    auto file = std::make_unique<QFile>(FFileName);
    errno = 0;
    // errno is cleared before the open, so that FailureReason can tell a system error from a
    // device error.
    if (!file->open(mode == TqyStreamMode::smReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
        const int error = errno;
        cannot(QStringLiteral("Cannot open file \"%1\". %2"), FailureReason(error, *file, FFileName));
    }
    FFile = std::move(file);
}

void TqyFileObjStream::CloseStream(bool discard)
{
    // The read file is always dropped; the write file is committed unless discard is set.
    FFile.reset();
    if (!FWriteFile)
        return;
    const std::unique_ptr<TAtomicFile> file = std::move(FWriteFile);
    // A file that is not committed is removed with its object.
    if (!discard && !CommitSaved(*file))
        RaiseError<EqyObjStream>(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, SysErrorText(file->Errno(), FFileName)));
}

// TqyObjStringList ---------------------------------------------------------------------

TqyObjStringList::TqyObjStringList(TqyStringList *strings, bool ownsObjects)
{
    SetStrings(strings, ownsObjects);
}

TqyObjStringList::~TqyObjStringList()
{
    Release();
}

void TqyObjStringList::SetStrings(TqyStringList *strings, bool ownsObjects)
{
    // A null list makes a new list owned by this object. A different list first releases the old
    // one, freeing its objects and deleting it when this object owns them.
    if (!strings || strings != FStrings) {
        Release();
        FStrings = strings ? strings : new TqyStringList;
        FOwnsStrings = !strings;
    }
    // Clear runs before the new ownership is set, so the entries present are deleted under the old
    // setting. A list passed in by the caller is emptied too.
    Clear();
    FOwnsObjects = ownsObjects;
}

void TqyObjStringList::Release()
{
    if (!FStrings)
        return;
    // Objects are freed before the list itself is deleted, because they are reached through its
    // entries.
    if (FOwnsObjects)
        FreeObjects();
    if (FOwnsStrings)
        delete FStrings;
    FStrings = nullptr;
    FOwnsStrings = false;
}

void TqyObjStringList::FreeObjects()
{
    if (!FStrings)
        return;
    for (TqyStringList::TEntry &entry : FStrings->Entries) {
        delete entry.Object;
        entry.Object = nullptr;
    }
}

int TqyObjStringList::Count() const
{
    return FStrings ? static_cast<int>(FStrings->Entries.size()) : 0;
}

TqyStreamable *TqyObjStringList::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FStrings->Entries[index].Object;
}

int TqyObjStringList::IndexOfKey(const QString &key) const
{
    // A linear search, ignoring case, that returns the first match; keys may repeat, because Add
    // does not check for duplicates.
    for (int i = 0; i < Count(); ++i) {
        if (FStrings->Entries[i].Key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TqyStreamable *TqyObjStringList::FindObject(const QString &key) const
{
    return GetObject(IndexOfKey(key));
}

int TqyObjStringList::Add(TqyStreamable *object)
{
    // A null object is ignored and gives -1. A list is created on first use.
    if (!object)
        return -1;
    if (!FStrings)
        SetStrings(nullptr, FOwnsObjects);
    // The key is taken from the object when it is added and is not updated afterwards.
    FStrings->Entries.push_back({object->GetKey(), object});
    const int index = Count() - 1;
    if (OnAdd)
        OnAdd(index);
    return index;
}

int TqyObjStringList::Add(std::unique_ptr<TqyStreamable> object)
{
    return Add(object.release());
}

void TqyObjStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    // OnDelete is called and the object deleted only for a non-null entry; the entry itself is
    // always erased.
    if (TqyStreamable *object = FStrings->Entries[index].Object) {
        if (OnDelete)
            OnDelete(index);
        if (FOwnsObjects)
            delete object;
    }
    FStrings->Entries.erase(FStrings->Entries.begin() + index);
}

void TqyObjStringList::Remove(const TqyStreamable *object)
{
    // Removes the first entry holding that pointer; if no entry holds it, nothing happens.
    for (int i = 0; i < Count(); ++i) {
        if (FStrings->Entries[i].Object == object) {
            Delete(i);
            return;
        }
    }
}

void TqyObjStringList::Clear()
{
    // Deleting from the end keeps the remaining indexes valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TqyObjStringList::BeginUpdate()
{
    if (FStrings)
        ++FStrings->UpdateCount;
}

void TqyObjStringList::EndUpdate()
{
    // The counter never goes below 0.
    if (FStrings && FStrings->UpdateCount > 0)
        --FStrings->UpdateCount;
}

void TqyObjStringList::AddClones(const TqyObjStringList &other)
{
    for (int i = 0; i < other.Count(); ++i) {
        if (const TqyStreamable *object = other.GetObject(i))
            Add(CreateClone(*object));
    }
}

void TqyObjStringList::AssignTo(TqyStreamable &target) const
{
    auto *list = dynamic_cast<TqyObjStringList *>(&target);
    // The target must be a TqyObjStringList and its class name must pass this object's
    // InheritsFrom; otherwise the base raises EConvertError.
    if (!list || !InheritsFrom(target.ClassName())) {
        TqyStreamable::AssignTo(target);
        return;
    }
    // The target is emptied, takes ownership of its objects and receives a clone of each non-null
    // object of this list.
    list->SetStrings(list->FStrings, true);
    list->AddClones(*this);
}

void TqyObjStringList::Store(TqyObjStream &stream) const
{
    // The count includes every entry, and WriteObject then writes each object that is not null.
    stream.WriteInt32(Count());
    for (int i = 0; i < Count(); ++i)
        stream.WriteObject(GetObject(i));
}

void TqyObjStringList::Load(TqyObjStream &stream)
{
    // Loading replaces the contents and owns every object read. Each nested ReadObject adds to the
    // stream's read depth.
    SetStrings(FStrings, true);
    // Every record takes at least its class index.
    const qint32 count = stream.ReadCount(4);
    for (qint32 i = 0; i < count; ++i)
        Add(stream.ReadObject());
}

/*
 * Implements the five value classes a v1.x object stream is built from, plus the name-to-factory
 * lookup the reader uses to turn a file's class table into objects. Each named value first writes
 * its name as a counted string through TStreamObj, then its own data. The list class instead
 * writes a one-byte-length name and then its base list's keyed records. Copying between objects
 * goes through AssignTo, which checks the target's class before handing the value over with
 * CopyValue. List lookups go by key, and each object's key is its name.
 */
#include "converter/v1x/StreamObjects.h"

#include "core/support/StrUtils.h"
#include "platform/rtl/Win1252.h"

#include <QtEndian>

#include <map>

namespace {

// A stored variant takes 16 bytes: the type code as a little-endian uint16 at offset 0, and the
// value bytes from offset 8.
constexpr int VariantRecordSize = 16;
constexpr int VariantValueOffset = 8;

// The stored name of a list: one length byte and at most 255 bytes.
constexpr int MaxListNameLength = 255;

// Turns a lookup result into the required class. A null pointer means the key is missing and
// throws EListError naming the key. An object of another class throws EInvalidCast, so a wrong
// class is never read as empty.
template <class T>
T &AsClass(TqyStreamable *object, const QString &key)
{
    if (!object)
        throw EListError(QStringLiteral("No entry \"%1\" in the list").arg(key));
    auto *typed = dynamic_cast<T *>(object);
    if (!typed)
        throw EInvalidCast(InvalidCastText());
    return *typed;
}

// Each instantiation is a plain function, so the factory table can hold function pointers and wrap
// one in std::function only when it is returned.
template <class T>
std::unique_ptr<TqyStreamable> Make()
{
    return std::make_unique<T>();
}

} // namespace

std::function<std::unique_ptr<TqyStreamable>()> StreamClassFactory(const QString &className)
{
    // Built once on the first call and keyed by each class's StaticClassName.
    static const std::map<QString, std::unique_ptr<TqyStreamable> (*)()> classes = {
        {TStreamVariantObj::StaticClassName(), &Make<TStreamVariantObj>},
        {TStreamStringObj::StaticClassName(), &Make<TStreamStringObj>},
        {TStreamStringsObj::StaticClassName(), &Make<TStreamStringsObj>},
        {TStreamGridObj::StaticClassName(), &Make<TStreamGridObj>},
        {TStreamListeObj::StaticClassName(), &Make<TStreamListeObj>},
    };
    const auto found = classes.find(className);
    // An unknown name returns an empty function, which the caller can test as false.
    if (found == classes.end())
        return {};
    return found->second;
}

// TStreamListeObj ----------------------------------------------------------------------

TStreamListeObj::TStreamListeObj() : TqyObjStringList(nullptr, true) {}

// The list owns its objects, so objects passed to Add are taken over by the list.
TStreamListeObj::TStreamListeObj(const QString &name) : TqyObjStringList(nullptr, true), FName(name) {}

bool TStreamListeObj::HasKey(const QString &key) const
{
    return IndexOfKey(key) >= 0;
}

TqyStreamable *TStreamListeObj::Find(const QString &key) const
{
    return FindObject(key);
}

Variant TStreamListeObj::GetValue(const QString &key) const
{
    // Only a variant object yields a value; a missing key or an object of another class both give
    // an empty Variant, unlike GetString.
    if (auto *value = dynamic_cast<TStreamVariantObj *>(Find(key)))
        return value->Value;
    return Variant();
}

QString TStreamListeObj::GetString(const QString &key) const
{
    return AsClass<TStreamStringObj>(Find(key), key).Value;
}

QStringList TStreamListeObj::GetStrings(const QString &key) const
{
    return AsClass<TStreamStringsObj>(Find(key), key).Lines;
}

void TStreamListeObj::SetObject(std::unique_ptr<TqyStreamable> object)
{
    // The key comes from the object's own GetKey, so the object must not be null. Deleting first
    // keeps keys unique, and the replacing object is appended at the end rather than taking the
    // old entry's place.
    const int old = IndexOfKey(object->GetKey());
    if (old >= 0)
        Delete(old);
    BeginUpdate();
    Add(object.release());
    EndUpdate();
}

void TStreamListeObj::SetValue(const QString &key, const Variant &value)
{
    SetObject(std::make_unique<TStreamVariantObj>(key, value));
}

void TStreamListeObj::Store(TqyObjStream &stream) const
{
    // The name is cut to 255 bytes so its size fits the single length byte; a 300-byte name reads
    // back as its first 255 bytes.
    const QByteArray name = ToWin1252(FName).left(MaxListNameLength);
    stream.WriteByte(static_cast<quint8>(name.size()));
    stream.WriteBuffer(name.constData(), name.size());
    TqyObjStringList::Store(stream);
}

void TStreamListeObj::Load(TqyObjStream &stream)
{
    // Mirrors Store: the length byte, exactly that many bytes, then the base list's data.
    FName = FromWin1252(stream.ReadBytes(stream.ReadByte()));
    TqyObjStringList::Load(stream);
}

void TStreamListeObj::AssignTo(TqyStreamable &target) const
{
    TqyObjStringList::AssignTo(target);
    // The base copies the entries; the name is copied only when the target is also a named list.
    if (auto *list = dynamic_cast<TStreamListeObj *>(&target))
        list->FName = FName;
}

// TStreamObj ---------------------------------------------------------------------------

void TStreamObj::Store(TqyObjStream &stream) const
{
    WriteString(stream, FName);
}

void TStreamObj::Load(TqyObjStream &stream)
{
    FName = ReadString(stream);
}

void TStreamObj::AssignTo(TqyStreamable &target) const
{
    auto *value = dynamic_cast<TStreamObj *>(&target);
    // The target's class must be this object's class or one of its ancestors. A TStreamStringObj
    // can be assigned into a plain TStreamObj, which copies only the name. The reverse falls
    // through to the base, which raises EConvertError. This is what lets each CopyValue cast its
    // source to its own class.
    if (!value || !InheritsFrom(target.ClassName())) {
        TqyStreamable::AssignTo(target);
        return;
    }
    value->FName = FName;
    value->CopyValue(*this);
}

void TStreamObj::WriteString(TqyObjStream &stream, const QString &text)
{
    stream.WriteCountedString(text);
}

QString TStreamObj::ReadString(TqyObjStream &stream)
{
    return stream.ReadCountedString();
}

void TStreamObj::WriteStringList(TqyObjStream &stream, const QStringList &lines)
{
    QString text;
    // Every line, the last included, gets CR LF, so {"a","b"} is stored as "a\r\nb\r\n".
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    WriteString(stream, text);
}

QStringList TStreamObj::ReadStringList(TqyObjStream &stream)
{
    return TStrUtils::TextToList(ReadString(stream));
}

// TStreamVariantObj --------------------------------------------------------------------

void TStreamVariantObj::Store(TqyObjStream &stream) const
{
    TStreamObj::Store(stream);
    const quint16 type = Value.VarType();
    // Only types that fit inside the record can be stored, plus empty or null; any other type
    // throws EVariantError.
    if (!Variant::IsRecordType(type) && !Value.IsEmptyOrNull())
        throw EVariantError(QStringLiteral("A variant of type %1 cannot be stored in a qyStream")
                               .arg(Variant::TypeName(type)));
    // Zeroed first, so an empty or null variant is stored as its type code followed by zeros.
    char record[VariantRecordSize] = {};
    qToLittleEndian<quint16>(type, record);
    if (Variant::IsRecordType(type))
        Value.ToRecordBytes(record + VariantValueOffset);
    stream.WriteBuffer(record, VariantRecordSize);
}

void TStreamVariantObj::Load(TqyObjStream &stream)
{
    TStreamObj::Load(stream);
    char record[VariantRecordSize];
    stream.ReadBuffer(record, VariantRecordSize);
    const quint16 type = qFromLittleEndian<quint16>(record);
    if (Variant::IsRecordType(type))
        Value = Variant::FromRecordBytes(type, record + VariantValueOffset);
    else if (type == varNull)
        Value = Variant::Null();
    else
        // Empty, or a type whose value lay outside the record (a text held by
        // reference): nothing of it is in the file.
        Value = Variant();
}

void TStreamVariantObj::CopyValue(const TStreamObj &source)
{
    Value = static_cast<const TStreamVariantObj &>(source).Value;
}

// TStreamStringObj ---------------------------------------------------------------------

void TStreamStringObj::Store(TqyObjStream &stream) const
{
    TStreamObj::Store(stream);
    WriteString(stream, Value);
}

void TStreamStringObj::Load(TqyObjStream &stream)
{
    TStreamObj::Load(stream);
    Value = ReadString(stream);
}

void TStreamStringObj::CopyValue(const TStreamObj &source)
{
    Value = static_cast<const TStreamStringObj &>(source).Value;
}

// TStreamStringsObj --------------------------------------------------------------------

void TStreamStringsObj::Store(TqyObjStream &stream) const
{
    TStreamObj::Store(stream);
    WriteStringList(stream, Lines);
}

void TStreamStringsObj::Load(TqyObjStream &stream)
{
    TStreamObj::Load(stream);
    Lines = ReadStringList(stream);
}

void TStreamStringsObj::CopyValue(const TStreamObj &source)
{
    Lines = static_cast<const TStreamStringsObj &>(source).Lines;
}

// TStreamGridObj -----------------------------------------------------------------------

TStreamGridObj::TStreamGridObj(const QString &name, qint32 rowCount, qint32 colCount,
                               qint32 reserved1, qint32 reserved2)
    : TStreamObj(name), Reserved1(reserved1), Reserved2(reserved2), RowCount(rowCount), ColCount(colCount)
{
}

QString TStreamGridObj::GetCell(int column, int row) const
{
    // The index is computed in 64 bits so row × ColCount cannot overflow. For example, with
    // ColCount 3, cell (2, 1) is string 2 + 1 × 3 = 5.
    const qint64 index = static_cast<qint64>(column) + static_cast<qint64>(row) * ColCount;
    if (column < 0 || column >= ColCount || row < 0 || index >= Cells.size())
        throw EListError(QStringLiteral("Grid \"%1\" has no cell (%2, %3)").arg(Name()).arg(column).arg(row));
    return Cells[index];
}

void TStreamGridObj::Store(TqyObjStream &stream) const
{
    TStreamObj::Store(stream);
    // Four int32 header values come first, then the cells with no count of their own. Cells must
    // therefore hold exactly RowCount × ColCount strings for Load to read the record back in step.
    for (qint32 value : {Reserved1, Reserved2, RowCount, ColCount})
        stream.WriteInt32(value);
    for (const QString &cell : Cells)
        WriteString(stream, cell);
}

void TStreamGridObj::Load(TqyObjStream &stream)
{
    TStreamObj::Load(stream);
    Reserved1 = stream.ReadInt32();
    Reserved2 = stream.ReadInt32();
    // A count of 0 minimum bytes checks only that each value is non-negative; the bytes behind the
    // counts are checked below.
    const qint32 rows = stream.ReadCount(0);
    const qint32 columns = stream.ReadCount(0);
    RowCount = rows;
    ColCount = columns;
    Cells.clear();
    // Every cell takes at least its length.
    const qint64 cellCount = static_cast<qint64>(rows) * columns;
    // Each cell needs at least its 4-byte length, so 1000 × 1000 cells require 4,000,000 bytes
    // left before any cell is read.
    stream.CheckAvailable(cellCount, 4);
    for (qint64 i = 0; i < cellCount; ++i)
        Cells.append(ReadString(stream));
}

void TStreamGridObj::CopyValue(const TStreamObj &source)
{
    // The cast holds because AssignTo only calls CopyValue when the source's class is the target's
    // class or one derived from it.
    const auto &grid = static_cast<const TStreamGridObj &>(source);
    Reserved1 = grid.Reserved1;
    Reserved2 = grid.Reserved2;
    RowCount = grid.RowCount;
    ColCount = grid.ColCount;
    Cells = grid.Cells;
}

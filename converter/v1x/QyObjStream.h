#pragma once

// The object-stream library of the v1.x programs: a "QYSTREAM" file holds one tree of
// streamable objects, each record being the class index followed by the object's own
// data, with the table of class names at the end of the file.

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TObject.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

ZER_DECLARE_EXCEPTION(EqyObjStream, Exception)
ZER_DECLARE_EXCEPTION(EqyObjStreamInvalid, EqyObjStream)
ZER_DECLARE_EXCEPTION(EqyObjStreamWrongMode, EqyObjStream)

class TqyObjStream;

// Base of every object that can stand in an object stream.
class TqyStreamable : public TObject
{
public:
    ZER_CLASS_NAME(TqyStreamable)

    // Copies the source's data into this object (through the source's AssignTo).
    void Assign(const TqyStreamable &source);

    virtual void Store(TqyObjStream &stream) const = 0;
    virtual void Load(TqyObjStream &stream) = 0;
    virtual QString GetKey() const { return QString(); }

    // Whether this object is of the named class or of one derived from it.
    virtual bool InheritsFrom(const QString &className) const;
    // A new, empty object of this object's class.
    virtual std::unique_ptr<TqyStreamable> NewInstance() const = 0;

    // A new object of the source's class holding a copy of its data.
    static std::unique_ptr<TqyStreamable> CreateClone(const TqyStreamable &source);

protected:
    // Fills the target from this object; this base refuses with EConvertError.
    virtual void AssignTo(TqyStreamable &target) const;
};

// Class name, ancestry test and virtual constructor of a concrete streamable class.
#define ZER_QY_STREAMABLE(Name, Parent)                                          \
    ZER_CLASS_NAME(Name)                                                         \
    bool InheritsFrom(const QString &className) const override                  \
    {                                                                            \
        return className == StaticClassName() || Parent::InheritsFrom(className); \
    }                                                                            \
    std::unique_ptr<TqyStreamable> NewInstance() const override                  \
    {                                                                            \
        return std::make_unique<Name>();                                         \
    }

enum class TqyStreamMode { smClosed = 0, smRead = 1, smWrite = 2, smReadWrite = 3 };

class TqyObjStream
{
public:
    TqyObjStream();
    virtual ~TqyObjStream();
    TqyObjStream(const TqyObjStream &) = delete;
    TqyObjStream &operator=(const TqyObjStream &) = delete;

    TqyStreamMode Mode() const { return FMode; }

    void OpenRead();
    void OpenWrite();
    void Close();

    // One object record. Without a target the new object is returned to the caller;
    // with one, the new object is assigned to the target, which is returned.
    std::unique_ptr<TqyStreamable> ReadObject();
    TqyStreamable *ReadObject(TqyStreamable *target);
    // One object record; nothing for no object.
    void WriteObject(const TqyStreamable *object);

    void ReadBuffer(char *bytes, qint64 count);
    void WriteBuffer(const char *bytes, qint64 count);

    // Typed forms of the raw data used by the classes' Load and Store. Every count or
    // length read is checked against the bytes left, so a corrupt file cannot make the
    // reader allocate more than the file holds.
    qint32 ReadInt32();
    void WriteInt32(qint32 value);
    quint8 ReadByte();
    void WriteByte(quint8 value);
    QByteArray ReadBytes(qint64 count);
    // A non-negative int32 count of items that take at least minBytesEach bytes each.
    qint32 ReadCount(qint64 minBytesEach);
    // Fails with the read error when fewer than count items of bytesEach bytes are left.
    void CheckAvailable(qint64 count, qint64 bytesEach = 1);
    // Counted string: int32 length, then the Windows-1252 bytes.
    QString ReadCountedString();
    void WriteCountedString(const QString &text);

protected:
    virtual QIODevice *GetStream() = 0;
    virtual void OpenStream(TqyStreamMode mode) = 0;
    // Closes the device; discard is set when a write failed and the data must not
    // replace what was there.
    virtual void CloseStream(bool discard) = 0;
    // The one place where the library's own errors are raised (it raises the error
    // it is given).
    virtual void HandleError(std::exception_ptr error);
    virtual void AfterWriteHeader() {}
    virtual void AfterReadHeader() {}

    template <class E>
    [[noreturn]] void RaiseError(const QString &message)
    {
        const std::exception_ptr error = std::make_exception_ptr(E(message));
        HandleError(error);
        std::rethrow_exception(error);
    }

private:
    struct TClassEntry {
        QString Name;
        std::function<std::unique_ptr<TqyStreamable>()> Factory; // read mode
        qint32 Index = -1;                                       // write mode
    };

    TqyStreamMode FMode = TqyStreamMode::smClosed;
    QByteArray FHeader;
    std::vector<TClassEntry> FClasses;
    int FReadDepth = 0;
    bool FWriteFailed = false;
    qint64 FWriteEnd = 0; // writing: the end of the data written so far

    qint32 GetClassIndex(const TqyStreamable &object);
    void CheckMode(std::initializer_list<TqyStreamMode> allowed);
    void ReadHeader();
    void WriteHeader();
    void ReadClassTable();
    void WriteClassTable();
    void ResetClassTable(TqyStreamMode mode);
    qint64 BytesLeft();
    void SeekTo(qint64 position);
    qint32 ClassTablePosition() const;
};

class TqyFileObjStream : public TqyObjStream
{
public:
    explicit TqyFileObjStream(const QString &fileName);
    ~TqyFileObjStream() override;

    const QString &FileName() const { return FFileName; }

protected:
    QIODevice *GetStream() override;
    // Writing goes through a temporary file that replaces the file only when it is
    // complete, so a failed write never destroys the file that was there.
    void OpenStream(TqyStreamMode mode) override;
    void CloseStream(bool discard) override;

private:
    QString FFileName;
    std::unique_ptr<QIODevice> FFile;        // reading
    std::unique_ptr<TAtomicFile> FWriteFile; // writing
};

// The key/object pairs a TqyObjStringList works on, in their order; a list may own it
// or use one of the caller's.
struct TqyStringList {
    struct TEntry {
        QString Key;
        TqyStreamable *Object = nullptr;
    };
    std::vector<TEntry> Entries;
    int UpdateCount = 0;
};

// A keyed list of streamable objects, stored as its count and its objects' records.
class TqyObjStringList : public TqyStreamable
{
public:
    ZER_QY_STREAMABLE(TqyObjStringList, TqyStreamable)

    TqyObjStringList() = default;
    TqyObjStringList(TqyStringList *strings, bool ownsObjects);
    ~TqyObjStringList() override;

    void SetStrings(TqyStringList *strings, bool ownsObjects);
    TqyStringList *Strings() const { return FStrings; }
    bool OwnsStrings() const { return FOwnsStrings; }
    bool OwnsObjects() const { return FOwnsObjects; }

    int Count() const;
    TqyStreamable *GetObject(int index) const; // nullptr outside 0..Count-1
    TqyStreamable *FindObject(const QString &key) const;
    int IndexOfKey(const QString &key) const;

    // Appends the object (the list takes it over when it owns its objects); -1 for none.
    int Add(TqyStreamable *object);
    int Add(std::unique_ptr<TqyStreamable> object);
    void Delete(int index);
    void Remove(const TqyStreamable *object);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    void AddClones(const TqyObjStringList &other);
    void Release();
    void FreeObjects();

    std::function<void(int)> OnAdd;
    std::function<void(int)> OnDelete;

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void AssignTo(TqyStreamable &target) const override;

private:
    TqyStringList *FStrings = nullptr;
    bool FOwnsStrings = false;
    bool FOwnsObjects = false;
};

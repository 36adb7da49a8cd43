#pragma once

// The five named value classes of which a v1.x file is built.

#include "converter/v1x/QyObjStream.h"
#include "platform/rtl/Variant.h"

#include <QStringList>

// A named list of streamable objects; it owns its string list and its objects.
class TStreamListeObj : public TqyObjStringList
{
public:
    ZER_QY_STREAMABLE(TStreamListeObj, TqyObjStringList)

    TStreamListeObj();
    explicit TStreamListeObj(const QString &name);

    const QString &Name() const { return FName; }
    QString GetKey() const override { return FName; }

    bool HasKey(const QString &key) const;
    TqyStreamable *Find(const QString &key) const;
    // The value of the variant object under the key; empty when there is none.
    Variant GetValue(const QString &key) const;
    // The value of the text object, and the lines of the lines object, under the key;
    // the key must hold an object of that class.
    QString GetString(const QString &key) const;
    QStringList GetStrings(const QString &key) const;

    // Replaces the object under the new object's key (freeing the old one) or adds it.
    void SetObject(std::unique_ptr<TqyStreamable> object);
    void SetValue(const QString &key, const Variant &value);

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void AssignTo(TqyStreamable &target) const override;

private:
    QString FName;
};

// Base of the named values.
class TStreamObj : public TqyStreamable
{
public:
    ZER_QY_STREAMABLE(TStreamObj, TqyStreamable)

    TStreamObj() = default;
    explicit TStreamObj(const QString &name) : FName(name) {}

    const QString &Name() const { return FName; }
    QString GetKey() const override { return FName; }

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void AssignTo(TqyStreamable &target) const override;
    virtual void CopyValue(const TStreamObj &) {}

    static void WriteString(TqyObjStream &stream, const QString &text);
    static QString ReadString(TqyObjStream &stream);
    // All lines as one counted string, every line followed by CR LF.
    static void WriteStringList(TqyObjStream &stream, const QStringList &lines);
    static QStringList ReadStringList(TqyObjStream &stream);

private:
    QString FName;
};

// A variant stored as the 16-byte Windows VARIANT record.
class TStreamVariantObj : public TStreamObj
{
public:
    ZER_QY_STREAMABLE(TStreamVariantObj, TStreamObj)

    TStreamVariantObj() = default;
    TStreamVariantObj(const QString &name, const Variant &value) : TStreamObj(name), Value(value) {}

    Variant Value;

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void CopyValue(const TStreamObj &source) override;
};

class TStreamStringObj : public TStreamObj
{
public:
    ZER_QY_STREAMABLE(TStreamStringObj, TStreamObj)

    TStreamStringObj() = default;
    TStreamStringObj(const QString &name, const QString &value) : TStreamObj(name), Value(value) {}

    QString Value;

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void CopyValue(const TStreamObj &source) override;
};

class TStreamStringsObj : public TStreamObj
{
public:
    ZER_QY_STREAMABLE(TStreamStringsObj, TStreamObj)

    TStreamStringsObj() = default;
    TStreamStringsObj(const QString &name, const QStringList &lines) : TStreamObj(name), Lines(lines) {}

    QStringList Lines;

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void CopyValue(const TStreamObj &source) override;
};

// A grid of texts; cell (column c, row r) is string number c + r x ColCount.
class TStreamGridObj : public TStreamObj
{
public:
    ZER_QY_STREAMABLE(TStreamGridObj, TStreamObj)

    TStreamGridObj() = default;
    TStreamGridObj(const QString &name, qint32 rowCount, qint32 colCount, qint32 reserved1,
                   qint32 reserved2);

    qint32 Reserved1 = 0; // carried unchanged
    qint32 Reserved2 = 0;
    qint32 RowCount = 0;
    qint32 ColCount = 0;
    QStringList Cells;

    // EListError when the cell lies outside the grid.
    QString GetCell(int column, int row) const;

    void Store(TqyObjStream &stream) const override;
    void Load(TqyObjStream &stream) override;

protected:
    void CopyValue(const TStreamObj &source) override;
};

// The factory of one of the five value classes by its stored name; an empty function
// for any other name. The reader resolves the class table of a file through this table
// only.
std::function<std::unique_ptr<TqyStreamable>()> StreamClassFactory(const QString &className);

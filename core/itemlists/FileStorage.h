#pragma once

#include "platform/rtl/Classes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QIODevice;

// The complete bytes of one file, kept inside the program.
class TFileData : public TPersistent
{
public:
    ZER_CLASS_NAME(TFileData)

    void Clear();
    void SetData(qint32 count, const char *bytes);
    bool HasData() const { return Size() > 0; }
    bool IsEmpty() const { return Size() == 0; }
    qint32 Size() const { return qint32(FData.size()); }
    const char *Data() const { return FData.constData(); }
    const QByteArray &Bytes() const { return FData; }
    // The name (without folder) of the file last loaded with LoadFromFile.
    QString FileName() const { return FFileName; }

    // Nil empties the data; another TFileData gives a copy of its bytes.
    void Assign(const TPersistent *source) override;

    // The stored form, the binary property "Data": int32 size, then the bytes. It is
    // stored only when there is data (StoresData).
    static QString PropertyName() { return QStringLiteral("Data"); }
    bool StoresData() const { return HasData(); }
    virtual void ReadData(QIODevice &stream);
    virtual void WriteData(QIODevice &stream) const;

    // The whole file becomes the data; a missing file leaves it empty without error.
    // The file name is remembered in every case. Files of the Qt resources (":/...")
    // serve the built-in documents.
    virtual void LoadFromFile(const QString &fileName);
    // The bytes replace the file completely; the old file stays intact when writing
    // fails (EInOutError).
    virtual void SaveToFile(const QString &fileName) const;

private:
    QByteArray FData;
    QString FFileName;
};

// A non-visual component that holds one file's bytes (report templates, credit texts)
// and hands them out from memory or writes them to a file on demand.
class TFileStorage : public QObject
{
    Q_OBJECT

public:
    explicit TFileStorage(QObject *owner = nullptr);

    TFileData &FileData() { return FFileData; }
    const TFileData &FileData() const { return FFileData; }
    void SetFileData(const TFileData &data) { FFileData.Assign(&data); }
    qint32 DataSize() const { return FFileData.Size(); }
    // The held bytes; valid while the data is unchanged.
    const char *GetData() const { return FFileData.Data(); }

    // Writes the data to the file, then OnExtract.
    void Extract(const QString &fileName);
    std::function<void(TFileStorage *sender)> OnExtract;

private:
    TFileData FFileData;
};

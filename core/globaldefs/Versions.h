#pragma once

#include "core/itemlists/ItemLists.h"
#include "core/itemlists/ItemStreams.h"

#include <QString>

#include <memory>

// What a stored file holds, kept as a byte in its version block.
enum TFileDataType : quint8 {
    fdtNotFound = 0,
    fdtUnknown = 1,
    fdtSystemFile = 2,
    fdtGeneric = 3,
    fdtSingle = 4,     // one session with one protocol
    fdtComposite = 5,
};

// "Not found", "Unknown", "System file", "Generic", "Single", "Composite" (not translated).
QString FileDataTypeName(TFileDataType dataType);

// The parts of a version text.
struct TVersionParts
{
    qint32 Major = 0;
    qint32 Minor = 0;
    qint32 Release = -1; // -1: not used
    qint32 Build = -1;   // -1: not used
    QString Beta;
};

// Reads "2.0", "2.0.1", "1.2.3.4 rc": every "." counts as a blank; words 1 to 4 are the
// numbers, word 5 the beta word. A word that is no integer where a number is expected
// raises EConvertError (so "2.0 beta" fails while "2.0.0.0 beta" has the beta "beta").
TVersionParts ParseVersionStr(const QString &text);

// A version number: Major.Minor[.Release][.Build][ Beta]. Its value is "Version".
class TVersion : public TItemList
{
public:
    ZER_ITEM_CLASS(TVersion)

    TVersion(); // 0.0
    TVersion(qint32 major, qint32 minor, qint32 release = -1, qint32 build = -1, const QString &beta = {});
    explicit TVersion(const TVersionParts &parts);
    static std::unique_ptr<TVersion> CreateFromStr(const QString &text);

    qint32 Major() const { return FParts.Major; }
    qint32 Minor() const { return FParts.Minor; }
    qint32 Release() const { return FParts.Release; }
    qint32 Build() const { return FParts.Build; }
    const QString &Beta() const { return FParts.Beta; }
    const TVersionParts &Parts() const { return FParts; }
    // Whether Release and Build were used when the version was created.
    bool UseRelease() const { return FUseRelease; }
    bool UseBuild() const { return FUseBuild; }

    // "%d.%d", then ".%d" for each of Release and Build that is used, then " " and Beta.
    QString VersionStr() const;
    QString ShortVersionStr() const; // "%d.%d"

    // The four numbers and the beta texts (case-sensitive) are equal.
    bool IsEqual(const TVersion &other) const;
    bool IsEqualStr(const QString &text) const;
    // This version comes first: the numbers in order (an unused part, -1, before any
    // used one), then the beta texts in ordinal order (no beta before any beta).
    bool IsOlder(const TVersion &other) const;
    bool IsOlderStr(const QString &text) const;

    QString DisplayItemText() const override; // "Version: 2.0"

protected:
    void SetParts(const TVersionParts &parts) { FParts = parts; }
    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;

private:
    TVersionParts FParts;
    bool FUseRelease = false;
    bool FUseBuild = false;
};

// The version block of a stored file: version, description, data type and the
// signatures (plain sub-items: key and value). Its value is "FILE VERSION".
class TFileVersion : public TVersion
{
public:
    ZER_ITEM_CLASS(TFileVersion)

    TFileVersion(); // "0.0", fdtUnknown, no description
    TFileVersion(const QString &versionText, TFileDataType dataType, const QString &description);

    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &text) { FDescription = text; }
    TFileDataType DataType() const { return FDataType; }
    void SetDataType(TFileDataType dataType) { FDataType = dataType; }
    // Takes the version parts of another version.
    void SetVersionParts(const TVersionParts &parts) { SetParts(parts); }

    void AddSignature(const QString &key, const Variant &value);
    bool HasSignature(const QString &key) const { return HasKey(key); }
    // Raises "ErrorSignatureNotFound" when the key is missing.
    void UpdateSignature(const QString &key, const Variant &value);

    QString DisplayItemText() const override; // "FILE VERSION"

protected:
    void AssignData(const TCustomItemList *source) override;
    void DisplayData() override;

private:
    QString FDescription;
    TFileDataType FDataType = fdtUnknown;
};

// The item-stream container with a version block after its header. The streamer owns
// the version it reads; one given through SetFileVersion stays its giver's.
class TVersionFileStreamer : public TItemFileStreamer
{
public:
    ZER_CLASS_NAME(TVersionFileStreamer)

    TVersionFileStreamer(const QString &fileName, TCustomItemList *target);
    ~TVersionFileStreamer() override;

    // Reads the version block at the current position; the held version is replaced
    // only once the whole block was read.
    virtual void ReadVersion();
    // Writes the held version as a version block; without one "0.0", "Unknown file
    // type", fdtUnknown and no signatures.
    virtual void WriteVersion();

    TFileVersion *FileVersion() const { return FFileVersion; }
    void SetFileVersion(TFileVersion *version);

    // The file carries the read-only attribute.
    bool IsReadOnly() const;
    // No version is held, or the held version's data type is fdtUnknown.
    bool IsUnknownFormat() const;

protected:
    void HoldOwnedVersion(std::unique_ptr<TFileVersion> version);

private:
    TFileVersion *FFileVersion = nullptr;
    bool FOwnsVersion = false;

    void ReleaseVersion();
};

// The streamer of every protocol and generic file: header, then the version block.
class TGenericFileStreamer : public TVersionFileStreamer
{
public:
    ZER_CLASS_NAME(TGenericFileStreamer)
    using TVersionFileStreamer::TVersionFileStreamer;

protected:
    void AfterReadHeader() override { ReadVersion(); }
    void AfterWriteHeader() override { WriteVersion(); }
};

// Examines a file before it is opened: missing, an old v1.x object stream, a
// container with its version block, or unknown. Only the head of the file is read
// (the header and the version block), and nothing of a file larger than
// TItemStreamer::MaxFileSize. Making a prober never raises; a file that cannot be
// read, is too large, or whose version block breaks off or holds no version, leaves
// no version held, so that IsUnknownFormat is true. Ask IsMissing first (a missing
// file's data type is fdtNotFound, not fdtUnknown), then Refusal for a file that is
// there but cannot be read or is too large.
class TFileProber : public TVersionFileStreamer
{
public:
    ZER_CLASS_NAME(TFileProber)

    explicit TFileProber(const QString &fileName); // CreateProbe

    bool IsMissing() const { return !FileExisted(); }
    bool IsSystemFile() const;
    bool IsGenericFile() const; // major number 3: the family's generic format
    bool IsV1File() const;      // major number 1: an old v1.x object-stream file
    // Why a file that is there was not examined, in the user's language: it cannot be
    // read (with the system's reason) or is too large; empty when it was examined.
    const QString &Refusal() const { return FRefusal; }

    // The bytes read of a file's head at most: far more than any version block takes.
    static constexpr qint64 HeadSize = 64 * 1024;

private:
    QString FRefusal;

    void Probe();
    void Refuse(const QString &text);
    void HoldProbeVersion(const QString &versionText, TFileDataType dataType, const QString &description);
};

/*
 * Examines and describes the versions of stored files. Version texts are split into numbered parts
 * by ParseVersionStr, and TVersion and TFileVersion keep those parts together with a description,
 * a data type and key/value signatures. TVersionFileStreamer reads and writes that block after the
 * container header and tracks whether it owns the version it holds. TFileProber runs the whole
 * check in its constructor: missing, unreadable, too large, old object stream, or a container
 * whose header and version block it reads from the file's head bytes.
 */
#include "core/globaldefs/Versions.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/support/ErrorRaising.h"
#include "core/support/FileRec.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <tuple>

namespace {

const QByteArray V1Signature = QByteArrayLiteral("QYSTREAM");
const QByteArray ContainerSignature = QByteArrayLiteral("ITEMSTREAM");

// A number word of a version text; EConvertError when it is none.
qint32 VersionNumber(const QStringList &words, int index, qint32 absent)
{
    // Absent words give `absent`; a present word goes through StrToInt, which raises on a
    // non-integer.
    return index < words.size() ? StrToInt(words.at(index)) : absent;
}

} // namespace

QString FileDataTypeName(TFileDataType dataType)
{
    static const std::array<QString, 6> names = {
        QStringLiteral("Not found"), QStringLiteral("Unknown"), QStringLiteral("System file"),
        QStringLiteral("Generic"),   QStringLiteral("Single"),  QStringLiteral("Composite"),
    };
    // dataType is a byte, so every value from 6 to 255 falls back to the "Unknown" name.
    return dataType < names.size() ? names.at(dataType) : names.at(fdtUnknown);
}

TVersionParts ParseVersionStr(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \t\n\r]+"));
    QString spaced = text;
    spaced.replace(u'.', u' ');
    const QStringList words = spaced.split(blanks, Qt::SkipEmptyParts);
    TVersionParts parts;
    parts.Beta = words.size() > 4 ? words.at(4) : QString();
    parts.Build = VersionNumber(words, 3, -1);
    parts.Release = VersionNumber(words, 2, -1);
    parts.Minor = StrToInt(words.value(1));
    parts.Major = StrToInt(words.value(0));
    return parts;
}

// --- TVersion -----------------------------------------------------------------------

TVersion::TVersion() : TVersion(0, 0) {}

TVersion::TVersion(qint32 major, qint32 minor, qint32 release, qint32 build, const QString &beta)
    : TVersion(TVersionParts{major, minor, release, build, beta})
{
}

// A part counts as used when it is 0 or more; -1 marks it as not given.
TVersion::TVersion(const TVersionParts &parts)
    : TItemList(QStringLiteral("Version"), true), FParts(parts), FUseRelease(parts.Release >= 0),
      FUseBuild(parts.Build >= 0)
{
}

std::unique_ptr<TVersion> TVersion::CreateFromStr(const QString &text)
{
    return std::make_unique<TVersion>(ParseVersionStr(text));
}

// Each optional part is written only when it is 0 or more. For the parts 2, 0, -1, 5 the result is
// "2.0.5", and that text parses back with 5 as the Release.
QString TVersion::VersionStr() const
{
    QString text = ShortVersionStr();
    if (FParts.Release >= 0)
        text += u'.' + QString::number(FParts.Release);
    if (FParts.Build >= 0)
        text += u'.' + QString::number(FParts.Build);
    if (!FParts.Beta.isEmpty())
        text += u' ' + FParts.Beta;
    return text;
}

QString TVersion::ShortVersionStr() const
{
    return QStringLiteral("%1.%2").arg(FParts.Major).arg(FParts.Minor);
}

// Beta is compared with QString equality, which is case-sensitive.
bool TVersion::IsEqual(const TVersion &other) const
{
    const TVersionParts &o = other.FParts;
    return std::tie(FParts.Major, FParts.Minor, FParts.Release, FParts.Build, FParts.Beta)
        == std::tie(o.Major, o.Minor, o.Release, o.Build, o.Beta);
}

// The text is parsed first, so a malformed text raises instead of comparing unequal.
bool TVersion::IsEqualStr(const QString &text) const
{
    return IsEqual(*CreateFromStr(text));
}

// The parts are compared as a tuple. Because -1 sorts before 0, "2.0" is older than "2.0.0". Beta
// texts are compared as Windows-1252 bytes, and an empty beta sorts before any non-empty one.
bool TVersion::IsOlder(const TVersion &other) const
{
    const TVersionParts &o = other.FParts;
    const QByteArray beta = ToWin1252(FParts.Beta);
    const QByteArray otherBeta = ToWin1252(o.Beta);
    return std::tie(FParts.Major, FParts.Minor, FParts.Release, FParts.Build, beta)
        < std::tie(o.Major, o.Minor, o.Release, o.Build, otherBeta);
}

bool TVersion::IsOlderStr(const QString &text) const
{
    return IsOlder(*CreateFromStr(text));
}

QString TVersion::DisplayItemText() const
{
    return AsString() + QStringLiteral(": ") + VersionStr();
}

// Only the parts are copied, and only when the source is a TVersion; the use flags stay as set
// when this object was built.
void TVersion::AssignData(const TCustomItemList *source)
{
    TItemList::AssignData(source);
    if (const auto *version = dynamic_cast<const TVersion *>(source))
        FParts = version->FParts;
}

// The fields are read in the same order WriteData writes them, after the base item data; changing
// one side breaks existing files.
void TVersion::ReadData(TItemStreamer &streamer)
{
    TItemList::ReadData(streamer);
    FParts.Major = streamer.ReadInteger();
    FParts.Minor = streamer.ReadInteger();
    FParts.Release = streamer.ReadInteger();
    FParts.Build = streamer.ReadInteger();
    FParts.Beta = streamer.ReadString();
}

void TVersion::WriteData(TItemStreamer &streamer)
{
    TItemList::WriteData(streamer);
    streamer.WriteInteger(FParts.Major);
    streamer.WriteInteger(FParts.Minor);
    streamer.WriteInteger(FParts.Release);
    streamer.WriteInteger(FParts.Build);
    streamer.WriteString(FParts.Beta);
}

// --- TFileVersion -------------------------------------------------------------------

TFileVersion::TFileVersion() : TFileVersion(QStringLiteral("0.0"), fdtUnknown, QString()) {}

TFileVersion::TFileVersion(const QString &versionText, TFileDataType dataType, const QString &description)
    : TVersion(ParseVersionStr(versionText)), FDescription(description), FDataType(dataType)
{
    // The name is set after the base constructor runs, replacing the "Version" name that TVersion
    // gives.
    SetName(QStringLiteral("FILE VERSION"));
}

void TFileVersion::AddSignature(const QString &key, const Variant &value)
{
    AddNew(key, value);
}

// A missing key raises; otherwise the existing sub-item's value is overwritten and no sub-item is
// added.
void TFileVersion::UpdateSignature(const QString &key, const Variant &value)
{
    TCustomItemList *signature = FindItem(key);
    if (!signature)
        RaiseErrorFmt(GlobalDefsTranslate(QStringLiteral("ErrorSignatureNotFound")), {key},
                      QStringLiteral("UpdateSignature"));
    signature->SetValue(value);
}

QString TFileVersion::DisplayItemText() const
{
    return AsString();
}

void TFileVersion::AssignData(const TCustomItemList *source)
{
    TVersion::AssignData(source);
    if (const auto *version = dynamic_cast<const TFileVersion *>(source)) {
        FDescription = version->FDescription;
        FDataType = version->FDataType;
    }
}

void TFileVersion::DisplayData()
{
    TVersion::DisplayData();
    AddDisplayValue(QStringLiteral("Version no."), VersionStr());
    AddDisplayValue(QStringLiteral("Description"), FDescription, true);
    AddDisplayValue(QStringLiteral("Data type"), FileDataTypeName(FDataType));
    // The heading is written only when at least one signature exists.
    if (HasSubItems())
        AddDisplayLine(QStringLiteral("SIGNATURES"));
}

// --- TVersionFileStreamer -----------------------------------------------------------

TVersionFileStreamer::TVersionFileStreamer(const QString &fileName, TCustomItemList *target)
    : TItemFileStreamer(fileName, target)
{
}

TVersionFileStreamer::~TVersionFileStreamer()
{
    ReleaseVersion();
}

// The version is deleted only if this streamer owns it. Afterwards nothing is held and the
// ownership flag is cleared.
void TVersionFileStreamer::ReleaseVersion()
{
    if (FOwnsVersion)
        delete FFileVersion;
    FFileVersion = nullptr;
    FOwnsVersion = false;
}

// The previous version is released first, so switching between an owned and a borrowed version
// never deletes the one just passed in.
void TVersionFileStreamer::HoldOwnedVersion(std::unique_ptr<TFileVersion> version)
{
    ReleaseVersion();
    FFileVersion = version.release();
    FOwnsVersion = true;
}

// A borrowed version is never deleted here, because ReleaseVersion leaves FOwnsVersion false.
void TVersionFileStreamer::SetFileVersion(TFileVersion *version)
{
    ReleaseVersion();
    FFileVersion = version;
}

// The block layout is version text, description, data-type byte, count, then key/variant pairs. If
// any read raises, the half-built version is freed and the version held before is kept.
void TVersionFileStreamer::ReadVersion()
{
    const QString versionText = ReadString();
    const QString description = ReadString();
    const quint8 dataType = ReadByte();
    // A data type this format does not know makes the file one of unknown format.
    auto version = std::make_unique<TFileVersion>(
        versionText, dataType <= fdtComposite ? TFileDataType(dataType) : fdtUnknown, description);
    const qint32 count = ReadCount();
    for (qint32 i = 0; i < count; ++i) {
        const QString key = ReadString();
        version->AddSignature(key, ReadVariant());
    }
    HoldOwnedVersion(std::move(version));
}

// Writes the fields in the same order that ReadVersion expects to read them.
void TVersionFileStreamer::WriteVersion()
{
    if (!FFileVersion) {
        WriteString(QStringLiteral("0.0"));
        WriteString(QStringLiteral("Unknown file type"));
        WriteByte(fdtUnknown);
        WriteInteger(0);
        return;
    }
    WriteString(FFileVersion->VersionStr());
    WriteString(FFileVersion->Description());
    WriteByte(FFileVersion->DataType());
    WriteInteger(FFileVersion->Count());
    for (int i = 0; i < FFileVersion->Count(); ++i) {
        const TCustomItemList *signature = FFileVersion->GetItem(i);
        WriteString(signature->KeyAsString());
        WriteVariant(signature->Value());
    }
}

bool TVersionFileStreamer::IsReadOnly() const
{
    // Any Exception from TFileRec, for example for a missing file, is answered with false.
    try {
        return TFileRec(FileName()).IsReadOnly();
    } catch (const Exception &) {
        return false; // a file that is not there is not read-only
    }
}

bool TVersionFileStreamer::IsUnknownFormat() const
{
    return !FFileVersion || FFileVersion->DataType() == fdtUnknown;
}

// --- TFileProber --------------------------------------------------------------------

TFileProber::TFileProber(const QString &fileName) : TVersionFileStreamer(fileName, nullptr)
{
    // A missing file gets its own data type and skips Probe and Abandon.
    if (IsMissing()) {
        HoldProbeVersion(QStringLiteral("0.0"), fdtNotFound, QStringLiteral("File not found"));
        return;
    }
    try {
        // A failure raised while probing leaves no version held, so IsUnknownFormat becomes true.
        Probe();
    } catch (const std::exception &error) {
        SetFailure(ErrorText(error));
        SetFileVersion(nullptr);
    }
    Abandon();
}

void TFileProber::HoldProbeVersion(const QString &versionText, TFileDataType dataType, const QString &description)
{
    HoldOwnedVersion(std::make_unique<TFileVersion>(versionText, dataType, description));
}

void TFileProber::Refuse(const QString &text)
{
    FRefusal = text;
    SetFailure(text);
    HoldProbeVersion(QStringLiteral("0.0"), fdtUnknown, QStringLiteral("Unknown file format"));
}

// The checks run in this order: directory or unopenable file, size limit, head read, then the
// format tests on the head bytes.
void TFileProber::Probe()
{
    const auto refuseUnreadable = [this] {
        Refuse(FileUnreadableText(ReadErrorText(FileName())));
    };
    QFile file(FileName());
    if (QFileInfo(FileName()).isDir() || !file.open(QIODevice::ReadOnly))
        return refuseUnreadable();
    if (file.size() > MaxFileSize)
        return Refuse(FileTooLargeText(file.size()));
    QByteArray head = file.read(HeadSize);
    if (file.error() != QFileDevice::NoError)
        return refuseUnreadable();
    // A head shorter than 8 bytes is refused before the signature tests look at it.
    if (head.size() < 8) {
        HoldProbeVersion(QStringLiteral("0.0"), fdtUnknown, QStringLiteral("Unknown file format"));
    } else if (head.startsWith(V1Signature)) {
        HoldProbeVersion(QStringLiteral("1.0"), fdtSingle, QStringLiteral("TqyObjStream/ZER-Program v1.x file"));
    } else if (head.size() < HeaderSize || !head.startsWith(ContainerSignature)) {
        HoldProbeVersion(QStringLiteral("0.0"), fdtUnknown, QStringLiteral("Unknown file format"));
    } else {
        // Only the head bytes are loaded. A version block that runs past HeadSize breaks off while
        // being read, and the constructor catches the resulting error.
        LoadBytes(std::move(head));
        SetMode(ismRead);
        ReadHeader();
        ReadVersion();
    }
}

bool TFileProber::IsSystemFile() const
{
    return FileVersion() && FileVersion()->DataType() == fdtSystemFile;
}

bool TFileProber::IsGenericFile() const
{
    // This test uses the major number only, not the data type.
    return FileVersion() && FileVersion()->Major() == 3;
}

bool TFileProber::IsV1File() const
{
    return FileVersion() && FileVersion()->Major() == 1;
}

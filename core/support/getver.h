#pragma once

#include "platform/rtl/TObject.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One entry of a version resource's translation table.
struct TVersionTranslation
{
    quint16 Language = 0;
    quint16 CodePage = 0;
};

// The names of the version strings that the reader reads, in this order:
// "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
// "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion"; the companion
// programs' core reads the same without "LegalTrademarks".
const QStringList &VersionInfoNames();

// The query path of a version string: "\StringFileInfo\" + the language and the code
// page as four upper-case hexadecimal digits each + "\" + the name.
QString StringFileInfoPath(TVersionTranslation translation, const QString &name);

// The version information of a program file as Windows keeps it: a translation table
// and the strings of each translation, found by their query paths. Of a resource
// without a translation table no string is read.
class TVersionResource
{
public:
    QList<TVersionTranslation> Translations;

    void SetString(TVersionTranslation translation, const QString &name, const QString &value);
    // The value at the query path; false when the resource has none there.
    bool QueryString(const QString &path, QString &value) const;

private:
    QHash<QString, QString> FStrings;
};

// Reads the standard strings of a program file's version information. Only the
// running program carries version information (compiled in from the build, see
// ProgramVersionInfo.h); any other file reads as one without it.
class TGetVersionInfoFromFile : public QObject, public TObject
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TGetVersionInfoFromFile)

    explicit TGetVersionInfoFromFile(QObject *owner = nullptr);

    QString FileName() const { return FFileName; }
    // Clears both lists; an existing file is kept as FileName and its strings read,
    // otherwise FileName becomes empty.
    void SetFileName(const QString &fileName);

    // The names found, in reading order, and the value of each at the same index.
    const QStringList &VersionCategories() const { return FVersionCategories; }
    const QStringList &VersionStrings() const { return FVersionStrings; }

    // The value of the name, ignoring case; empty when it was not found.
    QString GetVersionString(const QString &name) const;

    QString CompanyName() const;
    QString FileDescription() const;
    QString FileVersion() const;
    QString InternalName() const;
    QString LegalCopyright() const;
    QString LegalTrademarks() const;
    QString OriginalFilename() const;
    QString ProductName() const;
    QString ProductVersion() const;

protected:
    // The version information of FileName.
    virtual TVersionResource LoadVersionResource() const;

private:
    void ReadVersionInfo();

    QString FFileName;
    QStringList FVersionCategories;
    QStringList FVersionStrings;
};

#pragma once

// Conversion of v1.x protocol files (the "rpd" object streams) to protocol files of the
// current format: the protocol, the v1.x scoring and an optional second scorer's
// scoring are taken over, and each imported scoring gets a converted copy under the
// 2.0 scoring system.

#include "core/rodefs/RoDefs.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TZERProtocolData;
class TZERCategoryScoringItem;

// A v1.x file of the oldest structure that reading upgrades and writes back: the
// write failed, the file is as it was, and the reason is the error of the write.
struct TRewriteFailure {
    QString FileName;
    QString Reason;
};

// Makes an empty scoring item of the target scoring system for the domain.
using TScoringItemFactory = std::function<TScoringItem *(TScoringDomainsType domain)>;

// A protocol file being built by an import.
class TImportRoProtocol : public TRoProtocolFile
{
public:
    ZER_CLASS_NAME(TImportRoProtocol)

    // The new protocol file named after the target (one session with one Rorschach
    // protocol); the person's "ImportedFrom" is the source name as given. An empty
    // co-scoring name means there is no co-scoring file.
    void CreateImport(const QString &sourceFileName, const QString &targetFileName,
                      const QString &coscoringFileName);

    const QString &SourceFileName() const { return FSourceFileName; }
    const QString &CoscoringFileName() const { return FCoscoringFileName; }

    // Adds to the system, for every scoring of the from version that it holds now, a
    // converted scoring of the to version (the new default of the current session)
    // whose items are made by the factory and filled by ConvertScoringItem. Nothing
    // happens when the file has no such system.
    virtual void ConvertScorings(qint32 systemId, const QString &fromVersion, const QString &toVersion,
                                 const TScoringItemFactory &itemClass);
    virtual void ConvertScoringItem(const TScoringItem &oldItem, TScoringItem &newItem);
    virtual void Import() = 0;

private:
    QString FSourceFileName;
    QString FCoscoringFileName;

    TScoring *AddConvertedScoring(const TScoring &oldScoring, const QString &fromVersion,
                                  const QString &toVersion);
};

// The import of a v1.x file with its scoring as version 1.1.
class TImportZER1x : public TImportRoProtocol
{
public:
    ZER_ITEM_CLASS(TImportZER1x)

    TImportZER1x();
    ~TImportZER1x() override;

    bool IgnoreIdent() const { return FIgnoreIdent; }
    void SetIgnoreIdent(bool value) { FIgnoreIdent = value; }

    // Import, then the 1.1 scorings of system 1 converted to 2.0.
    void Execute();
    // The sources that the last import could not write back upgraded.
    const std::vector<TRewriteFailure> &RewriteFailures() const { return FRewriteFailures; }
    void Import() override;

private:
    bool FIgnoreIdent = false;
    // The v1.x data, held during Import only.
    std::unique_ptr<TZERProtocolData> FSource;
    std::unique_ptr<TZERProtocolData> FCoscoring;
    std::vector<TRewriteFailure> FRewriteFailures;

    void ReadSources();
    void ImportPerson();
    void ImportIdentifyingData();
    void ImportSession();
    void ImportPostRorschach(TRoProtocol &protocol);
    void AddScoringSystem();
    TScoring *AddImportedScoring(const QString &name, qint8 scoringType, const TZERProtocolData &data);
    void ImportCard(TCard &card, TScoring *original, TScoring *coscoring);
    void AddScoringItems(TResponse &response, int card, int n, TScoring *original, TScoring *coscoring);
};

// The import of a v1.x file with its 1.1 scoring codes converted to the 2.0 system.
class TZERConvert1xTo20Protocol : public TImportZER1x
{
public:
    ZER_ITEM_CLASS(TZERConvert1xTo20Protocol)

    void ConvertScoringItem(const TScoringItem &oldItem, TScoringItem &newItem) override;

    // The 2.0 category lines of a v1.x scoring; the others stay as they are.
    static void ConvertCategories(TZERCategoryScoringItem &item);
};

// The text with every whole word `oldWord` (between blanks, commas and full stops, or
// the ends of the text) replaced, case-sensitive; replaced text is not searched again.
QString ReplaceWord(const QString &oldWord, const QString &newWord, const QString &text);

// Converts one v1.x file (and the co-scoring file, unless its name is empty) and
// writes the result to the target as a 2.0 protocol file. Raises on any failure; a
// failed conversion writes nothing. Returns the source files of the oldest structure
// that could not be written back upgraded (they are converted all the same). A file
// saved whose folder could not be synced (the target, a source written back) is saved,
// and noted (platform/rtl/FolderSyncNotes.h).
std::vector<TRewriteFailure> ConvertFile(const QString &sourceFileName, const QString &targetFileName,
                                         const QString &coscoringFileName, bool ignoreIdent);

// Registers TImportZER1x and TZERConvert1xTo20Protocol by name.
void RegisterConversionClasses();

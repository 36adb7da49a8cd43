#pragma once

#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/Scorings.h"
#include "core/globaldefs/Versions.h"
#include "platform/rtl/DiskStamp.h"

#include <QString>

#include <memory>

// The root of every stored assessment file. Its value is the file name; its two
// sub-items, in this order, are "¤SCORING SYSTEMS" (the scoring systems keyed by their
// Ids) and "¤PERSON" (the person with the sessions). Its file version travels in the
// version block of the file. Subclasses add the domain through the virtual hooks.
//
// Make a file with its default constructor, then call CreateNew or CreateOrOpen (the
// virtual constructors), or use NewFile / OpenFile, which do both.
class TGenericFile : public TItemList
{
public:
    ZER_ITEM_CLASS(TGenericFile)

    TGenericFile(); // a bare, unsorted root without skeleton, as the file reader makes it
    ~TGenericFile() override;

    // The skeleton: file version, scoring-system list, person (its two events bound to
    // DoNoSessions and DoSelectDefaultSession), then InitContent.
    virtual void CreateNew(const QString &fileName);
    // With `open` and an existing file: the file is loaded, then InitContent; a file
    // that cannot be loaded raises "ItemCouldNotLoadFile" with its name. Otherwise
    // CreateNew.
    virtual void CreateOrOpen(const QString &fileName, bool open);

    template <class T = TGenericFile>
    static std::unique_ptr<T> NewFile(const QString &fileName)
    {
        auto file = std::make_unique<T>();
        file->CreateNew(fileName);
        return file;
    }
    template <class T = TGenericFile>
    static std::unique_ptr<T> OpenFile(const QString &fileName, bool open)
    {
        auto file = std::make_unique<T>();
        file->CreateOrOpen(fileName, open);
        return file;
    }

    // The file this object was created for, opened from or saved as: where Save writes.
    // The value is the name stored in the file, the one under which it was saved.
    QString FileName() const { return FFileName; }
    TFileVersion *FileVersion() const { return FFileVersion.get(); }
    void SetFileVersion(std::unique_ptr<TFileVersion> version) { FFileVersion = std::move(version); }
    // Updates the signature of that key, or adds it.
    void SetSignature(const QString &key, const QString &text);

    TPerson *Person() const;
    TItemList *ScoringSystems() const;
    virtual TSession *CurrentSession() const;
    virtual TProtocol *CurrentProtocol() const;
    TScoring *CurrentScoring() const { return FCurrentScoring; }
    int ScoringSystemCount() const;
    int ScoringCount() const; // over all scoring systems

    void AddScoringSystem(qint32 systemId, TScoringSystem *system);
    bool HasScoringSystem(qint32 systemId) const;
    // Raises "ErrorScoringSystemNotFound".
    TScoringSystem *GetScoringSystem(qint32 systemId) const;
    // Raises "ErrorScoringSystemNotFound" or "ErrorScoringNotFound".
    TScoring *GetScoring(qint32 systemId, qint32 scoringId) const;

    // Files the scoring under a new random Id for the session and makes it current; the
    // session's first scoring becomes its default with "ScoringType" 0, any later one
    // gets "ScoringType" 1.
    TScoring *AddScoring(qint32 systemId, TSession *session, TScoring *scoring);
    // The session's default scoring in the system; nullptr when none.
    TScoring *GetDefaultScoring(qint32 systemId, const TSession *session) const;
    void SelectScoring(qint32 systemId, qint32 scoringId);
    void SelectScoringAt(qint32 systemId, int index);
    // The current session's default scoring (one is elected when the session has
    // scorings but no default) becomes current; a system without scorings raises
    // OnNoScorings instead.
    void CheckDefaultScoring(qint32 systemId);
    // Removes every scoring item of the scoring from its session, then the scoring. When
    // it was the default, the first remaining scoring of its session becomes the
    // default; a system left without scorings raises OnNoScorings. It is no longer
    // current.
    void DeleteScoring(qint32 systemId, qint32 scoringId);
    virtual void DeleteCurrentScoring();
    // Deletes every scoring of the default session in every system, then the session.
    virtual void DeleteDefaultSession();

    // A new list that refers to the first protocol of that class (or derived from it)
    // of each session, keyed 0, 1, 2 ... in session order.
    virtual std::unique_ptr<TItemList> GetProtocolList(const TCustomItemList &protocolClass);

    // Recomputes the data type (unless it is fdtSystemFile), raises OnSignFile (main
    // program only), writes the file; Modified is cleared only after a successful save.
    // A file saved whose folder could not be synced is saved (noted,
    // platform/rtl/FolderSyncNotes.h).
    void SaveToFile(const QString &fileName) override;
    // Loads the file and its version block into this file, which keeps the name stored
    // in it as its value and saves to where it was loaded from. False (with the reason)
    // when the file could not be read.
    bool LoadFromFile(const QString &fileName, QString *errorMessage = nullptr) override;
    virtual void Save();
    virtual void SaveAs(const QString &fileName);
    // The file where Save writes is there, but not as this object read or last wrote
    // it: another program (or another copy of this one) wrote, replaced or touched it
    // since.
    bool ChangedOnDisk() const;
    // The item-list copy, then OnAssignControls.
    void Assign(const TPersistent *source) override;

    // Raised with the file as sender: the tree was assigned or loaded (setting it calls
    // it at once); a scoring system was left without scorings; the file is about to be
    // written.
    void SetOnAssignControls(const TItemNotifyEvent &handler);
    TItemNotifyEvent OnNoScorings;
    TItemNotifyEvent OnSignFile;

protected:
    // The format of the file: version "3.0", fdtGeneric, the text of "LGFFormat".
    virtual std::unique_ptr<TFileVersion> CreateFileVersion();
    // After creation, loading, ClearContent and the loss of the last session.
    virtual void InitContent() {}
    virtual void DoNoSessions() { InitContent(); }
    virtual void DoSelectDefaultSession(qint32 &aId) { Q_UNUSED(aId) }
    // Empties the person's data, the sessions and the scoring systems, then InitContent.
    virtual void ClearContent();
    // Raises "ItemCouldNotLoadFile" with the file's name, and the reason on a line of its own;
    // then, where a save left a copy of the file's old content (KeptCopyOf), "ItemKeptCopy"
    // with the copy's name on a line of its own.
    [[noreturn]] void RaiseCouldNotLoad(const QString &reason = QString()) const;

    void DisplayData() override;

private:
    QString FFileName;
    // The file where Save writes as this object read or last wrote it.
    TDiskStamp FDiskStamp;
    std::unique_ptr<TFileVersion> FFileVersion;
    TScoring *FCurrentScoring = nullptr;
    TItemNotifyEvent FOnAssignControls;

    void AssignControls();
    void TakeSaved(const QString &fileName, const TDiskStamp &stamp);
    TFileDataType ContentDataType() const;
    void TakeVersionBlock(const TFileVersion &version);
    void ElectDefaultScoring(TScoringSystem *system, qint32 sessionId);
};

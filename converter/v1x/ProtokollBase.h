#pragma once

// A v1.x protocol file: an object stream whose root list "¤DataListe" holds the values
// of the v1.x program's form controls under the controls' names.

#include "converter/v1x/StreamObjects.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>
#include <memory>

// The file with its root list.
class TFilStream : public TqyFileObjStream
{
public:
    // Reads the file when it exists (Success tells whether that worked); a file that
    // does not exist gives a new, empty root list. The kind has no effect.
    TFilStream(const QString &fileName, quint8 kind);

    bool Success() const { return FSuccess; }
    // Why the file could not be read, when Success is false.
    const QString &ReadError() const { return FReadError; }
    TStreamListeObj *Data() const { return FData.get(); }
    quint8 Kind() const { return FKind; }

    // Writes the root list to the file, atomically: a failed write leaves the file as
    // it was. With confirm, only when OnConfirm answers yes to the prompt (no handler:
    // nothing is written).
    virtual void Save(bool confirm, const QString &prompt);
    std::function<bool(const QString &prompt)> OnConfirm;

protected:
    std::unique_ptr<TStreamListeObj> FData;

private:
    bool FSuccess = true;
    QString FReadError;
    quint8 FKind;

    void ReadData();
};

// The v1.x protocol structure: the person in the root list, the first session of
// "Opptakliste" and the first scoring of its "Skoringliste". Cards are numbered 1 to
// 10 (I to X); response rows n from 1.
class TProtokollBase : public TFilStream
{
public:
    // Fails with an error when the file exists but cannot be read as a v1.x protocol.
    explicit TProtokollBase(const QString &fileName);

    int Version() const { return FVersion; }
    TStreamListeObj *SessionList() const { return FSessionList; }
    TStreamListeObj *Session() const { return FSession; }
    TStreamListeObj *ScoringList() const { return FScoringList; }
    TStreamListeObj *Scoring() const { return FScoring; }

    void NewSession(const QString &name);
    void NewScoring(const QString &name);
    void Locate();
    // Brings a file of the oldest structure (version 0) to version 1 and writes it back.
    void Upgrade(int version);
    // Why the upgraded file could not be written back (empty when it was, or when
    // there was nothing to upgrade).
    const QString &RewriteError() const { return FRewriteError; }
    // Why the folder of the upgraded file written back could not be synced (empty when
    // it was, or when nothing was written back).
    const QString &RewriteFolderNotSynced() const { return FRewriteFolderNotSynced; }

    QString GetJournalNo() const;
    QString GetRecode() const;
    int GetAge() const;
    int GetGender() const;
    QString GetNotes() const;
    QString GetPersonName() const;
    TDateTime GetBirthDate() const;
    int GetCivilStatus() const;
    QString GetProblem() const;
    int GetEducationLevel() const;
    QString GetEducationText() const;
    int GetOccupationType() const;
    QString GetOccupationText() const;
    int GetDiagnosisSystem() const;
    QString GetDiagnosisCode() const;

    QString GetAdministrator() const;
    TDateTime GetSessionDate() const;
    QString GetPlace() const;
    TDateTime GetDuration() const;
    QString GetImpressions() const;
    int GetInstruction() const;
    bool HasInstruction() const;
    bool HasPostRorschach() const;
    int GetPRCards(int question) const;
    QString GetPRText(int question) const;
    int GetReactionTime(int card) const;
    int GetResponseCount(int card) const;
    QString GetResponseText(int card, int n) const;
    QString GetInquiryText(int card, int n) const;
    int GetRotation(int card, int n) const;
    bool HasVersagen(int card) const;
    QString GetVersagenText(int card) const;
    QString GetVersagenInquiry(int card) const;
    bool HasNoResponses(int card) const;

    QString GetScoredBy() const;
    QString GetScoringNotes() const;
    int GetScoreCount(int card) const;
    QString GetScoringText(int card, int n) const;

private:
    int FVersion = 0;
    TStreamListeObj *FSessionList = nullptr;
    TStreamListeObj *FSession = nullptr;
    TStreamListeObj *FScoringList = nullptr;
    TStreamListeObj *FScoring = nullptr;
    QString FRewriteError;
    QString FRewriteFolderNotSynced;

    QString ResponseCell(int card, int column, int n) const;
    QString VersagenCell(int card, int column) const;
};

// The v1.x protocol the converter reads.
class TZERProtocolData : public TProtokollBase
{
public:
    using TProtokollBase::TProtokollBase;
};

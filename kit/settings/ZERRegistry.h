#pragma once

#include "core/support/RegisterBase.h"

#include <QString>

#include <memory>

// The main program's per-user settings under "\Software\Morvik\Lumero\ZER-Program\2".
// Every value is a string: Booleans are written as "TRUE"/"FALSE" as defaults and as
// "True"/"False" by the program, and read as true for exactly "TRUE" or "True";
// integers are decimal text, read with ExtractInt. A missing value reads as "", false
// or 0.
class TZERRegistry : public TRegisterBase
{
public:
    TZERRegistry();

    virtual bool GetLimitCalc() const;
    virtual int GetLimitCalcTo() const;
    virtual bool GetPageBreak() const;
    virtual void SetLimitCalc(bool value);
    virtual void SetLimitCalcTo(int value);
    virtual void SetPageBreak(bool value);
    virtual bool GetForceScoringView() const;
    virtual QString GetLanguage() const;
    virtual int GetScoringView() const;
    virtual void SetForceScoringView(bool value);
    virtual void SetLanguage(const QString &value);
    virtual void SetScoringView(int value);
    virtual bool GetFirstRun() const;
    virtual void SetFirstRun(bool value);
    virtual QString GetCompany() const;
    virtual QString GetInstallDir() const;
    virtual QString GetUserName() const;
    virtual QString GetVersion() const;
    virtual void SetCompany(const QString &value);
    virtual void SetInstallDir(const QString &value);
    virtual void SetUserName(const QString &value);
    virtual void SetVersion(const QString &value);
    // Writes the default of every value that the key lacks, rewrites "InstallDir"
    // (the program folder) and "Version", and reloads the cache. Any failure raises
    // RaiseError with the error text. A store that is there but cannot be read is
    // left as it is: the defaults are held in memory (HeldInMemory) instead. A store
    // that was read but cannot be written (a full disk) is left as it is too: what it
    // holds and what it lacked are held in memory, and UnwrittenReason says why.
    virtual void WriteDefaults(const QString &errorText);
    // Why WriteDefaults could not write the store, and its C library error, for the
    // reason in another language (SysErrorText); "" and 0 when it could.
    const QString &UnwrittenReason() const { return FUnwrittenReason; }
    int UnwrittenError() const { return FUnwrittenError; }

    bool GetAutoSave() const;
    void SetAutoSave(bool value);

private:
    bool ReadBool(const QString &name) const;
    int ReadInt(const QString &name) const;
    void WriteBool(const QString &name, bool value);
    static QList<QPair<QString, QString>> DefaultValues();
    void HoldDefaults();
    void HoldUnwritten(const ERegistryWriteError &error);
    void HoldWithThisStart(QList<QPair<QString, QString>> values);

    QString FUnwrittenReason;
    int FUnwrittenError = 0;
};

// The process-wide settings, made by the start-up and kept until the process ends;
// nil before.
TZERRegistry *ZERRegistry();
void SetZERRegistry(std::unique_ptr<TZERRegistry> registry);

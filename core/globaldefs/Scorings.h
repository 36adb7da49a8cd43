#pragma once

#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/Versions.h"

#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>

// The kinds of scorable object that a scoring item can sit on.
enum TScoringDomainsType : quint8 {
    sscSession,
    sscProtocol,
    sscCard,
    sscResponse,
    sscPRResponse,
    sscComment,
    sscAdditional,
    sscWithdrawn,
    sscSequence,
    sscPhase,
    sscSheet,
};

// Every domain that a stored scoring item may name, whatever the core revision.
inline constexpr int ScoringDomainTypeCount = sscSheet + 1;

// The number of domains of the running core revision: eleven in the main program,
// eight (up to sscWithdrawn) in the companion programs. Sets, stored masks and display
// names know only these.
int ScoringDomainCount();

// "Session", "Protocol", "Card", "Responses", "PRResponses", "Comment", "Additional",
// "Withdrawn", then in the main program "Sequence", "Phase", "Sheet"; empty for a domain
// that the revision does not know.
QString ScoringDomainName(TScoringDomainsType domain);

// A set of scoring domains, held as 16 bits (member n at the bit of value 2^n). Members
// beyond the revision's domains are never contained, written or named.
class TScoringDomains
{
public:
    constexpr TScoringDomains() = default;
    constexpr TScoringDomains(std::initializer_list<TScoringDomainsType> domains)
    {
        for (TScoringDomainsType domain : domains)
            FBits |= quint16(1u << domain);
    }

    bool Contains(TScoringDomainsType domain) const
    {
        return domain < ScoringDomainCount() && (FBits & (1u << domain)) != 0;
    }
    quint16 Bits() const { return FBits; }
    bool operator==(const TScoringDomains &other) const = default;

    // The stored 32-bit mask: member n (1 sscProtocol ... 10 sscSheet) at bit n - 1;
    // sscSession has no bit and is neither written nor read back; bits of no domain of
    // the revision are 0 when written and ignored when read.
    qint32 ToMask() const;
    static TScoringDomains FromMask(qint32 mask);

    // The display names of the members in domain order, joined with ", ".
    QString DisplayNames() const;

private:
    quint16 FBits = 0;
};

class TCalculationRun;

// The silent aborts of a calculation: a scoring with missing or incomplete items, and
// a protocol with too few responses.
ZER_DECLARE_EXCEPTION(ECalcIncompleteScoring, EAbort)
ZER_DECLARE_EXCEPTION(ECalcTooFewResponses, EAbort)

// A scoring system of a file: keyed by the Id its creator chooses, its value is its
// short name; its sub-items are its scorings, keyed by random Ids, in creation order.
class TScoringSystem : public TDataItemList
{
public:
    ZER_ITEM_CLASS(TScoringSystem)

    TScoringSystem();
    TScoringSystem(const QString &shortName, TScoringDomains scope, TScoringDomains required);

    qint32 Id() const; // the key; 0 while the system is in no file
    QString ShortName() const { return AsString(); }

    TScoringDomains Scope() const { return FScope; }
    void SetScope(TScoringDomains scope) { FScope = scope; }
    TScoringDomains Required() const { return FRequired; }
    void SetRequired(TScoringDomains required) { FRequired = required; }
    bool InScope(TScoringDomainsType domain) const { return FScope.Contains(domain); }
    bool IsRequired(TScoringDomainsType domain) const { return FRequired.Contains(domain); }

    int ScoringCount() const { return Count(); }
    // Raises "ErrorScoringNotFound" when absent.
    TScoring *GetScoring(qint32 scoringId) const;
    TScoring *GetScoringAt(int index) const;

    QString DisplayItemText() const override; // "%s (ID: %d)"

protected:
    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;
    void DisplayData() override;

private:
    TScoringDomains FScope;
    TScoringDomains FRequired;
};

// The scoring types stored under the data key "ScoringType": 0 the first scoring of a
// session ... 6 made by the converter.
inline constexpr int ScoringTypeCount = 7;
// The type's name in the current language ("Original", "Coscoring", "Final",
// "Extended", "Envoy", "Envoyed", "Converted"); empty outside 0 to 6.
QString ScoringTypeName(int scoringType);
QStringList ScoringTypeNames();

// One scoring of one session under a scoring system: keyed by a random Id, its value
// is its name. Its scoring strings live with the scorables it covers, as scoring items
// keyed by its Id; the scoring itself holds none.
class TScoring : public TDataItemList
{
public:
    ZER_ITEM_CLASS(TScoring)

    TScoring(); // version 0.0, completed
    // Takes the version (0.0 when none).
    TScoring(const QString &name, TVersion *version, bool completed);
    ~TScoring() override;

    qint32 Id() const; // the key; 0 while the scoring is in no system
    QString Name() const { return AsString(); }
    void SetScoringName(const QString &name) { SetValue(name); }
    bool Completed() const { return FCompleted; }
    bool Default() const { return FDefault; }
    // True clears Default on every other scoring of the system for the same session.
    void SetDefault(bool value);
    qint32 InSessionId() const { return FInSessionId; }
    void SetInSessionId(qint32 sessionId) { FInSessionId = sessionId; }
    TVersion *Version() const { return FVersion.get(); }
    TScoringSystem *System() const;

    // Runs the calculation over the session's collected scoring items; the scoring
    // takes both objects. On any error the calculation is freed and the error raised
    // again; the parser stays for its Errors and Missing.
    void Calculate(TCalculationRun *calculation, TScoringParser *parser, TSession *session);
    bool Calculated() const { return FCalculation != nullptr; }
    // Raise "ErrorNoCalculation" / "ErrorNoParser" when not assigned.
    TCalculationRun *Calculation() const;
    TScoringParser *Parser() const;
    void FreeCalculation();
    void FreeParser();

    QString DisplayItemText() const override; // "%s %s %s (ID: %d)"

protected:
    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;
    void DisplayData() override;

private:
    std::unique_ptr<TVersion> FVersion;
    std::unique_ptr<TCalculationRun> FCalculation;
    std::unique_ptr<TScoringParser> FParser;
    bool FCompleted = true;
    bool FDefault = false;
    qint32 FInSessionId = 0;

    void RunCalculation(TSession *session);
};

// The steps of a calculation run in the order TScoring::Calculate drives them; the
// calculation engine (TCalculation) provides them.
class TCalculationRun
{
public:
    virtual ~TCalculationRun() = default;
    virtual void SetScoring(TScoring *scoring) = 0;
    virtual void Init() = 0;
    virtual void PrepareProtocol(TProtocol *protocol) = 0;
    virtual void Tabulate(TScoringItem *item) = 0;
    virtual void Finalize() = 0;
    virtual void CalculateVariables() = 0;
    virtual void PostProcess(TProtocol *protocol) = 0;
};

// A scoring's plain format with "," and "." as blanks, made one line (each line
// followed by one blank): the split format of a scoring item.
QString SplitFormatOf(const QString &plainFormat);

// The scoring text of one scorable under one scoring: keyed by the scoring's Id, its
// value is the scoring text.
class TScoringItem : public TItemList
{
public:
    ZER_ITEM_CLASS(TScoringItem)

    TScoringItem();
    TScoringItem(TScoringDomainsType domain, const QString &scoring);

    qint32 Id() const; // the scoring's Id; 0 while the item is in no list
    // The value as stored; AsString may show it otherwise (the Rorschach item joins its lines).
    QString Scoring() const { return Value().ToString(); }
    // A different text is stored and marks the scorable's tree modified; an equal
    // text changes nothing.
    virtual void SetScoring(const QString &text);
    TScoringDomainsType InScope() const { return FInScope; }
    TScorable *ScoringOf() const { return FScoringOf; }
    void SetScoringOf(TScorable *scorable) { FScoringOf = scorable; }

    bool Complete() const { return GetComplete(); }
    QString PlainFormat() const { return GetPlainFormat(); }
    QString SplitFormat() const { return GetSplitFormat(); }

protected:
    virtual bool GetComplete() const { return true; }
    virtual QString GetPlainFormat() const { return AsString(); }
    // SplitFormatOf the plain format.
    virtual QString GetSplitFormat() const;

    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;

private:
    TScoringDomainsType FInScope = sscSession;
    TScorable *FScoringOf = nullptr;
};

// Walks a session and collects the complete scoring items of one scoring in walk
// order (its sub-items, owned by their scorables); the scorables whose required item
// is missing or incomplete go to Missing, with one line in Errors each. Items and
// Missing entries are keyed 1, 2, 3 ... across both lists.
class TScoringParser : public TItemList
{
public:
    ZER_ITEM_CLASS(TScoringParser)

    TScoringParser();
    TScoringParser(TScoring *scoring, TSession *session);
    ~TScoringParser() override;

    TScoring *Scoring() const { return FScoring; }
    TSession *Session() const { return FSession; }
    TItemList *Missing() const { return FMissing; }
    const QString &Errors() const { return FErrors; }
    TScoringItem *ScoringItem() const; // the current collected item

    // The session (caption "Session"), then each protocol's Parse; the first
    // collected item is current afterwards.
    virtual void Parse();
    // Offers one scorable of the domain; the caption names it in an error line.
    virtual void ParseScorable(TScorable *scorable, TScoringDomainsType domain, const QString &caption);
    void AddError(const QString &line);

private:
    TScoring *FScoring = nullptr;
    TSession *FSession = nullptr;
    TItemList *FMissing;
    QString FErrors;
    int FCounter = 0;
    // During a walk of Parse: the scoring's system, and its Id once an offer needed it.
    // Outside a walk every offer asks the scoring.
    const TScoringSystem *FWalkSystem = nullptr;
    std::optional<qint32> FWalkScoringId;

    const TScoringSystem *System() const;
    qint32 ScoringId();
};

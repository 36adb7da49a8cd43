/*
 * Implements scoring domain sets, scoring systems, scorings, scoring items and the parser that
 * collects one scoring's items for a calculation. Domain sets become stored masks whose width
 * depends on the core revision, so the companion programs handle only the first eight domains. A
 * scoring takes a calculation and a parser in Calculate. RunCalculation then has the parser walk
 * the session and its protocols, where ParseScorable collects complete items and notes missing
 * ones. After that it drives the calculation steps over the protocols and the collected items in a
 * fixed order.
 */
#include "core/globaldefs/Scorings.h"

#include <QScopeGuard>

#include "core/globaldefs/GlobalDefs.h"
#include "core/itemlists/ItemStreams.h"
#include "core/support/CoreRevision.h"
#include "core/support/ErrorRaising.h"
#include "core/support/StrUtils.h"
#include "platform/rtl/Format.h"

#include <array>

namespace {

// Indexed by TScoringDomainsType; the last three are reached only when ScoringDomainCount allows
// them, so the companion programs never name them.
const std::array<QString, ScoringDomainTypeCount> DomainNames = {
    QStringLiteral("Session"),    QStringLiteral("Protocol"),  QStringLiteral("Card"),
    QStringLiteral("Responses"),  QStringLiteral("PRResponses"), QStringLiteral("Comment"),
    QStringLiteral("Additional"), QStringLiteral("Withdrawn"), QStringLiteral("Sequence"),
    QStringLiteral("Phase"),      QStringLiteral("Sheet"),
};

// Translation keys, indexed by the stored ScoringType value 0 to 6; ScoringTypeName translates
// them.
const std::array<QString, ScoringTypeCount> ScoringTypeCodes = {
    QStringLiteral("ScoringTypeOriginal"), QStringLiteral("ScoringTypeCoscoring"),
    QStringLiteral("ScoringTypeFinal"),    QStringLiteral("ScoringTypeExtended"),
    QStringLiteral("ScoringTypeEnvoy"),    QStringLiteral("ScoringTypeEnvoyed"),
    QStringLiteral("ScoringTypeConverted"),
};

} // namespace

// --- domains ------------------------------------------------------------------------

int ScoringDomainCount()
{
    // sscWithdrawn + 1 is 8, so the companion programs stop before sscSequence; the main program
    // counts all 11.
    return IsCompanionRevision() ? sscWithdrawn + 1 : ScoringDomainTypeCount;
}

QString ScoringDomainName(TScoringDomainsType domain)
{
    // A domain beyond the revision's count gives an empty string instead of reaching the array;
    // for example, sscSheet (10) in a companion program gives an empty name.
    return domain < ScoringDomainCount() ? DomainNames.at(domain) : QString();
}

qint32 TScoringDomains::ToMask() const
{
    quint32 mask = 0;
    // The loop starts at sscProtocol, so sscSession never gets a bit; each member n is shifted
    // down to bit n - 1. For example, {sscProtocol, sscCard} gives bits 0 and 1, mask 3. Contains
    // already drops the domains the revision does not know.
    for (int domain = sscProtocol; domain < ScoringDomainCount(); ++domain)
        if (Contains(TScoringDomainsType(domain)))
            mask |= 1u << (domain - 1);
    return qint32(mask);
}

TScoringDomains TScoringDomains::FromMask(qint32 mask)
{
    TScoringDomains domains;
    // This reverses ToMask: mask bit n - 1 becomes set bit n, so mask 3 gives sscProtocol and
    // sscCard. Mask bits from ScoringDomainCount() - 1 upward are ignored, and sscSession is never
    // set.
    for (int domain = sscProtocol; domain < ScoringDomainCount(); ++domain)
        if (quint32(mask) & (1u << (domain - 1)))
            domains.FBits |= quint16(1u << domain);
    return domains;
}

QString TScoringDomains::DisplayNames() const
{
    QStringList names;
    // Unlike the masks, this starts at sscSession, so a contained session domain is named.
    for (int domain = sscSession; domain < ScoringDomainCount(); ++domain)
        if (Contains(TScoringDomainsType(domain)))
            names << DomainNames.at(domain);
    return names.join(QStringLiteral(", "));
}

// --- TScoringSystem -----------------------------------------------------------------

TScoringSystem::TScoringSystem() : TScoringSystem(QString(), {}, {}) {}

TScoringSystem::TScoringSystem(const QString &shortName, TScoringDomains scope, TScoringDomains required)
    : TDataItemList(shortName, true), FScope(scope), FRequired(required)
{
    // Unsorted, the scorings stay in creation order and are not ordered by key.
    SetSorted(false);
    SetDisplayEmpty(false);
    SetDisplayTextOptions(TDisplayTextOptions(dtoKey | dtoValue));
    SetDataCaption(QStringLiteral("Scoring system data"));
}

qint32 TScoringSystem::Id() const
{
    return ItemId(*this);
}

TScoring *TScoringSystem::GetScoring(qint32 scoringId) const
{
    // An absent scoring raises an error instead of returning null, so callers of GetScoring need
    // no null check.
    TScoring *scoring = ItemAs<TScoring>(FindItem(scoringId));
    if (!scoring)
        RaiseErrorFmt(GlobalDefsTranslate(QStringLiteral("ErrorScoringNotFound")), {scoringId},
                      QStringLiteral("GetScoring"));
    return scoring;
}

TScoring *TScoringSystem::GetScoringAt(int index) const
{
    return ItemAs<TScoring>(GetItem(index));
}

QString TScoringSystem::DisplayItemText() const
{
    return Format(QStringLiteral("%s (ID: %d)"), {ShortName(), Id()});
}

void TScoringSystem::AssignData(const TCustomItemList *source)
{
    // The base data is copied first; scope and required are copied only from another scoring
    // system, and any other source leaves them unchanged.
    TDataItemList::AssignData(source);
    if (const auto *system = dynamic_cast<const TScoringSystem *>(source)) {
        FScope = system->FScope;
        FRequired = system->FRequired;
    }
}

void TScoringSystem::ReadData(TItemStreamer &streamer)
{
    TDataItemList::ReadData(streamer);
    // The order of the stored data is base data, scope mask, required mask, the same order as
    // WriteData; a change to one needs the same change to the other.
    FScope = TScoringDomains::FromMask(streamer.ReadInteger());
    FRequired = TScoringDomains::FromMask(streamer.ReadInteger());
}

void TScoringSystem::WriteData(TItemStreamer &streamer)
{
    TDataItemList::WriteData(streamer);
    streamer.WriteInteger(FScope.ToMask());
    streamer.WriteInteger(FRequired.ToMask());
}

void TScoringSystem::DisplayData()
{
    TDataItemList::DisplayData();
    // Without scorings the display says so, and the "SCORINGS" heading below appears only when
    // there are scorings to list under it.
    if (!HasSubItems())
        AddDisplayLine(QStringLiteral("No scorings defined"));
    AddDisplayValue(QStringLiteral("Scope"), FScope.DisplayNames());
    AddDisplayValue(QStringLiteral("Required"), FRequired.DisplayNames());
    if (HasSubItems())
        AddDisplayLine(QStringLiteral("SCORINGS"));
}

// --- TScoring -----------------------------------------------------------------------

QString ScoringTypeName(int scoringType)
{
    // Both ends are checked, so a corrupt or unknown stored type shows as an empty name instead of
    // indexing out of range.
    if (scoringType < 0 || scoringType >= ScoringTypeCount)
        return QString();
    return GlobalDefsTranslate(ScoringTypeCodes.at(scoringType));
}

QStringList ScoringTypeNames()
{
    QStringList names;
    for (int type = 0; type < ScoringTypeCount; ++type)
        names << ScoringTypeName(type);
    return names;
}

TScoring::TScoring() : TScoring(QString(), nullptr, true) {}

TScoring::TScoring(const QString &name, TVersion *version, bool completed)
    : TDataItemList(name, true), FVersion(version ? version : new TVersion()), FCompleted(completed)
{
    SetSorted(false);
    SetIgnoreSubItems(true);
    SetDataCaption(QStringLiteral("Scoring data"));
}

TScoring::~TScoring() = default;

qint32 TScoring::Id() const
{
    return ItemId(*this);
}

TScoringSystem *TScoring::System() const
{
    // The result is null unless the owner is a scoring system, which holds for a scoring that is
    // not yet filed.
    return dynamic_cast<TScoringSystem *>(Owner());
}

void TScoring::SetDefault(bool value)
{
    FDefault = value;
    // Only true touches the other scorings, and only while there is an owning system. Their flags
    // are cleared directly, so only this scoring is marked modified. False clears this flag alone,
    // which can leave the session without a default.
    if (value && System()) {
        for (int i = 0; i < System()->ScoringCount(); ++i) {
            TScoring *other = System()->GetScoringAt(i);
            if (other != this && other->FInSessionId == FInSessionId)
                other->FDefault = false;
        }
    }
    SetModified(true);
}

TCalculationRun *TScoring::Calculation() const
{
    if (!FCalculation)
        RaiseError(GlobalDefsTranslate(QStringLiteral("ErrorNoCalculation")), QStringLiteral("GetCalculation"));
    return FCalculation.get();
}

TScoringParser *TScoring::Parser() const
{
    if (!FParser)
        RaiseError(GlobalDefsTranslate(QStringLiteral("ErrorNoParser")), QStringLiteral("GetParser"));
    return FParser.get();
}

void TScoring::FreeCalculation()
{
    FCalculation.reset();
}

void TScoring::FreeParser()
{
    FParser.reset();
}

void TScoring::Calculate(TCalculationRun *calculation, TScoringParser *parser, TSession *session)
{
    // Any earlier calculation and parser are freed first, so a second call replaces them; from
    // here on the scoring owns both objects, even when the run throws.
    FreeCalculation();
    FreeParser();
    FCalculation.reset(calculation);
    FParser.reset(parser);
    try {
        // The companion programs' calculation has no link to its scoring.
        if (!IsCompanionRevision())
            calculation->SetScoring(this);
        RunCalculation(session);
    } catch (...) {
        FreeCalculation();
        throw;
    }
}

void TScoring::RunCalculation(TSession *session)
{
    // This relies on Calculate having set both objects beforehand; it is only called from there.
    TCalculationRun &calculation = *FCalculation;
    TScoringParser &parser = *FParser;
    calculation.Init();
    parser.Parse();
    // Every protocol is prepared before the check for missing items, so PrepareProtocol runs even
    // for a scoring that then aborts.
    for (int i = 0; i < session->ProtocolCount(); ++i)
        calculation.PrepareProtocol(session->GetProtocol(i));
    // Any missing or incomplete required item aborts before tabulation; the parser's Errors hold
    // one line per affected scorable.
    if (parser.Missing()->HasSubItems())
        throw ECalcIncompleteScoring(GlobalDefsTranslate(QStringLiteral("CalcMissingData")));
    // Each collected item is tabulated in walk order. The parser is then moved back to its first
    // item, so a later reader of ScoringItem starts at the beginning.
    for (parser.FirstSubItem(); !parser.IsLastSubItem(); parser.NextSubItem())
        calculation.Tabulate(parser.ScoringItem());
    parser.FirstSubItem();
    // Finalize and CalculateVariables run once over all the tabulated items, and only then is each
    // protocol post-processed in session order.
    calculation.Finalize();
    calculation.CalculateVariables();
    for (int i = 0; i < session->ProtocolCount(); ++i)
        calculation.PostProcess(session->GetProtocol(i));
}

QString TScoring::DisplayItemText() const
{
    // A scoring that is in no system shows an empty system name instead of failing.
    const QString systemName = System() ? System()->ShortName() : QString();
    return Format(QStringLiteral("%s %s %s (ID: %d)"), {systemName, FVersion->VersionStr(), Name(), Id()});
}

void TScoring::AssignData(const TCustomItemList *source)
{
    TDataItemList::AssignData(source);
    // Flags, session Id and version contents are copied into this scoring's own version object;
    // the calculation and the parser are not copied.
    if (const auto *scoring = dynamic_cast<const TScoring *>(source)) {
        FCompleted = scoring->FCompleted;
        FDefault = scoring->FDefault;
        FInSessionId = scoring->FInSessionId;
        FVersion->Assign(scoring->FVersion.get());
    }
}

void TScoring::ReadData(TItemStreamer &streamer)
{
    // The read order is completed, default, session Id, version, which is the order WriteData
    // uses.
    TDataItemList::ReadData(streamer);
    FCompleted = streamer.ReadBoolean();
    FDefault = streamer.ReadBoolean();
    FInSessionId = streamer.ReadInteger();
    streamer.ReadItem(FVersion.get());
}

void TScoring::WriteData(TItemStreamer &streamer)
{
    TDataItemList::WriteData(streamer);
    streamer.WriteBoolean(FCompleted);
    streamer.WriteBoolean(FDefault);
    streamer.WriteInteger(FInSessionId);
    streamer.WriteItem(FVersion.get());
}

void TScoring::DisplayData()
{
    TDataItemList::DisplayData();
    AddDisplayLine(FCompleted ? QStringLiteral("Completed") : QStringLiteral("Not completed"));
    if (FDefault)
        AddDisplayLine(QStringLiteral("Default"));
    AddDisplayInteger(QStringLiteral("Session id"), FInSessionId);
}

// --- TScoringItem -------------------------------------------------------------------

TScoringItem::TScoringItem() : TScoringItem(sscSession, QString()) {}

TScoringItem::TScoringItem(TScoringDomainsType domain, const QString &scoring)
    : TItemList(scoring, true), FInScope(domain)
{
}

qint32 TScoringItem::Id() const
{
    return ItemId(*this);
}

void TScoringItem::SetScoring(const QString &text)
{
    if (Value() == Variant(text))
        return;
    SetValue(text);
    // FScoringOf is null for an item not yet attached; then only the value changes and nothing is
    // marked modified.
    if (FScoringOf)
        FScoringOf->SetModified(true);
}

QString SplitFormatOf(const QString &plainFormat)
{
    QString text = plainFormat;
    // Commas and periods become blanks before TextToLine makes the text one line; for example,
    // "a,b.c" is "a b c" at this point.
    text.replace(u',', u' ').replace(u'.', u' ');
    return TStrUtils::TextToLine(text);
}

QString TScoringItem::GetSplitFormat() const
{
    return SplitFormatOf(PlainFormat());
}

void TScoringItem::AssignData(const TCustomItemList *source)
{
    TItemList::AssignData(source);
    if (const auto *item = dynamic_cast<const TScoringItem *>(source)) {
        // The back reference is copied as well, so a copy refers to the same scorable as its
        // source.
        FScoringOf = item->FScoringOf;
        FInScope = item->FInScope;
    }
}

void TScoringItem::ReadData(TItemStreamer &streamer)
{
    TItemList::ReadData(streamer);
    // The companion programs keep an item of a domain that they do not know, so that
    // the file loses nothing.
    const quint8 domain = streamer.ReadByte();
    // The check is against ScoringDomainTypeCount, not ScoringDomainCount; for example, 10
    // (sscSheet) passes in every revision, while 11 raises an invalid format.
    if (domain >= ScoringDomainTypeCount)
        streamer.RaiseInvalidFormat();
    FInScope = TScoringDomainsType(domain);
}

void TScoringItem::WriteData(TItemStreamer &streamer)
{
    TItemList::WriteData(streamer);
    streamer.WriteByte(FInScope);
}

// --- TScoringParser -----------------------------------------------------------------

TScoringParser::TScoringParser() : TScoringParser(nullptr, nullptr) {}

TScoringParser::TScoringParser(TScoring *scoring, TSession *session)
    : TItemList(QStringLiteral("Scoring parser"), false), FScoring(scoring), FSession(session),
      FMissing(new TItemList(QStringLiteral("Missing"), false))
{
    SetSorted(false);
    FMissing->SetSorted(false);
    // The keys are numbered as the entries come: none is ever given twice.
    SetDuplicates(dupAccept);
    FMissing->SetDuplicates(dupAccept);
}

TScoringParser::~TScoringParser()
{
    delete FMissing;
}

TScoringItem *TScoringParser::ScoringItem() const
{
    return ItemAs<TScoringItem>(CurrentSubItem());
}

void TScoringParser::Parse()
{
    // Everything is reset, so each Parse starts fresh and its keys start again at 1.
    Clear();
    FMissing->Clear();
    FErrors.clear();
    FCounter = 0;
    FWalkSystem = FScoring->System();
    // The guard clears the walk state on any exit, including a throw from a protocol's Parse, so
    // offers made outside a walk again ask the scoring itself.
    const auto endOfWalk = qScopeGuard([this] {
        FWalkSystem = nullptr;
        FWalkScoringId.reset();
    });
    ParseScorable(FSession, sscSession, GlobalDefsTranslate(QStringLiteral("Session")));
    // The session is offered first, then each protocol in session order, which fixes the order of
    // keys and of tabulation.
    for (int i = 0; i < FSession->ProtocolCount(); ++i)
        FSession->GetProtocol(i)->Parse(*this);
    FirstSubItem();
}

const TScoringSystem *TScoringParser::System() const
{
    return FWalkSystem ? FWalkSystem : FScoring->System();
}

qint32 TScoringParser::ScoringId()
{
    if (!FWalkSystem)
        return FScoring->Id();
    // The Id is read lazily: the first offer of a walk asks the scoring, and later offers in the
    // same walk reuse the cached value.
    if (!FWalkScoringId)
        FWalkScoringId = FScoring->Id();
    return *FWalkScoringId;
}

void TScoringParser::ParseScorable(TScorable *scorable, TScoringDomainsType domain, const QString &caption)
{
    const TScoringSystem *system = System();
    // A domain outside the scope is skipped entirely: no key is used, nothing goes to Missing and
    // no error line is added.
    if (!system->InScope(domain))
        return;
    QString message;
    TScoringItem *item = scorable->GetScoringItem(ScoringId());
    // Both lists refer to their entries (AddKeyObject): the entries keep their owners.
    if (item && item->Complete()) {
        AddKeyObject(++FCounter, item);
    } else if (item) {
        FMissing->AddKeyObject(++FCounter, scorable);
        message = Format(QStringLiteral("%s: %s"),
                         {GlobalDefsTranslate(QStringLiteral("CalcIncompleteScoring")), item->SplitFormat()});
    } else if (system->IsRequired(domain)) {
        FMissing->AddKeyObject(++FCounter, scorable);
        message = GlobalDefsTranslate(QStringLiteral("CalcNoScoring"));
    }
    // An absent item of a domain that is not required leaves no error line.
    if (!message.isEmpty())
        AddError(Format(QStringLiteral("    %s - %s"), {caption, message}));
}

void TScoringParser::AddError(const QString &line)
{
    // The first line stands alone, and each later line is joined with ItemLineBreak, so Errors
    // never starts with a break.
    FErrors = FErrors.isEmpty() ? line : FErrors + ItemLineBreak + line;
}

/*
 * Builds a current-format protocol file from a v1.x protocol file and an optional co-scoring file,
 * then adds converted copies of the imported scorings. ConvertFile drives it: a
 * TZERConvert1xTo20Protocol is set up as an import, Execute runs Import (sources read; then
 * person, session, scoring system, the imported scorings and each card's responses) and then
 * ConvertScorings, and the result is assigned to a new program file and saved. The v1.x sources
 * are held only while Import runs and are released on every exit from it. Notes about sources that
 * could not be written back, and a target whose folder could not be synced, are gathered and
 * returned, not raised.
 */
#include "converter/conversion/ImportZER1x.h"

#include "converter/v1x/ProtokollBase.h"
#include "core/globaldefs/DataKeys.h"
#include "core/support/StringCollection.h"
#include "core/support/Translate.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv1xDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"

#include <QFileInfo>

#include <utility>

namespace {

// The short and full names of the scoring system that AddScoringSystem creates under ZERSystemId.
const QString ZERSystemShortName = QStringLiteral("ZER");
const QString ZERSystemFullName = QStringLiteral("DE-Dozurodev");
const QString ImportedVersion = QStringLiteral("1.1");
const QString ConvertedVersion = QStringLiteral("2.0");
// Names of the scoring read from the source and of the one read from the co-scoring file.
const QString OriginalScoringName = QStringLiteral("(Original v1.1)");
const QString CoscoringName = QStringLiteral("(Coscoring v1.1)");
// Appended to an old scoring's name for its converted copy: "(Original v1.1)" becomes "(Original
// v1.1) (Converted from v1.1)".
const QString ConvertedSuffix = QStringLiteral(" (Converted from v%1)");

// Stored as a short int in each imported scoring's ScoringType; the converted copies store their
// type 6 as a byte.
constexpr qint8 OriginalScoringType = 0;
constexpr qint8 CoscoringType = 1;
constexpr quint8 ConvertedScoringType = 6;
// ImportPostRorschach reads questions 1 through 7 of the source, one response each.
constexpr int PostRorschachQuestionCount = 7;

using TWordReplacements = std::initializer_list<std::pair<QString, QString>>;

// The pairs are applied in order, each on the result of the ones before, which is what lets the
// last contents pair act on codes that earlier pairs produced.
QString ReplaceWords(QString text, TWordReplacements replacements)
{
    for (const auto &[oldWord, newWord] : replacements)
        text = ReplaceWord(oldWord, newWord, text);
    return text;
}

// Every "code," and ",code" taken out of the comma list, then the code standing alone.
QString RemoveCode(const QString &code, const QString &text)
{
    // Taking the comma together with the code leaves no doubled or trailing comma: "F,Klt,H" loses
    // "Klt," and becomes "F,H".
    QString result = TStringCollection::RemoveAll(code + QLatin1Char(','), text);
    result = TStringCollection::RemoveAll(QLatin1Char(',') + code, result);
    // A code that made up the whole list has no comma beside it, so only this whole-word replace
    // empties it.
    return ReplaceWord(code, QString(), result);
}

// The v1x reader makes an empty protocol of a missing file; an import needs the file.
std::unique_ptr<TZERProtocolData> ReadProtocolData(const QString &fileName)
{
    // A folder or a missing path raises with the ItemCouldNotLoadFile text naming the file.
    if (!QFileInfo(fileName).isFile())
        throw Exception(Format(Translate(TTextLevel::Base, QStringLiteral("ItemCouldNotLoadFile")), {fileName}));
    return std::make_unique<TZERProtocolData>(fileName);
}

} // namespace

QString ReplaceWord(const QString &oldWord, const QString &newWord, const QString &text)
{
    static const TCharSet WordSeparators{u' ', u',', u'.'};
    return TStringCollection::StringReplace(oldWord, newWord, WordSeparators, true, true, text);
}

// TImportRoProtocol ---------------------------------------------------------------------

void TImportRoProtocol::CreateImport(const QString &sourceFileName, const QString &targetFileName,
                                     const QString &coscoringFileName)
{
    // Person() on the following line belongs to the file that CreateNew has just made, so
    // CreateNew must come first.
    CreateNew(targetFileName);
    FSourceFileName = sourceFileName;
    FCoscoringFileName = coscoringFileName;
    Person()->SetData(DataKey::ImportedFrom, sourceFileName);
}

void TImportRoProtocol::ConvertScorings(qint32 systemId, const QString &fromVersion, const QString &toVersion,
                                        const TScoringItemFactory &itemClass)
{
    if (!HasScoringSystem(systemId))
        return;
    TScoringSystem *system = GetScoringSystem(systemId);
    // Parsed once and compared with each scoring's version; only scorings whose version equals it
    // are converted.
    const std::unique_ptr<TVersion> from = TVersion::CreateFromStr(fromVersion);
    // The scorings are copied to a list first: AddConvertedScoring adds to this same system, and
    // walking it by index while it grows would also reach the new copies.
    QList<TScoring *> oldScorings;
    for (int i = 0; i < system->ScoringCount(); ++i)
        oldScorings.append(system->GetScoringAt(i));
    for (TScoring *oldScoring : std::as_const(oldScorings)) {
        if (!oldScoring->Version()->IsEqual(*from))
            continue;
        TScoring *newScoring = AddConvertedScoring(*oldScoring, fromVersion, toVersion);
        // The parser yields the old scoring's items; for each, the factory makes an empty item in
        // the same domain, which is attached to the new scoring on the same owner before
        // ConvertScoringItem fills it.
        TScoringParser parser(oldScoring, CurrentSession());
        parser.Parse();
        for (int i = 0; i < parser.Count(); ++i) {
            auto *oldItem = ItemAs<TScoringItem>(parser.GetItem(i));
            TScoringItem *newItem = itemClass(oldItem->InScope());
            oldItem->ScoringOf()->AddScoringItem(newScoring, newItem);
            ConvertScoringItem(*oldItem, *newItem);
        }
    }
}

TScoring *TImportRoProtocol::AddConvertedScoring(const TScoring &oldScoring, const QString &fromVersion,
                                                 const QString &toVersion)
{
    // Named after the old scoring plus the suffix, with the to version parsed anew for it.
    auto *scoring = new TScoring(oldScoring.Name() + ConvertedSuffix.arg(fromVersion),
                                 TVersion::CreateFromStr(toVersion).release(), true);
    AddScoring(oldScoring.System()->Id(), CurrentSession(), scoring);
    // Marked as converted (type 6) and made the default; scorer and note come from the old
    // scoring.
    scoring->SetData(DataKey::ScoringType, Variant::FromByte(ConvertedScoringType));
    scoring->CopyDataFrom(DataKey::ScoredBy, oldScoring);
    scoring->CopyDataFrom(DataKey::Note, oldScoring);
    scoring->SetDefault(true);
    return scoring;
}

void TImportRoProtocol::ConvertScoringItem(const TScoringItem &, TScoringItem &)
{
    // There is no mapping in the base: a class that uses ConvertScorings must override this, or
    // its first item raises with the class name.
    throw Exception(QStringLiteral("%1 cannot convert scoring items").arg(ClassName()));
}

// TImportZER1x --------------------------------------------------------------------------

TImportZER1x::TImportZER1x() = default;
TImportZER1x::~TImportZER1x() = default;

void TImportZER1x::Execute()
{
    // Import comes first because ConvertScorings only finds the 1.1 scorings that Import has
    // added.
    Import();
    ConvertScorings(ZERSystemId, ImportedVersion, ConvertedVersion,
                    [](TScoringDomainsType domain) { return new TZERv20ScoringItem(domain, QString()); });
}

void TImportZER1x::Import()
{
    // Its destructor releases both sources when Import leaves, normally or by an exception.
    struct TReleaseSources {
        TImportZER1x &Import;
        ~TReleaseSources()
        {
            Import.FCoscoring.reset();
            Import.FSource.reset();
        }
    } release{*this};

    // ReadSources must come first, since every later step reads FSource; the scoring system must
    // exist before AddImportedScoring adds to it.
    ReadSources();
    ImportPerson();
    ImportSession();
    AddScoringSystem();
    // The co-scoring's scoring exists only when a co-scoring file was read, and stays null
    // otherwise for ImportCard.
    TScoring *original = AddImportedScoring(OriginalScoringName, OriginalScoringType, *FSource);
    TScoring *coscoring = FCoscoring ? AddImportedScoring(CoscoringName, CoscoringType, *FCoscoring) : nullptr;
    // The original is the default after the import; the converted copies that Execute adds later
    // are set as default too.
    original->SetDefault(true);
    TRoProtocol *protocol = DefaultProtocol();
    // Cards 1 to CardCount of the default protocol are each filled with rows for both scorings.
    for (int card = 1; card <= CardCount; ++card)
        ImportCard(*protocol->GetCard(static_cast<TCards>(card)), original, coscoring);
}

void TImportZER1x::ReadSources()
{
    // Cleared on each import, so a second run on the same object reports only its own sources.
    FRewriteWarnings.clear();
    const auto read = [this](const QString &fileName) {
        std::unique_ptr<TZERProtocolData> data = ReadProtocolData(fileName);
        // A source may bring two notes from its reading: an error writing it back, kept with
        // false, and a written-back file whose folder could not be synced, kept with true.
        if (!data->RewriteError().isEmpty())
            FRewriteWarnings.push_back({fileName, data->RewriteError(), false});
        if (!data->RewriteFolderNotSynced().isEmpty())
            FRewriteWarnings.push_back({fileName, data->RewriteFolderNotSynced(), true});
        return data;
    };
    FSource = read(SourceFileName());
    // An empty co-scoring name leaves FCoscoring null, which ImportCard and AddScoringItems test.
    if (!CoscoringFileName().isEmpty())
        FCoscoring = read(CoscoringFileName());
}

void TImportZER1x::ImportPerson()
{
    TPerson *person = Person();
    person->SetData(DataKey::RefNo, FSource->GetJournalNo());
    person->SetData(DataKey::Recoded, FSource->GetRecode());
    person->SetData(DataKey::Age, FSource->GetAge());
    person->SetData(DataKey::Gender, FSource->GetGender());
    person->SetData(DataKey::Note, FSource->GetNotes());
    // With FIgnoreIdent set, only the fields above are taken over and the identifying ones below
    // are skipped.
    if (!FIgnoreIdent)
        ImportIdentifyingData();
}

void TImportZER1x::ImportIdentifyingData()
{
    TPerson *person = Person();
    person->SetData(DataKey::Name, FSource->GetPersonName());
    const TDateTime birthDate = FSource->GetBirthDate();
    // A birth date of 0 is not stored, so the person keeps no birth date.
    if (birthDate != 0)
        person->SetData(DataKey::BirthDate, Variant::FromDate(birthDate));
    person->SetData(DataKey::CivilStatus, FSource->GetCivilStatus());
    person->SetData(DataKey::Referral, FSource->GetProblem());
    person->SetData(DataKey::EducationLevel, FSource->GetEducationLevel());
    person->SetData(DataKey::EducationText, FSource->GetEducationText());
    person->SetData(DataKey::OccupationType, FSource->GetOccupationType());
    person->SetData(DataKey::OccupationText, FSource->GetOccupationText());
}

void TImportZER1x::ImportSession()
{
    TSession *session = Person()->DefaultSession();
    session->SetData(DataKey::DiagnosisSystem, FSource->GetDiagnosisSystem());
    session->SetData(DataKey::DiagnosisCode, FSource->GetDiagnosisCode());
    WriteDateStr(session, FSource->GetSessionDate());
    session->SetData(DataKey::Place, FSource->GetPlace());
    session->SetData(DataKey::Note, FSource->GetImpressions());
    session->SetData(DataKey::Administrator, FSource->GetAdministrator());
    // Long is the instruction's default: a short instruction (0) is stored, a missing
    // one stores nothing.
    if (FSource->HasInstruction())
        session->SetData(DataKey::Instruction, FSource->GetInstruction(), DefaultInstruction);

    TRoProtocol *protocol = DefaultProtocol();
    const TDateTime duration = FSource->GetDuration();
    // A duration of 0 is not stored on the protocol.
    if (duration != 0)
        protocol->SetData(DataKey::Duration, Variant::FromDate(duration));
    if (FSource->HasPostRorschach())
        ImportPostRorschach(*protocol);
}

void TImportZER1x::ImportPostRorschach(TRoProtocol &protocol)
{
    for (int question = 1; question <= PostRorschachQuestionCount; ++question) {
        // Each question adds one post-Rorschach response with the cards the source gives for it,
        // and its text.
        TPRResponse *response = protocol.AddPRResponse(FSource->GetPRCards(question));
        response->SetData(DataKey::PostRoText, FSource->GetPRText(question));
    }
}

void TImportZER1x::AddScoringSystem()
{
    // The system scores responses only, given as sscResponse for both its lists.
    auto *system = new TScoringSystem(ZERSystemShortName, {sscResponse}, {sscResponse});
    TGenericFile::AddScoringSystem(ZERSystemId, system);
    system->SetData(DataKey::FullName, ZERSystemFullName);
}

TScoring *TImportZER1x::AddImportedScoring(const QString &name, qint8 scoringType, const TZERProtocolData &data)
{
    auto *scoring = new TScoring(name, TVersion::CreateFromStr(ImportedVersion).release(), true);
    AddScoring(ZERSystemId, CurrentSession(), scoring);
    // The imported type is stored as a short int; AddConvertedScoring stores its type as a byte.
    scoring->SetData(DataKey::ScoringType, Variant::FromShortInt(scoringType));
    scoring->SetData(DataKey::ScoredBy, data.GetScoredBy());
    scoring->SetData(DataKey::Note, data.GetScoringNotes());
    return scoring;
}

void TImportZER1x::ImportCard(TCard &card, TScoring *original, TScoring *coscoring)
{
    const int number = static_cast<int>(card.AsIndex());
    // The card number is the card's index, used for every source lookup on this card.
    card.SetData(DataKey::ReactionTimeCat, Variant::FromByte(static_cast<quint8>(FSource->GetReactionTime(number))));
    // A card without responses gets no scoring, only a comment response with the Versagen text and
    // inquiry when the source has them.
    if (FSource->HasNoResponses(number)) {
        if (FSource->HasVersagen(number)) {
            TResponse *comment = card.AddResponse(rtComment, rotNone);
            comment->SetData(DataKey::FreeText, FSource->GetVersagenText(number));
            comment->SetData(DataKey::InquiryText, FSource->GetVersagenInquiry(number));
        }
        return;
    }
    const int responseCount = FSource->GetResponseCount(number);
    // Rows run to the larger of the two counts: 3 responses and 4 scores give 4 responses, the
    // fourth with no text but with a scoring.
    const int rowCount = qMax(FSource->GetScoreCount(number), responseCount);
    for (int n = 1; n <= rowCount; ++n) {
        TResponse *response =
            card.AddResponse(rtResponse, static_cast<TRotationType>(FSource->GetRotation(number, n)));
        if (n <= responseCount) {
            response->SetData(DataKey::FreeText, FSource->GetResponseText(number, n));
            response->SetData(DataKey::InquiryText, FSource->GetInquiryText(number, n));
        }
        AddScoringItems(*response, number, n, original, coscoring);
    }
}

// The original row n when there is one, and then the co-scoring's row n when it has one.
void TImportZER1x::AddScoringItems(TResponse &response, int card, int n, TScoring *original, TScoring *coscoring)
{
    // A row beyond the source's score count gets no item from either scoring.
    if (FSource->GetScoreCount(card) < n)
        return;
    const QString scoring = FSource->GetScoringText(card, n);
    // A row that has a response but an empty scoring gets none either; a row past the responses
    // keeps even an empty scoring text.
    if (n <= FSource->GetResponseCount(card) && scoring.isEmpty())
        return;
    response.AddScoringItem(original, new TZERv1xScoringItem(sscResponse, scoring));
    // The co-scoring item is added only when that file also reaches row n; rows are counted from
    // the original source alone.
    if (coscoring && FCoscoring->GetScoreCount(card) >= n)
        response.AddScoringItem(coscoring, new TZERv1xScoringItem(sscResponse, FCoscoring->GetScoringText(card, n)));
}

// TZERConvert1xTo20Protocol -------------------------------------------------------------

void TZERConvert1xTo20Protocol::ConvertScoringItem(const TScoringItem &oldItem, TScoringItem &newItem)
{
    // The whole scoring text is copied first; the reference cast raises std::bad_cast when the new
    // item is not a TZERCategoryScoringItem.
    newItem.SetScoring(oldItem.Scoring());
    ConvertCategories(dynamic_cast<TZERCategoryScoringItem &>(newItem));
}

void TZERConvert1xTo20Protocol::ConvertCategories(TZERCategoryScoringItem &item)
{
    // Whole-word swaps in each category line, for example determinants "F,Y" become "F,c".
    item.SetDeterminants(ReplaceWords(item.Determinants(), {{"Y", "c"}, {"T", "c"}, {"V", "K"}}));
    item.SetOrgLevel(ReplaceWords(item.OrgLevel(), {{"Ex", "Gd"}, {"Amf", "Amph"}}));
    const QString contents = ReplaceWords(item.Contents(), {{"Rtg", "At"},
                                                           {"Blod", "Bl"},
                                                           {"Mat", "Fd"},
                                                           {"Skyer", "Nat"},
                                                           {"Kart", "Nat"},
                                                           {"Ild", "Nat"},
                                                           {"Nat,Nat", "Nat"}});
    // Klt is dropped from the contents only after all the swaps.
    item.SetContents(RemoveCode(QStringLiteral("Klt"), contents));
    // Any occurrence of AgPast in the affect line clears the populars line.
    if (item.Affect().contains(QStringLiteral("AgPast")))
        item.SetPopulars(QString());
    // Psv is removed from the cognitive line the same way Klt is from the contents.
    item.SetCognDev(RemoveCode(QStringLiteral("Psv"), item.CognDev()));
}

// ---------------------------------------------------------------------------------------

std::vector<TWriteWarning> ConvertFile(const QString &sourceFileName, const QString &targetFileName,
                                       const QString &coscoringFileName, bool ignoreIdent)
{
    // The target is created before the conversion runs, but nothing is written until SaveToFile at
    // the end.
    const std::unique_ptr<TZERProgramFile> target = TGenericFile::NewFile<TZERProgramFile>(targetFileName);
    TZERConvert1xTo20Protocol conversion;
    conversion.CreateImport(sourceFileName, targetFileName, coscoringFileName);
    conversion.SetIgnoreIdent(ignoreIdent);
    conversion.Execute();
    // The built protocol is assigned to the program file, and that file is what gets saved.
    target->Assign(&conversion);
    // The sources' notes come first; a folder-sync failure of the target's save is added after
    // them with the flag set, and any other save error propagates.
    std::vector<TWriteWarning> warnings = conversion.RewriteWarnings();
    try {
        target->SaveToFile(targetFileName);
    } catch (const EFolderNotSynced &error) {
        warnings.push_back({targetFileName, error.Reason(), true});
    }
    return warnings;
}

void RegisterConversionClasses()
{
    RegisterClass<TImportZER1x>();
    RegisterClass<TZERConvert1xTo20Protocol>();
}

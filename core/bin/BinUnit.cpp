/*
 * Builds the program's shared data module, which the main window and report generation both use.
 * The constructor creates the dialogs, the recent-files list, the per-card quick lists, the report
 * templates and the 40 report functions. It then registers the module as the instance that
 * Instance() and the error box find. A report runs by handing a template to ExecuteTemplate, and
 * while the generator fills it in, it calls the report functions. Those functions read the open
 * protocol file and walk four cursors, one each over post-Rorschach responses, the response list,
 * the current scoring's parser and the calculation error list. For each walk, an "Is…" function
 * tests that the cursor has not passed its end, value functions read the current item, and an
 * "Inc…" function advances it.
 */
#include "core/bin/BinUnit.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/DirUtils.h"
#include "core/support/ErrorBox.h"
#include "core/support/ErrorRaising.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/OneInstance.h"
#include "platform/win/ProgressDialog.h"
#include "platform/win/RecentItems.h"
#include "resources/quicklists/QuickLists.h"
#include "resources/templates/ReportTemplates.h"

#include <QPointer>

// Resources of a static library are registered on first use.
static QString BinTranslationTable()
{
    Q_INIT_RESOURCE(BinTranslations);
    return QStringLiteral(":/translations/Bin.tsv");
}

namespace {

// File name of the saved recent-files list; GetAppDataFileName joins it to the per-user folder.
const QString RecentFilesFileName = QStringLiteral("ZERProg.mru");

// Holds the first module built. As a QPointer it turns null by itself when that module is
// destroyed, so Instance() never returns a dangling pointer.
QPointer<TBin> &SharedBin()
{
    static QPointer<TBin> bin;
    return bin;
}

// "Card_I_QuickList" .. "Card_X_QuickList".
QString QuickListName(int card)
{
    return QStringLiteral("Card_%1_QuickList").arg(CheckedCardToStr(card));
}

// Default error-box handler. It uses the module's language, or ltNone when no module is registered
// yet or any more.
void ShowBinErrorBox(const QString &caption, const QString &text)
{
    const TBin *bin = TBin::Instance();
    ShowErrorBox(caption, text, bin ? bin->LanguageType() : ltNone);
}

} // namespace

// ErrorBox starts as ShowBinErrorBox. Assigning another function redirects every error shown
// through TBin::ErrorBox, such as the one from MRUFilesListChange.
TBin::TErrorBoxFunction TBin::ErrorBox = ShowBinErrorBox;

// Children created with this as parent are freed by Qt together with the module. The quick lists
// must exist before their texts load, and the response and error lists must exist before any
// report function dereferences them.
TBin::TBin(QObject *owner)
    : TApplicationBin(owner, QStringLiteral("Bin"), BinTranslationTable()),
      FLumeroTranslator(new TLumeroTranslator(this)),
      FRoTranslator(new TRoTranslator(this)),
      FProgress(new TProgressDialog(this)),
      FOneInstance(new TOneInstance(this)),
      FMRUFilesList(new TRecentItems(this))
{
    FProgress->setObjectName(QStringLiteral("Progress"));
    FOneInstance->setObjectName(QStringLiteral("OneInstance"));
    FMRUFilesList->setObjectName(QStringLiteral("MRUFilesList"));
    FMRUFilesList->SetMaxItems(RecentFilesCount);
    FMRUFilesList->Prefix = QStringLiteral("MRU");
    FMRUFilesList->HidePathExtension = false;
    FRTFGenerator.SetTrueValue(QStringLiteral("True"));
    FRTFGenerator.SetFalseValue(QStringLiteral("False"));
    FRTFGenerator.SetUDFList(&FRTFMethods);
    CreateQuickLists();
    AddReportFunctions();
    LoadTemplates();
    // Both lists start as fresh, empty, unsorted lists, so the report functions that read
    // FResponseList and FCalcErrorList never meet a null pointer.
    SetResponseList(nullptr);
    SetCalcErrorList(nullptr);

    // Family texts and Rorschach texts each get their own translator, reached through
    // TranslateLumeroCode and TranslateRoCode.
    RegisterTranslator(TTextLevel::Family, FLumeroTranslator);
    RegisterTranslator(TTextLevel::Rorschach, FRoTranslator);
    Application().HelpFile = HelpFilename();
    FAppDataPath = TDirUtils::GetAppDataPath(QStringLiteral("Morvik\\Lumero\\ZER-Program"));
    // Only the first module becomes the shared instance; a second TBin built while it lives does
    // not replace it.
    if (!SharedBin())
        SharedBin() = this;
}

// The lists and generator state are released first. Then the protocol file's modified handler is
// cleared before the file is freed, so the file holds no callback into a module that is being
// destroyed.
TBin::~TBin()
{
    FCalcErrorList.reset();
    FResponseList.reset();
    FRTFGenerator.ClearVariables();
    FRTFMethods.Clear();
    if (FProtocolFile)
        FProtocolFile->OnModifiedChanged = nullptr;
    FProtocolFile.reset();
}

TBin *TBin::Instance()
{
    return SharedBin();
}

// Creates one TRecentItems per card, stored at index card - 1, so card 1 lands in FQuickLists[0].
// Each keeps at most QuickListMaxItems entries and stores bare items without full paths.
void TBin::CreateQuickLists()
{
    for (int card = 1; card <= CardCount; ++card) {
        auto *list = new TRecentItems(this);
        list->setObjectName(QuickListName(card));
        list->SetMaxItems(QuickListMaxItems);
        list->Prefix = QStringLiteral("MRU");
        list->AddFullPath = false;
        list->HidePathExtension = false;
        FQuickLists.at(card - 1) = list;
    }
    LoadQuickListTexts();
}

// Replaces each quick list's items with the entries for its card in the current LanguageName().
// SetLanguageType calls this again after a switch.
void TBin::LoadQuickListTexts()
{
    for (int card = 1; card <= CardCount; ++card)
        FQuickLists.at(card - 1)->SetItems(QuickLists::QuickListEntries(card, LanguageName()));
}

TRecentItems *TBin::QuickList(int card) const
{
    // Bounds check first: card 0, or any number above CardCount, gives nullptr instead of an
    // out-of-range access.
    return card >= 1 && card <= CardCount ? FQuickLists.at(card - 1) : nullptr;
}

// A template that cannot be read stays empty: filling it then reports the failure.
void TBin::LoadTemplates()
{
    // Every listed name gets a storage, even one whose data is not found, so Template(name) finds
    // each name. The storage's object name is the key Template() searches.
    for (const QString &name : ReportTemplates::TemplateNames()) {
        auto *storage = new TFileStorage(this);
        storage->setObjectName(name);
        try {
            const QByteArray data = ReportTemplates::TemplateData(name);
            storage->FileData().SetData(data.size(), data.constData());
        } catch (const EReportTemplateNotFound &) {
        }
        FTemplates.push_back(storage);
    }
}

// Linear search by object name; the first matching storage wins.
TFileStorage *TBin::Template(const QString &name) const
{
    for (TFileStorage *storage : FTemplates)
        if (storage->objectName() == name)
            return storage;
    return nullptr;
}

void TBin::SetProtocolFile(std::unique_ptr<TZERProgramFile> file)
{
    // The module takes ownership; the file held before is destroyed when the new one moves in.
    FProtocolFile = std::move(file);
}

QString TBin::LicenceFilename() const
{
    // The file name comes from the translated "LicenceFilename" code plus ".rtf", placed in
    // LangPath(), so it changes with the language.
    return TDirUtils::JoinPath(LangPath(), TranslateCode(QStringLiteral("LicenceFilename")) + QStringLiteral(".rtf"));
}

QString TBin::GetAppDataFileName(const QString &fileName) const
{
    return TDirUtils::JoinPath(FAppDataPath, fileName);
}

// Takes ownership of list and frees the one held before; nullptr is replaced by a new empty list.
// Only a newly made list is moved to its first item; a list passed in keeps its own position.
static void TakeList(std::unique_ptr<TItemList> &held, TItemList *list)
{
    held.reset(list ? list : new TItemList());
    held->SetSorted(false);
    if (!list)
        held->FirstSubItem();
}

void TBin::SetResponseList(TItemList *list)
{
    TakeList(FResponseList, list);
}

void TBin::SetCalcErrorList(TItemList *list)
{
    TakeList(FCalcErrorList, list);
}

QString TBin::TranslateLumeroCode(const QString &key) const
{
    return Translate(TTextLevel::Family, key);
}

QString TBin::TranslateRoCode(const QString &key) const
{
    return Translate(TTextLevel::Rorschach, key);
}

void TBin::StartProgress(const QString &text)
{
    // The dialog always runs with a maximum of 100, so positions passed to UpdateProgress are read
    // against 100.
    FProgress->SetMax(100);
    FProgress->SetTitle(Application().Title);
    FProgress->SetTextLine1(text);
    FProgress->Execute();
}

void TBin::UpdateProgress(int position, const QString &text)
{
    // An empty text keeps the line shown before. For example, UpdateProgress(40, QString()) moves
    // the bar to 40 and leaves the text unchanged.
    if (!text.isEmpty())
        FProgress->SetTextLine1(text);
    FProgress->SetPosition(position);
}

void TBin::StopProgress()
{
    // Jumps to 100 before stopping, so the bar reads full even when the last update was lower.
    FProgress->SetPosition(100);
    FProgress->Stop();
}

void TBin::MRUFilesListChange(QObject *sender)
{
    // Any exception from saving is caught here and shown through ErrorBox; it never reaches the
    // code that changed the list.
    Q_UNUSED(sender)
    try {
        FMRUFilesList->SaveToFile(GetAppDataFileName(RecentFilesFileName));
    } catch (...) {
        ErrorBox(TranslateCode(QStringLiteral("MRUFileErrorTitle")), TranslateCode(QStringLiteral("MRUFileError")));
    }
}

void TBin::ExecuteTemplate(const TFileStorage &reportTemplate, QIODevice &stream)
{
    // Checked before SetTemplate, so the generator is never handed an empty template.
    if (reportTemplate.DataSize() == 0)
        throw EEkRTFError(Format(TranslateCode(QStringLiteral("ErrorReportTemplateEmpty")),
                                 {reportTemplate.objectName()}));
    FRTFGenerator.SetTemplate(reportTemplate.FileData().Bytes());
    FRTFGenerator.ExecuteToStream(stream);
}

void TBin::SetLanguageType(TLanguageType language)
{
    // The base class switches first, so HelpFilename() and the quick-list entries are looked up in
    // the new language.
    TApplicationBin::SetLanguageType(language);
    Application().HelpFile = HelpFilename();
    LoadQuickListTexts();
}

// --- what the report functions read --------------------------------------------------

TZERProgramFile &TBin::File() const
{
    // Every report function that reads the protocol goes through here, so a report run without an
    // open file raises ErrorNoProtocolFile tagged "GetProtocolFile".
    if (!FProtocolFile)
        RaiseError(TranslateCode(QStringLiteral("ErrorNoProtocolFile")), QStringLiteral("GetProtocolFile"));
    return *FProtocolFile;
}

TSession *TBin::CurrentSession() const
{
    return File().CurrentSession();
}

TRoProtocol *TBin::CurrentRoProtocol() const
{
    return File().CurrentProtocol();
}

TScoring *TBin::CurrentScoring() const
{
    TScoring *scoring = File().CurrentScoring();
    // Unlike the session and protocol getters, this one raises ErrorNoScoring when there is no
    // current scoring.
    if (!scoring)
        RaiseError(TranslateCode(QStringLiteral("ErrorNoScoring")), QStringLiteral("GetCurrentScoring"));
    return scoring;
}

TResponse *TBin::ResponseEntry() const
{
    // The item at the response list's cursor, which IncReResponse advances.
    return ItemAs<TResponse>(FResponseList->CurrentSubItem());
}

// A 2.0 scoring item, or a v1.x one taken over by the converter: both have the seven
// categories.
TZERCategoryScoringItem *TBin::ScoringEntry() const
{
    // The item at the current scoring parser's cursor, which IsScResponses tests and IncScResponse
    // advances.
    return ItemAs<TZERCategoryScoringItem>(CurrentScoring()->Parser()->ScoringItem());
}

TResponse *TBin::ScoringEntryResponse() const
{
    // The scorable that owns the current scoring item, taken as a response through the base-class
    // ScoringOf.
    return ItemAs<TResponse>(ScoringEntry()->TScoringItem::ScoringOf());
}

QString TBin::CardNumeral(const TCard *card, bool firstRow)
{
    // Only the first row of a card gets CardToStr of its index; every later row of the same card
    // gets an empty string, so the numeral appears once per card.
    return firstRow ? CardToStr(card->AsIndex()) : QString();
}

QString TBin::ReactionTimeMark(const TCard *card, bool firstRow) const
{
    // No mark on a later row or when the card has no reaction-time category. Otherwise the
    // category indexes ReactionTimeMarks, and the mark found there is translated.
    if (!firstRow || !card->HasData(DataKey::ReactionTimeCat))
        return QString();
    return TranslateCode(ReactionTimeMarks.at(card->ReactionTimeCat()));
}

// --- the report functions -----------------------------------------------------------

void TBin::AddReportFunctions()
{
    using Handler = void (TBin::*)(TEkResult &);
    // The array's size is ReportFunctionCount, so a 41st entry does not compile until the constant
    // is raised. The strings are the names templates call.
    static const std::array<std::pair<const char *, Handler>, ReportFunctionCount> functions = {{
        {"HideData", &TBin::RTFMethodsFunctions1Calculate},
        {"IsPersonNote", &TBin::RTFMethodsFunctions2Calculate},
        {"IsDiagnosis", &TBin::RTFMethodsFunctions3Calculate},
        {"IsImpression", &TBin::RTFMethodsFunctions4Calculate},
        {"IsPRResponses", &TBin::RTFMethodsFunctions5Calculate},
        {"PRQuestion", &TBin::RTFMethodsFunctions6Calculate},
        {"PRCards", &TBin::RTFMethodsFunctions7Calculate},
        {"PRResponse", &TBin::RTFMethodsFunctions8Calculate},
        {"IncPRResponse", &TBin::RTFMethodsFunctions9Calculate},
        {"IsReResponses", &TBin::RTFMethodsFunctions10Calculate},
        {"ReCard", &TBin::RTFMethodsFunctions11Calculate},
        {"ReRT", &TBin::RTFMethodsFunctions12Calculate},
        {"ReNum", &TBin::RTFMethodsFunctions13Calculate},
        {"ReRot", &TBin::RTFMethodsFunctions14Calculate},
        {"ReFree", &TBin::RTFMethodsFunctions15Calculate},
        {"ReInquiry", &TBin::RTFMethodsFunctions16Calculate},
        {"IncReResponse", &TBin::RTFMethodsFunctions17Calculate},
        {"IsScoringNote", &TBin::RTFMethodsFunctions18Calculate},
        {"IsScResponses", &TBin::RTFMethodsFunctions19Calculate},
        {"ScCard", &TBin::RTFMethodsFunctions20Calculate},
        {"ScRT", &TBin::RTFMethodsFunctions21Calculate},
        {"ScNum", &TBin::RTFMethodsFunctions22Calculate},
        {"ScRot", &TBin::RTFMethodsFunctions23Calculate},
        {"ScLoc", &TBin::RTFMethodsFunctions24Calculate},
        {"ScDet", &TBin::RTFMethodsFunctions25Calculate},
        {"ScOrg", &TBin::RTFMethodsFunctions26Calculate},
        {"ScCont", &TBin::RTFMethodsFunctions27Calculate},
        {"ScPop", &TBin::RTFMethodsFunctions28Calculate},
        {"ScAff", &TBin::RTFMethodsFunctions29Calculate},
        {"ScCogn", &TBin::RTFMethodsFunctions30Calculate},
        {"IncScResponse", &TBin::RTFMethodsFunctions31Calculate},
        {"IsPostRorschach", &TBin::RTFMethodsFunctions32Calculate},
        {"IsCalculated", &TBin::RTFMethodsFunctions33Calculate},
        {"IsCalcErrorPoints", &TBin::RTFMethodsFunctions34Calculate},
        {"CalcErrorPoint", &TBin::RTFMethodsFunctions35Calculate},
        {"IncCalcErrorPoint", &TBin::RTFMethodsFunctions36Calculate},
        {"IsPageBreak", &TBin::RTFMethodsFunctions37Calculate},
        {"IsLimitedCalc", &TBin::RTFMethodsFunctions38Calculate},
        {"IsRespScore", &TBin::RTFMethodsFunctions39Calculate},
        {"RespScore", &TBin::RTFMethodsFunctions40Calculate},
    }};
    // The handler is copied into the capture because structured bindings cannot be captured
    // directly before C++20. Each lambda calls its member through this, so it works only while the
    // module lives.
    for (const auto &[name, handler] : functions)
        FRTFMethods.Add(QString::fromLatin1(name), [this, handler = handler](TEkResult &result) { (this->*handler)(result); });
}

void TBin::RTFMethodsFunctions1Calculate(TEkResult &result)
{
    // Answers the flag set by SetHideData.
    result.SetAsBoolean(FHideData);
}

void TBin::RTFMethodsFunctions2Calculate(TEkResult &result)
{
    // True when the file's person has a Note entry.
    result.SetAsBoolean(File().Person()->HasData(DataKey::Note));
}

void TBin::RTFMethodsFunctions3Calculate(TEkResult &result)
{
    const TSession *session = CurrentSession();
    // True when the current session stores a diagnosis system, a diagnosis code, or both.
    result.SetAsBoolean(session->HasData(DataKey::DiagnosisSystem) || session->HasData(DataKey::DiagnosisCode));
}

void TBin::RTFMethodsFunctions4Calculate(TEkResult &result)
{
    result.SetAsBoolean(CurrentSession()->HasData(DataKey::Note));
}

void TBin::RTFMethodsFunctions5Calculate(TEkResult &result)
{
    // Post-Rorschach walk: true while the protocol's cursor has not passed the last response;
    // IncPRResponse advances it.
    result.SetAsBoolean(!CurrentRoProtocol()->IsLastPRResponse());
}

void TBin::RTFMethodsFunctions6Calculate(TEkResult &result)
{
    // Functions 6, 7 and 8 read the question, the cards and the text of the post-Rorschach
    // response at that cursor.
    result.SetAsText(CurrentRoProtocol()->CurrentPRResponse()->GetData(DataKey::PostRoQuestion).ToString());
}

void TBin::RTFMethodsFunctions7Calculate(TEkResult &result)
{
    result.SetAsText(CardsToStr(CurrentRoProtocol()->CurrentPRResponse()->Cards()));
}

void TBin::RTFMethodsFunctions8Calculate(TEkResult &result)
{
    result.SetAsText(CurrentRoProtocol()->CurrentPRResponse()->GetData(DataKey::PostRoText).ToString());
}

void TBin::RTFMethodsFunctions9Calculate(TEkResult &)
{
    // Sets no result; it only moves the cursor.
    CurrentRoProtocol()->NextPRResponse();
}

void TBin::RTFMethodsFunctions10Calculate(TEkResult &result)
{
    // Response walk: true while FResponseList's cursor has not passed its end.
    result.SetAsBoolean(!FResponseList->IsLastSubItem());
}

void TBin::RTFMethodsFunctions11Calculate(TEkResult &result)
{
    const TResponse *response = ResponseEntry();
    // Position 0 marks the first response of its card, so for example the third response of a
    // card, at position 2, shows no numeral.
    result.SetAsText(CardNumeral(response->OwnerCard(), response->Position() == 0));
}

void TBin::RTFMethodsFunctions12Calculate(TEkResult &result)
{
    const TResponse *response = ResponseEntry();
    result.SetAsText(ReactionTimeMark(response->OwnerCard(), response->Position() == 0));
}

void TBin::RTFMethodsFunctions13Calculate(TEkResult &result)
{
    result.SetAsText(ResponseEntry()->Marker());
}

void TBin::RTFMethodsFunctions14Calculate(TEkResult &result)
{
    // The response's rotation value indexes RotationMarks.
    result.SetAsText(RotationMarks.at(ResponseEntry()->Rotation()));
}

void TBin::RTFMethodsFunctions15Calculate(TEkResult &result)
{
    result.SetAsText(ResponseEntry()->GetData(DataKey::FreeText).ToString());
}

void TBin::RTFMethodsFunctions16Calculate(TEkResult &result)
{
    result.SetAsText(ResponseEntry()->GetData(DataKey::InquiryText).ToString());
}

void TBin::RTFMethodsFunctions17Calculate(TEkResult &)
{
    // Advances the cursor that ResponseEntry reads; sets no result.
    FResponseList->NextSubItem();
}

void TBin::RTFMethodsFunctions18Calculate(TEkResult &result)
{
    result.SetAsBoolean(CurrentScoring()->HasData(DataKey::Note));
}

void TBin::RTFMethodsFunctions19Calculate(TEkResult &result)
{
    // Scoring walk: tests the cursor of the current scoring's parser.
    result.SetAsBoolean(!CurrentScoring()->Parser()->IsLastSubItem());
}

void TBin::RTFMethodsFunctions20Calculate(TEkResult &result)
{
    const TResponse *response = ScoringEntryResponse();
    // In the scoring table a card's first row is the response with CardR 1, not the one at
    // Position 0.
    result.SetAsText(CardNumeral(response->OwnerCard(), response->CardR() == 1));
}

void TBin::RTFMethodsFunctions21Calculate(TEkResult &result)
{
    const TResponse *response = ScoringEntryResponse();
    result.SetAsText(ReactionTimeMark(response->OwnerCard(), response->CardR() == 1));
}

void TBin::RTFMethodsFunctions22Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntryResponse()->Marker());
}

void TBin::RTFMethodsFunctions23Calculate(TEkResult &result)
{
    result.SetAsText(RotationMarks.at(ScoringEntryResponse()->Rotation()));
}

void TBin::RTFMethodsFunctions24Calculate(TEkResult &result)
{
    // Functions 24 to 30 each return one category column of the current scoring item.
    result.SetAsText(ScoringEntry()->Localization());
}

void TBin::RTFMethodsFunctions25Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->Determinants());
}

void TBin::RTFMethodsFunctions26Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->OrgLevel());
}

void TBin::RTFMethodsFunctions27Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->Contents());
}

void TBin::RTFMethodsFunctions28Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->Populars());
}

void TBin::RTFMethodsFunctions29Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->Affect());
}

void TBin::RTFMethodsFunctions30Calculate(TEkResult &result)
{
    result.SetAsText(ScoringEntry()->CognDev());
}

void TBin::RTFMethodsFunctions31Calculate(TEkResult &)
{
    // Advances the parser's cursor that ScoringEntry reads; sets no result.
    CurrentScoring()->Parser()->NextSubItem();
}

void TBin::RTFMethodsFunctions32Calculate(TEkResult &result)
{
    result.SetAsBoolean(CurrentRoProtocol()->HasPostRorschach());
}

void TBin::RTFMethodsFunctions33Calculate(TEkResult &result)
{
    result.SetAsBoolean(CurrentScoring()->Calculated());
}

void TBin::RTFMethodsFunctions34Calculate(TEkResult &result)
{
    // Error walk over FCalcErrorList, advanced by IncCalcErrorPoint.
    result.SetAsBoolean(!FCalcErrorList->IsLastSubItem());
}

void TBin::RTFMethodsFunctions35Calculate(TEkResult &result)
{
    // The current error line as text.
    result.SetAsText(FCalcErrorList->CurrentSubItem()->AsString());
}

void TBin::RTFMethodsFunctions36Calculate(TEkResult &)
{
    FCalcErrorList->NextSubItem();
}

void TBin::RTFMethodsFunctions37Calculate(TEkResult &result)
{
    // Reads false when no report settings have been set.
    result.SetAsBoolean(FReportSettings && FReportSettings->GetPageBreak());
}

void TBin::RTFMethodsFunctions38Calculate(TEkResult &result)
{
    result.SetAsBoolean(FReportSettings && FReportSettings->GetLimitCalc());
}

void TBin::RTFMethodsFunctions39Calculate(TEkResult &result)
{
    // Looks up the current response's scoring item by the current scoring's Id.
    result.SetAsBoolean(ResponseEntry()->HasScoringItem(CurrentScoring()->Id()));
}

// A template that does not test "IsRespScore" first gets no text for an unscored response.
void TBin::RTFMethodsFunctions40Calculate(TEkResult &result)
{
    const TScoringItem *item = ResponseEntry()->GetScoringItem(CurrentScoring()->Id());
    // A response with no item for this scoring yields empty text.
    result.SetAsText(item ? item->PlainFormat() : QString());
}

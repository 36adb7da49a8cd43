/*
 * Fills the report generator's variables for one report of the open protocol and runs the header,
 * footer and kind templates into byte arrays. Execute calls PrepareVariables, then FillDocuments.
 * A local guard calls InvalidateResults afterwards, so the generator's variables and the scoring's
 * calculation never outlive one report. PrepareVariables sets the data variables first, so they
 * exist even when the calculation fails. Calculated variables are added only after Calculate
 * succeeds. The run registers its registry-backed settings object with the bin for its own
 * lifetime.
 */
#include "workbench/reports/ReportRun.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/support/ErrorRaising.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "kit/settings/ZERRegistry.h"

#include <QBuffer>

#include <array>

namespace {

// Indexed by TReportKind, so the order must follow the enum from rkAll to rkExternal.
// ReportTemplateName uses at(), which raises std::out_of_range for a kind outside 0 ..
// ReportKindCount - 1.
const std::array<QString, ReportKindCount> KindTemplates = {
    QStringLiteral("AllTemplate"),       QStringLiteral("ProtocolTemplate"), QStringLiteral("ResponsesTemplate"),
    QStringLiteral("ScoringTemplate"),   QStringLiteral("VariablesTemplate"), QStringLiteral("RespScoreTemplate"),
    QStringLiteral("StructureTemplate"), QStringLiteral("ExternalTemplate"),
};

// The labels of the sections of the structural summary: the variable is the key
// followed by "Ti".
const char *const SectionKeys[] = {
    "Structure",     "Localization",   "Approach",          "Determinants",     "Single",         "OrgLev",
    "MOL",           "WDOL",           "Contents",          "Affect",           "CognDev",        "Populars",
    "Core",          "Interpersonal",  "Ideation",          "Mediation",        "Processing",     "SelfPerception",
    "RealityTesting", "ObjectAttachment", "DysTolerance",   "Delay",            "SyntheticFunction",
    "DefenseAdjustment",
};

// The grid columns of the card frame whose titles label the scoring table.
const std::pair<const char *, int> ColumnLabels[] = {
    {"LocTi", 3}, {"DetTi", 4}, {"OrgTi", 5}, {"ContTi", 6}, {"PopTi", 7}, {"AffTi", 8}, {"CognTi", 9},
};

// The suffix of a label variable: the label of "Age" is set under "AgeTi".
const QString Ti = QStringLiteral("Ti");
const QString CalcErrorMessage = QStringLiteral("CalcErrorMessage");

// The variables whose value is a key of the Rorschach texts.
bool IsStyle(const QString &name)
{
    // The name and the formatted result of these two go through TranslateRoCode, not straight into
    // the report.
    return name == u"EBStyle" || name == u"CopingStyle";
}

QStringList Names(const auto &table)
{
    // Copies any range whose elements convert to QString into a list. It is used for the two
    // report name tables.
    return QStringList(table.begin(), table.end());
}

// A duration as hours, minutes and seconds ("0:45:00"): the long time format of
// English (US) would show 45 minutes as "12:45:00 AM".
QString DurationText(TDateTime duration)
{
    return FormatDateTime(QStringLiteral("h:nn:ss"), duration);
}

// The settings that the report functions "IsPageBreak" and "IsLimitedCalc" read.
class TRegistryReportSettings : public TReportSettings
{
public:
    // Keeps only a reference, so the registry given to TReportRun must outlive the run that owns
    // this object.
    explicit TRegistryReportSettings(const TZERRegistry &settings) : FSettings(settings) {}
    bool GetPageBreak() override { return FSettings.GetPageBreak(); }
    bool GetLimitCalc() override { return FSettings.GetLimitCalc(); }

private:
    const TZERRegistry &FSettings;
};

} // namespace

QString ReportTemplateName(int kind)
{
    return KindTemplates.at(size_t(kind));
}

TReportRun::TReportRun(TBin &bin, const TZERRegistry &settings, const TReportForm &form)
    : FBin(bin), FSettings(settings), FForm(form), FReportSettings(std::make_unique<TRegistryReportSettings>(settings))
{
    // The bin holds a raw pointer to the object owned by FReportSettings; the destructor withdraws
    // it.
    FBin.SetReportSettings(FReportSettings.get());
}

TReportRun::~TReportRun()
{
    // This runs before the members are destroyed, so the bin drops its pointer before the
    // unique_ptr deletes the settings object.
    FBin.SetReportSettings(nullptr);
}

TZERProgramFile &TReportRun::File() const
{
    return *FBin.ProtocolFile();
}

TReportDocuments TReportRun::Execute(int kind)
{
    struct TClosing
    {
        TReportRun &Run;
        // Runs after FillDocuments has returned or raised.
        ~TClosing() { Run.InvalidateResults(); }
    } closing{*this};
    PrepareVariables();
    return FillDocuments(kind);
}

void TReportRun::NewReportLists()
{
    // true for the error list, which owns its string lines; false for the response list, whose
    // responses belong to the protocol's cards.
    FBin.SetCalcErrorList(new TItemList(QStringLiteral("CalcErrorList"), true));
    FBin.SetResponseList(new TItemList(QStringLiteral("ResponseList"), false));
}

void TReportRun::PrepareVariables()
{
    NewReportLists();
    try {
        // Data variables come before the calculation, so a failure in Calculate still leaves them
        // for the templates. AddCalculatedReportVariables is reached only after Calculate
        // succeeds.
        SetReportVariables();
        Calculate();
        AddCalculatedReportVariables();
    } catch (const ECalcTooFewResponses &error) {
        // Too few responses: only the message is set, and the error list stays empty.
        SetCalcErrorMessage(error.Message());
    } catch (const ECalcIncompleteScoring &error) {
        SetCalcErrorMessage(error.Message());
        // The lines come from scoring->Parser(), which no code before this point has freed.
        AddCalcErrorLines();
    } catch (const Exception &error) {
        // The templates show no calculated variable of a scoring that is not calculated.
        if (TScoring *scoring = File().CurrentScoring())
            scoring->FreeCalculation();
        SetCalcErrorMessage(error.Message());
    }
    // Both lists start at their first entry for the templates. This runs after a caught error too.
    FBin.CalcErrorList()->FirstSubItem();
    FBin.ResponseList()->FirstSubItem();
}

TReportDocuments TReportRun::FillDocuments(int kind)
{
    TReportDocuments documents;
    // All three templates are filled from the same set of generator variables.
    documents.Header = FillTemplate(QStringLiteral("HeaderTemplate"));
    documents.Footer = FillTemplate(QStringLiteral("FooterTemplate"));
    documents.Results = FillTemplate(ReportTemplateName(kind));
    return documents;
}

QByteArray TReportRun::FillTemplate(const QString &name)
{
    QBuffer stream;
    // The buffer writes into its own QByteArray. data() returns all that was written, whatever the
    // stream position.
    stream.open(QIODevice::ReadWrite);
    FBin.ExecuteTemplate(*FBin.Template(name), stream);
    return stream.data();
}

void TReportRun::ApplyCardLimit()
{
    // Zero means no limit. For example, LimitCalc on with LimitCalcTo 4 sets a limit of 4;
    // LimitCalc off sets 0.
    File().CurrentProtocol()->SetCardLimit(FSettings.GetLimitCalc() ? FSettings.GetLimitCalcTo() : 0);
}

void TReportRun::Calculate()
{
    ApplyCardLimit();
    TZERProgramFile &file = File();
    // A new calculation and parser are made on each call, so a report never reuses a former run's
    // results.
    file.CurrentScoring()->Calculate(CreateCalculation(), CreateScoringParser(), file.CurrentSession());
}

TCalculationRun *TReportRun::CreateCalculation() const
{
    return new TZERv20Calculation();
}

TScoringParser *TReportRun::CreateScoringParser() const
{
    return new TScoringParser(File().CurrentScoring(), File().CurrentSession());
}

const TZERv20Calculation &TReportRun::Calculation() const
{
    // The reference form of dynamic_cast raises std::bad_cast when the scoring's calculation is of
    // another type.
    return dynamic_cast<const TZERv20Calculation &>(*File().CurrentScoring()->Calculation());
}

void TReportRun::SetReportBoolean(const QString &name, bool flag)
{
    FBin.RTFGenerator()->AddBooleanVariable(name, flag);
}

void TReportRun::SetReportBooleanData(const QString &name, const TDataItemList *data)
{
    // The data value is read under the same key as the variable's name.
    SetReportBoolean(name, data->GetData(name).ToBool());
}

void TReportRun::SetReportDataText(const QString &name, const QString &label, const TDataItemList *data)
{
    SetReportLabelledText(name, label, data->GetData(name).ToString());
}

void TReportRun::SetReportText(const QString &name, const QString &text)
{
    FBin.RTFGenerator()->AddVariable(name, text);
}

void TReportRun::SetReportLabelledText(const QString &name, const QString &label, const QString &value)
{
    // For example, name "Age" with label L and value "34" sets "AgeTi" to L and "Age" to "34".
    SetReportText(name + Ti, label);
    SetReportText(name, value);
}

QString TReportRun::NotRegistered() const
{
    // A not-registered item "N" is shown as "(N)".
    return QStringLiteral("(%1)").arg(FForm.NotRegisteredItem());
}

void TReportRun::SetReportVariables()
{
    TZERProgramFile &file = File();
    const TPerson *person = file.Person();
    const TSession *session = file.CurrentSession();
    TRoProtocol *protocol = file.CurrentProtocol();
    const TScoring *scoring = file.CurrentScoring();
    const auto form = [this](const char *code) { return FForm.FormText(QLatin1String(code)); };
    const auto caption = [this](const QString &variable) { return FForm.FieldCaption(variable); };
    // The text argument is evaluated before the call, even when it is discarded. Only the choice
    // between it and NotRegistered() depends on HasData.
    const auto orNotRegistered = [this](const TDataItemList *data, const QString &key, const QString &text) {
        return data->HasData(key) ? text : NotRegistered();
    };

    SetReportText(QStringLiteral("ZERProgram"), QStringLiteral("ZER-Program ") + FForm.ProgramVersion());
    SetReportText(QStringLiteral("CurrentDate"), DateTimeToStr(Now()));
    SetReportText(QStringLiteral("Hidden"), form("Hidden"));
    SetReportText(QStringLiteral("NoteTi"), form("Note"));
    SetReportText(QStringLiteral("DateTi"), form("Date"));
    SetReportText(QStringLiteral("Variables"), FBin.TranslateLumeroCode(QStringLiteral("Variables")));
    SetReportText(QStringLiteral("Extended"), form("Extended"));
    // Starts empty, so the variable exists when the calculation succeeds. SetCalcErrorMessage
    // finds it and overwrites the text.
    SetReportText(CalcErrorMessage, QString());
    SetReportText(QStringLiteral("Person"), FBin.TranslateLumeroCode(QStringLiteral("Person")));
    SetReportDataText(DataKey::RefNo, caption(DataKey::RefNo), person);
    SetReportDataText(DataKey::Recoded, caption(DataKey::Recoded), person);
    SetReportLabelledText(DataKey::Age, caption(DataKey::Age),
                          orNotRegistered(person, DataKey::Age, person->GetData(DataKey::Age).ToString()));
    SetReportLabelledText(DataKey::Gender, caption(DataKey::Gender), FForm.FieldText(DataKey::Gender));
    SetReportText(QStringLiteral("PersonNote"), person->GetData(DataKey::Note).ToString());
    SetReportText(QStringLiteral("SessionName"), FForm.FieldText(QStringLiteral("SessionName")));
    SetReportText(QStringLiteral("SessionDate"),
                  orNotRegistered(session, DataKey::DateStr, session->GetData(DataKey::DateStr).ToString()));
    SetReportDataText(DataKey::Place, caption(DataKey::Place), session);
    SetReportLabelledText(DataKey::DiagnosisSystem, caption(DataKey::DiagnosisSystem),
                          orNotRegistered(session, DataKey::DiagnosisSystem,
                                          FForm.FieldText(DataKey::DiagnosisSystem)));
    SetReportLabelledText(QStringLiteral("DiagnosisNote"), caption(QStringLiteral("DiagnosisNote")),
                          session->GetData(DataKey::DiagnosisCode).ToString());
    SetReportLabelledText(QStringLiteral("ImpressionNote"), caption(QStringLiteral("ImpressionNote")),
                          session->GetData(DataKey::Note).ToString());
    SetReportText(QStringLiteral("Protocol"), FBin.TranslateLumeroCode(QStringLiteral("Protocol")));
    SetReportText(QStringLiteral("ProtocolLo"), FBin.TranslateLumeroCode(QStringLiteral("SlashProtocol")).toLower());
    SetReportLabelledText(DataKey::Duration, caption(DataKey::Duration),
                          orNotRegistered(protocol, DataKey::Duration,
                                          DurationText(protocol->GetData(DataKey::Duration).ToDouble())));
    SetReportLabelledText(DataKey::Instruction, caption(DataKey::Instruction), FForm.FieldText(DataKey::Instruction));
    SetReportDataText(DataKey::Administrator, caption(DataKey::Administrator), session);
    protocol->FirstPRResponse();
    SetReportText(QStringLiteral("Responses"), FBin.TranslateLumeroCode(QStringLiteral("Responses")));
    SetReportText(QStringLiteral("CardTi"), form("Card"));
    SetReportText(QStringLiteral("NumTi"), form("Num"));
    SetReportText(QStringLiteral("XRTTi"), form("RT"));
    SetReportText(QStringLiteral("RotTi"), form("Rot"));
    SetReportText(QStringLiteral("FreeTi"), form("Free"));
    SetReportText(QStringLiteral("InquiryTi"), form("Inquiry"));
    // The response list is filled between the protocol's labels and the scoring's.
    FillResponseList();
    SetReportText(QStringLiteral("Scoring"), FBin.TranslateLumeroCode(QStringLiteral("Scoring")));
    SetReportText(QStringLiteral("ScoringName"), FForm.FieldText(QStringLiteral("ScoringName")));
    SetReportText(QStringLiteral("ScoringDate"),
                  orNotRegistered(scoring, DataKey::DateStr,
                                  FormatDateTime(LanguageFormats(FBin.LanguageType()).ShortDateFormat,
                                                 DateFromQt(FForm.ScoringDate()))));
    SetReportLabelledText(DataKey::ScoredBy, caption(DataKey::ScoredBy),
                          orNotRegistered(scoring, DataKey::ScoredBy, scoring->GetData(DataKey::ScoredBy).ToString()));
    SetReportLabelledText(DataKey::ScoringType, form("ScoringType"), FForm.FieldText(DataKey::ScoringType));
    SetReportText(QStringLiteral("ScoringNote"), scoring->GetData(DataKey::Note).ToString());
    // Each pair gives a variable name and a grid column: "LocTi" takes the title of column 3.
    for (const auto &[name, column] : ColumnLabels)
        SetReportText(QLatin1String(name), FForm.ColumnTitle(column));
    for (const char *key : SectionKeys)
        SetReportText(QLatin1String(key) + Ti, form(key));
}

// Every response of cards I to X, card by card, keyed from 1; the list does not own
// them.
void TReportRun::FillResponseList()
{
    TItemList *list = FBin.ResponseList();
    const TRoProtocol *protocol = File().CurrentProtocol();
    int key = 0;
    for (int number = 1; number <= CardCount; ++number) {
        const TCard *card = protocol->GetCard(TCards(number));
        for (int i = 0; i < card->ResponseCount(); ++i)
            list->AddKeyObject(++key, card->GetResponse(i));
    }
}

void TReportRun::AddCalculatedReportVariables()
{
    const TZERv20Calculation &calculation = Calculation();
    // The category indexes ReactionTimeKeys through at(), so a category outside the table raises
    // std::out_of_range.
    const int category = calculation.GetResult(QStringLiteral("RTCat")).ToInt();
    TReportTexts texts = {
        {QStringLiteral("RTCatTi"), QStringLiteral("RT")},
        {QStringLiteral("RTCat"), FForm.FormText(ReactionTimeKeys.at(size_t(category)))},
        {QStringLiteral("LimitedCalc"),
         FSettings.GetLimitCalc()
             ? Format(FForm.FormText(QStringLiteral("LimitedCalc")),
                      {calculation.Excluded(), calculation.GetFormattedResult(QStringLiteral("R-Total"))})
             : QString()},
    };
    // The two lists follow the three fixed texts, variables first, then details.
    texts += ReportVariableTexts(Names(ReportVariableNames));
    texts += ReportVariableTexts(Names(ReportDetailNames));
    AddTexts(texts);
}

TReportRun::TReportTexts TReportRun::ReportVariableTexts(const QStringList &names) const
{
    const TZERv20Calculation &calculation = Calculation();
    TReportTexts texts;
    for (const QString &name : names) {
        try {
            // An Exception from the lookup or the formatting is replaced by the form's error
            // naming the variable, so the caller learns which name failed.
            const QString &alias = calculation.GetVariable(name)->Alias();
            if (IsStyle(name)) {
                // For a style, the label is the translated name and the value is the translated
                // result, since the result is a text key.
                texts.append({alias + Ti, FBin.TranslateRoCode(name)});
                texts.append({alias, FBin.TranslateRoCode(calculation.GetFormattedResult(name))});
            } else {
                // Other variables are labelled with their plain name and carry the formatted
                // result as it is.
                texts.append({alias + Ti, name});
                texts.append({alias, calculation.GetFormattedResult(name)});
            }
        } catch (const Exception &) {
            RaiseErrorFmt(FForm.FormText(QStringLiteral("ErrorAddingReportVariable")), {name},
                          QStringLiteral("AddReportVariable"), FForm.ClassName());
        }
    }
    return texts;
}

void TReportRun::AddReportVariable(const QStringList &names)
{
    AddTexts(ReportVariableTexts(names));
}

void TReportRun::AddTexts(const TReportTexts &texts)
{
    // A name that the generator holds already is refused before any text is added.
    TEkRTF &generator = *FBin.RTFGenerator();
    for (const auto &[name, text] : texts)
        if (generator.FindVariable(name))
            generator.AddVariable(name, text);
    for (const auto &[name, text] : texts)
        SetReportText(name, text);
}

void TReportRun::SetCalcErrorMessage(const QString &message)
{
    TEkRTF &generator = *FBin.RTFGenerator();
    // Overwrites when the variable exists, so a later error replaces an earlier message instead of
    // adding the name twice.
    if (generator.FindVariable(CalcErrorMessage))
        generator.SetVariableText(CalcErrorMessage, message);
    else
        generator.AddVariable(CalcErrorMessage, message);
}

// The parser's error lines, keyed from 1.
void TReportRun::AddCalcErrorLines()
{
    const TScoring *scoring = File().CurrentScoring();
    // Empty parts are skipped: "a", break, "b", break gives key 1 "a" and key 2 "b", with no empty
    // third line.
    const QStringList lines = scoring->Parser()->Errors().split(ItemLineBreak, Qt::SkipEmptyParts);
    TItemList *list = FBin.CalcErrorList();
    for (int i = 0; i < lines.size(); ++i)
        list->AddKeyValue(i + 1, lines.at(i));
}

void TReportRun::InvalidateResults()
{
    TEkRTF &generator = *FBin.RTFGenerator();
    // With no variables held there is nothing to undo, and the scoring's calculation is left as it
    // is.
    if (generator.VariableCount() == 0)
        return;
    if (TScoring *scoring = File().CurrentScoring()) {
        scoring->FreeCalculation();
        scoring->FreeParser();
    }
    // Cleared last, after the calculation and parser are freed.
    generator.ClearVariables();
}

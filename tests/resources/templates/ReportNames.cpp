/*
 * Builds, once per process, the name lists that ReportNames.h declares for the template tests. The
 * two calculated lists take their names from the written 2.0 table texts. Each name is paired with
 * an alias from one map that holds every written score, value and variable. CalculatedVariables
 * turns both lists into pairs of label and value names. The data variables and report functions
 * are fixed tables, and DataVariables only takes the names from the samples. Every list is a
 * function-local static, so callers get a reference that stays valid and is shared by all tests.
 */
#include "tests/resources/templates/ReportNames.h"

#include "tests/core/zerdefs/ZERv20TableText.h"
#include "tests/core/zerdefs/ZERv20WrittenTables.h"

#include <QMap>

#include <gtest/gtest.h>

namespace ReportNames {

namespace {

// The alias of each score, value and variable of the 2.0 tables as written, and of the
// Rorschach values that the report lists name.
QMap<QString, QString> WrittenAliases()
{
    // The map starts with three names. QMap::insert replaces an existing key, so a later list that
    // writes one of these names overrides its alias here, and a variable that shares a name with a
    // value overrides the value's alias.
    QMap<QString, QString> aliases = {
        {u"R"_qs, u"R"_qs}, {u"R-Total"_qs, u"Rtot"_qs}, {u"Versagen"_qs, u"Versagen"_qs}};
    for (const ZERv20TableText::TWrittenScore &score : ZERv20TableText::WrittenScores())
        aliases.insert(score.Symbol, score.Alias);
    for (const ZERv20TableText::TWrittenValue &value : ZERv20TableText::WrittenValues())
        aliases.insert(value.Name, value.Alias);
    for (const ZERv20TableText::TWrittenVariable &variable : ZERv20TableText::WrittenVariables())
        aliases.insert(variable.Name, variable.Alias);
    return aliases;
}

// The names of a written name list, each with its alias.
std::vector<Calculated> WithAliases(const char *nameList)
{
    // Built on first use and shared by both lists, so the alias tables are read only once.
    static const QMap<QString, QString> aliases = WrittenAliases();
    std::vector<Calculated> names;
    // Each name that Quoted takes from the list text keeps its order in the result.
    for (const QString &name : ZERv20TableText::Quoted(QString::fromUtf8(nameList))) {
        // A name without an alias fails the current test but is still added, with the empty
        // QString that QMap::value returns for an absent key.
        EXPECT_TRUE(aliases.contains(name)) << "no alias written for " << name.toStdString();
        names.push_back({name, aliases.value(name)});
    }
    return names;
}

} // namespace

const std::vector<Calculated> &ReportVariableNames()
{
    // Built on the first call; later calls return the same vector, so references to it and its
    // entries can be kept.
    static const std::vector<Calculated> names = WithAliases(ZERv20TableText::ReportVariableNamesText);
    return names;
}

const std::vector<Calculated> &ReportDetailNames()
{
    static const std::vector<Calculated> names = WithAliases(ZERv20TableText::ReportDetailNamesText);
    return names;
}

QStringList CalculatedVariables()
{
    // The three names that the calculation always adds come first. Each alias goes in right after
    // its label, so checking the alias alone is enough to skip a repeat: an alias that stands in
    // both lists adds nothing the second time.
    QStringList names = {u"RTCatTi"_qs, u"RTCat"_qs, u"LimitedCalc"_qs};
    for (const auto *list : {&ReportVariableNames(), &ReportDetailNames()})
        for (const Calculated &variable : *list)
            if (!names.contains(variable.Alias))
                names << variable.Alias + u"Ti"_qs << variable.Alias;
    return names;
}

bool StructureShowsWithoutLabel(const QString &alias)
{
    // Seven form-level counts for M and the same seven for WD.
    static const QStringList byLevel = {u"MGd"_qs,  u"MMd"_qs,  u"MVg"_qs,    u"Mmin"_qs,    u"MAbsd"_qs,
                                        u"MAbsdm"_qs, u"MAmph"_qs, u"WDGd"_qs, u"WDMd"_qs,    u"WDVg"_qs,
                                        u"WDmin"_qs, u"WDAbsd"_qs, u"WDAbsdm"_qs, u"WDAmph"_qs};
    // Any alias that begins with Loc counts, however many there are; every other alias needs an
    // exact match in the list above.
    return alias.startsWith(u"Loc"_qs) || byLevel.contains(alias);
}

const std::vector<DataVariable> &DataVariableSamples()
{
    // Names and samples in the order a run adds them; DataVariables keeps this order.
    static const std::vector<DataVariable> variables = {
        {u"ZERProgram"_qs, u"ZER-Program 2.0.0.0"_qs},
        {u"CurrentDate"_qs, u"12/14/2026 7:22:05 PM"_qs},
        {u"Hidden"_qs, u"(Hidden)"_qs},
        {u"NoteTi"_qs, u"Note"_qs},
        {u"DateTi"_qs, u"Date"_qs},
        {u"Variables"_qs, u"Variables"_qs},
        {u"Extended"_qs, u"Extended variable set"_qs},
        {u"CalcErrorMessage"_qs, u""_qs},
        {u"Person"_qs, u"Person"_qs},
        {u"RefNoTi"_qs, u"Ref. No."_qs},
        {u"RefNo"_qs, u"AB-12/3"_qs},
        {u"RecodedTi"_qs, u"Recoded"_qs},
        {u"Recoded"_qs, u"R-2026-117"_qs},
        {u"AgeTi"_qs, u"Age"_qs},
        {u"Age"_qs, u"34"_qs},
        {u"GenderTi"_qs, u"Gender"_qs},
        {u"Gender"_qs, u"Woman"_qs},
        {u"PersonNote"_qs, u"Henvist fra fastlegen for vurdering av depressive plager og søvnvansker."_qs},
        {u"SessionName"_qs, u"Session 1"_qs},
        {u"SessionDate"_qs, u"10/3/2026"_qs},
        {u"PlaceTi"_qs, u"Place"_qs},
        {u"Place"_qs, u"Poliklinikken, Tromsø"_qs},
        {u"DiagnosisSystemTi"_qs, u"Diagnosis system"_qs},
        {u"DiagnosisSystem"_qs, u"ICD-10"_qs},
        {u"DiagnosisNoteTi"_qs, u"Diagnosis"_qs},
        {u"DiagnosisNote"_qs, u"F32.1 Moderat depressiv episode"_qs},
        {u"ImpressionNoteTi"_qs, u"Impression"_qs},
        {u"ImpressionNote"_qs, u"Samarbeidet godt, men var sliten mot slutten. Lange pauser ved kort VIII og IX."_qs},
        {u"Protocol"_qs, u"Protocol"_qs},
        {u"ProtocolLo"_qs, u"protocol"_qs},
        {u"DurationTi"_qs, u"Duration"_qs},
        {u"Duration"_qs, u"0:45:00"_qs},
        {u"InstructionTi"_qs, u"Instruction"_qs},
        {u"Instruction"_qs, u"Long"_qs},
        {u"AdministratorTi"_qs, u"Administrator"_qs},
        {u"Administrator"_qs, u"Kari Nordmann"_qs},
        {u"Responses"_qs, u"Responses"_qs},
        {u"CardTi"_qs, u"Crd"_qs},
        {u"NumTi"_qs, u"No"_qs},
        {u"XRTTi"_qs, u"RT"_qs},
        {u"RotTi"_qs, u"Rot"_qs},
        {u"FreeTi"_qs, u"Free phase"_qs},
        {u"InquiryTi"_qs, u"Inquiry"_qs},
        {u"Scoring"_qs, u"Scoring"_qs},
        {u"ScoringName"_qs, u"Original"_qs},
        {u"ScoringDate"_qs, u"10/5/2026"_qs},
        {u"ScoredByTi"_qs, u"Scored by"_qs},
        {u"ScoredBy"_qs, u"Ola Nordmann"_qs},
        {u"ScoringTypeTi"_qs, u"Scoring type"_qs},
        {u"ScoringType"_qs, u"Original"_qs},
        {u"ScoringNote"_qs, u"Skåret etter manualens andre utgave."_qs},
        {u"LocTi"_qs, u"Loc."_qs},
        {u"DetTi"_qs, u"Determinants"_qs},
        {u"OrgTi"_qs, u"Org.lev."_qs},
        {u"ContTi"_qs, u"Contents"_qs},
        {u"PopTi"_qs, u"Pop."_qs},
        {u"AffTi"_qs, u"Affect"_qs},
        {u"CognTi"_qs, u"Cogn.dev."_qs},
        // section labels
        {u"StructureTi"_qs, u"Structural Summary"_qs},
        {u"LocalizationTi"_qs, u"Localization"_qs},
        {u"ApproachTi"_qs, u"Approach"_qs},
        {u"DeterminantsTi"_qs, u"Determinants"_qs},
        {u"SingleTi"_qs, u"Single"_qs},
        {u"OrgLevTi"_qs, u"Organizational Level"_qs},
        {u"MOLTi"_qs, u"M"_qs},
        {u"WDOLTi"_qs, u"WD"_qs},
        {u"ContentsTi"_qs, u"Contents"_qs},
        {u"AffectTi"_qs, u"Affect"_qs},
        {u"CognDevTi"_qs, u"Cognitive Deviance"_qs},
        {u"PopularsTi"_qs, u"Populars"_qs},
        {u"CoreTi"_qs, u"Core"_qs},
        {u"InterpersonalTi"_qs, u"Interpersonal"_qs},
        {u"IdeationTi"_qs, u"Ideation"_qs},
        {u"MediationTi"_qs, u"Mediation"_qs},
        {u"ProcessingTi"_qs, u"Processing"_qs},
        {u"SelfPerceptionTi"_qs, u"Self-Perception"_qs},
        {u"RealityTestingTi"_qs, u"Reality Testing"_qs},
        {u"ObjectAttachmentTi"_qs, u"Object Attachment"_qs},
        {u"DysToleranceTi"_qs, u"Tolerance for Dysphoric Affect"_qs},
        {u"DelayTi"_qs, u"Delay of Gratification"_qs},
        {u"SyntheticFunctionTi"_qs, u"Synthetic Function"_qs},
        {u"DefenseAdjustmentTi"_qs, u"Defense Adjustment"_qs},
    };
    return variables;
}

const QStringList &DataVariables()
{
    // A lambda called at once fills the list on the first call only.
    static const QStringList names = [] {
        QStringList list;
        for (const DataVariable &variable : DataVariableSamples())
            list << variable.Name;
        return list;
    }();
    return names;
}

const QStringList &ReportFunctions()
{
    // Kept in numbered order, so an entry's index plus one is its function number.
    static const QStringList names = {
        u"HideData"_qs,      u"IsPersonNote"_qs,  u"IsDiagnosis"_qs,    u"IsImpression"_qs,
        u"IsPRResponses"_qs, u"PRQuestion"_qs,    u"PRCards"_qs,        u"PRResponse"_qs,
        u"IncPRResponse"_qs, u"IsReResponses"_qs, u"ReCard"_qs,         u"ReRT"_qs,
        u"ReNum"_qs,         u"ReRot"_qs,         u"ReFree"_qs,         u"ReInquiry"_qs,
        u"IncReResponse"_qs, u"IsScoringNote"_qs, u"IsScResponses"_qs,  u"ScCard"_qs,
        u"ScRT"_qs,          u"ScNum"_qs,         u"ScRot"_qs,          u"ScLoc"_qs,
        u"ScDet"_qs,         u"ScOrg"_qs,         u"ScCont"_qs,         u"ScPop"_qs,
        u"ScAff"_qs,         u"ScCogn"_qs,        u"IncScResponse"_qs,  u"IsPostRorschach"_qs,
        u"IsCalculated"_qs,  u"IsCalcErrorPoints"_qs, u"CalcErrorPoint"_qs, u"IncCalcErrorPoint"_qs,
        u"IsPageBreak"_qs,   u"IsLimitedCalc"_qs, u"IsRespScore"_qs,    u"RespScore"_qs,
    };
    return names;
}

} // namespace ReportNames

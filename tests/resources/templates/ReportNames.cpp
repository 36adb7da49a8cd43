#include "ReportNames.h"

namespace ReportNames {

const std::vector<Calculated> &ReportVariableNames()
{
    static const std::vector<Calculated> names = {
        {u"R"_qs, u"R"_qs}, {u"Versagen"_qs, u"Versagen"_qs}, {u"Afr"_qs, u"Afr"_qs}, {u"W"_qs, u"W"_qs},
        {u"W%"_qs, u"Wprc"_qs}, {u"Wdiff%"_qs, u"Wdiffprc"_qs}, {u"Wo%"_qs, u"Woprc"_qs},
        {u"Wv%"_qs, u"Wvprc"_qs}, {u"D"_qs, u"D"_qs}, {u"D%"_qs, u"Dprc"_qs}, {u"Ddiff%"_qs, u"Ddiffprc"_qs},
        {u"Do%"_qs, u"Doprc"_qs}, {u"Dv%"_qs, u"Dvprc"_qs}, {u"Dd"_qs, u"Dd"_qs}, {u"Dd%"_qs, u"DdPrc"_qs},
        {u"S"_qs, u"S"_qs}, {u"F"_qs, u"F"_qs}, {u"F%"_qs, u"FPrc"_qs}, {u"M"_qs, u"M"_qs},
        {u"M÷"_qs, u"Mmin"_qs}, {u"M+"_qs, u"Mplus"_qs}, {u"M++"_qs, u"Mclean"_qs}, {u"Mnone"_qs, u"Mnone"_qs},
        {u"FM"_qs, u"FM"_qs}, {u"m"_qs, u"mm"_qs}, {u"M:FM"_qs, u"MtoFM"_qs}, {u"M:FM+m"_qs, u"MtoFMm"_qs},
        {u"FC"_qs, u"FC"_qs}, {u"CF"_qs, u"CF"_qs}, {u"C"_qs, u"C"_qs}, {u"FC:CF+C"_qs, u"FCtoCFC"_qs},
        {u"SumC"_qs, u"SumC"_qs}, {u"C'"_qs, u"Cachr"_qs}, {u"C':C"_qs, u"CachrtoC"_qs}, {u"c"_qs, u"cm"_qs},
        {u"K"_qs, u"K"_qs}, {u"EB"_qs, u"EB"_qs}, {u"W:M"_qs, u"WtoM"_qs}, {u"XF%"_qs, u"XFPrc"_qs},
        {u"DQ+%"_qs, u"DQplPrc"_qs}, {u"DQv%"_qs, u"DQvPrc"_qs}, {u"F+%"_qs, u"FplPrc"_qs},
        {u"XF+%"_qs, u"XFplPrc"_qs}, {u"F–%"_qs, u"FminPrc"_qs}, {u"H"_qs, u"H"_qs}, {u"Hd"_qs, u"Hd"_qs},
        {u"(H)"_qs, u"HPar"_qs}, {u"(Hd)"_qs, u"HdPar"_qs}, {u"H-sum"_qs, u"Hsum"_qs},
        {u"Hd-sum"_qs, u"Hdsum"_qs}, {u"H:(H)+Hd+(Hd)"_qs, u"HtoHparHdHdpar"_qs}, {u"A%"_qs, u"APrc"_qs},
        {u"A"_qs, u"A"_qs}, {u"Ad"_qs, u"Ad"_qs}, {u"(A)"_qs, u"APar"_qs}, {u"(Ad)"_qs, u"AdPar"_qs},
        {u"H+A:Hd+Ad"_qs, u"HAtoHdAd"_qs}, {u"At"_qs, u"At"_qs}, {u"Bl"_qs, u"Bl"_qs}, {u"Sex"_qs, u"Sex"_qs},
        {u"Fd"_qs, u"Fd"_qs}, {u"Obj"_qs, u"Obj"_qs}, {u"Nat%"_qs, u"NatPrc"_qs}, {u"SciFi"_qs, u"SciFi"_qs},
        {u"Rel"_qs, u"Rel"_qs}, {u"Id"_qs, u"Id"_qs}, {u"P"_qs, u"P"_qs}, {u"Ag"_qs, u"Ag"_qs},
        {u"AgC"_qs, u"AgC"_qs}, {u"AgPot"_qs, u"AgPot"_qs}, {u"AgPast"_qs, u"AgPast"_qs},
        {u"Ag%"_qs, u"AgPrc"_qs}, {u"Dys"_qs, u"Dys"_qs}, {u"Cop"_qs, u"Cop"_qs}, {u"Per"_qs, u"Per"_qs},
        {u"Dv"_qs, u"Dv"_qs}, {u"Fab"_qs, u"Fab"_qs}, {u"Dr"_qs, u"Dr"_qs}, {u"Incom"_qs, u"Incom"_qs},
        {u"Fabcom"_qs, u"Fabcom"_qs}, {u"Contam"_qs, u"Contam"_qs}, {u"Alog"_qs, u"Alog"_qs},
    };
    return names;
}

const std::vector<Calculated> &ReportDetailNames()
{
    static const std::vector<Calculated> names = {
        {u"LocI"_qs, u"LocI"_qs}, {u"LocII"_qs, u"LocII"_qs}, {u"LocIII"_qs, u"LocIII"_qs},
        {u"LocIV"_qs, u"LocIV"_qs}, {u"LocV"_qs, u"LocV"_qs}, {u"LocVI"_qs, u"LocVI"_qs},
        {u"LocVII"_qs, u"LocVII"_qs}, {u"LocVIII"_qs, u"LocVIII"_qs}, {u"LocIX"_qs, u"LocIX"_qs},
        {u"LocX"_qs, u"LocX"_qs}, {u"S%"_qs, u"SPrc"_qs}, {u"S-"_qs, u"Smin"_qs}, {u"Dd+S%"_qs, u"DdSprc"_qs},
        {u"Lambda"_qs, u"Lambda"_qs}, {u"P%"_qs, u"Pprc"_qs}, {u"MOR"_qs, u"MOR"_qs}, {u"Lv2"_qs, u"Lv2"_qs},
        {u"WAD"_qs, u"WAD"_qs}, {u"WBD"_qs, u"WBD"_qs}, {u"CDsum"_qs, u"CDsum"_qs},
        {u"CDsum6"_qs, u"CDsum6"_qs}, {u"EA"_qs, u"EA"_qs}, {u"EBPer"_qs, u"EBPer"_qs},
        {u"H+Hd:(H)+(Hd)"_qs, u"HHdtoHparHdpar"_qs}, {u"W:D:Dd"_qs, u"WDDd"_qs},
        {u"c-diff:c-vg"_qs, u"cdifftocvg"_qs}, {u"Blends"_qs, u"Blends"_qs}, {u"Trauma%"_qs, u"Trauma"_qs},
        {u"M.H"_qs, u"MH"_qs}, {u"M.Hd"_qs, u"MHd"_qs}, {u"M.NonH"_qs, u"MnonH"_qs}, {u"GHR"_qs, u"GHR"_qs},
        {u"PHR"_qs, u"PHR"_qs}, {u"EBStyle"_qs, u"EBStyle"_qs}, {u"CopingStyle"_qs, u"CopingStyle"_qs},
        {u"Gd"_qs, u"Gd"_qs}, {u"Md"_qs, u"Md"_qs}, {u"÷"_qs, u"Minus"_qs}, {u"Vg"_qs, u"Vg"_qs},
        {u"Absd"_qs, u"Absd"_qs}, {u"Absd÷"_qs, u"Absdm"_qs}, {u"Amph"_qs, u"Amph"_qs},
        {u"M.Gd"_qs, u"MGd"_qs}, {u"M.Md"_qs, u"MMd"_qs}, {u"M.Vg"_qs, u"MVg"_qs}, {u"M.Absd"_qs, u"MAbsd"_qs},
        {u"Nat"_qs, u"Nat"_qs}, {u"M.Absd÷"_qs, u"MAbsdm"_qs}, {u"M.Amph"_qs, u"MAmph"_qs},
        {u"WD.Gd"_qs, u"WDGd"_qs}, {u"WD.Md"_qs, u"WDMd"_qs}, {u"WD÷"_qs, u"WDmin"_qs},
        {u"WD.Vg"_qs, u"WDVg"_qs}, {u"WD.Absd"_qs, u"WDAbsd"_qs}, {u"WD.Absd÷"_qs, u"WDAbsdm"_qs},
        {u"WD.Amph"_qs, u"WDAmph"_qs}, {u"R-Total"_qs, u"Rtot"_qs}, {u"WDA%"_qs, u"WDAPrc"_qs},
        {u"FC:C'+c+K"_qs, u"FCtoCachrcK"_qs}, {u"c÷"_qs, u"cmin"_qs}, {u"Hsum+"_qs, u"Hpl"_qs},
        {u"Hsum÷"_qs, u"Hmin"_qs}, {u"FC÷"_qs, u"FCmin"_qs}, {u"FC'+"_qs, u"FCachrpl"_qs}, {u"K+"_qs, u"Kpl"_qs},
        {u"Dys+"_qs, u"Dyspl"_qs}, {u"Dys+C'/K"_qs, u"CachrKDys"_qs}, {u"C'.Vg"_qs, u"CachrVg"_qs},
        {u"K.Vg"_qs, u"KVg"_qs}, {u"C'÷"_qs, u"Cachrmin"_qs}, {u"K÷"_qs, u"Kmin"_qs}, {u"m+"_qs, u"mmpl"_qs},
    };
    return names;
}

QStringList CalculatedVariables()
{
    QStringList names = {u"RTCatTi"_qs, u"RTCat"_qs, u"LimitedCalc"_qs};
    for (const auto *list : {&ReportVariableNames(), &ReportDetailNames()})
        for (const Calculated &variable : *list)
            if (!names.contains(variable.Alias))
                names << variable.Alias + u"Ti"_qs << variable.Alias;
    return names;
}

bool StructureShowsWithoutLabel(const QString &alias)
{
    static const QStringList byLevel = {u"MGd"_qs,  u"MMd"_qs,  u"MVg"_qs,    u"Mmin"_qs,    u"MAbsd"_qs,
                                        u"MAbsdm"_qs, u"MAmph"_qs, u"WDGd"_qs, u"WDMd"_qs,    u"WDVg"_qs,
                                        u"WDmin"_qs, u"WDAbsd"_qs, u"WDAbsdm"_qs, u"WDAmph"_qs};
    return alias.startsWith(u"Loc"_qs) || byLevel.contains(alias);
}

const std::vector<DataVariable> &DataVariableSamples()
{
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

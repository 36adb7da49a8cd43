/*
 * Holds the ZE 2.0 scoring system as constant tables and implements the rules of its scoring text.
 * The category, score, value and variable tables are indexed by the enums in the header, so their
 * row order is binding. Scoring texts reach these rules either as a QStringList or as a span of
 * views; the list overloads build views first, then share one implementation. IsCompleteZERScoring
 * judges completeness, SplitLocalizationCodes and ZERCodes split the first word at its first inner
 * "S", and CategoryHasCode tests for one code between word breaks. The category scoring items
 * build on these rules.
 */
#include "core/zerdefs/ZERv20Defs.h"

#include "core/support/Translate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace {

// Short names for the DefaultState bits used in the ScoreDefinitions table.
constexpr quint8 Checked = ScoreCheckedByDefault;
constexpr quint8 Disabled = ScoreDisabledByDefault;

} // namespace

// The four Needed categories are the first four lines: localization, determinants, form level and
// contents. IsCompleteZERScoring checks only these.
const std::array<TCategoryDefinition, ZERCategoryCount> CategoryDefinitions = {{
    {"Localization", "LocalizationShort", zcLocalization, true, false},
    {"Determinants", "DeterminantsShort", zcDeterminants, true, true},
    {"OrgLevel", "OrgLevelShort", zcOrgLevel, true, false},
    {"Contents", "ContentsShort", zcContents, true, true},
    {"Populars", "PopularsShort", zcPopulars, false, false},
    {"Affect", "AffectShort", zcAffect, false, true},
    {"CognitiveDeviance", "CognitiveDevianceShort", zcCognitiveDeviance, false, true},
}};

// The row order must match TZERv20ScoreRow, yet the static_asserts only check the row count and
// the form-level bounds (Gd at row 14, Amph at row 20). Aliases replace symbols that carry other
// characters, for example "C'" becomes "Cachr", "÷" becomes "Minus" and "(H)" becomes "HPar".
const std::array<TScoreDefinition, ScoreDefinitionCount> ScoreDefinitions = {{
    {"W", "W", zcLocalization, 0, 0},
    {"D", "D", zcLocalization, 1, 0},
    {"Dd", "Dd", zcLocalization, 2, 0},
    {"S", "S", zcLocalization, 3, Disabled},

    {"F", "F", zcDeterminants, 0, Checked},
    {"M", "M", zcDeterminants, 1, 0},
    {"FM", "FM", zcDeterminants, 2, 0},
    {"m", "mm", zcDeterminants, 3, 0},
    {"FC", "FC", zcDeterminants, 4, Disabled},
    {"CF", "CF", zcDeterminants, 5, Disabled},
    {"C", "C", zcDeterminants, 6, Disabled},
    {"C'", "Cachr", zcDeterminants, 7, 0},
    {"c", "cm", zcDeterminants, 8, 0},
    {"K", "K", zcDeterminants, 9, 0},

    {"Gd", "Gd", zcOrgLevel, 0, 0},
    {"Md", "Md", zcOrgLevel, 1, 0},
    {"Vg", "Vg", zcOrgLevel, 2, 0},
    {"÷", "Minus", zcOrgLevel, 3, 0},
    {"Absd", "Absd", zcOrgLevel, 4, Disabled},
    {"Absd÷", "Absdm", zcOrgLevel, 5, Disabled},
    {"Amph", "Amph", zcOrgLevel, 6, 0},

    {"H", "H", zcContents, 0, 0},
    {"Hd", "Hd", zcContents, 1, 0},
    {"(H)", "HPar", zcContents, 2, 0},
    {"(Hd)", "HdPar", zcContents, 3, 0},
    {"A", "A", zcContents, 4, 0},
    {"Ad", "Ad", zcContents, 5, 0},
    {"(A)", "APar", zcContents, 6, 0},
    {"(Ad)", "AdPar", zcContents, 7, 0},
    {"At", "At", zcContents, 8, 0},
    {"Bl", "Bl", zcContents, 9, 0},
    {"Sex", "Sex", zcContents, 10, 0},
    {"Fd", "Fd", zcContents, 11, 0},
    {"Nat", "Nat", zcContents, 12, 0},
    {"Obj", "Obj", zcContents, 13, 0},
    {"Rel", "Rel", zcContents, 14, 0},
    {"SciFi", "SciFi", zcContents, 15, 0},
    {"Id", "Id", zcContents, 16, 0},

    {"P", "P", zcPopulars, 0, Disabled},

    {"Ag", "Ag", zcAffect, 0, Disabled},
    {"AgC", "AgC", zcAffect, 1, 0},
    {"AgPot", "AgPot", zcAffect, 2, 0},
    {"AgPast", "AgPast", zcAffect, 3, 0},
    {"Dys", "Dys", zcAffect, 4, 0},
    {"Cop", "Cop", zcAffect, 5, Disabled},

    {"Per", "Per", zcCognitiveDeviance, 0, 0},
    {"Dv", "Dv", zcCognitiveDeviance, 1, 0},
    {"Fab", "Fab", zcCognitiveDeviance, 2, 0},
    {"Dr", "Dr", zcCognitiveDeviance, 3, 0},
    {"Incom", "Incom", zcCognitiveDeviance, 4, 0},
    {"Fabcom", "Fabcom", zcCognitiveDeviance, 5, 0},
    {"Contam", "Contam", zcCognitiveDeviance, 6, 0},
    {"Alog", "Alog", zcCognitiveDeviance, 7, 0},
}};

// The third field equals the row number, and the rows must follow TZERv20ValueRow. Only zvBlends
// is pinned, at 19, so LocI to LocX must fill exactly rows 9 to 18 for the card mapping
// zvLocFirstCard + n - 1 to hold.
const std::array<TValueDefinition, ValueDefinitionCount> ValueDefinitions = {{
    {"M:FM", "MtoFM", 0, vfText},
    {"M:FM+m", "MtoFMm", 1, vfText},
    {"FC:CF+C", "FCtoCFC", 2, vfText},
    {"C':C", "CachrtoC", 3, vfText},
    {"FC:C'+c+K", "FCtoCachrcK", 4, vfText},
    {"EB", "EB", 5, vfText},
    {"W:M", "WtoM", 6, vfText},
    {"H:(H)+Hd+(Hd)", "HtoHparHdHdpar", 7, vfText},
    {"H+A:Hd+Ad", "HAtoHdAd", 8, vfText},
    {"LocI", "LocI", 9, vfText},
    {"LocII", "LocII", 10, vfText},
    {"LocIII", "LocIII", 11, vfText},
    {"LocIV", "LocIV", 12, vfText},
    {"LocV", "LocV", 13, vfText},
    {"LocVI", "LocVI", 14, vfText},
    {"LocVII", "LocVII", 15, vfText},
    {"LocVIII", "LocVIII", 16, vfText},
    {"LocIX", "LocIX", 17, vfText},
    {"LocX", "LocX", 18, vfText},
    {"Blends", "Blends", 19, vfList},
    {"H+Hd:(H)+(Hd)", "HHdtoHparHdpar", 20, vfText},
    {"W:D:Dd", "WDDd", 21, vfText},
    {"c-diff:c-vg", "cdifftocvg", 22, vfText},
    {"M.H", "MH", 23, vfInteger},
    {"M.Hd", "MHd", 24, vfInteger},
    {"M.NonH", "MnonH", 25, vfInteger},
    {"GHR", "GHR", 26, vfInteger},
    {"PHR", "PHR", 27, vfInteger},
    {"EBPer", "EBPer", 28, vfFloat1},
    {"EBStyleI", "EBStyleI", 29, vfInteger},
    {"EBStyle", "EBStyle", 30, vfText},
    {"CopingStyleI", "CopingStyleI", 31, vfInteger},
    {"CopingStyle", "CopingStyle", 32, vfText},
    {"Dys+C'/K", "CachrKDys", 33, vfInteger},
}};

// Formulas combine scores, values and earlier variables; "X|Y" is the count of code X at form
// level Y. The order matters: AllC comes before C'div2C, SumC before EA and MdivSumC, NonH before
// HdivNonH, and HA and HdAd before HAdivHdAd. Worked example: with FC 2, CF 1 and C 0, SumC is 1 +
// 1 + 0 = 2.0.
const std::array<TVariableDefinition, VariableDefinitionCount> VariableDefinitions = {{
    {"Afr", "Afr", "(RVIII + RIX + RX) / (RI + RII + RIII + RIV + RV + RVI + RVII)", vfFrac2},
    {"W%", "Wprc", "W/R", vfPercent0},
    {"Wdiff%", "Wdiffprc", "(W|Gd + W|Absd + W|Absd÷)/W", vfPercent0},
    {"Wo%", "Woprc", "(W|Md + W|÷)/W", vfPercent0},
    {"Wv%", "Wvprc", "(W|Vg + W|Amph)/W", vfPercent0},
    {"D%", "Dprc", "D/R", vfPercent0},
    {"Ddiff%", "Ddiffprc", "(D|Gd + D|Absd + D|Absd÷)/D", vfPercent0},
    {"Do%", "Doprc", "(D|Md + D|÷)/D", vfPercent0},
    {"Dv%", "Dvprc", "(D|Vg + D|Amph)/D", vfPercent0},
    {"Dd%", "DdPrc", "Dd/R", vfPercent0},
    {"F%", "FPrc", "F/R", vfPercent0},
    {"M÷", "Mmin", "M|÷", vfInteger},
    {"M+", "Mplus", "M|Gd+M|Md+M|Absd", vfInteger},
    {"M++", "Mclean", "M|Gd+M|Md", vfInteger},
    {"Mnone", "Mnone", "M|Amph", vfInteger},
    {"FMm", "FMm", "FM+m", vfInteger},
    {"AllC", "AllC", "FC+CF+C", vfInteger},
    {"CFC", "CFC", "CF+C", vfInteger},
    {"CFCFC", "CFCFC", "CF+C-FC", vfInteger},
    {"SumC", "SumC", "(FC*0.5)+CF+(C*1.5)", vfFloat1},
    {"MdivFM", "MdivFM", "M/FM", vfFloat1},
    {"MdivFMm", "MdivFMm", "(2*M)/(FM+m)", vfFloat1},
    {"FCdivCFC", "FCdivCFC", "FC/(CF+C)", vfFloat1},
    {"C'div2C", "CachrdivC", "Cachr/(2*AllC)", vfFloat1},
    {"WdivM", "WdivM", "W/M", vfFloat1},
    {"XF%", "XFPrc", "(Gd+Md+÷+Absd+Absd÷)/R", vfPercent0},
    {"DQ+%", "DQplPrc", "Gd/R", vfPercent0},
    {"DQv%", "DQvPrc", "(Vg+Amph)/R", vfPercent0},
    {"F+%", "FplPrc", "(F|Gd + F|Md + F|Absd)/F", vfPercent0},
    {"XF+%", "XFplPrc", "(Gd+Md+Absd)/R", vfPercent0},
    {"F–%", "FminPrc", "(÷+Absd÷)/R", vfPercent0},
    {"H-sum", "Hsum", "H+Hd+(H)+(Hd)", vfInteger},
    {"Hd-sum", "Hdsum", "Hd+(Hd)", vfInteger},
    {"NonH", "NonH", "(H)+Hd+(Hd)", vfInteger},
    {"HdivNonH", "HdivNonH", "H/NonH", vfFloat1},
    {"HA", "HA", "H+(H)+A+(A)", vfInteger},
    {"HdAd", "HdAd", "Hd+(Hd)+Ad+(Ad)", vfInteger},
    {"HAdivHdAd", "HAdivHdAd", "HA/HdAd", vfFloat1},
    {"A%", "APrc", "(A+(A)+(Ad)+Ad)/R", vfPercent0},
    {"Nat%", "NatPrc", "Nat/R", vfPercent0},
    {"Ag%", "AgPrc", "(Ag+AgC+AgPot+AgPast)/R", vfPercent0},
    {"S%", "SPrc", "S/R", vfPercent0},
    {"S-", "Smin", "S|÷", vfInteger},
    {"Dd+S%", "DdSprc", "(Dd+S)/R", vfPercent0},
    {"Lambda", "Lambda", "F/(R-F)", vfFloat2},
    {"P%", "Pprc", "P/R", vfPercent0},
    {"MOR", "MOR", "Dys+AgPast", vfInteger},
    {"EA", "EA", "M+SumC", vfFloat1},
    {"MdivSumC", "MdivSumC", "M/SumC", vfFloat1},
    {"HHd", "HHd", "H+Hd", vfInteger},
    {"HparHdpar", "HparHdpar", "(H)+(Hd)", vfInteger},
    {"cdiff", "cdiff", "c|Gd+c|Md+c|÷+c|Absd+c|Absd÷", vfInteger},
    {"cvg", "cvg", "c|Vg+c|Amph", vfInteger},
    {"Lv2", "Lv2", "Dv+Dr+Incom+Fabcom", vfInteger},
    {"WAD", "WAD", "Dv+(Fab*2)+(Dr*3)", vfInteger},
    {"WBD", "WBD", "Incom+(Fabcom*2)+(Contam*3)", vfInteger},
    {"CDsum", "CDsum", "Dv+Dr+Incom+Fabcom+Contam+Alog", vfInteger},
    {"CDsum6", "CDsum6", "Dv*2+Dr*6+Incom*4+Fabcom*7+Contam*7+Alog*5", vfInteger},
    {"Trauma%", "Trauma", "(At+Bl+Sex+Ag+AgPast+Dys)/R", vfPercent0},
    {"M.Gd", "MGd", "M|Gd", vfInteger},
    {"M.Md", "MMd", "M|Md", vfInteger},
    {"M.Vg", "MVg", "M|Vg", vfInteger},
    {"M.Absd", "MAbsd", "M|Absd", vfInteger},
    {"M.Absd÷", "MAbsdm", "M|Absd÷", vfInteger},
    {"M.Amph", "MAmph", "M|Amph", vfInteger},
    {"WD.Gd", "WDGd", "W|Gd+D|Gd", vfInteger},
    {"WD.Md", "WDMd", "W|Md+D|Md", vfInteger},
    {"WD÷", "WDmin", "W|÷+D|÷", vfInteger},
    {"WD.Vg", "WDVg", "W|Vg+D|Vg", vfInteger},
    {"WD.Absd", "WDAbsd", "W|Absd+D|Absd", vfInteger},
    {"WD.Absd÷", "WDAbsdm", "W|Absd÷+D|Absd÷", vfInteger},
    {"WD.Amph", "WDAmph", "W|Amph+D|Amph", vfInteger},
    {"WDA%", "WDAPrc", "(W|Gd+W|Md+W|Absd+D|Gd+D|Md+D|Absd)/R", vfPercent0},
    {"C'cK", "CachrcK", "C'+c+K", vfInteger},
    {"c÷", "cmin", "c|÷", vfInteger},
    {"Hsum+", "Hpl", "H|Gd+H|Md+Hd|Gd+Hd|Md+(H)|Gd+(H)|Md+(Hd)|Gd+(Hd)|Md", vfInteger},
    {"Hsum÷", "Hmin", "H|÷+Hd|÷+(H)|÷+(Hd)|÷", vfInteger},
    {"FC÷", "FCmin", "FC|÷", vfInteger},
    {"FC'+", "FCachrpl", "C'|Gd+C'|Md", vfInteger},
    {"K+", "Kpl", "K|Gd+K|Md", vfInteger},
    {"Dys+", "Dyspl", "Dys|Gd+Dys|Md", vfInteger},
    {"C'.Vg", "CachrVg", "C'|Vg", vfInteger},
    {"K.Vg", "KVg", "K|Vg", vfInteger},
    {"C'÷", "Cachrmin", "C'|÷", vfInteger},
    {"K÷", "Kmin", "K|÷", vfInteger},
    {"m+", "mmpl", "m|Gd+m|Md", vfInteger},
}};

// The size is fixed by the header constant. A list longer than the count fails to compile, while a
// shorter one leaves empty names at the end, so the list and the count must change together.
const std::array<QString, ReportVariableNameCount> ReportVariableNames = {
    "R", "Versagen", "Afr", "W", "W%", "Wdiff%", "Wo%", "Wv%", "D", "D%", "Ddiff%", "Do%",
    "Dv%", "Dd", "Dd%", "S", "F", "F%", "M", "M÷", "M+", "M++", "Mnone", "FM", "m", "M:FM",
    "M:FM+m", "FC", "CF", "C", "FC:CF+C", "SumC", "C'", "C':C", "c", "K", "EB", "W:M", "XF%",
    "DQ+%", "DQv%", "F+%", "XF+%", "F–%", "H", "Hd", "(H)", "(Hd)", "H-sum", "Hd-sum",
    "H:(H)+Hd+(Hd)", "A%", "A", "Ad", "(A)", "(Ad)", "H+A:Hd+Ad", "At", "Bl", "Sex", "Fd",
    "Obj", "Nat%", "SciFi", "Rel", "Id", "P", "Ag", "AgC", "AgPot", "AgPast", "Ag%", "Dys",
    "Cop", "Per", "Dv", "Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog",
};

// The same size rule applies here: the count ReportDetailNameCount must change whenever a name is
// added or removed.
const std::array<QString, ReportDetailNameCount> ReportDetailNames = {
    "LocI", "LocII", "LocIII", "LocIV", "LocV", "LocVI", "LocVII", "LocVIII", "LocIX", "LocX",
    "S%", "S-", "Dd+S%", "Lambda", "P%", "MOR", "Lv2", "WAD", "WBD", "CDsum", "CDsum6", "EA",
    "EBPer", "H+Hd:(H)+(Hd)", "W:D:Dd", "c-diff:c-vg", "Blends", "Trauma%", "M.H", "M.Hd",
    "M.NonH", "GHR", "PHR", "EBStyle", "CopingStyle", "Gd", "Md", "÷", "Vg", "Absd", "Absd÷",
    "Amph", "M.Gd", "M.Md", "M.Vg", "M.Absd", "Nat", "M.Absd÷", "M.Amph", "WD.Gd", "WD.Md",
    "WD÷", "WD.Vg", "WD.Absd", "WD.Absd÷", "WD.Amph", "R-Total", "WDA%", "FC:C'+c+K", "c÷",
    "Hsum+", "Hsum÷", "FC÷", "FC'+", "K+", "Dys+", "Dys+C'/K", "C'.Vg", "K.Vg", "C'÷", "K÷",
    "m+",
};

// The same size rule applies to SPSSVariableNameCount.
const std::array<QString, SPSSVariableNameCount> SPSSVariableNames = {
    "RTCat", "R", "R-Total", "Versagen", "Afr", "W", "W%", "Wdiff%", "Wo%", "Wv%", "D", "D%",
    "Ddiff%", "Do%", "Dv%", "Dd", "Dd%", "S", "F", "F%", "M", "M÷", "M+", "M++", "Mnone", "M.H",
    "M.Hd", "M.NonH", "FM", "m", "MdivFM", "MdivFMm", "FC", "CF", "C", "SumC", "FCdivCFC", "C'",
    "c", "K", "MdivSumC", "WdivM", "Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph", "XF%",
    "DQ+%", "DQv%", "F+%", "XF+%", "F–%", "H", "Hd", "(H)", "(Hd)", "H-sum", "Hd-sum",
    "HdivNonH", "A", "Ad", "(A)", "(Ad)", "A%", "HAdivHdAd", "At", "Bl", "Sex", "Fd", "Obj",
    "Nat", "Nat%", "SciFi", "Rel", "Id", "P", "Ag", "AgC", "AgPot", "AgPast", "Ag%", "Dys",
    "Cop", "Per", "Dv", "Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog", "S%", "S-", "Dd+S%",
    "Lambda", "cdiff", "cvg", "EA", "EBPer", "EBStyleI", "CopingStyleI", "P%", "MOR", "Lv2",
    "WAD", "WBD", "CDsum", "CDsum6", "Trauma%",
};

// The position in this list is the EBStyleI number that ZERStyles produces, with 0 for none.
const std::array<QString, EBStyleCount> EBStyleKeys = {
    "ebsNone", "ebsIntroversive", "ebsAmbitent", "ebsExtratensive"};

// The position in this list is the CopingStyleI number that ZERStyles produces.
const std::array<QString, CopingStyleCount> CopingStyleKeys = {
    "cosNone", "cosAvoidant", "cosPervasiveIntro", "cosIntroversive",
    "cosAmbitent", "cosExtratensive", "cosPervasiveExtra"};

QString ZERv20Text(const QString &key)
{
    return Translate(TTextLevel::Rorschach, key);
}

QString CategoryCaption(const TCategoryDefinition &category)
{
    return ZERv20Text(category.Name);
}

QString CategoryShortCaption(const TCategoryDefinition &category)
{
    return ZERv20Text(category.ShortName);
}

namespace {

QStringView CategoryLine(TZERCategoryLines categoryLines, int index)
{
    // For example, a span of 4 lines asked for index 5 throws EListError with "(5)" in its
    // message.
    if (std::size_t(index) >= categoryLines.size())
        throw EListError(Format("List index out of bounds (%d)", {index}));
    return categoryLines[index];
}

TLineViews ViewsOf(const QStringList &lines)
{
    // Each view points into a string of the list, so the views stay valid only while that list
    // lives unchanged. In the overloads below, the temporary list of views lasts until the end of
    // the full expression.
    TLineViews views;
    for (const QString &line : lines)
        views.append(line);
    return views;
}

TZERCategoryLines AsCategoryLines(const TLineViews &views)
{
    // The span covers the storage of views and becomes invalid once views is changed or destroyed.
    return {views.data(), std::size_t(views.size())};
}

} // namespace

bool IsCompleteZERScoring(TZERCategoryLines categoryLines)
{
    // Only the Needed lines (0 to 3) and the localization line are read, so a list of four lines
    // is enough to pass without an index error.
    for (const TCategoryDefinition &category : CategoryDefinitions)
        if (category.Needed && CategoryLine(categoryLines, category.Index).isEmpty())
            return false;
    // The comparison is exact: a localization of "S" alone is incomplete, while "DdS" passes.
    return CategoryLine(categoryLines, zcLocalization) != u"S";
}

bool IsCompleteZERScoring(const QStringList &categoryLines)
{
    return IsCompleteZERScoring(AsCategoryLines(ViewsOf(categoryLines)));
}

QString SplitLocalizationCodes(const QString &splitFormat)
{
    // When the text has no blank, firstWordEnd is -1, and left(-1) returns the whole text in Qt,
    // so the whole text counts as the first word.
    const qsizetype firstWordEnd = splitFormat.indexOf(u' ');
    // Only the first "S" of the first word is split off; in "M S", for example, the first word "M"
    // holds no "S" and the text stays as it is.
    const qsizetype s = splitFormat.left(firstWordEnd).indexOf(u'S');
    if (s < 0)
        return splitFormat;
    // An "S" that opens the text gets its blank too: a localization of "S" alone is
    // incomplete, and the readers of split texts collapse blanks.
    QString split = splitFormat;
    return split.insert(s, u' ');
}

QString ZERSplitFormat(const QStringList &categoryLines)
{
    return SplitLocalizationCodes(SplitFormatOf(PlainFormatOf(categoryLines)));
}

namespace {

bool IsCodeBreak(QChar c)
{
    // Unlike the breaks in CategoryHasCode, CR and LF also end a code here.
    return c == u' ' || c == u',' || c == u'.' || c == u'\r' || c == u'\n';
}

// SplitLocalizationCodes on the words: the plain format drops the blanks in front, so
// the text's first word is the first code when nothing but blanks comes before it; an
// "S" inside it starts a code of its own.
void SplitFirstWord(TZERCodes &codes)
{
    // When the word starts with "S" (s == 0) or holds none (s == -1), it stays whole. Worked
    // example: "DdS" splits into "Dd" followed by "S".
    const qsizetype s = codes.first().indexOf(u'S');
    if (s <= 0)
        return;
    // The view of the word is taken before codes[0] is overwritten. It points into the category
    // line rather than into codes, so the insert below cannot invalidate it.
    const QStringView word = codes.first();
    codes[0] = word.first(s);
    codes.insert(1, word.sliced(s));
}

} // namespace

TZERCodes ZERCodes(TZERCategoryLines categoryLines)
{
    TZERCodes codes;
    // This flag carries across lines: an empty localization line leaves it set, so the first word
    // of the next line can still be split.
    bool firstWord = true; // nothing but blanks so far
    for (const QStringView line : categoryLines) {
        qsizetype start = 0;
        // The loop runs to i == size so that a word which ends at the end of the line is still
        // added.
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i < line.size() && !IsCodeBreak(line.at(i)))
                continue;
            if (i > start) {
                codes.append(line.sliced(start, i - start));
                if (firstWord)
                    SplitFirstWord(codes);
                firstWord = false;
            }
            // A ",", ".", CR or LF clears the first-word state even when no word came before it,
            // while blanks do not. So ",DdS" yields "DdS" unsplit.
            if (i < line.size() && line.at(i) != u' ')
                firstWord = false;
            start = i + 1;
        }
    }
    return codes;
}

TZERCodes ZERCodes(const QStringList &categoryLines)
{
    return ZERCodes(AsCategoryLines(ViewsOf(categoryLines)));
}

// --- scoring items ------------------------------------------------------------------

TZERCategoryScoringItem::TZERCategoryScoringItem(TScoringDomainsType inScope, const QString &scoring)
    : TRoScoringItem(inScope, scoring)
{
    FillEmptyScoring();
}

QStringList TZERCategoryScoringItem::Categories() const
{
    // The split text must outlive the loop over its views.
    const TTextLines categoryLines = CategoryLines();
    // Each view is copied into its own QString, so the returned list does not depend on the
    // TTextLines object that goes out of scope.
    QStringList lines;
    for (const QStringView line : categoryLines.Lines())
        lines.append(line.toString());
    return lines;
}

TTextLines TZERCategoryScoringItem::CategoryLines() const
{
    // The returned object owns the text its line views point into, so callers must keep it alive
    // while they use those views.
    TTextLines lines(Scoring());
    if (lines.Count() < ZERCategoryCount)
        GetCategory(ZERCategoryCount - 1); // raises the index error
    return lines;
}

bool TZERCategoryScoringItem::GetComplete() const
{
    // The temporary TTextLines lives until the end of the full expression, which covers the whole
    // completeness check.
    return IsCompleteZERScoring(TTextLines(Scoring()).Lines());
}

QString TZERCategoryScoringItem::GetSplitFormat() const
{
    return ZERSplitFormat(SplitAtLineBreaks(Scoring()));
}

bool CategoryHasCode(QStringView line, QStringView code)
{
    // An empty code would otherwise equal an empty slice, for example at the start of an empty
    // line or between two adjacent breaks such as "..".
    if (code.isEmpty())
        return false;
    const auto isWordBreak = [](QChar c) { return c == u' ' || c == u',' || c == u'.'; };
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isWordBreak(line.at(i)))
            continue;
        // Worked example: for "M.FC" and code "FC", the "." at i 1 gives the slice "M", which does
        // not match; start moves to 2, and at the end of the line the slice "FC" matches.
        if (line.sliced(start, i - start) == code)
            return true;
        start = i + 1;
    }
    return false;
}

bool CategoryHasCode(const QString &line, const QString &code)
{
    return CategoryHasCode(QStringView(line), QStringView(code));
}

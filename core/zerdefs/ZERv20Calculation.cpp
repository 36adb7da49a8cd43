/*
 * Computes the ZE 2.0 structural summary of a protocol. DoInitScores sets up every code crossed
 * with the form levels. DoPrepareProtocol gives the per-card localization texts and the movement
 * and shading counts their starting values. DoTabulateItem adds each 2.0 scoring item it is handed
 * to the scores and values. DoPostProcess turns the finished results into ratio texts, the blend
 * list and the EB and coping styles. ZERStyles keeps the style rules apart as a function of plain
 * numbers.
 */
#include "core/zerdefs/ZERv20Defs.h"

#include "core/support/ErrorRaising.h"
#include "core/support/NumberUtils.h"
#include "core/support/StrUtils.h"
#include "platform/rtl/Format.h"

namespace {

// The ratio values and the two results that each sets against the other.
struct TRatioRow
{
    // The value row that receives the ratio text. First and Second are the result names given to
    // FormatRatio; for example, zvMtoFM ("M:FM") is built from "M" and "FM".
    TZERv20ValueRow Row;
    const char *First;
    const char *Second;
};

const TRatioRow RatioRows[] = {
    {zvMtoFM, "M", "FM"},
    {zvMtoFMm, "M", "FMm"},
    {zvFCtoCFC, "FC", "CFC"},
    {zvCachrtoC, "C'", "AllC"},
    {zvFCtoCachrcK, "FC", "C'cK"},
    {zvEB, "M", "SumC"},
    {zvWtoM, "W", "M"},
    {zvHtoHparHdHdpar, "H", "NonH"},
    {zvHAtoHdAd, "HA", "HdAd"},
};

// Count values that DoPrepareProtocol sets to 0 before tabulation, so that IncrValue adds to an
// existing value.
const TZERv20ValueRow CountRows[] = {zvMH, zvMHd, zvMnonH, zvGHR, zvPHR, zvCachrKDys};

// The name of the value that gathers the localizations of the response's card: "Loc"
// and the card's numeral, "Loc" alone for an item that sits on no card.
QString LocationsNameOf(const TZERv20ScoringItem &item)
{
    // An item that is not attached to a response, or a response without a card, falls back to the
    // plain name "Loc".
    const TResponse *response = item.ScoringOf();
    const TCard *card = response ? response->OwnerCard() : nullptr;
    if (!card)
        return QStringLiteral("Loc");
    const int number = card->AsNumber();
    // The cards' values are declared in card order.
    if (number >= 1 && number <= CardCount)
        return ValueDefinitions[zvLocFirstCard + number - 1].Name;
    // Card numbers outside 1 to CardCount get a name built with CardToStr instead of a table row.
    return QStringLiteral("Loc") + CardToStr(TCards(number));
}

} // namespace

TZERStyles ZERStyles(float ea, float sumC, int m, double fPercent)
{
    TZERStyles styles;
    // Below EA 4.0, EBStyleI stays unassigned and CopingStyleI stays 0; only the F% rule further
    // down can still change the coping style.
    if (ea >= 4.0f) {
        const float margin = ea > 10.0f ? 2.5f : 2.0f;
        // Worked example: with ea 8, sumC 2 and m 5, the margin is 2.0 and 5 >= 4, so the style is
        // introversive. EBPer is 2.5, which is not below 2.5, so the coping style is 2 (pervasive
        // introversive).
        if (float(m) >= margin * sumC) {
            styles.EBStyleI = Variant(1);
            // When sumC is 0 the style is still introversive, but EBPer stays unassigned and the
            // coping style stays 0; this check also keeps the division from dividing by zero.
            if (sumC > 0) {
                const double ebPer = RoundToDigits(1, float(m) / sumC);
                styles.EBPer = Variant(ebPer);
                styles.CopingStyleI = ebPer < 2.5 ? 3 : 2;
            }
        } else if (float(m) * margin > sumC) {
            styles.EBStyleI = Variant(2);
            styles.CopingStyleI = 4;
        } else {
            styles.EBStyleI = Variant(3);
            // When m is 0 the style is extratensive, but EBPer stays unassigned and the coping
            // style stays 0.
            if (m > 0) {
                const double ebPer = RoundToDigits(1, sumC / float(m));
                styles.EBPer = Variant(ebPer);
                styles.CopingStyleI = ebPer < 2.5 ? 5 : 6;
            }
        }
    }
    // This overrides whatever coping style was chosen above, whatever the value of EA.
    if (fPercent > 0.5)
        styles.CopingStyleI = 1;
    return styles;
}

void TZERv20Calculation::DoInitScores()
{
    // The first dimension holds all 53 codes, the form levels among them.
    for (const TScoreDefinition &score : ScoreDefinitions)
        AddScore(score.Symbol, score.Alias);
    // The form-level rows 14 to 20 form the second dimension, so every count is kept per code and
    // form level; formulas reach these counts as, for example, "W|Gd".
    NextDimension();
    for (int row = FirstFormLevelRow; row <= LastFormLevelRow; ++row)
        AddScore(ScoreDefinitions[row].Symbol, ScoreDefinitions[row].Alias);
}

void TZERv20Calculation::DoInitVariables()
{
    for (const TVariableDefinition &variable : VariableDefinitions)
        AddVariable(variable);
}

void TZERv20Calculation::AddDefinedValue(int row, const Variant &value)
{
    AddValue(ValueDefinitions[row], value);
}

void TZERv20Calculation::DoPrepareProtocol(TProtocol *protocol)
{
    TZERCalculation::DoPrepareProtocol(protocol);
    // Only Rorschach protocols get these values; any other protocol keeps only the base class's
    // preparation.
    if (!dynamic_cast<const TRoProtocol *>(protocol))
        return;
    for (int number = 1; number <= CardCount; ++number)
        AddDefinedValue(zvLocFirstCard + number - 1, Variant(QString()));
    for (TZERv20ValueRow row : CountRows)
        AddDefinedValue(row, Variant(0));
}

void TZERv20Calculation::DoTabulateItem(TScoringItem *scoringItem)
{
    const auto *item = dynamic_cast<const TZERv20ScoringItem *>(scoringItem);
    if (!item)
        RaiseError(Format(ZERv20Text(QStringLiteral("ErrorNotRoScoringItem")), {QStringLiteral("2.0")}),
                   QStringLiteral("DoTabulateItem"));
    // The category views point into the text held by lines, so lines must stay in scope for as
    // long as they are used.
    const TTextLines lines = item->CategoryLines();
    const TZERCategoryLines categories = lines.Lines();
    AddLocalization(*item, categories[zcLocalization].toString());
    const QStringView formLevel = categories[zcOrgLevel];
    // A "code|level" name is never a value: a value's name holds no "|".
    IncrScoresWith(ZERCodes(categories), {formLevel}, 1);
    const QStringView determinants = categories[zcDeterminants];
    // A "." in the determinants marks a blend, as in "M.FC".
    if (determinants.contains(u'.'))
        AddBlend(determinants.toString());
    CountHumanMovement(categories);
    CountMorbidShading(categories);
}

void TZERv20Calculation::AddLocalization(const TZERv20ScoringItem &item, const QString &localization)
{
    TVariable *locations = GetVariable(LocationsNameOf(item));
    locations->SetValue(TStrUtils::JoinText(localization, locations->AsString(), false, false, QStringLiteral(".")));
}

// The words are looked for between blanks, "," and ".", so that blends ("M.FC") and
// several contents ("H,Obj") count as well: a deliberate choice (docs/decisions.md),
// without which M.H + M.NonH would fall short of M.
void TZERv20Calculation::CountHumanMovement(TZERCategoryLines categories)
{
    // Worked example: determinants "M.FC" with contents "Hd,Obj" holds no "H", so M.NonH and M.Hd
    // each rise by 1. Contents "(H)" does not hold "H" either, so it also counts as M.NonH.
    if (!CategoryHasCode(categories[zcDeterminants], u"M"))
        return;
    const QStringView contents = categories[zcContents];
    // An "H" in the contents takes precedence: neither M.NonH nor M.Hd is counted for that
    // response.
    if (CategoryHasCode(contents, u"H")) {
        IncrValue(ValueDefinitions[zvMH].Name, 1);
        return;
    }
    IncrValue(ValueDefinitions[zvMnonH].Name, 1);
    if (CategoryHasCode(contents, u"Hd"))
        IncrValue(ValueDefinitions[zvMHd].Name, 1);
}

void TZERv20Calculation::CountMorbidShading(TZERCategoryLines categories)
{
    const QStringView determinants = categories[zcDeterminants];
    // The count rises only when Dys appears in the affect line and at least one of C' or K appears
    // in the determinants.
    if (CategoryHasCode(categories[zcAffect], u"Dys")
        && (CategoryHasCode(determinants, u"C'") || CategoryHasCode(determinants, u"K")))
        IncrValue(ValueDefinitions[zvCachrKDys].Name, 1);
}

void TZERv20Calculation::DoPostProcess(TProtocol *protocol)
{
    // The base post-processing runs first. The ratio texts and AddStyles below then read results
    // such as "FMm", "EA" and "SumC".
    TZERCalculation::DoPostProcess(protocol);
    if (!dynamic_cast<const TRoProtocol *>(protocol))
        return;
    for (const TRatioRow &ratio : RatioRows)
        AddDefinedValue(ratio.Row, FormatRatio(ratio.First, ratio.Second));
    AddDefinedValue(zvBlends, Blends());
    const TZERStyles styles = AddStyles();
    AddDefinedValue(zvHHdtoHparHdpar, FormatRatio(QStringLiteral("HHd"), QStringLiteral("HparHdpar")));
    // The third part keeps its text as it is.
    AddDefinedValue(zvWDDd, FormatRatio(QStringLiteral("W"), QStringLiteral("D")) + u':'
                                + GetFormattedResult(QStringLiteral("Dd")));
    AddDefinedValue(zvcdifftocvg, FormatRatio(QStringLiteral("cdiff"), QStringLiteral("cvg")));
    // An unassigned EBStyleI selects key 0, "ebsNone"; otherwise the style number 1 to 3 is used
    // directly as the index.
    AddDefinedValue(zvEBStyle, EBStyleKeys[styles.EBStyleI.IsEmpty() ? 0 : styles.EBStyleI.ToInt()]);
    AddDefinedValue(zvCopingStyle, CopingStyleKeys[styles.CopingStyleI]);
}

TZERStyles TZERv20Calculation::AddStyles()
{
    // EA and SumC are narrowed to float, and M is the score count of the code, not a formula
    // result.
    const TZERStyles styles =
        ZERStyles(float(GetResult(QStringLiteral("EA")).ToDouble()), float(GetResult(QStringLiteral("SumC")).ToDouble()),
                  GetScore(QStringLiteral("M")), GetResult(QStringLiteral("F%")).ToDouble());
    AddDefinedValue(zvEBStyleI, styles.EBStyleI);
    AddDefinedValue(zvEBPer, styles.EBPer);
    AddDefinedValue(zvCopingStyleI, Variant(styles.CopingStyleI));
    return styles;
}

#pragma once

#include "core/globaldefs/calc/Calculation.h"
#include "core/itemlists/TextLines.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERDefs.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QStringList>

#include <array>
#include <span>

// The DE-Dozurodev scoring system 2.0 as data: its scoring categories, score codes,
// named values and formula variables, the name lists that the report, the variables
// export and the SPSS rows walk, and the rules of its scoring text.
//
// Codes and names keep their Windows-1252 characters: "÷" (byte F7) in the minus form
// level and the codes built on it, and the en dash (byte 96) in the variable "F–%".

// A scoring category. Name and ShortName are keys of the Rorschach text table; Name
// also identifies the category. Index is the line of the scoring text that holds it.
struct TCategoryDefinition
{
    QString Name;
    QString ShortName;
    quint8 Index;
    bool Needed;          // must not be empty in a complete scoring
    bool RightClickReset; // a right click on the category's box resets it
};

// Bits of TScoreDefinition::DefaultState.
constexpr quint8 ScoreCheckedByDefault = 0x01;
constexpr quint8 ScoreDisabledByDefault = 0x02;

// A score code. Alias is the name under which formulas refer to it (equal to the
// symbol when the symbol is itself usable); Category is its category's Index; Index is
// the position of its control in its category's box.
struct TScoreDefinition
{
    QString Symbol;
    QString Alias;
    quint8 Category;
    quint8 Index;
    quint8 DefaultState;
};

// The categories by their line in a scoring text (their Index). The v1.x scoring
// system has the same seven categories on the same lines.
enum TZERCategory : quint8 {
    zcLocalization,
    zcDeterminants,
    zcOrgLevel,
    zcContents,
    zcPopulars,
    zcAffect,
    zcCognitiveDeviance
};

constexpr int ZERCategoryCount = 7;
constexpr int ScoreDefinitionCount = 53;
// Rows FirstFormLevelRow to LastFormLevelRow of ScoreDefinitions are the form levels
// (the OrgLevel codes), the calculation's second dimension.
constexpr int FirstFormLevelRow = 14;
constexpr int LastFormLevelRow = 20;
constexpr int ValueDefinitionCount = 34;
constexpr int VariableDefinitionCount = 86;
constexpr int ReportVariableNameCount = 82;
constexpr int ReportDetailNameCount = 72;
constexpr int SPSSVariableNameCount = 112;
constexpr int EBStyleCount = 4;
constexpr int CopingStyleCount = 7;

extern const std::array<TCategoryDefinition, ZERCategoryCount> CategoryDefinitions;
// Grouped by category in Index order; within a category in the order of the codes' Index.
extern const std::array<TScoreDefinition, ScoreDefinitionCount> ScoreDefinitions;

// Rows of ScoreDefinitions, named after the codes' aliases.
enum TZERv20ScoreRow : quint8 {
    zsW, zsD, zsDd, zsS,
    zsF, zsM, zsFM, zsm, zsFC, zsCF, zsC, zsCachr, zsc, zsK,
    zsGd, zsMd, zsVg, zsMinus, zsAbsd, zsAbsdMinus, zsAmph,
    zsH, zsHd, zsHPar, zsHdPar, zsA, zsAd, zsAPar, zsAdPar,
    zsAt, zsBl, zsSex, zsFd, zsNat, zsObj, zsRel, zsSciFi, zsId,
    zsP,
    zsAg, zsAgC, zsAgPot, zsAgPast, zsDys, zsCop,
    zsPer, zsDv, zsFab, zsDr, zsIncom, zsFabcom, zsContam, zsAlog,
};
static_assert(zsAlog + 1 == ScoreDefinitionCount);
static_assert(zsGd == FirstFormLevelRow && zsAmph == LastFormLevelRow);
extern const std::array<TValueDefinition, ValueDefinitionCount> ValueDefinitions;

// Rows of ValueDefinitions.
enum TZERv20ValueRow : quint8 {
    zvMtoFM,
    zvMtoFMm,
    zvFCtoCFC,
    zvCachrtoC,
    zvFCtoCachrcK,
    zvEB,
    zvWtoM,
    zvHtoHparHdHdpar,
    zvHAtoHdAd,
    zvLocFirstCard, // "LocI"; card n at zvLocFirstCard + n - 1
    zvBlends = 19,
    zvHHdtoHparHdpar,
    zvWDDd,
    zvcdifftocvg,
    zvMH,
    zvMHd,
    zvMnonH,
    zvGHR,
    zvPHR,
    zvEBPer,
    zvEBStyleI,
    zvEBStyle,
    zvCopingStyleI,
    zvCopingStyle,
    zvCachrKDys,
};

// Evaluated in this order: a formula may use the variables of earlier rows.
extern const std::array<TVariableDefinition, VariableDefinitionCount> VariableDefinitions;

// Names of scores, values and variables: the report's first and second lists (also the
// variables export), and the variables of a converter SPSS row.
extern const std::array<QString, ReportVariableNameCount> ReportVariableNames;
extern const std::array<QString, ReportDetailNameCount> ReportDetailNames;
extern const std::array<QString, SPSSVariableNameCount> SPSSVariableNames;

// Keys of the Rorschach text table for the EB style (0 none, 1 introversive,
// 2 ambitent, 3 extratensive) and the coping style (0 none, 1 avoidant, 2 pervasive
// introversive, 3 introversive, 4 ambitent, 5 extratensive, 6 pervasive extratensive).
extern const std::array<QString, EBStyleCount> EBStyleKeys;
extern const std::array<QString, CopingStyleCount> CopingStyleKeys;

// The texts of this unit: the Rorschach text table, without fallback.
QString ZERv20Text(const QString &key);
QString CategoryCaption(const TCategoryDefinition &category);
QString CategoryShortCaption(const TCategoryDefinition &category);

// Scoring texts: one line per category in Index order, each ended by CR LF. These rules
// serve the 2.0 and the v1.x scoring items alike.

// The category lines of a scoring text (line k holds category k) as views of it.
using TZERCategoryLines = std::span<const QStringView>;

// Whether the category lines make a complete scoring: no Needed category empty and a
// localization other than "S" alone. Lines beyond the last are an EListError, as
// reading the category from the scoring text would be.
bool IsCompleteZERScoring(TZERCategoryLines categoryLines);
bool IsCompleteZERScoring(const QStringList &categoryLines);

// The 2.0 split format from the common split format of a scoring (its plain format
// with "," and "." as blanks): the first "S" of the first word gets a blank in front,
// so the localization codes come apart ("DdS M FC" -> "Dd S M FC").
QString SplitLocalizationCodes(const QString &splitFormat);

// The split format of a ZE scoring item from its category lines, for a reader that has
// split the text already.
QString ZERSplitFormat(const QStringList &categoryLines);

// The words of ZERSplitFormat, as views of the category lines, found without making the
// text: what the calculation counts for every response.
using TZERCodes = QVarLengthArray<QStringView, 32>;
TZERCodes ZERCodes(TZERCategoryLines categoryLines);
TZERCodes ZERCodes(const QStringList &categoryLines);

// The scoring item of a response under the seven ZE categories (the 2.0 and the v1.x
// systems alike): one line per category, the completeness rule and the split format
// above. Not stored itself; its two subclasses are.
class TZERCategoryScoringItem : public TRoScoringItem
{
public:
    TZERCategoryScoringItem() = default;
    TZERCategoryScoringItem(TScoringDomainsType inScope, const QString &scoring);

    int CategoryCount() const override { return ZERCategoryCount; }
    // The seven category lines at once (line k holds category k); the string list's
    // index error when the text holds fewer.
    QStringList Categories() const;
    // The same lines as views of the scoring text, split without copying a line.
    TTextLines CategoryLines() const;

    QString Localization() const { return GetCategory(zcLocalization); }
    void SetLocalization(const QString &text) { SetCategory(zcLocalization, text); }
    QString Determinants() const { return GetCategory(zcDeterminants); }
    void SetDeterminants(const QString &text) { SetCategory(zcDeterminants, text); }
    QString OrgLevel() const { return GetCategory(zcOrgLevel); }
    void SetOrgLevel(const QString &text) { SetCategory(zcOrgLevel, text); }
    QString Contents() const { return GetCategory(zcContents); }
    void SetContents(const QString &text) { SetCategory(zcContents, text); }
    QString Populars() const { return GetCategory(zcPopulars); }
    void SetPopulars(const QString &text) { SetCategory(zcPopulars, text); }
    QString Affect() const { return GetCategory(zcAffect); }
    void SetAffect(const QString &text) { SetCategory(zcAffect, text); }
    QString CognDev() const { return GetCategory(zcCognitiveDeviance); }
    void SetCognDev(const QString &text) { SetCategory(zcCognitiveDeviance, text); }

protected:
    bool GetComplete() const override;
    QString GetSplitFormat() const override;
};

// The scoring of a response under the ZE 2.0 system.
class TZERv20ScoringItem : public TZERCategoryScoringItem
{
public:
    ZER_ITEM_CLASS(TZERv20ScoringItem)
    using TZERCategoryScoringItem::TZERCategoryScoringItem;
};

// Whether the category line holds the code as a word: between the line's ends, blanks,
// "," or ".", so that "M.FC" holds "M" and "H,Obj" holds "H", while "(H)" does not.
// Deliberate (docs/decisions.md): a blank-only test would miss every blend and list.
bool CategoryHasCode(QStringView line, QStringView code);
bool CategoryHasCode(const QString &line, const QString &code);

// The EB style, the EB pervasiveness and the coping style of a protocol.
struct TZERStyles
{
    Variant EBStyleI; // 1 introversive, 2 ambitent, 3 extratensive; Unassigned: none
    Variant EBPer;    // rounded to one decimal; Unassigned where it has no meaning
    int CopingStyleI = 0; // index of CopingStyleKeys
};

// The styles from EA, SumC, the count of M and F%: none below EA 4.0; the margin 2.5
// above EA 10, else 2.0; avoidant whenever F% is above 0.5.
TZERStyles ZERStyles(float ea, float sumC, int m, double fPercent);

// The structural summary of one scoring under the 2.0 scoring system. Scores: the 53
// codes, each counted at the response's form level (the second dimension); values: the
// Rorschach counts, the reaction times and the 34 values of ValueDefinitions;
// variables: the 86 of VariableDefinitions.
class TZERv20Calculation : public TZERCalculation
{
public:
    ZER_ITEM_CLASS(TZERv20Calculation)

protected:
    void DoInitScores() override;
    void DoInitVariables() override;
    // The ratio texts, "Blends", the styles and their keys.
    void DoPostProcess(TProtocol *protocol) override;
    // The reaction times, then every "Loc" value empty and the human-movement and
    // morbid-shading counts 0.
    void DoPrepareProtocol(TProtocol *protocol) override;
    // Counts one complete 2.0 scoring: its card's localizations, every code at the
    // form level, its blend, human movement and morbid shading.
    void DoTabulateItem(TScoringItem *item) override;

private:
    void AddDefinedValue(int row, const Variant &value);
    void AddLocalization(const TZERv20ScoringItem &item, const QString &localization);
    void CountHumanMovement(TZERCategoryLines categories);
    void CountMorbidShading(TZERCategoryLines categories);
    // Files "EBStyleI", "EBPer" and "CopingStyleI"; their keys come last.
    TZERStyles AddStyles();
};

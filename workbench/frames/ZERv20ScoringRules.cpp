/*
 * Applies the 2.0 scoring rules to a TScoringEntry, which holds the card, the rotation, the entry
 * mode and the state of each code. Every helper reaches a code through its symbol in
 * ScoreDefinitions. CardChanged and UpdateEnabledScores decide which codes are available.
 * ClickProc hands out per-code handlers that adjust related codes after a click, and CategoryText
 * builds each category's text from the checked codes. The handlers change codes only through the
 * entry, so the entry's radio groups and its uncheck-on-disable rule shape every outcome.
 */
#include "workbench/frames/ZERv20ScoringRules.h"

#include "core/itemlists/ItemLists.h"

#include <QStringList>

namespace {

// Ors one bit per card: an empty list gives 0, and a repeated card adds nothing.
CardSet Cards(std::initializer_list<TCards> cards)
{
    CardSet set = 0;
    for (TCards card : cards)
        set |= CardBit(card);
    return set;
}

// Bits of a set of rotations.
constexpr int RotationBit(TRotationType rotation)
{
    // One bit per rotation value, used as a mask in PopularRows.
    return 1 << rotation;
}

// One row of the popular-answer table: P is allowed on the card held in one of the
// rotations when one of the locations (any when none is given) and one of the contents
// (any when none is given) are checked.
struct TPopularRow
{
    TCards Card;
    int Rotations;
    std::initializer_list<TZERv20ScoreRow> Locations;
    std::initializer_list<TZERv20ScoreRow> Contents;
};

// Card IX has no row: P is never allowed on it.
const TPopularRow PopularRows[] = {
    {TCards::I, RotationBit(rotNone), {zsW}, {zsA}},
    {TCards::II, RotationBit(rotNone), {zsW}, {zsHPar}},
    {TCards::II, RotationBit(rotNone), {}, {zsA, zsAd}},
    {TCards::III, RotationBit(rotNone), {zsW, zsD, zsDd}, {}},
    {TCards::IV, RotationBit(rotNone), {zsW, zsD}, {zsH, zsHPar}},
    {TCards::V, RotationBit(rotNone) | RotationBit(rotUpsideDown), {zsW}, {zsA}},
    {TCards::VI, RotationBit(rotNone), {}, {zsA, zsAd}},
    {TCards::VII, RotationBit(rotNone), {}, {zsH, zsHd}},
    {TCards::VIII, RotationBit(rotNone) | RotationBit(rotLeft) | RotationBit(rotRight), {}, {zsA, zsAPar}},
    {TCards::X, RotationBit(rotNone), {}, {zsA}},
};

// The code's value is used as its row in ScoreDefinitions.
const QString &Code(TZERv20ScoreRow code)
{
    return ScoreDefinitions[code].Symbol;
}

} // namespace

const CardSet ColorCards = Cards({TCards::II, TCards::III, TCards::VIII, TCards::IX, TCards::X});
const CardSet DSpaceCards = Cards({TCards::II, TCards::VII, TCards::IX});

bool TZERv20ScoringRules::Checked(TZERv20ScoreRow code) const
{
    return FEntry.IsScoreChecked(Code(code));
}

// Stops at the first checked code; an empty list gives false.
bool TZERv20ScoringRules::AnyChecked(std::initializer_list<TZERv20ScoreRow> codes) const
{
    for (TZERv20ScoreRow code : codes)
        if (Checked(code))
            return true;
    return false;
}

void TZERv20ScoringRules::Check(TZERv20ScoreRow code, bool value)
{
    FEntry.CheckScore(Code(code), value);
}

void TZERv20ScoringRules::Uncheck(std::initializer_list<TZERv20ScoreRow> codes)
{
    for (TZERv20ScoreRow code : codes)
        Uncheck(code);
}

void TZERv20ScoringRules::Enable(TZERv20ScoreRow code, bool enabled)
{
    FEntry.EnableScore(Code(code), enabled);
}

void TZERv20ScoringRules::Enable(std::initializer_list<TZERv20ScoreRow> codes, bool enabled)
{
    for (TZERv20ScoreRow code : codes)
        Enable(code, enabled);
}

// True when the current card's bit is in the set.
bool TZERv20ScoringRules::OnCards(CardSet cards) const
{
    return (cards & CardBit(FEntry.Card())) != 0;
}

// Only colour codes may be checked here: for example, with CF checked and nothing else, this is
// true, while M or Absd makes it false.
bool TZERv20ScoringRules::OnlyColorWithoutAbsurdLevel() const
{
    return !AnyChecked({zsM, zsFM, zsm, zsCachr, zsK, zsc, zsAbsd, zsAbsdMinus});
}

// --- card change and the common rules ---------------------------------------------------

void TZERv20ScoringRules::CardChanged(TCards card)
{
    // On a chromatic card only modes 2 and 3 turn the colour codes on; in modes 0 and 1 they are
    // left as they were. On any other card they are disabled, which also unchecks them unless a
    // stored scoring is being shown.
    if (CardBit(card) & ColorCards) {
        if (FEntry.EntryMode() == 2 || FEntry.EntryMode() == 3)
            Enable({zsFC, zsCF, zsC});
    } else {
        Disable({zsFC, zsCF, zsC});
    }
}

void TZERv20ScoringRules::UpdateEnabledScores()
{
    // S is enabled by W or Dd on any card, and by D only on the DSpaceCards.
    if (AnyChecked({zsW, zsDd}) || (Checked(zsD) && OnCards(DSpaceCards)))
        Enable(zsS);

    // Ag and Cop are available exactly when a movement code (M, FM or m) is checked.
    Enable({zsAg, zsCop}, AnyChecked({zsM, zsFM, zsm}));

    if (OnCards(ColorCards))
        Enable({zsFC, zsCF, zsC});

    // Runs after the colour codes are settled. F ends up checked exactly when no other determinant
    // is, so clearing M as the last determinant leaves F checked.
    Check(zsF, !AnyChecked({zsM, zsFM, zsm, zsFC, zsCF, zsC, zsCachr, zsK, zsc}));

    // An absurd combination forces the level box onto Absd and Absd÷, as SelectAbsurdLevels does,
    // but without choosing one of them.
    if (AnyChecked({zsIncom, zsFabcom, zsContam, zsAlog})) {
        Enable({zsAbsd, zsAbsdMinus});
        Disable({zsGd, zsMd, zsVg, zsMinus, zsAmph});
    }

    // P is never available while the card is edged. For example, card V upside down with W and A
    // checked and none of the listed codes gives P enabled.
    Enable(zsP, FEntry.Rotation() != rotEdging
                    && !AnyChecked({zsVg, zsMinus, zsAbsd, zsAbsdMinus, zsAgPot, zsAgPast, zsDv, zsAmph, zsId})
                    && PopularRowHolds());
}

// Example: on card II, not rotated, with D and Ad checked, the second II row fails for lack of W,
// but the third row needs no location and accepts Ad, so the result is true. On card IX no row
// matches, so the result is false.
bool TZERv20ScoringRules::PopularRowHolds() const
{
    for (const TPopularRow &row : PopularRows)
        if (row.Card == FEntry.Card() && (row.Rotations & RotationBit(FEntry.Rotation()))
            && (row.Locations.size() == 0 || AnyChecked(row.Locations))
            && (row.Contents.size() == 0 || AnyChecked(row.Contents)))
            return true;
    return false;
}

void TZERv20ScoringRules::SelectAbsurdLevels()
{
    Enable({zsAbsd, zsAbsdMinus});
    // ÷ is read before it is disabled below, because disabling it would also uncheck it. ÷ becomes
    // Absd÷, a checked Absd÷ stays, and otherwise Absd is chosen.
    if (Checked(zsMinus))
        Check(zsAbsdMinus);
    else if (!Checked(zsAbsdMinus))
        Check(zsAbsd);
    Disable({zsGd, zsMd, zsVg, zsMinus, zsAmph});
}

void TZERv20ScoringRules::RestoreOrdinaryLevels()
{
    Enable({zsGd, zsMd, zsVg, zsMinus, zsAmph});
    // Absd÷ becomes ÷ and anything else becomes Md. It is read before the absurd levels are
    // disabled and unchecked.
    Check(Checked(zsAbsdMinus) ? zsMinus : zsMd);
    Disable({zsAbsd, zsAbsdMinus});
}

// --- the category texts -------------------------------------------------------------------

QString TZERv20ScoringRules::JoinChecked(std::initializer_list<TZERv20ScoreRow> codes,
                                         const QString &separator) const
{
    // Joins in the list's order, not in click order. With FC and M checked, the determinants give
    // "M.FC"; with none checked, the result is empty.
    QStringList checked;
    for (TZERv20ScoreRow code : codes)
        if (Checked(code))
            checked << Code(code);
    return checked.join(separator);
}

QString TZERv20ScoringRules::CategoryText(TZERCategory category) const
{
    switch (category) {
    case zcLocalization:
        // Joined with no separator, so D with S gives "DS", the form that PrepareScoring splits.
        return JoinChecked({zsW, zsD, zsDd, zsS}, QString());
    case zcDeterminants:
        // A checked F stands alone as the determinant text.
        if (Checked(zsF))
            return Code(zsF);
        return JoinChecked({zsM, zsFM, zsm, zsFC, zsCF, zsC, zsCachr, zsc, zsK}, QStringLiteral("."));
    case zcOrgLevel:
        // The first checked level in this order wins.
        for (TZERv20ScoreRow level : {zsGd, zsMd, zsMinus, zsVg, zsAbsd, zsAbsdMinus, zsAmph})
            if (Checked(level))
                return Code(level);
        return QString();
    case zcContents:
        // A checked Id replaces every content code.
        if (Checked(zsId))
            return Code(zsId);
        return JoinChecked({zsH, zsHd, zsHPar, zsHdPar, zsA, zsAd, zsAPar, zsAdPar, zsAt, zsBl, zsSex, zsFd,
                            zsNat, zsObj, zsSciFi, zsRel},
                           QStringLiteral(","));
    case zcPopulars:
        return Checked(zsP) ? Code(zsP) : QString();
    case zcAffect:
        return JoinChecked({zsAg, zsAgC, zsAgPot, zsAgPast, zsDys, zsCop}, QStringLiteral(","));
    case zcCognitiveDeviance:
        return JoinChecked({zsDv, zsFab, zsDr, zsIncom, zsFabcom, zsContam, zsPer, zsAlog}, QStringLiteral(","));
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

// --- the click procedures -----------------------------------------------------------------

TZERv20ScoringRules::TClickProc TZERv20ScoringRules::ClickProc(TZERv20ScoreRow code)
{
    // Codes with no case here, such as M, S or Ag, get an empty procedure. The shared handlers
    // capture the clicked code.
    switch (code) {
    case zsW:
    case zsDd:
        return [this] { LocationClick(); };
    case zsD:
        return [this] { DClick(); };
    case zsF:
        return [this] { FClick(); };
    case zsFC:
        return [this] { FCClick(); };
    case zsCF:
        return [this] { CFClick(); };
    case zsC:
        return [this] { CClick(); };
    case zsVg:
        return [this] { VgClick(); };
    case zsAmph:
        return [this] { AmphClick(); };
    case zsH: case zsHd: case zsHPar: case zsHdPar: case zsA: case zsAd: case zsAPar: case zsAdPar:
    case zsAt: case zsSex: case zsFd: case zsNat: case zsObj: case zsRel: case zsSciFi:
        return [this, code] { ContentClick(code); };
    case zsBl:
        return [this] { BlClick(); };
    case zsId:
        return [this] { IdClick(); };
    case zsP:
        return [this] { PClick(); };
    case zsDv:
    case zsDr:
        return [this, code] { DeviantResponseClick(code); };
    case zsIncom:
    case zsFabcom:
    case zsContam:
    case zsAlog:
        return [this, code] { AbsurdCombinationClick(code); };
    default:
        return {};
    }
}

// W and Dd.
void TZERv20ScoringRules::LocationClick()
{
    if (Checked(zsW) || Checked(zsDd))
        Enable(zsS);
}

void TZERv20ScoringRules::DClick()
{
    // D enables S on the DSpaceCards and disables it, unchecking it, on every other card.
    if (Checked(zsD))
        Enable(zsS, OnCards(DSpaceCards));
}

void TZERv20ScoringRules::FClick()
{
    // Runs on either click. After unchecking F, the common rules check it again because no other
    // determinant is left.
    Uncheck({zsM, zsFM, zsm, zsFC, zsCF, zsC, zsCachr, zsK, zsc});
}

void TZERv20ScoringRules::FCClick()
{
    // FC together with Vg or Amph pulls the level back to Md. Unchecking FC while CF remains with
    // nothing but colour sets Vg.
    if (Checked(zsFC)) {
        if (AnyChecked({zsVg, zsAmph}))
            Check(zsMd);
    } else if (Checked(zsCF) && OnlyColorWithoutAbsurdLevel()) {
        Check(zsVg);
    }
}

void TZERv20ScoringRules::CFClick()
{
    if (Checked(zsCF)) {
        // CF without FC and with nothing but colour sets Vg; unchecking CF while FC remains sets
        // Md.
        if (!Checked(zsFC) && OnlyColorWithoutAbsurdLevel())
            Check(zsVg);
    } else if (Checked(zsFC) && OnlyColorWithoutAbsurdLevel()) {
        Check(zsMd);
    }
}

void TZERv20ScoringRules::CClick()
{
    if (Checked(zsC) && OnlyColorWithoutAbsurdLevel())
        Check(zsAmph);
}

void TZERv20ScoringRules::VgClick()
{
    // Vg turns FC into CF.
    if (Checked(zsFC)) {
        Uncheck(zsFC);
        Check(zsCF);
    }
}

void TZERv20ScoringRules::AmphClick()
{
    // Amph turns FC and CF into C; when both are checked, C is checked once.
    if (Checked(zsFC)) {
        Uncheck(zsFC);
        Check(zsC);
    }
    if (Checked(zsCF)) {
        Uncheck(zsCF);
        Check(zsC);
    }
}

void TZERv20ScoringRules::ContentClick(TZERv20ScoreRow code)
{
    // Any content code excludes Id.
    if (Checked(code))
        Uncheck(zsId);
}

void TZERv20ScoringRules::BlClick()
{
    if (!Checked(zsBl))
        return;
    Uncheck(zsId);
    // On a chromatic card with no colour determinant, Bl replaces F with CF. It also sets Vg when
    // no movement, achromatic or shading code is checked; the absurd levels are not looked at
    // here.
    if (OnCards(ColorCards) && !AnyChecked({zsFC, zsCF, zsC})) {
        Uncheck(zsF);
        Check(zsCF);
        if (!AnyChecked({zsM, zsFM, zsm, zsCachr, zsK, zsc}))
            Check(zsVg);
    }
}

void TZERv20ScoringRules::IdClick()
{
    // Clears every content code, whether the click checked Id or unchecked it.
    Uncheck({zsH, zsHd, zsHPar, zsHdPar, zsA, zsAd, zsAPar, zsAdPar, zsAt, zsBl, zsSex, zsFd, zsNat, zsObj,
             zsSciFi, zsRel});
}

void TZERv20ScoringRules::PClick()
{
    if (Checked(zsP))
        Enable(zsP);
}

// Dv and Dr.
void TZERv20ScoringRules::DeviantResponseClick(TZERv20ScoreRow code)
{
    // Unchecking Dv or Dr re-enables P, which the common rules may disable again.
    if (!Checked(code)) {
        Enable(zsP);
        return;
    }
    Enable(zsP, false);
    // Per is not in this list, so it can stay checked alongside.
    for (TZERv20ScoreRow other : {zsDv, zsDr, zsIncom, zsFabcom, zsContam, zsAlog})
        if (other != code)
            Uncheck(other);
    // Checks Md, or ÷ when Absd÷ was the level, even when another ordinary level was checked.
    RestoreOrdinaryLevels();
}

// Incom, Fabcom, Contam and Alog.
void TZERv20ScoringRules::AbsurdCombinationClick(TZERv20ScoreRow code)
{
    // Unchecking the combination returns the levels to Md or ÷ and re-enables P.
    if (!Checked(code)) {
        RestoreOrdinaryLevels();
        Enable(zsP);
        return;
    }
    SelectAbsurdLevels();
    Enable(zsP, false);
    for (TZERv20ScoreRow other : {zsDv, zsDr, zsIncom, zsFabcom, zsContam, zsAlog})
        if (other != code)
            Uncheck(other);
}

// --- scoring texts -------------------------------------------------------------------------

QString TZERv20ScoringRules::PrepareScoring(const QString &text)
{
    QString prepared = text;
    // For example, "WS" becomes "W S"; text that is already spaced is left as it is.
    for (TZERv20ScoreRow location : {zsDd, zsD, zsW})
        prepared.replace(Code(location) + Code(zsS), Code(location) + u' ' + Code(zsS));
    return prepared;
}

QString TZERv20ScoringRules::DefaultScoringText()
{
    // Each category's text follows one ItemLineBreak: localization is empty, the determinants are
    // "F", and the other five categories are empty.
    return ItemLineBreak + ScoreDefinitions[zsF].Symbol + ItemLineBreak.repeated(ZERCategoryCount - 1);
}

QString TZERv20ScoringRules::EmptyScoringText()
{
    // Seven breaks with nothing between them, one for each category.
    return ItemLineBreak.repeated(ZERCategoryCount);
}

/*
 * Prepares a Rorschach calculation for each protocol. DoPrepareProtocol takes every card's
 * per-type counts in a single pass and refuses the protocol through CheckEnoughResponses. It then
 * files the totals and the per-card counts as values in the rows of RoValueDefinitions. Init
 * clears the blends text and the excluded count along with the base state.
 */
#include "core/rodefs/RoDefs.h"

#include "core/globaldefs/Scorings.h"
#include "platform/rtl/Format.h"

void TRoCalculation::Init()
{
    TCalculation::Init();
    FBlends.clear();
    FExcluded = 0;
}

void TRoCalculation::AddBlend(const QString &text)
{
    // The separator goes only between entries: "a" and then "b" give "a", ItemLineBreak, "b", with
    // no trailing break.
    FBlends = FBlends.isEmpty() ? text : FBlends + ItemLineBreak + text;
}

void TRoCalculation::AddCount(int row, int count)
{
    // The row is a TRoValueRow index into the 59-entry table; the count is stored as a 32-bit
    // integer variant.
    AddValue(RoValueDefinitions[row], Variant(qint32(count)));
}

// The full counts decide, whatever the card limit.
void TRoCalculation::CheckEnoughResponses(int responses, int versagen) const
{
    // The checks run in order, so zero responses gets its own message before the under-six one.
    // Four responses raise CalcNotValid with 4; six responses with six rejected cards raise
    // CalcTooManyVersagen with 6.
    if (responses == 0)
        throw ECalcTooFewResponses(RoDefsTranslate(QStringLiteral("CalcNoResponses")));
    if (responses < 6)
        throw ECalcTooFewResponses(Format(RoDefsTranslate(QStringLiteral("CalcNotValid")), {responses}));
    if (versagen > 5)
        throw ECalcTooFewResponses(Format(RoDefsTranslate(QStringLiteral("CalcTooManyVersagen")), {versagen}));
}

void TRoCalculation::AddCardCounts(const TCardCounts &counts)
{
    for (int number = 1; number <= CardCount; ++number) {
        const auto &card = counts[number - 1];
        // Card n goes to the row of its kind's first card plus n - 1; card III's main count lands
        // at rvRFirstCard + 2, row 4.
        AddCount(rvRFirstCard + number - 1, card[rtResponse]);
        AddCount(rvARFirstCard + number - 1, card[rtAdditional]);
        AddCount(rvCRFirstCard + number - 1, card[rtComment]);
        AddCount(rvWRFirstCard + number - 1, card[rtWithdrawn]);
    }
}

void TRoCalculation::DoPrepareProtocol(TProtocol *protocol)
{
    TCalculation::DoPrepareProtocol(protocol);
    // Any other protocol gets only the base preparation; no counts are filed and FExcluded is left
    // as it was.
    const auto *rorschach = dynamic_cast<const TRoProtocol *>(protocol);
    if (!rorschach)
        return;
    // Each card's responses are counted once, and every count is taken from that.
    TCardCounts counts;
    for (int number = 1; number <= CardCount; ++number)
        counts[number - 1] = rorschach->GetCard(TCards(number))->Counts();
    const auto sum = [&counts](const auto &ofCard) {
        int total = 0;
        for (const auto &card : counts)
            total += ofCard(card);
        return total;
    };
    const int total = sum([](const auto &card) { return card[rtResponse]; });
    // A card without a main response was rejected (TCard::IsVersagen).
    const int versagen = sum([](const auto &card) { return card[rtResponse] == 0 ? 1 : 0; });
    // The check runs before any AddCount, so a refused protocol files none of these values.
    CheckEnoughResponses(total, versagen);
    AddCount(rvRTotal, total);
    int counted = total;
    if (rorschach->CardLimit() > 0)
        counted = sum([limit = rorschach->CardLimit()](const auto &card) { return std::min(limit, card[rtResponse]); });
    FExcluded = total - counted;
    AddCount(rvR, counted);
    AddCardCounts(counts);
    AddCount(rvAR, sum([](const auto &card) { return card[rtAdditional]; }));
    AddCount(rvCR, sum([](const auto &card) { return card[rtComment]; }));
    AddCount(rvWR, sum([](const auto &card) { return card[rtWithdrawn]; }));
    AddCount(rvVersagen, versagen);
}

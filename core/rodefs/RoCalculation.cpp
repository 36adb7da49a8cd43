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
    FBlends = FBlends.isEmpty() ? text : FBlends + ItemLineBreak + text;
}

void TRoCalculation::AddCount(int row, int count)
{
    AddValue(RoValueDefinitions[row], Variant(qint32(count)));
}

// The full counts decide, whatever the card limit.
void TRoCalculation::CheckEnoughResponses(const TRoProtocol &protocol) const
{
    const int responses = protocol.ProtocolR();
    if (responses == 0)
        throw ECalcTooFewResponses(RoDefsTranslate(QStringLiteral("CalcNoResponses")));
    if (responses < 6)
        throw ECalcTooFewResponses(Format(RoDefsTranslate(QStringLiteral("CalcNotValid")), {responses}));
    if (protocol.VersagenCount() > 5)
        throw ECalcTooFewResponses(
            Format(RoDefsTranslate(QStringLiteral("CalcTooManyVersagen")), {protocol.VersagenCount()}));
}

void TRoCalculation::AddCardCounts(const TRoProtocol &protocol)
{
    for (int number = 1; number <= CardCount; ++number) {
        const TCard *card = protocol.GetCard(TCards(number));
        AddCount(rvRFirstCard + number - 1, card->R());
        AddCount(rvARFirstCard + number - 1, card->AR());
        AddCount(rvCRFirstCard + number - 1, card->CR());
        AddCount(rvWRFirstCard + number - 1, card->WR());
    }
}

void TRoCalculation::DoPrepareProtocol(TProtocol *protocol)
{
    TCalculation::DoPrepareProtocol(protocol);
    const auto *rorschach = dynamic_cast<const TRoProtocol *>(protocol);
    if (!rorschach)
        return;
    CheckEnoughResponses(*rorschach);
    const int total = rorschach->ProtocolR();
    AddCount(rvRTotal, total);
    int counted = total;
    if (rorschach->CardLimit() > 0) {
        counted = 0;
        for (int number = 1; number <= CardCount; ++number)
            counted += std::min(rorschach->CardLimit(), rorschach->GetCard(TCards(number))->R());
    }
    FExcluded = total - counted;
    AddCount(rvR, counted);
    AddCardCounts(*rorschach);
    AddCount(rvAR, rorschach->AR());
    AddCount(rvCR, rorschach->CR());
    AddCount(rvWR, rorschach->WR());
    AddCount(rvVersagen, rorschach->VersagenCount());
}

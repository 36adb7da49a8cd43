/*
 * Binds a Rorschach protocol file to scoring system 1 and adds per-card reaction-time values to
 * the Rorschach calculation.
 */
#include "core/zerdefs/ZERDefs.h"

#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "platform/rtl/Format.h"

namespace {

QString RorschachText(const QString &key)
{
    return Translate(TTextLevel::Rorschach, key);
}

} // namespace

void TZERProtocolFile::InitContent()
{
    // Added only when missing, so a file that already holds system 1 keeps its own definition.
    if (!HasScoringSystem(ZERSystemId))
        AddScoringSystem(ZERSystemId, new TScoringSystem(QStringLiteral("ZER"), {sscResponse}, {sscResponse}));
    TRoProtocolFile::InitContent();
}

void TZERCalculation::DoPrepareProtocol(TProtocol *protocol)
{
    TRoCalculation::DoPrepareProtocol(protocol);
    if (const auto *rorschach = dynamic_cast<const TRoProtocol *>(protocol))
        AddReactionTimes(*rorschach);
}

void TZERCalculation::AddReactionTimes(const TRoProtocol &protocol)
{
    int count = 0;
    int sum = 0;
    QString missing;
    for (int number = 1; number <= CardCount; ++number) {
        // Cards run 1..CardCount; card n's value goes to definition rvRTFirstCard + n - 1, so the
        // cards map onto consecutive value definitions.
        const TReactionTimeType category = protocol.GetCard(TCards(number))->ReactionTimeCat();
        if (category == ratNotReg) {
            missing = TStrUtils::JoinComma(CardToStr(TCards(number)), missing);
            continue;
        }
        AddValue(RoValueDefinitions[rvRTFirstCard + number - 1], Variant(int(category)));
        ++count;
        sum += int(category);
    }
    // With no registered card, the missing text names all cards at once instead of listing each
    // one, and RTCat gets an empty Variant.
    if (count == 0)
        missing = RorschachText(QStringLiteral("AllRT"));
    // The mean is truncated, not rounded: 1.75 gives 1.
    AddValue(RoValueDefinitions[rvRTCat], count == 0 ? Variant() : Variant(sum / count));
    if (count < CardCount)
        AddValue(RoValueDefinitions[rvRTMissing], Format(RorschachText(QStringLiteral("MissingRT")), {missing}));
}

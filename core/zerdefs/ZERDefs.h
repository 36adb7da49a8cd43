#pragma once

#include "core/rodefs/RoDefs.h"

// The Id of the ZE 2.0 scoring system in the main program's files.
inline constexpr qint32 ZERSystemId = 1;

// A Rorschach protocol file bound to the ZE 2.0 scoring system: the file always holds
// system 1, short name "ZER", in which only main responses are scored and every main
// response must be scored.
class TZERProtocolFile : public TRoProtocolFile
{
public:
    ZER_ITEM_CLASS(TZERProtocolFile)

    TScoringSystem *ZERSystem() const { return GetScoringSystem(ZERSystemId); }

protected:
    // Adds system 1 when the file has none, then the Rorschach file's content.
    void InitContent() override;
};

// The calculation base of the DE-Dozurodev scoring systems: the Rorschach counts and
// the reaction-time values of each card.
class TZERCalculation : public TRoCalculation
{
public:
    ZER_ITEM_CLASS(TZERCalculation)

protected:
    // After the Rorschach counts: "RTI".."RTX" for each card with a reaction-time
    // category (its ordinal 1..4), "RTCat" the truncated mean of those ordinals (empty
    // when no card has one) and, unless all ten cards have one, "RTMissing" naming the
    // cards without ("(Missing: I, III)", "(Missing: All)").
    void DoPrepareProtocol(TProtocol *protocol) override;

private:
    void AddReactionTimes(const TRoProtocol &protocol);
};

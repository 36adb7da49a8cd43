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

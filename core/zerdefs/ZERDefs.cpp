#include "core/zerdefs/ZERDefs.h"

void TZERProtocolFile::InitContent()
{
    if (!HasScoringSystem(ZERSystemId))
        AddScoringSystem(ZERSystemId, new TScoringSystem(QStringLiteral("ZER"), {sscResponse}, {sscResponse}));
    TRoProtocolFile::InitContent();
}

/*
 * Builds the recording system for 2.0 scorings, whose factory wraps each new TZERv20ScoringItem as
 * a TScoringItem.
 */
#include "workbench/recording/RecordingSystem.h"

#include "core/zerdefs/ZERDefs.h"
#include "core/zerdefs/ZERv20Defs.h"

TRecordingSystem ZERv20RecordingSystem()
{
    return {ZERSystemId, QStringLiteral("2.0"), [](TScoringDomainsType domain, const QString &scoring) {
                return static_cast<TScoringItem *>(new TZERv20ScoringItem(domain, scoring));
            }};
}

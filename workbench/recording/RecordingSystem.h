#pragma once

#include "core/globaldefs/Scorings.h"

#include <QString>

#include <functional>

// The scoring system that the main window records scorings of: its Id in the file,
// the version of the scorings it makes, and the scoring items it makes for them.
struct TRecordingSystem
{
    qint32 SystemId = 0;
    QString Version;
    std::function<TScoringItem *(TScoringDomainsType domain, const QString &scoring)> CreateScoringItem;
};

// The 2.0 scoring system: Id 1, version "2.0", items of the seven categories.
TRecordingSystem ZERv20RecordingSystem();

#pragma once

#include "core/rodefs/RoDefs.h"

#include <QString>

// A response as the card frame's grid shows it: its kind, its running number among the
// proper responses of the protocol (shown for a proper response and compared by the
// move-scoring rules) and its rotation.
struct TResponseKind
{
    TResponseType Type = rtNone;
    int RProperNo = 0;
    TRotationType Rotation = rotNone;
};

// A response's free-phase and inquiry texts, lines ended by CR LF.
struct TResponseTexts
{
    QString FreeText;
    QString InquiryText;
};

#pragma once

#include "core/zerdefs/ZERv20Defs.h"

// The scoring of a response taken over from a v1.x file: the same seven categories on
// the same lines as the 2.0 scoring. The main program only reads it from files.
class TZERv1xScoringItem : public TZERCategoryScoringItem
{
public:
    ZER_ITEM_CLASS(TZERv1xScoringItem)
    using TZERCategoryScoringItem::TZERCategoryScoringItem;
};

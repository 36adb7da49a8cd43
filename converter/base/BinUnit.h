#pragma once

#include "core/support/CompanionBinUnit.h"

// The converter's data module: the companions' data module, whose family and Rorschach
// text levels the conversion and the SPSS rows read their texts from.
class TBin : public TCompanionBin
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TBin)

    using TCompanionBin::TCompanionBin; // DataModuleCreate
};

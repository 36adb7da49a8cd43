#include "tests/support/SharedTexts.h"

#include "core/zerdefs/ZERProgramDefs.h"

namespace ZerTest {

SharedTextsScope::SharedTextsScope()
{
    SetSharedTranslator(TTextLevel::Base, &FBase);
    SetSharedTranslator(TTextLevel::Family, &FFamily);
    SetSharedTranslator(TTextLevel::Rorschach, &FRorschach);
    RegisterStoredClasses();
}

SharedTextsScope::~SharedTextsScope()
{
    SetSharedTranslator(TTextLevel::Rorschach, nullptr);
    SetSharedTranslator(TTextLevel::Family, nullptr);
    SetSharedTranslator(TTextLevel::Base, nullptr);
}

} // namespace ZerTest

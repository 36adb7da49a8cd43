/*
 * Saves the three shared translators in place, puts the scope's own tables in their place and
 * registers the stored classes. The destructor puts the saved translators back.
 */
#include "tests/support/SharedTexts.h"

#include "core/zerdefs/ZERProgramDefs.h"

namespace ZerTest {

SharedTextsScope::SharedTextsScope()
    : FSaved{SharedTranslator(TTextLevel::Base), SharedTranslator(TTextLevel::Family),
             SharedTranslator(TTextLevel::Rorschach)}
{
    SetSharedTranslator(TTextLevel::Base, &FBase);
    SetSharedTranslator(TTextLevel::Family, &FFamily);
    SetSharedTranslator(TTextLevel::Rorschach, &FRorschach);
    RegisterStoredClasses();
}

SharedTextsScope::~SharedTextsScope()
{
    // Restores in the reverse of the installation order; the FSaved indices follow the
    // initializer's Base, Family, Rorschach order.
    SetSharedTranslator(TTextLevel::Rorschach, FSaved[2]);
    SetSharedTranslator(TTextLevel::Family, FSaved[1]);
    SetSharedTranslator(TTextLevel::Base, FSaved[0]);
}

} // namespace ZerTest

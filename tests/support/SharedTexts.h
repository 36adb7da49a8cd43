#pragma once

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

namespace ZerTest {

// The base, family and Rorschach tables (in English (US) until a test switches them) as
// the shared text levels for the scope's lifetime, and every stored class registered
// by name, as a program has them once its data module exists.
class SharedTextsScope
{
public:
    SharedTextsScope();
    ~SharedTextsScope();
    SharedTextsScope(const SharedTextsScope &) = delete;
    SharedTextsScope &operator=(const SharedTextsScope &) = delete;

private:
    TBaseTranslator FBase;
    TLumeroTranslator FFamily;
    TRoTranslator FRorschach;
};

} // namespace ZerTest

#pragma once

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

#include <array>

namespace ZerTest {

// The base, family and Rorschach tables (in English (US) until a test switches them) as
// the shared text levels for the scope's lifetime (those in place before come back at
// its end), and every stored class registered by name, as a program has them once its
// data module exists.
class SharedTextsScope
{
public:
    SharedTextsScope();
    ~SharedTextsScope();
    SharedTextsScope(const SharedTextsScope &) = delete;
    SharedTextsScope &operator=(const SharedTextsScope &) = delete;

private:
    std::array<TCustomTranslator *, 3> FSaved;
    TBaseTranslator FBase;
    TLumeroTranslator FFamily;
    TRoTranslator FRorschach;
};

} // namespace ZerTest

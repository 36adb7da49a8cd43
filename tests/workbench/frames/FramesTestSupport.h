#pragma once

#include "core/support/CustomTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "tests/support/WindowWaits.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ZerTest {

// The Rorschach and family text levels for the scope's lifetime, as the data module
// provides them in the program.
class TRorschachTextsScope
{
public:
    TRorschachTextsScope()
    {
        SetSharedTranslator(TTextLevel::Family, &FFamily);
        SetSharedTranslator(TTextLevel::Rorschach, &FRorschach);
    }
    ~TRorschachTextsScope()
    {
        SetSharedTranslator(TTextLevel::Rorschach, nullptr);
        SetSharedTranslator(TTextLevel::Family, nullptr);
    }
    TRorschachTextsScope(const TRorschachTextsScope &) = delete;
    TRorschachTextsScope &operator=(const TRorschachTextsScope &) = delete;

    TRoTranslator &Rorschach() { return FRorschach; }

private:
    TLumeroTranslator FFamily;
    TRoTranslator FRorschach;
};

// Shows a top-level widget and makes its window the active one, so that focus changes
// happen as on a desktop.
inline void ShowActive(QWidget &widget)
{
    widget.show();
    widget.activateWindow();
    EXPECT_TRUE(ZerTest::WaitForWindowActive(&widget));
}

} // namespace ZerTest

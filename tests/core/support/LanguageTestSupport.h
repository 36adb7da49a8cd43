#pragma once

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

// Language switches replace the process-wide formats; each test starts from and
// leaves the English (US) formats and locale record that a process starts with.
class ProcessFormatsTest : public ::testing::Test
{
protected:
    ProcessFormatsTest() { Restore(); }
    ~ProcessFormatsTest() override { Restore(); }

private:
    static void Restore()
    {
        SetFormatSettings(LocaleFormatSettings(0x0409));
        SysLocale() = TLocaleRecord{};
    }
};

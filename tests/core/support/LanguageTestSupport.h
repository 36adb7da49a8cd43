#pragma once

#include "core/support/CustomTranslatorUnit.h"
#include "platform/rtl/FormatSettings.h"

#include <QStringList>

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

// The names under which the module's translators are registered, in list order.
inline QStringList TranslatorNames(const TCustomTranslator &module)
{
    QStringList names;
    for (const TCustomTranslator::TTranslatorEntry &entry : module.Translators())
        names.append(entry.Name);
    return names;
}

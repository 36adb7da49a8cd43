#pragma once

#include "core/support/BaseTranslatorUnit.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

// The message that an operation raises; "<no error>" when it raises none.
inline QString ErrorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// The tests read the English (US) texts of the base table.
class TBaseTextsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FTranslator = new TBaseTranslator();
        SetSharedTranslator(TTextLevel::Base, FTranslator);
    }
    void TearDown() override
    {
        SetSharedTranslator(TTextLevel::Base, nullptr);
        delete FTranslator;
    }

private:
    TBaseTranslator *FTranslator = nullptr;
};

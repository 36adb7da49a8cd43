#pragma once

#include "core/globaldefs/calc/Calculation.h"
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <utility>
#include <vector>

// The tests read the English (US) texts of the family table and its base fallback.
class TCalculationTextsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FBase = new TBaseTranslator();
        FFamily = new TLumeroTranslator();
        SetSharedTranslator(TTextLevel::Base, FBase);
        SetSharedTranslator(TTextLevel::Family, FFamily);
    }
    void TearDown() override
    {
        SetSharedTranslator(TTextLevel::Family, nullptr);
        SetSharedTranslator(TTextLevel::Base, nullptr);
        delete FFamily;
        delete FBase;
    }

private:
    TBaseTranslator *FBase = nullptr;
    TLumeroTranslator *FFamily = nullptr;
};

// The message of an error raised for an operation: the text and the routine's line.
inline QString ErrorText(const QString &text, const QString &operation)
{
    return text + QStringLiteral("\r\nFunc: ") + operation + QStringLiteral("\r\n");
}

// A calculation declared from lists: the scores of each dimension (symbol and alias),
// then the values with their starting values and the variables.
class TTestCalculation : public TCalculation
{
public:
    using TScore = std::pair<QString, QString>;

    QList<QList<TScore>> Dimensions;
    std::vector<std::pair<TValueDefinition, Variant>> ValueRows;
    std::vector<TVariableDefinition> VariableRows;

protected:
    void DoInitScores() override
    {
        for (int d = 0; d < Dimensions.size(); ++d) {
            if (d > 0)
                NextDimension();
            for (const TScore &score : Dimensions.at(d))
                AddScore(score.first, score.second);
        }
    }
    void DoInitVariables() override
    {
        for (const auto &[definition, value] : ValueRows)
            AddValue(definition, value);
        for (const TVariableDefinition &definition : VariableRows)
            AddVariable(definition);
    }
};

#pragma once

#include "core/globaldefs/calc/Calculation.h"
#include "tests/core/globaldefs/GlobalDefsTestSupport.h" // TGlobalDefsEnvironment, ErrorOf

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <utility>
#include <vector>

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

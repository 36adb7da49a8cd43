/*
 * Parses each report template into a node tree and collects the variables, functions and loop
 * test/step pairs that it names, then checks them against the report name lists. Collect recurses
 * through each node's Body and Otherwise and carries a flag. The flag turns on only inside the
 * Body of a Condition whose test is IsCalculated, and variables met while it is off also go to
 * OutsideCalculated. FieldsOf parses and walks the template again on every call. The tests compare
 * set differences as sorted lists, so a failure prints the offending names.
 */
#include "ReportNames.h"

#include "platform/rtf/engine/RTFTemplate.h"
#include "resources/templates/ReportTemplates.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ReportNames;
using RTFTemplate::Node;
using RTFTemplate::Nodes;

// The fields of a template: variables and functions, and the variables that stand
// outside the true part of an IsCalculated condition.
struct Fields
{
    QSet<QString> Variables;
    QSet<QString> Functions;
    QSet<QString> OutsideCalculated;
    std::vector<std::pair<QString, QString>> Loops; // test and step function
};

// A call counts only as a function, never as a variable, so OutsideCalculated holds only plain
// variables; an empty expression, such as a node without a test or step, adds nothing.
void AddExpression(const RTFTemplate::Expression &expression, bool calculated, Fields &fields)
{
    if (expression.IsEmpty())
        return;
    if (expression.IsCall) {
        fields.Functions.insert(expression.Name);
        return;
    }
    fields.Variables.insert(expression.Name);
    if (!calculated)
        fields.OutsideCalculated.insert(expression.Name);
}

void Collect(const Nodes &nodes, bool calculated, Fields &fields)
{
    for (const Node &node : nodes) {
        AddExpression(node.Test, calculated, fields);
        AddExpression(node.Step, calculated, fields);
        // The pair is recorded from the raw names, whether they are calls or not, for
        // LoopsPairTheirTestWithTheirStep to check.
        if (node.Type == Node::Kind::Loop)
            fields.Loops.emplace_back(node.Test.Name, node.Step.Name);
        // Only the Body of an IsCalculated condition is guarded; its Otherwise keeps the outer
        // flag, so a variable in the else part counts as outside. Once on, the flag stays on for
        // every node nested below that body.
        const bool testsCalculation = node.Type == Node::Kind::Condition && node.Test.Name == u"IsCalculated"_qs;
        Collect(node.Body, calculated || testsCalculation, fields);
        Collect(node.Otherwise, calculated, fields);
    }
}

Fields FieldsOf(const QString &name)
{
    Fields fields;
    // The top level of a template starts outside any IsCalculated guard.
    Collect(RTFTemplate::Parse(::ReportTemplates::TemplateData(name)), false, fields);
    return fields;
}

QSet<QString> SetOf(const QStringList &names)
{
    return QSet<QString>(names.begin(), names.end());
}

// QSet has no order, so sorting makes EXPECT_EQ compare and print the same list whatever the hash
// order.
QStringList Sorted(const QSet<QString> &names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// The report functions that each template uses.
std::map<QString, QSet<QString>> FunctionsOfTemplates()
{
    // Function groups shared by several templates; the RespScore and All entries below are unions
    // of them, so AllTemplate must use every group plus IsPageBreak.
    const QSet<QString> protocol = {u"HideData"_qs, u"IsPersonNote"_qs, u"IsDiagnosis"_qs, u"IsImpression"_qs,
                                    u"IsPRResponses"_qs, u"PRQuestion"_qs, u"PRCards"_qs, u"PRResponse"_qs,
                                    u"IncPRResponse"_qs};
    const QSet<QString> responses = {u"IsReResponses"_qs, u"ReCard"_qs, u"ReRT"_qs, u"ReNum"_qs, u"ReRot"_qs,
                                     u"ReFree"_qs, u"ReInquiry"_qs, u"IncReResponse"_qs};
    const QSet<QString> scoring = {u"IsScoringNote"_qs, u"IsScResponses"_qs, u"ScCard"_qs, u"ScRT"_qs,
                                   u"ScNum"_qs, u"ScRot"_qs, u"ScLoc"_qs, u"ScDet"_qs, u"ScOrg"_qs, u"ScCont"_qs,
                                   u"ScPop"_qs, u"ScAff"_qs, u"ScCogn"_qs, u"IncScResponse"_qs};
    const QSet<QString> calculated = {u"IsCalculated"_qs, u"IsLimitedCalc"_qs, u"IsCalcErrorPoints"_qs,
                                      u"CalcErrorPoint"_qs, u"IncCalcErrorPoint"_qs};
    return {
        {u"HeaderTemplate"_qs, {u"HideData"_qs}},
        {u"FooterTemplate"_qs, {}},
        {u"ProtocolTemplate"_qs, protocol},
        {u"ResponsesTemplate"_qs, responses},
        {u"RespScoreTemplate"_qs, responses + QSet<QString>{u"IsRespScore"_qs, u"RespScore"_qs}},
        {u"ScoringTemplate"_qs, scoring},
        {u"VariablesTemplate"_qs, calculated},
        {u"StructureTemplate"_qs, calculated},
        {u"ExternalTemplate"_qs, calculated},
        {u"AllTemplate"_qs, protocol + responses + scoring + calculated + QSet<QString>{u"IsPageBreak"_qs}},
    };
}

TEST(TemplateFields, EveryFieldIsAReportVariableOrAReportFunction)
{
    const QSet<QString> variables = SetOf(DataVariables() + CalculatedVariables());
    const QSet<QString> functions = SetOf(ReportFunctions());
    // The fixed counts pin the sizes of the report name lists, so adding or removing a name fails
    // here first.
    ASSERT_EQ(functions.size(), 40);
    ASSERT_EQ(ReportVariableNames().size(), 82u);
    ASSERT_EQ(ReportDetailNames().size(), 72u);
    for (const QString &name : ::ReportTemplates::TemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        const Fields fields = FieldsOf(name);
        // names as the data module spells them, not only alike without regard to case
        EXPECT_EQ(Sorted(fields.Variables - variables), QStringList());
        EXPECT_EQ(Sorted(fields.Functions - functions), QStringList());
    }
}

TEST(TemplateFields, EachTemplateUsesItsReportFunctions)
{
    for (const auto &[name, functions] : FunctionsOfTemplates()) {
        SCOPED_TRACE(name.toStdString());
        // Comparing whole sets fails on a missing function as well as on an extra one.
        EXPECT_EQ(Sorted(FieldsOf(name).Functions), Sorted(functions));
    }
    // Equal counts make a template added to TemplateNames without an entry above fail, since map
    // keys are unique.
    EXPECT_EQ(FunctionsOfTemplates().size(), size_t(::ReportTemplates::TemplateNames().size()));
}

// A failed calculation adds none of its variables, so they may stand only where the
// template has made sure that the scoring is calculated.
TEST(TemplateFields, CalculatedVariablesStandOnlyInsideTheCalculatedCondition)
{
    const QSet<QString> calculated = SetOf(CalculatedVariables());
    for (const QString &name : ::ReportTemplates::TemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        // The intersection leaves the calculated variables that appear without an IsCalculated
        // guard.
        EXPECT_EQ(Sorted(FieldsOf(name).OutsideCalculated & calculated), QStringList());
    }
}

TEST(TemplateFields, LoopsPairTheirTestWithTheirStep)
{
    const std::map<QString, QString> steps = {{u"IsPRResponses"_qs, u"IncPRResponse"_qs},
                                              {u"IsReResponses"_qs, u"IncReResponse"_qs},
                                              {u"IsScResponses"_qs, u"IncScResponse"_qs},
                                              {u"IsCalcErrorPoints"_qs, u"IncCalcErrorPoint"_qs}};
    for (const QString &name : ::ReportTemplates::TemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        for (const auto &[test, step] : FieldsOf(name).Loops) {
            // ASSERT stops at the first loop whose test has no known step, and the streamed name
            // shows which one it was.
            ASSERT_TRUE(steps.count(test)) << test.toStdString();
            EXPECT_EQ(step, steps.at(test));
        }
    }
}

// The variables list and the structural summary each show the whole calculation.
TEST(TemplateFields, StructureAndVariablesShowEveryCalculatedVariable)
{
    const QSet<QString> calculated = SetOf(CalculatedVariables());
    for (const QString &name : {u"VariablesTemplate"_qs, u"AllTemplate"_qs}) {
        SCOPED_TRACE(name.toStdString());
        // Both templates must name every calculated variable; names they use beyond the list are
        // not checked here.
        EXPECT_EQ(Sorted(calculated - FieldsOf(name).Variables), QStringList());
    }
    QSet<QString> structure = calculated;
    // The structure template is excused from a variable ending in "Ti" when
    // StructureShowsWithoutLabel accepts its stem; for example "XTi" is dropped when
    // StructureShowsWithoutLabel("X") is true, since chopped(2) removes the last two characters.
    for (const QString &variable : calculated)
        if (variable.endsWith(u"Ti"_qs) && StructureShowsWithoutLabel(variable.chopped(2)))
            structure.remove(variable);
    // The count pins how many variables are excused, so a change in that rule or in the variable
    // list shows here.
    EXPECT_EQ(structure.size(), calculated.size() - 24);
    EXPECT_EQ(Sorted(structure - FieldsOf(u"StructureTemplate"_qs).Variables), QStringList());
}

} // namespace

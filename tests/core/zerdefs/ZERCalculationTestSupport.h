#pragma once

#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/Scorings.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv1xDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/rodefs/RoDefsTestSupport.h" // TRoDefsEnvironment
#include "tests/core/support/LanguageTestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>

// One session with a Rorschach protocol and a 2.0 scoring of its main responses, with
// the base, family and Rorschach texts in English (US) until a test switches the
// language, and every stored class up to the 2.0 layer registered.
class ZERCalculationTest : public ProcessFormatsTest
{
protected:
    ZERCalculationTest()
    {
        FTexts.SetUp();
        RegisterZERClasses();
        auto *system = static_cast<TScoringSystem *>(
            FSystems.AddSubItem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse})));
        FScoring = static_cast<TScoring *>(system->AddSubItem(20, new TScoring("S", new TVersion(2, 0), true)));
        FSession = FPerson.AddSession(new TSession());
        FProtocol = static_cast<TRoProtocol *>(FSession->AddProtocol(new TRoProtocol()));
    }
    ~ZERCalculationTest() override { FTexts.TearDown(); }

    // The texts and the formats of the language.
    static void SetLanguage(TLanguageType language)
    {
        for (TTextLevel level : {TTextLevel::Base, TTextLevel::Family, TTextLevel::Rorschach})
            SharedTranslator(level)->SetLanguageType(language);
    }

    TCard *Card(TCards card) const { return FProtocol->GetCard(card); }

    // A response of the kind at the end of the card, scored with the category lines
    // when they are given.
    TResponse *AddResponse(TCards card, TResponseType type, const QStringList &lines = {})
    {
        TResponse *response = Card(card)->AddResponse(type, rotNone);
        if (!lines.isEmpty())
            response->AddScoringItem(FScoring, new TZERv20ScoringItem(sscResponse, ScoringText(lines)));
        return response;
    }

    // Every response gone; the last run's parser and calculation first, as they refer
    // to the scoring items.
    void ClearResponses()
    {
        FScoring->FreeParser();
        FScoring->FreeCalculation();
        for (int number = 1; number <= CardCount; ++number)
            while (Card(TCards(number))->ResponseCount() > 0)
                Card(TCards(number))->DeleteResponse(0);
    }

    // Main responses on cards I, II, ... in turn, one per card.
    void AddScoredPerCard(std::initializer_list<QStringList> scorings)
    {
        int number = 1;
        for (const QStringList &lines : scorings)
            AddResponse(TCards(number++), rtResponse, lines);
    }

    static QString ScoringText(const QStringList &lines) { return lines.join(ItemLineBreak) + ItemLineBreak; }

    // Runs the 2.0 calculation of the scoring over the session.
    TZERv20Calculation &Calculate()
    {
        FScoring->Calculate(new TZERv20Calculation(), new TScoringParser(FScoring, FSession), FSession);
        return *dynamic_cast<TZERv20Calculation *>(FScoring->Calculation());
    }

    // The message of the error that the calculation raises; empty when none.
    QString CalculationError()
    {
        try {
            Calculate();
        } catch (const Exception &error) {
            return error.Message();
        }
        return {};
    }

    TRoDefsEnvironment FTexts;
    TItemList FSystems;
    TScoring *FScoring = nullptr;
    TPerson FPerson;
    TSession *FSession = nullptr;
    TRoProtocol *FProtocol = nullptr;
};

// A plain scoring: the localization, determinants and contents given, form level Gd.
inline QStringList Scored(const QString &localization, const QString &determinants, const QString &contents,
                          const QString &affect = {})
{
    return {localization, determinants, QStringLiteral("Gd"), contents, QString(), affect, QString()};
}

inline const QString SoftHyphen = QString(QChar(0x00AD));

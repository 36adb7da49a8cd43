#pragma once

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The report settings of a test.
struct TestReportSettings : TReportSettings
{
    bool PageBreak = false;
    bool LimitCalc = false;
    bool GetPageBreak() override { return PageBreak; }
    bool GetLimitCalc() override { return LimitCalc; }
};

// A calculation that counts nothing; told to fail, it refuses the protocol as a
// protocol with too few responses is refused (after the parse).
class TestCalculation : public TCalculationRun
{
public:
    explicit TestCalculation(bool fail) : FFail(fail) {}
    void SetScoring(TScoring *) override {}
    void Init() override {}
    void PrepareProtocol(TProtocol *) override
    {
        if (FFail)
            throw ECalcTooFewResponses(QStringLiteral("Too few responses"));
    }
    void Tabulate(TScoringItem *) override {}
    void Finalize() override {}
    void CalculateVariables() override {}
    void PostProcess(TProtocol *) override {}

private:
    bool FFail;
};

// A data module whose protocol file (a new main-program file: one session with its
// Rorschach protocol and its first 2.0 scoring) holds a small protocol:
//   card I (reaction time short): "Bat" [W F Md A P], "Two dancers" upside down
//     [D M.FC Gd H,Obj P AgC];
//   card II (no reaction time): a comment, then "Red butterfly" turned left
//     [D FC Md A, CognDev Dv];
//   card III (reaction time long): a comment, "Two waiters" [D M Md H P], an
//     additional response;
//   two post-Rorschach responses; the person has a note, the session a diagnosis code.
// Error boxes are recorded instead of shown.
class BinTest : public ProcessFormatsTest
{
protected:
    BinTest()
    {
        FSavedErrorBox = TBin::ErrorBox;
        TBin::ErrorBox = [this](const QString &caption, const QString &text) {
            FErrorBoxes << caption + QStringLiteral(" | ") + text;
        };
        FBin = std::make_unique<TBin>();
        FBin->SetReportSettings(&FSettings);
        auto file = TGenericFile::NewFile<TZERProgramFile>(QString());
        FFile = file.get();
        FSession = FFile->CurrentSession();
        FProtocol = FFile->CurrentProtocol();
        FScoring = FFile->CurrentScoring();
        FillProtocol();
        FBin->SetProtocolFile(std::move(file));
    }

    ~BinTest() override
    {
        FBin.reset();
        TBin::ErrorBox = FSavedErrorBox;
    }

    TCard *Card(TCards card) const { return FProtocol->GetCard(card); }

    TResponse *AddResponse(TCards card, TResponseType type, TRotationType rotation, const QString &freeText,
                           const QString &inquiry = QString())
    {
        TResponse *response = Card(card)->AddResponse(type, rotation);
        response->SetData(DataKey::FreeText, freeText);
        response->SetData(DataKey::InquiryText, inquiry);
        return response;
    }

    // The scoring text of the seven category lines.
    static QString ScoringText(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

    void Score(TResponse *response, const QStringList &lines)
    {
        response->AddScoringItem(FScoring, new TZERv20ScoringItem(sscResponse, ScoringText(lines)));
    }

    void FillProtocol()
    {
        Card(TCards::I)->SetData(DataKey::ReactionTimeCat, int(ratShort));
        Score(AddResponse(TCards::I, rtResponse, rotNone, QStringLiteral("Bat"), QStringLiteral("Wings")),
              {"W", "F", "Md", "A", "P", "", ""});
        Score(AddResponse(TCards::I, rtResponse, rotUpsideDown, QStringLiteral("Two dancers"), QStringLiteral("Here")),
              {"D", "M.FC", "Gd", "H,Obj", "P", "AgC", ""});
        AddResponse(TCards::II, rtComment, rotNone, QStringLiteral("Hm, difficult"));
        Score(AddResponse(TCards::II, rtResponse, rotLeft, QStringLiteral("Red butterfly")),
              {"D", "FC", "Md", "A", "", "", "Dv"});
        Card(TCards::III)->SetData(DataKey::ReactionTimeCat, int(ratLong));
        AddResponse(TCards::III, rtComment, rotNone, QStringLiteral("Strange"));
        Score(AddResponse(TCards::III, rtResponse, rotNone, QStringLiteral("Two waiters")),
              {"D", "M", "Md", "H", "P", "", ""});
        AddResponse(TCards::III, rtAdditional, rotNone, QStringLiteral("And a bow"));

        AddPRResponse(CardBit(TCards::I) | CardBit(TCards::V), QStringLiteral("Liked best?"), QStringLiteral("The bat"));
        AddPRResponse(CardBit(TCards::IV), QStringLiteral("Liked least?"), QStringLiteral("The giant"));
        FFile->Person()->SetData(DataKey::Note, QStringLiteral("Referred by the school"));
        FSession->SetData(DataKey::DiagnosisCode, QStringLiteral("F32"));
    }

    void AddPRResponse(CardSet cards, const QString &question, const QString &answer)
    {
        TPRResponse *response = FProtocol->AddPRResponse(cards);
        response->SetData(DataKey::PostRoQuestion, question);
        response->SetData(DataKey::PostRoText, answer);
    }

    // What the report run does before it fills a template: new lists, the responses of
    // cards I to X in order, the calculation (failing or not, the parser stays), the
    // error lines of a failed one, and every walk at its start.
    void PrepareReport(bool calculated = true, const QStringList &errorLines = {})
    {
        FBin->SetCalcErrorList(new TItemList());
        auto *responses = new TItemList();
        responses->SetOwnsSubItems(false);
        FBin->SetResponseList(responses);
        int key = 0;
        for (int card = 1; card <= CardCount; ++card)
            for (int i = 0; i < Card(TCards(card))->ResponseCount(); ++i)
                FBin->ResponseList()->AddKeyObject(++key, Card(TCards(card))->GetResponse(i));
        try {
            FScoring->Calculate(new TestCalculation(!calculated), new TScoringParser(FScoring, FSession), FSession);
        } catch (const ECalcTooFewResponses &) {
        }
        key = 0;
        for (const QString &line : errorLines)
            FBin->CalcErrorList()->AddKeyValue(++key, line);
        FBin->CalcErrorList()->FirstSubItem();
        FBin->ResponseList()->FirstSubItem();
        FProtocol->FirstPRResponse();
    }

    // The result of the report function of that name, as the templates see it.
    QString Call(const QString &name)
    {
        const TEkUDF *function = FBin->RTFMethods()->Find(name);
        EXPECT_NE(function, nullptr) << name.toStdString();
        TEkResult result(FBin->RTFGenerator()->TrueValue(), FBin->RTFGenerator()->FalseValue());
        function->OnCalculate(result);
        return result.Text();
    }

    // The rows of a template loop: the entry functions of each pass until the test fails.
    QList<QStringList> Walk(const QString &test, const QStringList &entries, const QString &step)
    {
        QList<QStringList> rows;
        while (Call(test) == QStringLiteral("True") && rows.size() < 100) {
            QStringList row;
            for (const QString &entry : entries)
                row << Call(entry);
            rows << row;
            Call(step);
        }
        return rows;
    }

    TBin::TErrorBoxFunction FSavedErrorBox;
    QStringList FErrorBoxes;
    TestReportSettings FSettings;
    std::unique_ptr<TBin> FBin;
    TZERProgramFile *FFile = nullptr;
    TSession *FSession = nullptr;
    TRoProtocol *FProtocol = nullptr;
    TScoring *FScoring = nullptr;
};

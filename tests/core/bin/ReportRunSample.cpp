/*
 * Builds a sample protocol and fills report templates from it the way a report run does. The
 * constructor creates the data module and hands it a new protocol file filled by FillProtocol.
 * Each Fill then rebuilds the module's error and response lists, recalculates and sets the report
 * variables through AddVariables, rewinds the lists and runs the template into a byte buffer. Fill
 * may be called many times on one sample, because each call replaces the lists and clears the
 * variables first.
 */
#include "tests/core/bin/ReportRunSample.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/resources/templates/ReportNames.h"

#include <QBuffer>

#include <utility>
#include <vector>

namespace {

// Free phase and inquiry of a response, as a clinician types them.
const std::pair<const char *, const char *> ResponseTexts[] = {
    {"En flaggermus som flyr, med vingene spredt ut til sidene.",
     "Her er vingene, og her er hodet med to små ører. Den er mørk, som om den flyr om natten."},
    {"To bjørner som holder hverandre i labbene, det ser ut som de danser.",
     "Hodene her oppe, labbene møtes på midten. Det røde kan være blod fra en skade, kanskje på knærne."},
    {"To kelnere som bærer på en gryte, bøyd framover mot hverandre.",
     "Skjorta her, hodet, og armene som løfter gryta. De har høye hæler, så det er kanskje damer."},
    {"Et dyreansikt, ser litt sint ut med små øyne.",
     "Det hvite er øynene og det mørke rundt gjør at det ser truende ut. Ørene står rett opp."},
    {"En sommerfugl, sett ovenfra.", "Følehornene her, vingene ut til sidene, og kroppen i midten."},
    {"To dyr som klatrer opp på hver side av et fjell, i rødt og rosa.",
     "Bena her og hodet der. Fargene minner om et fjell i solnedgang, og det blå er vann nederst."},
    {"En mann med stort ansikt som skjærer grimaser.", "Øynene, nesa og en munn som er åpen. Han later som han er et troll."},
    {"Et maleri av en undervannsverden, krabber og sjøhester overalt.",
     "Krabbene er blå her, sjøhestene grønne. Alt er i bevegelse, det er som en drøm."},
    {"Et skinn av et dyr som er spent ut for å tørke.", "Det ser mykt og lodne ut, med poter her nede og hodet øverst."},
    {"Et røntgenbilde av et bekken.", "Det lyse og det mørke er som på et røntgenbilde. Hoftene her, ryggraden i midten."},
};


// Indexed by the calculation's RTCat result: 0 gives "(n.a.)" and 3 gives "Long".
const char *const ReactionTimeTexts[] = {"(n.a.)", "Short", "Middle", "Long", "Extra Long"};

QString ScoringText(const QStringList &lines)
{
    // Every line ends with ItemLineBreak, the last one too: {"a", "b"} gives "a", break, "b",
    // break.
    return lines.join(ItemLineBreak) + ItemLineBreak;
}

// The scored rows of the golden protocol, for a protocol of more responses.
std::vector<Golden::TResponseRow> ScoredRows()
{
    // Unscored rows are dropped, so that every repeated response carries scoring lines.
    std::vector<Golden::TResponseRow> rows;
    for (const Golden::TResponseRow &row : Golden::Responses)
        if (!row.Lines.isEmpty())
            rows.push_back(row);
    return rows;
}

} // namespace

TReportRunSample::TReportRunSample(int responses) : FBin(std::make_unique<TBin>())
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(QString());
    FillProtocol(*file, responses);
    // The data module takes ownership of the file.
    FBin->SetProtocolFile(std::move(file));
}

TReportRunSample::~TReportRunSample() = default;

void TReportRunSample::FillProtocol(TZERProgramFile &file, int responses)
{
    TSession *session = file.CurrentSession();
    TRoProtocol *protocol = file.CurrentProtocol();
    TScoring *scoring = file.CurrentScoring();
    // Counts the responses added so far; it picks both the text pair and the rotation.
    int text = 0;
    auto add = [&](TCards card, TResponseType type, const QStringList &lines) {
        // Every fourth response, starting with the second (count 1, 5, 9, ...), is turned upside
        // down.
        TResponse *response = protocol->GetCard(card)->AddResponse(type, text % 4 == 1 ? rotUpsideDown : rotNone);
        // The count wraps at the ten pairs, so response 11 gets the first pair again.
        const auto &[free, inquiry] = ResponseTexts[text++ % std::size(ResponseTexts)];
        response->SetData(DataKey::FreeText, QString::fromUtf8(free));
        response->SetData(DataKey::InquiryText, QString::fromUtf8(inquiry));
        // A row without lines gets no scoring item.
        if (!lines.isEmpty())
            response->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, ScoringText(lines)));
    };
    if (responses == 0) {
        for (const Golden::TResponseRow &row : Golden::Responses)
            add(row.Card, row.Type, row.Lines);
    } else {
        const std::vector<Golden::TResponseRow> rows = ScoredRows();
        for (int i = 0; i < responses; ++i)
            add(TCards(1 + i * CardCount / responses), rtResponse, rows[size_t(i) % rows.size()].Lines);
    }
    for (int number = 1; number <= CardCount; ++number)
        protocol->GetCard(TCards(number))->SetData(DataKey::ReactionTimeCat,
                                                   Variant(int(Golden::ReactionTimes[number - 1])));
    const std::pair<const char *, const char *> answers[] = {
        {"Hvilket kort likte du best?", "Det med de fargerike dyrene, det var vårlig og lyst."},
        {"Hvilket kort likte du minst?", "Det store mørke, det så ut som en kjempe som kom mot meg."}};
    // The first answer is tied to cards VIII and X, the second to card IV.
    const CardSet cards[] = {CardBit(TCards::VIII) | CardBit(TCards::X), CardBit(TCards::IV)};
    for (int i = 0; i < 2; ++i) {
        TPRResponse *answer = protocol->AddPRResponse(cards[i]);
        answer->SetData(DataKey::PostRoQuestion, QString::fromUtf8(answers[i].first));
        answer->SetData(DataKey::PostRoText, QString::fromUtf8(answers[i].second));
    }
    file.Person()->SetData(DataKey::Note, QStringLiteral("note"));
    session->SetData(DataKey::DiagnosisCode, QStringLiteral("code"));
    session->SetData(DataKey::Note, QStringLiteral("impression"));
    scoring->SetData(DataKey::Note, QStringLiteral("note"));
}

void TReportRunSample::AddVariables()
{
    TEkRTF &generator = *FBin->RTFGenerator();
    // Cleared first, so variables from an earlier Fill do not carry over.
    generator.ClearVariables();
    for (const ReportNames::DataVariable &variable : ReportNames::DataVariableSamples())
        generator.AddVariable(variable.Name, variable.Sample);

    TZERProgramFile &file = *FBin->ProtocolFile();
    TScoring *scoring = file.CurrentScoring();
    // The calculation is run again on each Fill, on the current scoring and session.
    scoring->Calculate(new TZERv20Calculation(), new TScoringParser(scoring, file.CurrentSession()),
                       file.CurrentSession());
    // A dynamic_cast to a reference throws std::bad_cast if the scoring holds a calculation of
    // another type.
    const auto &calculation = dynamic_cast<const TZERv20Calculation &>(*scoring->Calculation());
    generator.AddVariable(QStringLiteral("RTCatTi"), QStringLiteral("RT"));
    generator.AddVariable(QStringLiteral("RTCat"),
                          QString::fromLatin1(ReactionTimeTexts[calculation.GetResult(QStringLiteral("RTCat")).ToInt()]));
    generator.AddVariable(QStringLiteral("LimitedCalc"), QString());
    QStringList added;
    // Several names may share one alias; only the first adds it. Each alias gets a title variable
    // (alias + "Ti") and a value variable.
    auto addVariable = [&](const QString &name) {
        const QString alias = calculation.GetVariable(name)->Alias();
        if (added.contains(alias))
            return;
        added << alias;
        // For the two style variables, both the title and the value go through TranslateRoCode.
        const bool style = name == u"EBStyle"_qs || name == u"CopingStyle"_qs;
        generator.AddVariable(alias + u"Ti"_qs, style ? FBin->TranslateRoCode(name) : name);
        generator.AddVariable(alias, style ? FBin->TranslateRoCode(calculation.GetFormattedResult(name))
                                           : calculation.GetFormattedResult(name));
    };
    for (const QString &name : ReportVariableNames)
        addVariable(name);
    for (const QString &name : ReportDetailNames)
        addVariable(name);
}

QByteArray TReportRunSample::Fill(const QString &templateName)
{
    // A new, empty error list for each fill.
    FBin->SetCalcErrorList(new TItemList());
    auto *responses = new TItemList();
    // The list is told not to own its items; the responses stay with their cards.
    responses->SetOwnsSubItems(false);
    FBin->SetResponseList(responses);
    TRoProtocol *protocol = FBin->ProtocolFile()->CurrentProtocol();
    int key = 0;
    // Keys run from 1 in card order: card I's responses first, then card II's, and so on.
    for (int card = 1; card <= CardCount; ++card)
        for (int i = 0; i < protocol->GetCard(TCards(card))->ResponseCount(); ++i)
            responses->AddKeyObject(++key, protocol->GetCard(TCards(card))->GetResponse(i));
    AddVariables();
    // Each list is rewound to its first item, so the template walks it from the start.
    FBin->CalcErrorList()->FirstSubItem();
    responses->FirstSubItem();
    protocol->FirstPRResponse();

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    FBin->ExecuteTemplate(*FBin->Template(templateName), stream);
    return stream.data();
}

// The whole 2.0 calculation of a scoring as a report run does it: the parser's walk
// over a protocol of 60 scored main responses (six per card), the Rorschach counts
// and reaction times, the tabulation of every response, the 86 formula variables and
// the post-processing.
#include "bench/AnchoredTiming.h"
#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/Scorings.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Scorings of every kind: blends, space locations, each form level, several contents,
// populars, affects and cognitive deviances.
const QStringList Scorings[] = {
    {"W", "F", "Gd", "A", "P", "", ""},
    {"D", "M.FC", "Gd", "H,Obj", "", "Cop", ""},
    {"W", "M", "Md", "H", "P", "", ""},
    {"DdS", "m.C'", "÷", "Ad", "", "Ag,Dys", "Dv"},
    {"W", "F", "Vg", "(A)", "", "", ""},
    {"D", "CF.m", "Md", "Nat,Bl", "P", "AgPast", "Fab"},
    {"D", "M", "Absd", "Hd", "", "", "Incom"},
    {"WS", "M.K", "Amph", "(H)", "", "", "Alog"},
    {"Dd", "FM.c", "Absd÷", "(Hd),Sex", "", "AgPot", "Fabcom"},
    {"D", "C", "Md", "Bl,At", "", "AgC", "Dr"},
};

struct TBenchProtocol
{
    TItemList Systems;
    TPerson Person;
    TScoring *Scoring = nullptr;
    TSession *Session = nullptr;

    TBenchProtocol()
    {
        auto *system = static_cast<TScoringSystem *>(
            Systems.AddSubItem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse})));
        Scoring = static_cast<TScoring *>(system->AddSubItem(20, new TScoring("S", new TVersion(2, 0), true)));
        Session = Person.AddSession(new TSession());
        auto *protocol = static_cast<TRoProtocol *>(Session->AddProtocol(new TRoProtocol()));
        int next = 0;
        for (int number = 1; number <= CardCount; ++number) {
            TCard *card = protocol->GetCard(TCards(number));
            card->SetData(DataKey::ReactionTimeCat, Variant(number % 5));
            for (int i = 0; i < 6; ++i) {
                const QStringList &lines = Scorings[next++ % std::size(Scorings)];
                card->AddResponse(rtResponse, rotNone)
                    ->AddScoringItem(Scoring, new TZERv20ScoringItem(sscResponse, lines.join("\r\n") + "\r\n"));
            }
        }
    }

    void Calculate()
    {
        Scoring->Calculate(new TZERv20Calculation(), new TScoringParser(Scoring, Session), Session);
    }
};

// Against the scoring parser's walk over the same protocol, which collects the 60
// scoring items that the calculation then counts.
void FullCalculation(benchmark::State &state)
{
    TBenchProtocol protocol;
    ZerBench::RunAgainstAnchor(
        state, [&] { protocol.Calculate(); },
        [&] {
            TScoringParser parser(protocol.Scoring, protocol.Session);
            parser.Parse();
            benchmark::DoNotOptimize(parser.Count());
        });
    const auto *calculation = dynamic_cast<const TCalculation *>(protocol.Scoring->Calculation());
    state.counters["R"] = calculation->GetResult("R").ToDouble();
    state.counters["variables"] = double(calculation->Variables()->Count());
}
BENCHMARK(FullCalculation)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

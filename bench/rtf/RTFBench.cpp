// Report run costs: filling a responses-table template with a loop over 60 entries and
// reading it into a text document; the "All data" report of a 60-response protocol
// read into a bare text document (the anchor) and shown in the results view.

#include "platform/rtf/engine/EkRTF.h"
#include "platform/rtf/reader/RTFReader.h"
#include "platform/rtf/view/RichView.h"
#include "tests/core/bin/ReportRunSample.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// The number of entries the template's loop writes; ReadResponsesReport also checks the filled
// text for this many rows.
constexpr int Responses = 60;

// A heading, a line of reference fields and a table's header row, then one table row between the
// Scan and EndScan markers that is repeated while IsReResponses holds and followed by
// IncReResponse, and an if/else on HideData at the end.
const QByteArray ResponsesTemplate =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
    R"({\colortbl;\red0\green0\blue0;\red0\green0\blue128;})"
    "\\paperw11906\\paperh16838\\margl850\\margr850\\margt850\\margb850\n"
    R"(\pard\sb240\sa120\f0\fs32\b\cf2 \\Responses\\\b0\cf1\par)"
    R"(\pard\fs20 \\RefNoTi\\: \\RefNo\\\tab \\SessionName\\\par)"
    R"(\trowd\trgaph70\clbrdrb\brdrs\brdrw10\cellx700\clbrdrb\brdrs\brdrw10\cellx1300)"
    R"(\clbrdrb\brdrs\brdrw10\cellx1900\clbrdrb\brdrs\brdrw10\cellx2500\clbrdrb\brdrs\brdrw10\cellx6100)"
    R"(\clbrdrb\brdrs\brdrw10\cellx10200)"
    R"(\pard\intbl\b \\CardTi\\\cell \\XRTTi\\\cell \\NumTi\\\cell \\RotTi\\\cell \\FreeTi\\\cell )"
    R"(\\InquiryTi\\\cell\b0\row)"
    R"(\\Scan(), While(IsReResponses())\\)"
    R"(\trowd\trgaph70\cellx700\cellx1300\cellx1900\cellx2500\cellx6100\cellx10200)"
    R"(\pard\intbl\b \\ReCard()\\\b0\cell \\ReRT()\\\cell \\ReNum()\\\cell \\ReRot()\\\cell )"
    R"({\f1 \\ReFree()\\}\cell {\f1\i \\ReInquiry()\\}\cell\row)"
    R"(\\EndScan, IncReResponse()\\)"
    R"(\pard\par\\if(HideData())\\\\Hidden\\\\else\\\\Person\\\\endif\\\par})";

// Ties the engine to a function list whose entries read and advance Current, so each pass of the
// template's loop sees the next response.
class ResponsesReport
{
public:
    ResponsesReport()
    {
        Engine.SetUDFList(&Functions);
        // Each title variable is filled with its own name plus " text", e.g. CardTi gives "CardTi
        // text".
        for (const char *name : {"Responses", "RefNoTi", "SessionName", "CardTi", "XRTTi", "NumTi", "RotTi",
                                 "FreeTi", "InquiryTi", "Hidden", "Person"})
            Engine.AddVariable(name, QString::fromLatin1(name) + " text");
        Engine.AddVariable("RefNo", "2024-017");
        Functions.Add("HideData", [](TEkResult &r) { r.SetAsBoolean(false); });
        // True while Current is below 60; after Fill resets Current to 0, the loop stops once
        // IncReResponse has run 60 times.
        Functions.Add("IsReResponses", [this](TEkResult &r) { r.SetAsBoolean(Current < Responses); });
        Functions.Add("IncReResponse", [this](TEkResult &) { ++Current; });
        // Only every sixth response gets a card mark: Current 0, 6, 12 give "IV", Current 1 to 5
        // give an empty cell.
        Functions.Add("ReCard", [this](TEkResult &r) { r.SetAsText(Current % 6 == 0 ? "IV" : ""); });
        Functions.Add("ReRT", [this](TEkResult &r) { r.SetAsText(Current % 6 == 0 ? "M" : ""); });
        // Numbers count from 1: Current 0 gives "1".
        Functions.Add("ReNum", [this](TEkResult &r) { r.SetAsText(QString::number(Current + 1)); });
        Functions.Add("ReRot", [](TEkResult &r) { r.SetAsText("<"); });
        Functions.Add("ReFree", [](TEkResult &r) {
            // Holds non-ASCII letters and a pair of braces, which RTF uses as group delimiters, so
            // the fill must carry them as text.
            r.SetAsText(QString::fromUtf8("En flaggermus med vinger ut til sidene, \u00f8rer p\u00e5 toppen {hel}"));
        });
        Functions.Add("ReInquiry", [](TEkResult &r) {
            // Contains a line break inside the cell's text.
            r.SetAsText(QString::fromUtf8("Her er vingene, og her kroppen. Den ser m\u00f8rk ut, som om den "
                                          "flyr om natten.\nDet svarte gj\u00f8r det."));
        });
        Engine.SetTemplate(ResponsesTemplate);
    }

    QByteArray Fill()
    {
        // Without this reset a second Fill would start at 60, IsReResponses would be false at
        // once, and no rows would be written.
        Current = 0;
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // The filled report is written into an in-memory buffer, so no file is involved.
        Engine.ExecuteToStream(stream);
        return stream.data();
    }

private:
    // Holds the address of Functions given in the constructor.
    TEkRTF Engine;
    TEkUDFList Functions;
    int Current = 0;
};

void FillResponsesReport(benchmark::State &state)
{
    ResponsesReport report;
    for (auto _ : state)
        benchmark::DoNotOptimize(report.Fill());
}
BENCHMARK(FillResponsesReport)->Unit(benchmark::kMillisecond);

void ReadResponsesReport(benchmark::State &state)
{
    // Filled once before the loop, so the timed loop measures reading alone.
    const QByteArray rtf = ResponsesReport().Fill();
    state.counters["bytes"] = double(rtf.size());
    QTextDocument check;
    ReadRTF(rtf, check);
    // Each response's free text starts with this phrase, so a count of 60 shows that every row
    // reached the document.
    if (check.toPlainText().count(QStringLiteral("En flaggermus")) != Responses) {
        state.SkipWithError("the filled report does not hold every response");
        return;
    }
    for (auto _ : state) {
        QTextDocument document;
        ReadRTF(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(ReadResponsesReport)->Unit(benchmark::kMillisecond);

TReportRunSample &AllDataSample()
{
    // Built on first use and kept for the whole run; FillAllDataReport and AllDataReport share it.
    static TReportRunSample sample(Responses);
    return sample;
}

const QByteArray &AllDataReport()
{
    // Filled once and cached, so the read and view benchmarks all use the same bytes.
    static const QByteArray rtf = AllDataSample().Fill(QStringLiteral("AllTemplate"));
    return rtf;
}

// The report run before the view: variables, the 2.0 calculation and the "All data"
// template filled.
void FillAllDataReport(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AllDataSample().Fill(QStringLiteral("AllTemplate")));
}
BENCHMARK(FillAllDataReport)->Unit(benchmark::kMillisecond);

void ReadAllDataReportIntoDocument(benchmark::State &state)
{
    const QByteArray &rtf = AllDataReport();
    state.counters["bytes"] = double(rtf.size());
    for (auto _ : state) {
        QTextDocument document;
        ReadRTF(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(ReadAllDataReportIntoDocument)->Unit(benchmark::kMillisecond);

// The results view as a report run leaves it: shown, cleared, loaded with the report
// and formatted.
class ShownView
{
public:
    ShownView()
    {
        View.resize(900, 700);
        View.show();
        QApplication::processEvents();
    }

    // Takes a non-const reference because the buffer is opened on the array's address; the view is
    // cleared and formatted before loading and formatted again after.
    void Load(QByteArray &rtf)
    {
        View.Clear();
        View.Format();
        QBuffer stream(&rtf);
        stream.open(QIODevice::ReadOnly);
        View.LoadRTFFromStream(stream);
        View.Format();
    }

    TRichView View;
};

// What the user waits for: the report read into the view and its first screen painted.
// The view lays out the rest of the document in the background, a part at a time.
void ShowAllDataReportInView(benchmark::State &state)
{
    // A copy, since Load needs a modifiable array.
    QByteArray rtf = AllDataReport();
    ShownView shown;
    for (auto _ : state) {
        shown.Load(rtf);
        shown.View.viewport()->repaint();
    }
    // Checked once after the loop, on what the last load left in the view.
    if (!shown.View.toPlainText().contains(QStringLiteral("Structural Summary")))
        state.SkipWithError("the view does not hold the whole report");
}
BENCHMARK(ShowAllDataReportInView)->Unit(benchmark::kMillisecond);

// The same, with the whole document laid out at the view's width.
void LayOutAllDataReportInView(benchmark::State &state)
{
    QByteArray rtf = AllDataReport();
    ShownView shown;
    for (auto _ : state) {
        shown.Load(rtf);
        shown.View.viewport()->repaint();
        // Asking the layout for the document's size makes it lay out the whole document rather
        // than only the first screen.
        benchmark::DoNotOptimize(shown.View.document()->documentLayout()->documentSize());
    }
}
BENCHMARK(LayOutAllDataReportInView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is set only when no platform is given, so a run can still choose xcb.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The views are widgets, so the application object must exist before any benchmark runs.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

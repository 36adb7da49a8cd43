#pragma once

// Benchmarks that are measured against an anchor: a piece of work that the machine does
// at the same time, so that a figure says how much slower than its anchor the code is,
// whatever else the machine is busy with.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace ZerBench {

// Times the anchor and the subject in turn in every iteration (wall clock: the file
// system's waits count). The benchmark's time is the subject's; the counters give the
// anchor's mean time in milliseconds ("anchor_ms") and the subject's time as a multiple
// of the anchor's ("x_anchor"). Register the benchmark with UseManualTime().
//
// An anchor so short that one wait of the machine's would swamp it can be run
// `anchorRuns` times in every iteration, the fastest of them counting.
template <class Subject, class Anchor>
void RunAgainstAnchor(benchmark::State &state, Subject subject, Anchor anchor, int anchorRuns = 1)
{
    using Clock = std::chrono::steady_clock;
    const auto secondsOf = [](auto &&work) {
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double subjectSeconds = 0;
    double anchorSeconds = 0;
    for (auto _ : state) {
        double fastestAnchor = secondsOf(anchor);
        for (int run = 1; run < anchorRuns; ++run)
            fastestAnchor = std::min(fastestAnchor, secondsOf(anchor));
        const double seconds = secondsOf(subject);
        anchorSeconds += fastestAnchor;
        subjectSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    if (state.iterations() > 0 && anchorSeconds > 0) {
        state.counters["anchor_ms"] = anchorSeconds / double(state.iterations()) * 1e3;
        state.counters["x_anchor"] = subjectSeconds / anchorSeconds;
    }
}

} // namespace ZerBench

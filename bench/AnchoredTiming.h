#pragma once

// Benchmarks that are measured against an anchor: a piece of work that the machine does
// at the same time, so that a figure says how much slower than its anchor the code is,
// whatever else the machine is busy with.

#include <benchmark/benchmark.h>

#include <chrono>

namespace ZerBench {

// Times the anchor and the subject in turn in every iteration (wall clock: the file
// system's waits count). The benchmark's time is the subject's; the counters give the
// anchor's mean time in milliseconds ("anchor_ms") and the subject's time as a multiple
// of the anchor's ("x_anchor"). Register the benchmark with UseManualTime().
template <class Subject, class Anchor>
void RunAgainstAnchor(benchmark::State &state, Subject subject, Anchor anchor)
{
    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0;
    double anchorSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        anchor();
        const Clock::time_point middle = Clock::now();
        subject();
        const Clock::time_point end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - middle).count();
        anchorSeconds += std::chrono::duration<double>(middle - start).count();
        subjectSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    if (state.iterations() > 0 && anchorSeconds > 0) {
        state.counters["anchor_ms"] = anchorSeconds / double(state.iterations()) * 1e3;
        state.counters["x_anchor"] = subjectSeconds / anchorSeconds;
    }
}

} // namespace ZerBench

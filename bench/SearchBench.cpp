// Times the pruned search against the reference one on the requests that
// matter, and ends with a summary table: the pruned search's time and work,
// the reference search's time where it finishes within 30 seconds, their
// ratio, and whether both gave the same lines and final text.
#include "BenchCatalogues.h"
#include "core/PrunedSearch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace halvorn::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
// ReferenceColumns writes this limit as 30000 ms in its text and in its ratio, so the two must
// change together.
constexpr auto ReferenceDeadline = std::chrono::seconds(30);

// One row of the table below. Its index also selects its slot in Outcomes, which ties the two
// benchmarks of a row and its summary line together. Where a family is given, the angle in the
// request is a mere placeholder.
struct Scenario {
    Catalogue catalogue;
    const char* name;
    SearchRequest request;
    // Where this is false, no reference benchmark is registered and the summary says "not run".
    bool reference; // the reference search finishes within its deadline
    // A family of the shipped catalogue, found once it is loaded.
    const char* family = nullptr;
};

// New shapes included, but for the built catalogues, whose own entries are
// not new.
constexpr Scenario Scenarios[] = {
    {Catalogue::Default, "2-3/max2", {2, 3, Ring, Full, true, 2}, true},
    {Catalogue::Default, "1-2", {1, 2, Ring, Full, true, 8}, true},
    {Catalogue::Default, "7-13", {7, 13, Ring, Full, true, 8}, true},
    {Catalogue::Default, "1-50", {1, 50, Ring, Full, true, 8}, true},
    {Catalogue::Default, "1-100/max6", {1, 100, Ring, Full, true, 6}, true},
    {Catalogue::Default, "1-100", {1, 100, Ring, Full, true, 8}, true},
    {Catalogue::Default, "1-1000", {1, 1000, Ring, Full, true, 8}, true},
    {Catalogue::Default, "1-1.9999", {1, 1.9999, Ring, Full, true, 8}, true},
    {Catalogue::Default, "3-7.00003", {3, 7.00003, Ring, Full, true, 8}, true},
    {Catalogue::Default, "5-17.3", {5, 17.3, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "2-3/max2", {2, 3, Ring, Full, true, 2}, true},
    {Catalogue::Shipped, "1-2", {1, 2, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "7-13", {7, 13, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "1-50", {1, 50, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "1-100/max6", {1, 100, Ring, Full, true, 6}, true},
    {Catalogue::Shipped, "1-100", {1, 100, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "1-1000", {1, 1000, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "1-1.9999", {1, 1.9999, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "3-7.00003", {3, 7.00003, Ring, Full, true, 8}, true},
    {Catalogue::Shipped, "5-17.3", {5, 17.3, Ring, Full, true, 8}, true},
    // Hi-res rings: 53 official radii up to 100, and a target just off every chain.
    {Catalogue::Shipped, "48\\4-4/1-100", {1, 100, Ring, 0, false, 8}, true, "48\\4-4"},
    {Catalogue::Shipped, "48\\4-4/3-7.00003", {3, 7.00003, Ring, 0, false, 8}, true, "48\\4-4"},
    // The slowest requests that a sweep of ordinary radii found.
    {Catalogue::Shipped,
     "rings 25.3368-172.4422608",
     {25.3368, 172.4422608, Ring, Full, true, 8},
     false},
    {Catalogue::Default,
     "cones1-4 12.474-33.55518474",
     {12.474, 33.55518474, Cone, Quarter, true, 8},
     false},
    {Catalogue::Shipped, "cones 43.89-108.93498", {43.89, 108.93498, Cone, Full, true, 8}, false},
    // Radii near 1e100, where the scales still allow a few digits.
    {Catalogue::Shipped,
     "rings 9e99-3.599991e100",
     {9e99, 3.599991e100, Ring, Full, true, 8},
     false},
    {Catalogue::Default,
     "rings 9e99-3.599991e100",
     {9e99, 3.599991e100, Ring, Full, true, 8},
     false},
    {Catalogue::Shipped,
     "rings 1.1e-100-3.6e-100",
     {1.1e-100, 3.6e-100, Ring, Full, true, 8},
     false},
    // A decimal budget of 4 (the library's for primitives), 3 (for parts) and 0.
    {Catalogue::Shipped, "1-100/4 decimals", {1, 100, Ring, Full, true, 8, 4}, true},
    {Catalogue::Default,
     "cones1-4 12.474-33.55518474/4 decimals",
     {12.474, 33.55518474, Cone, Quarter, true, 8, 4},
     false},
    {Catalogue::Shipped, "1-100/3 decimals", {1, 100, Ring, Full, true, 8, 3}, true},
    {Catalogue::Shipped, "1-100/0 decimals", {1, 100, Ring, Full, true, 8, 0}, true},
    {Catalogue::Shipped,
     "rings 25.3368-172.4422608/3 decimals",
     {25.3368, 172.4422608, Ring, Full, true, 8, 3},
     false},
    {Catalogue::Shipped,
     "cones 43.89-108.93498/0 decimals",
     {43.89, 108.93498, Cone, Full, true, 8, 0},
     false},
    // Chains from the centre: hi-res cones from their con0 out to 60.
    {Catalogue::Shipped, "48\\4-4 cones 0-60", {0, 60, Cone, 0, false, 8}, false, "48\\4-4"},
    {Catalogue::Shipped,
     "48\\4-4 cones 0-60/0 decimals/limit 10000",
     {0, 60, Cone, 0, false, 8, 0, SolutionCapacity},
     false,
     "48\\4-4"},
    // Up to 10,000 solutions.
    {Catalogue::Shipped,
     "1-100/limit 10000",
     {1, 100, Ring, Full, true, 8, 6, SolutionCapacity},
     false},
    {Catalogue::Shipped,
     "5-10/max5/limit 10000",
     {5, 10, Ring, Full, false, 5, 6, SolutionCapacity},
     true},
    // Catalogues built so that no scale is ever cut.
    {Catalogue::Integers, "1-10074611", {1, 10074611, Ring, Full, false, 8}, false},
    {Catalogue::TwosFives, "1-10074611", {1, 10074611, Ring, Full, false, 8}, false},
};
// Taken from the table itself, so that a new row gets its benchmarks, its outcome slot and its
// summary line without a change elsewhere.
constexpr int ScenarioCount = static_cast<int>(std::size(Scenarios));

// What the two benchmarks of a scenario leave for the summary. The two Run flags tell a measured
// value from a default one, since a benchmark filter on the command line can leave out either
// benchmark or both.
struct Outcome {
    bool prunedRun = false;
    double prunedMs = 0;
    double longestGapMs = 0; // the longest stretch without a yield, over the repetitions
    PrunedSearchCounters counters;
    std::string prunedFinal;
    std::vector<std::string> prunedLines;
    bool referenceRun = false;
    bool referenceFinished = false;
    double referenceMs = 0;
    std::string referenceFinal;
    std::vector<std::string> referenceLines;
};

// Written by the benchmarks and read by PrintSummary after they have all run.
Outcome Outcomes[ScenarioCount];

// Works on a copy, as the table is constant. For a row with a family, the scenario's catalogue
// must already be loaded, because the angle is looked up by name at this moment; both benchmarks
// therefore call LoadCatalogue first.
SearchRequest RequestOf(const Scenario& s) {
    SearchRequest request = s.request;
    if (s.family != nullptr) {
        request.angle = FamilyFromName(s.family);
    }
    return request;
}

// The request is built inside the timed stretch, so a family look-up counts towards the measured
// time, as it does in ReferenceBenchmark.
std::string RunPruned(const Scenario& s, BenchHost& host, PrunedSearchCounters& counters) {
    return FindShapesPruned(RequestOf(s), host, counters);
}

// Reports the fastest repetition, which other work on the machine disturbs least.
void PrunedBenchmark(benchmark::State& state, int index) {
    const Scenario& scenario = Scenarios[index];
    // The shape tables are shared by all benchmarks and hold whatever the previous one loaded, so
    // each benchmark loads its own catalogue before the timing starts.
    LoadCatalogue(scenario.catalogue);
    Outcome& outcome = Outcomes[index];
    PrunedSearchCounters counters;
    // Larger than any real time, so the first repetition replaces it. The library may call this
    // function several times while it settles on an iteration count; each call starts afresh and
    // overwrites the outcome, so the summary shows the last call.
    double best = 1e300;
    double longestGap = 0;
    for (auto _ : state) {
        // A new host for each repetition, because the recorded insertions and the timedOut flag
        // are not reset by Start. Its deadline stays at the maximum, so the pruned search is never
        // cut short by the host.
        BenchHost host;
        // Cleared so that the counters describe one search and not the sum over the repetitions;
        // the last repetition's are the ones reported.
        counters = {};
        const auto start = Clock::now();
        host.Start();
        outcome.prunedFinal = RunPruned(scenario, host, counters);
        host.Finish();
        const double ms = Milliseconds(Clock::now() - start).count();
        // The time keeps its minimum but the gap its maximum: it stands for the longest wait that
        // a user could meet, so the worst repetition counts.
        longestGap = std::max(longestGap, host.LongestGapMs());
        best = std::min(best, ms);
        // The library expects seconds here, and uses this value instead of its own clock because
        // RegisterAll asks for manual time.
        state.SetIterationTime(ms / 1000);
        // Rebuilding the list comes after the time is taken, as it can cost more than the search
        // when there are thousands of lines.
        outcome.prunedLines = host.Lines();
    }
    outcome.prunedRun = true;
    outcome.prunedMs = best;
    outcome.counters = counters;
    outcome.longestGapMs = longestGap;
    state.counters["best_ms"] = best;
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["descents"] = static_cast<double>(counters.descents);
    state.counters["candidates"] = static_cast<double>(counters.candidates);
    state.counters["yields"] = static_cast<double>(counters.yields);
    state.counters["closing_steps"] = counters.closingSteps;
    state.counters["closing_work"] = static_cast<double>(counters.closingWork);
    state.counters["solutions"] = SolutionCount;
}

// Runs the reference search once, as registered, under a deadline. When the host stops it, the
// time, text and lines are those of a cut-off search, so the summary uses them only if
// referenceFinished is set.
void ReferenceBenchmark(benchmark::State& state, int index) {
    const Scenario& scenario = Scenarios[index];
    LoadCatalogue(scenario.catalogue);
    Outcome& outcome = Outcomes[index];
    for (auto _ : state) {
        BenchHost host;
        const auto start = Clock::now();
        // Set from the same instant as the timing, so that the limit and the measured time agree.
        host.deadline = start + ReferenceDeadline;
        outcome.referenceFinal = FindShapes(RequestOf(scenario), host);
        outcome.referenceMs = Milliseconds(Clock::now() - start).count();
        outcome.referenceFinished = !host.timedOut;
        outcome.referenceLines = host.Lines();
    }
    outcome.referenceRun = true;
    state.counters["finished"] = outcome.referenceFinished ? 1 : 0;
}

std::string ScenarioName(const Scenario& s) {
    return std::string(CatalogueName(s.catalogue)) + "/" + s.name;
}

// Gives names such as "Pruned/shipped/1-100" and "Reference/shipped/1-100", which a benchmark
// filter can select by search, catalogue or request. The index is handed on to the benchmark
// function, which finds its scenario and outcome by it.
void RegisterAll() {
    for (int index = 0; index < ScenarioCount; ++index) {
        const std::string name = ScenarioName(Scenarios[index]);
        benchmark::RegisterBenchmark(("Pruned/" + name).c_str(), PrunedBenchmark, index)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        if (Scenarios[index].reference) {
            // A single iteration, since one reference search may take up to its whole deadline;
            // the pruned benchmark leaves the count to the library.
            benchmark::RegisterBenchmark(("Reference/" + name).c_str(), ReferenceBenchmark, index)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

// Fills the last three columns, Reference ms, Ratio and Same, as one string with the separators
// inside. It divides by prunedMs, so the pruned benchmark must have run; PrintSummary skips the
// other rows before it calls this.
std::string ReferenceColumns(const Outcome& o) {
    if (!o.referenceRun) {
        return "not run | - | -";
    }
    if (!o.referenceFinished) {
        // The search was stopped, so both figures are lower bounds and the lines cannot be
        // compared. The cast cuts the ratio downwards, which keeps the bound true: 30000 / 7 ms is
        // 4285.7 and prints as "> 4285".
        return "> 30000 | > " + std::to_string(static_cast<long long>(30000 / o.prunedMs)) + " | -";
    }
    char text[96];
    // The last column says "yes" only if the final texts are equal and the lists have the same
    // lines in the same order.
    std::snprintf(text, sizeof text, "%.1f | %.0f | %s", o.referenceMs, o.referenceMs / o.prunedMs,
                  o.referenceFinal == o.prunedFinal && o.referenceLines == o.prunedLines ? "yes"
                                                                                         : "NO");
    return text;
}

void PrintSummary() {
    std::printf(
        "\n| Catalogue | Request | Final text | Pruned ms (best) | Descents | Candidates | "
        "Yields | Longest gap ms | Closing steps | Closing work | Reference ms | Ratio | Same |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int index = 0; index < ScenarioCount; ++index) {
        const Outcome& o = Outcomes[index];
        if (!o.prunedRun) {
            continue;
        }
        // The header has 13 columns but this format has 11 fields, because the last one carries
        // the three columns of ReferenceColumns. A change to either must keep that sum.
        std::printf("| %s | %s | %s | %.3f | %lld | %lld | %lld | %.2f | %d | %lld | %s |\n",
                    CatalogueName(Scenarios[index].catalogue), Scenarios[index].name,
                    o.prunedFinal.c_str(), o.prunedMs, static_cast<long long>(o.counters.descents),
                    static_cast<long long>(o.counters.candidates),
                    static_cast<long long>(o.counters.yields), o.longestGapMs,
                    o.counters.closingSteps, static_cast<long long>(o.counters.closingWork),
                    ReferenceColumns(o).c_str());
    }
}

} // namespace
} // namespace halvorn::bench

// The order matters: Initialize takes the library's own options, such as the filter, out of the
// arguments, the registration must come before the run, and the summary can only be printed once
// the run has filled Outcomes.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    halvorn::bench::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    halvorn::bench::PrintSummary();
    benchmark::Shutdown();
    return 0;
}

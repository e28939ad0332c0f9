// Times the pruned search against the literal one on the requests that
// matter, with the generated catalogue and with the shipped one, and ends
// with a summary table: the pruned search's time and work, the literal
// search's time where it finishes within 30 seconds, their ratio, and
// whether both gave the same lines and final text.
#include "core/FastSearch.h"
#include "core/ModuleRings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr auto LiteralDeadline = std::chrono::seconds(30);

struct Scenario {
    const char* name;
    SearchRequest request;
    // A family of the shipped catalogue, found once it is loaded; such a
    // scenario runs on the shipped catalogue alone.
    const char* family = nullptr;
};

// A search of rings "4-4", new shapes included.
constexpr SearchRequest Rings(double inner, double outer, Int16 maximum) {
    return {inner, outer, KindRing, 6, true, maximum};
}

constexpr Scenario Scenarios[] = {
    {"2-3/max2", Rings(2, 3, 2)},
    {"1-2", Rings(1, 2, 8)},
    {"7-13", Rings(7, 13, 8)},
    {"1-50", Rings(1, 50, 8)},
    {"1-100/max6", Rings(1, 100, 6)},
    {"1-100", Rings(1, 100, 8)},
    {"1-1000", Rings(1, 1000, 8)},
    {"1-1.9999", Rings(1, 1.9999, 8)},
    {"3-7.00003", Rings(3, 7.00003, 8)},
    {"5-17.3", Rings(5, 17.3, 8)},
    // Hi-res rings: 53 official radii up to 100, and a target just off every chain.
    {"48\\4-4/1-100", {1, 100, KindRing, 0, false, 8}, "48\\4-4"},
    {"48\\4-4/3-7.00003", {3, 7.00003, KindRing, 0, false, 8}, "48\\4-4"},
};
constexpr int ScenarioCount = static_cast<int>(std::size(Scenarios));
constexpr const char* CatalogueNames[] = {"default", "shipped"};

// Keeps what the user would see, and stops a search at its deadline.
class BenchHost : public SilentHost {
public:
    std::vector<std::string> lines;
    int statuses = 0;
    Clock::time_point deadline = Clock::time_point::max();
    bool timedOut = false;

    void Yield() override {
        if (deadline != Clock::time_point::max() && Clock::now() > deadline) {
            timedOut = true;
            AbortSearch = true;
        }
    }
    void UpdateStatus(std::string_view) override { ++statuses; }
    void InsertResult(std::string_view result, Int16 position) override {
        lines.insert(lines.begin() + (position - 1), std::string(result));
    }
};

struct Outcome {
    bool fastRun = false;
    double fastMs = 0;
    FastSearchCounters counters;
    std::string fastFinal;
    std::vector<std::string> fastLines;
    bool literalRun = false;
    bool literalFinished = false;
    double literalMs = 0;
    std::string literalFinal;
    std::vector<std::string> literalLines;
};

Outcome Outcomes[2][ScenarioCount];

void LoadCatalogue(int catalogue) {
    if (catalogue == 0) {
        ClearShapeCounts();
        InitDefaultShapes();
        return;
    }
    BenchHost host;
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
}

SearchRequest RequestOf(const Scenario& s) {
    SearchRequest request = s.request;
    if (s.family != nullptr) {
        request.angle = FamilyFromName(s.family);
    }
    return request;
}

std::string RunFast(const Scenario& s, BenchHost& host, FastSearchCounters& counters) {
    return FindShapesFast(RequestOf(s), host, counters);
}

void FastBenchmark(benchmark::State& state, int catalogue, int index) {
    LoadCatalogue(catalogue);
    const Scenario& scenario = Scenarios[index];
    Outcome& outcome = Outcomes[catalogue][index];
    FastSearchCounters counters;
    const auto start = Clock::now();
    for (auto _ : state) {
        BenchHost host;
        counters = {};
        outcome.fastFinal = RunFast(scenario, host, counters);
        outcome.fastLines = std::move(host.lines);
    }
    outcome.fastRun = true;
    outcome.fastMs =
        Milliseconds(Clock::now() - start).count() / static_cast<double>(state.iterations());
    outcome.counters = counters;
    state.counters["descents"] = static_cast<double>(counters.descents);
    state.counters["candidates"] = static_cast<double>(counters.candidates);
    state.counters["yields"] = static_cast<double>(counters.yields);
    state.counters["solutions"] = SolutionCount;
}

void LiteralBenchmark(benchmark::State& state, int catalogue, int index) {
    LoadCatalogue(catalogue);
    const Scenario& scenario = Scenarios[index];
    Outcome& outcome = Outcomes[catalogue][index];
    for (auto _ : state) {
        BenchHost host;
        const auto start = Clock::now();
        host.deadline = start + LiteralDeadline;
        outcome.literalFinal = FindShapes(RequestOf(scenario), host);
        outcome.literalMs = Milliseconds(Clock::now() - start).count();
        outcome.literalFinished = !host.timedOut;
        outcome.literalLines = std::move(host.lines);
    }
    outcome.literalRun = true;
    state.counters["finished"] = outcome.literalFinished ? 1 : 0;
}

void RegisterAll() {
    for (int catalogue = 0; catalogue < 2; ++catalogue) {
        for (int index = 0; index < ScenarioCount; ++index) {
            if (catalogue == 0 && Scenarios[index].family != nullptr) {
                continue;
            }
            const std::string name =
                std::string(CatalogueNames[catalogue]) + "/" + Scenarios[index].name;
            benchmark::RegisterBenchmark(("Fast/" + name).c_str(), FastBenchmark, catalogue, index)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Literal/" + name).c_str(), LiteralBenchmark, catalogue,
                                         index)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

std::string LiteralColumns(const Outcome& o) {
    if (!o.literalRun) {
        return "not run | - | -";
    }
    if (!o.literalFinished) {
        return "> 30000 | > " + std::to_string(static_cast<long long>(30000 / o.fastMs)) + " | -";
    }
    char text[96];
    std::snprintf(text, sizeof text, "%.1f | %.0f | %s", o.literalMs, o.literalMs / o.fastMs,
                  o.literalFinal == o.fastFinal && o.literalLines == o.fastLines ? "yes" : "NO");
    return text;
}

void PrintSummary() {
    std::printf(
        "\n| Catalogue | Request | Final text | Fast ms | Descents | Candidates | "
        "Yields | Literal ms | Ratio | Same |\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (int catalogue = 0; catalogue < 2; ++catalogue) {
        for (int index = 0; index < ScenarioCount; ++index) {
            const Outcome& o = Outcomes[catalogue][index];
            if (!o.fastRun) {
                continue;
            }
            std::printf("| %s | %s | %s | %.3f | %lld | %lld | %lld | %s |\n",
                        CatalogueNames[catalogue], Scenarios[index].name, o.fastFinal.c_str(),
                        o.fastMs, static_cast<long long>(o.counters.descents),
                        static_cast<long long>(o.counters.candidates),
                        static_cast<long long>(o.counters.yields), LiteralColumns(o).c_str());
        }
    }
}

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    halvorn::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    halvorn::PrintSummary();
    benchmark::Shutdown();
    return 0;
}

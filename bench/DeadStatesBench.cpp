// The dead-state table of the pruned search against two general maps, on
// the look-ups and marks of a walk like the search's: every radius that a
// chain of the shipped rings "4-4" with usable scales reaches below a
// target, looked up before each descent and marked dead after it.
#include "BenchCatalogues.h"
#include "core/DeadStates.h"
#include "core/ScaleGrid.h"

#include <benchmark/benchmark.h>
#include <tsl/robin_map.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace halvorn::bench {
namespace {

struct Operation {
    double radius;
    int steps;
    bool mark;
};

// The same two questions over a general map from radius bits to steps.
template <class Map> class MapStates {
public:
    bool IsDead(double radius, int steps) const {
        const auto it = map_.find(std::bit_cast<std::uint64_t>(radius));
        return it != map_.end() && it->second >= steps;
    }
    void MarkDead(double radius, int steps) {
        int& known = map_[std::bit_cast<std::uint64_t>(radius)];
        known = std::max(known, steps);
    }

private:
    Map map_;
};

// The multiplicative hash of the hand-made table: std::hash of an integer
// is the integer itself, which leaves the low bits of radii (often zero)
// to pick the bucket.
struct SpreadHash {
    std::size_t operator()(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20);
    }
};

using StdStates = MapStates<std::unordered_map<std::uint64_t, int>>;
using StdSpreadStates = MapStates<std::unordered_map<std::uint64_t, int, SpreadHash>>;
using RobinStates = MapStates<tsl::robin_map<std::uint64_t, int>>;
using RobinSpreadStates = MapStates<tsl::robin_map<std::uint64_t, int, SpreadHash>>;

class TraceWalk {
public:
    TraceWalk(double target, int maximum) : target_(target), maximum_(maximum) {
        for (int slot = 1; slot <= ShapeCounts[KindRing][6]; ++slot) {
            inner_.push_back(Shapes[KindRing][6][slot].Inner);
            outer_.push_back(Shapes[KindRing][6][slot].Outer);
        }
    }

    std::vector<Operation> Record(double radius) {
        Walk(radius, 1);
        return std::move(trace_);
    }

private:
    void Walk(double radius, int depth) {
        const int stepsLeft = maximum_ - depth;
        for (std::size_t i = 0; i < inner_.size(); ++i) {
            const double scale = radius / inner_[i];
            const double next = outer_[i] * scale;
            if (!(next < target_) || !IsScaleUsableQuick(scale)) {
                continue;
            }
            trace_.push_back({next, stepsLeft, false});
            if (stepsLeft > 1 && !states_.IsDead(next, stepsLeft)) {
                Walk(next, depth + 1);
                trace_.push_back({next, stepsLeft, true});
                states_.MarkDead(next, stepsLeft);
            }
        }
    }

    double target_;
    int maximum_;
    std::vector<double> inner_;
    std::vector<double> outer_;
    std::vector<Operation> trace_;
    StdStates states_;
};

const std::vector<Operation>& Trace() {
    static const std::vector<Operation> trace = [] {
        LoadCatalogue(Catalogue::Shipped);
        return TraceWalk(172.4422608, 7).Record(25.3368);
    }();
    return trace;
}

template <class States> void Replay(benchmark::State& state) {
    const std::vector<Operation>& trace = Trace();
    std::int64_t dead = 0;
    for (auto _ : state) {
        States states;
        dead = 0;
        for (const Operation& op : trace) {
            if (op.mark) {
                states.MarkDead(op.radius, op.steps);
            } else {
                dead += states.IsDead(op.radius, op.steps) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(dead);
    }
    state.counters["operations"] = static_cast<double>(trace.size());
    state.counters["dead"] = static_cast<double>(dead);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(trace.size()));
}

double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

#define HALVORN_DEAD_STATES(Type, Label)                                                           \
    BENCHMARK_TEMPLATE(Replay, Type)                                                               \
        ->Name("DeadStates/" Label)                                                                \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->ComputeStatistics("min", Fastest)

HALVORN_DEAD_STATES(DeadStates, "hand-made");
HALVORN_DEAD_STATES(StdStates, "std::unordered_map");
HALVORN_DEAD_STATES(StdSpreadStates, "std::unordered_map, spread hash");
HALVORN_DEAD_STATES(RobinStates, "tsl::robin_map");
HALVORN_DEAD_STATES(RobinSpreadStates, "tsl::robin_map, spread hash");

} // namespace
} // namespace halvorn::bench

// The catalogues and the host that the benchmark and the sweep share.
#pragma once

#include "core/ModuleRings.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace halvorn::bench {

using Clock = std::chrono::steady_clock;
inline constexpr Int16 Ring = KindRing;
inline constexpr Int16 Cone = KindCone;
inline constexpr Int16 Quarter = 2; // "1-4"
inline constexpr Int16 Full = FullCircle;

// Seeded random numbers for the sweeps.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }

private:
    std::mt19937 engine_;
};

enum class Catalogue {
    Default,  // generated radii 1..50
    Shipped,  // resources/Halvorn.txt
    Integers, // ring 4-4: 450 entries m<N>.dat 64 64*N, N = 2..451
    TwosFives, // ring 4-4: ratios that are products of 2s and 5s
    // Catalogues built to be hard: many equal ratios from one inner radius,
    // and consecutive radii.
    Multiples,          // ring 4-4: 450 entries 64 64*N, N = 1..450
    Consecutive,        // ring 4-4: 500 entries N N+1, N = 1..500
    ConsecutiveNegative // the same with outer radius -(N+1) from N = 51 on
};

const char* CatalogueName(Catalogue catalogue);
void LoadCatalogue(Catalogue catalogue);

// Keeps what the user would see, and stops a search at its deadline. The
// list lines are put in place only when asked for, after the timing: with
// 10,000 of them, moving the list at every insertion would take longer
// than the search.
class BenchHost : public SilentHost {
public:
    int statuses = 0;
    Clock::time_point deadline = Clock::time_point::max();
    bool timedOut = false;

    // The longest stretch of the search without a yield: Start before it,
    // Finish after it.
    void Start();
    void Finish();
    double LongestGapMs() const;

    void Yield() override;
    void UpdateStatus(std::string_view) override { ++statuses; }
    void InsertResult(std::string_view result, Int16 position) override {
        inserted_.emplace_back(position, std::string(result));
    }
    // The list as the insertions in their order built it.
    std::vector<std::string> Lines() const;

private:
    void CountGap(Clock::time_point now);

    std::vector<std::pair<Int16, std::string>> inserted_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

} // namespace halvorn::bench

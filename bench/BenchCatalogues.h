// The catalogues and the host that the benchmark and the sweep share.
#pragma once

#include "core/ModuleRings.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace halvorn::bench {

using Clock = std::chrono::steady_clock;

enum class Catalogue {
    Default,   // generated radii 1..50
    Shipped,   // resources/Halvorn.txt
    Integers,  // ring 4-4: 450 entries m<N>.dat 64 64*N, N = 2..451
    TwosFives // ring 4-4: ratios that are products of 2s and 5s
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

    void Yield() override;
    void UpdateStatus(std::string_view) override { ++statuses; }
    void InsertResult(std::string_view result, Int16 position) override {
        inserted_.emplace_back(position, std::string(result));
    }
    // The list as the insertions in their order built it.
    std::vector<std::string> Lines() const;

private:
    std::vector<std::pair<Int16, std::string>> inserted_;
};

} // namespace halvorn::bench

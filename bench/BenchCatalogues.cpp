/*
 * Fills the shape tables with the catalogue that a benchmark asks for, and implements the host
 * that watches a search run. LoadCatalogue either generates the default shapes, reads the shipped
 * file, or builds a list of radius pairs that AddRings lays over the defaults. On the host, Start,
 * Yield and Finish time the stretches between yields, and Yield also asks for the stop once the
 * deadline is past. Insertions are only recorded during the search, and Lines replays them
 * afterwards.
 */
#include "BenchCatalogues.h"

#include <algorithm>

namespace halvorn::bench {
namespace {

// Entries added as a catalogue file adds them: after the generated ones,
// which they replace where their inner radius is 1..50.
void AddRings(const std::vector<std::pair<int, int>>& entries) {
    ClearShapeCounts();
    InitDefaultShapes();
    BenchHost host;
    for (const auto& [inner, outer] : entries) {
        // The casts lose nothing as long as the callers keep both radii within Int16; the largest
        // products here are 64 * 451 = 28864 and the 32767 limit in TwosFivesEntries.
        AddShape("[ring4-4]", "m" + std::to_string(inner) + "-" + std::to_string(outer) + ".dat",
                 static_cast<Int16>(inner), static_cast<Int16>(outer), host);
    }
}

// Every scale of a chain of these is a short decimal, so no scale is cut.
std::vector<std::pair<int, int>> TwosFivesEntries() {
    std::vector<int> smooth;
    for (int two = 1; two <= 512; two *= 2) {
        for (int n = two; n <= 4000; n *= 5) {
            smooth.push_back(n);
        }
    }
    std::vector<std::pair<int, int>> entries;
    for (int inner : smooth) {
        for (int ratio : smooth) {
            // An inner radius above 50 replaces no generated ring, and the last test keeps the
            // outer radius within Int16: 64 * 500 = 32000 is taken, 80 * 500 = 40000 is not.
            if (inner > 50 && ratio > 1 && ratio <= 500 && inner * ratio <= 32767) {
                entries.emplace_back(inner, inner * ratio);
            }
        }
    }
    return entries;
}

std::vector<std::pair<int, int>> MultiplesEntries() {
    std::vector<std::pair<int, int>> entries;
    for (int n = 1; n <= 450; ++n) {
        entries.emplace_back(64, 64 * n);
    }
    return entries;
}

std::vector<std::pair<int, int>> ConsecutiveEntries(bool negative) {
    std::vector<std::pair<int, int>> entries;
    for (int n = 1; n <= 500; ++n) {
        entries.emplace_back(n, negative && n >= 51 ? -(n + 1) : n + 1);
    }
    return entries;
}

} // namespace

const char* CatalogueName(Catalogue catalogue) {
    switch (catalogue) {
    case Catalogue::Default:
        return "default";
    case Catalogue::Shipped:
        return "shipped";
    case Catalogue::Integers:
        return "integers";
    case Catalogue::TwosFives:
        return "twos-fives";
    case Catalogue::Multiples:
        return "multiples";
    case Catalogue::Consecutive:
        return "consecutive";
    case Catalogue::ConsecutiveNegative:
        return "consecutive-negative";
    }
    return "";
}

void LoadCatalogue(Catalogue catalogue) {
    switch (catalogue) {
    case Catalogue::Default:
        ClearShapeCounts();
        InitDefaultShapes();
        return;
    case Catalogue::Shipped: {
        BenchHost host;
        LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
        return;
    }
    case Catalogue::Integers: {
        std::vector<std::pair<int, int>> entries;
        for (int n = 2; n <= 451; ++n) {
            entries.emplace_back(64, 64 * n);
        }
        AddRings(entries);
        return;
    }
    case Catalogue::TwosFives:
        AddRings(TwosFivesEntries());
        return;
    case Catalogue::Multiples:
        AddRings(MultiplesEntries());
        return;
    case Catalogue::Consecutive:
    case Catalogue::ConsecutiveNegative:
        AddRings(ConsecutiveEntries(catalogue == Catalogue::ConsecutiveNegative));
        return;
    }
}

void BenchHost::Start() {
    last_ = Clock::now();
    longest_ = {};
}

void BenchHost::Finish() {
    CountGap(Clock::now());
}

double BenchHost::LongestGapMs() const {
    return std::chrono::duration<double, std::milli>(longest_).count();
}

void BenchHost::CountGap(Clock::time_point now) {
    // With a start at 0 ms, yields at 3 and 10 and the finish at 12, the gaps are 3, 7 and 2, so 7
    // is kept.
    longest_ = std::max(longest_, now - last_);
    last_ = now;
}

std::vector<std::string> BenchHost::Lines() const {
    std::vector<std::string> lines;
    for (const auto& [position, line] : inserted_) {
        // Positions count from 1 and refer to the list as it stood at that insertion, so the order
        // of replay matters: A at 1, B at 1, then C at 2 gives B, C, A.
        lines.insert(lines.begin() + (position - 1), line);
    }
    return lines;
}

void BenchHost::Yield() {
    CountGap(Clock::now());
    // Without a deadline the first test spares a second clock reading. A deadline is noticed only
    // here, so a search overruns it by up to one gap between yields.
    if (deadline != Clock::time_point::max() && Clock::now() > deadline) {
        timedOut = true;
        AbortSearch = true;
    }
}

} // namespace halvorn::bench

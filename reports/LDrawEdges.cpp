/*
 * Finds the edge file that matches a round primitive's file name, and the rims at which a chain of
 * cone steps shows an edge. EdgeFile has FamilyOfFile cut the name down to folder and fraction,
 * then accepts only fractions listed for that folder. EdgeRims works on the steps' measures alone
 * and uses no names.
 */
#include "reports/LDrawEdges.h"

#include "core/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace halvorn {
namespace {

// Every edge circle of the library 2024-05 by folder: p/, p/48/, p/8/.
constexpr std::array<std::string_view, 15> NormalEdges{"1-16", "1-4",  "1-8",  "11-16", "13-16",
                                                       "2-4",  "3-16", "3-4",  "3-8",   "4-4",
                                                       "5-16", "5-8",  "7-16", "7-8",   "9-16"};
constexpr std::array<std::string_view, 25> HiResEdges{
    "1-12",  "1-16",  "1-24", "1-3", "1-48", "1-4",  "1-6", "1-8", "11-24",
    "11-48", "19-48", "2-3",  "2-4", "3-16", "3-4",  "3-8", "4-4", "5-12",
    "5-16",  "5-24",  "5-48", "5-8", "7-16", "7-24", "7-48"};
constexpr std::array<std::string_view, 4> LoResEdges{"1-4", "2-4", "3-8", "4-4"};

// The length of the "N-D" at the start of `text`, or 0.
std::size_t FractionLength(std::string_view text) {
    const auto digits = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && IsAsciiDigit(text[end])) {
            ++end;
        }
        return end;
    };
    // For "1-4ring" the dash is at 1 and the second number ends at 3, the length returned; "1-"
    // and "-4" both give 0.
    const std::size_t dash = digits(0);
    if (dash == 0 || dash >= text.size() || text[dash] != '-') {
        return 0;
    }
    const std::size_t end = digits(dash + 1);
    return end == dash + 1 ? 0 : end;
}

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& fractions, std::string_view fraction) {
    return std::ranges::find(fractions, fraction) != fractions.end();
}

} // namespace

std::string FamilyOfFile(std::string_view file) {
    // Without a backslash find_last_of returns npos, and adding 1 wraps to 0, the start of the
    // name.
    const std::size_t folder = file.find_last_of('\\') + 1;
    const std::size_t length = FractionLength(file.substr(folder));
    const std::string_view rest = file.substr(folder + length);
    const bool shape =
        rest.starts_with("ri") || rest.starts_with("con") || rest.starts_with("disc");
    // "48\1-4ring3.dat" yields "48\1-4"; a name without a fraction or with another shape yields an
    // empty string. The comparison is case-sensitive, so names have to come in lower case.
    return length == 0 || !shape ? std::string() : std::string(file.substr(0, folder + length));
}

std::optional<std::string> EdgeFile(std::string_view file) {
    const std::string family = FamilyOfFile(file);
    const std::size_t folder = family.find_last_of('\\') + 1;
    // Keeps the trailing backslash, as the comparisons below expect. Both views point into family,
    // which has to outlive them.
    const std::string_view resolution = std::string_view(family).substr(0, folder);
    const std::string_view fraction = std::string_view(family).substr(folder);
    // The folder decides which list counts: "48\1-3con2.dat" gives "48\1-3edge.dat", but
    // "1-3con2.dat" gives nothing, since 1-3 is listed only for 48.
    const bool known = family.empty()         ? false
                       : resolution.empty()   ? Holds(NormalEdges, fraction)
                       : resolution == "48\\" ? Holds(HiResEdges, fraction)
                       : resolution == "8\\"  ? Holds(LoResEdges, fraction)
                                              : false;
    if (!known) {
        return std::nullopt;
    }
    return family + "edge.dat";
}

std::vector<Rim> EdgeRims(const std::vector<ConeStep>& steps) {
    std::vector<Rim> rims;
    if (steps.empty()) {
        return rims;
    }
    // A chain from the centre (a disc or a cone 0) has no inner rim.
    if (steps.front().inner > 0) {
        rims.push_back({steps.front().inner, 0});
    }
    std::int64_t along = 0;
    for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
        // Added before the test, because the joint lies at the far end of step k.
        along += steps[k].stretch;
        const ConeStep& a = steps[k];
        const ConeStep& b = steps[k + 1];
        const double runA = a.outer - a.inner;
        const double runB = b.outer - b.inner;
        // Rounding moves each stretch by less than one unit, which turns
        // stretch/run by less than 1/run.
        const auto riseA = static_cast<double>(a.stretch);
        const auto riseB = static_cast<double>(b.stretch);
        // Compares the two slopes multiplied through by both runs, which avoids dividing by a run.
        // With runs of 1, stretches 10 and 11 differ by 1, within the tolerance of 2, and count as
        // one straight side; 10 and 13 differ by 3 and get a rim.
        if (std::abs(riseA * runB - riseB * runA) > runA + runB) {
            rims.push_back({a.outer, along});
        }
    }
    // The loop stops before the last step, whose outer end gets a rim without a slope test.
    along += steps.back().stretch;
    rims.push_back({steps.back().outer, along});
    return rims;
}

} // namespace halvorn

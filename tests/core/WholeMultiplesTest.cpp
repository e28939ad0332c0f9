// The cut of families of whole multiples: where it acts, what it keeps, and
// the pruned search with it against the reference search.
#include "core/WholeMultiples.h"

#include "tests/core/SearchComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using Entries = std::vector<ChainStep>;

WholeMultiples CutOf(double from, double target, const Entries& entries) {
    return WholeMultiples::Of(from, target, entries);
}

TEST(WholeMultiplesTest, ActsOnlyWhereNoOperationRounds) {
    const double below59 = std::nextafter(0x1p59, 0.0);
    const Entries multiples{{64, 64}, {64, 128}, {64, 28736}};
    const Entries odd{{3, 3}, {3, 6}, {5, 15}};
    struct Case {
        const char* what;
        Entries entries;
        double from;
        double target;
        bool active;
    };
    const Case cases[] = {
        {"one inner radius, whole ratios", multiples, 64, 524394369554227264.0, true},
        {"a start that is a multiple of every inner radius", {{3, 6}, {4, 8}}, 12, 1000, true},
        {"a start that one inner radius does not divide", {{3, 6}, {4, 8}}, 18, 1000, false},
        {"a start below the inner radii's multiple", {{3, 6}, {4, 8}}, 6, 1000, false},
        {"a start that is not whole", multiples, 64.5, 1000, false},
        {"a start below 1", multiples, 0, 1000, false},
        {"an outer radius that is no multiple", {{64, 64}, {64, 100}}, 64, 1000, false},
        {"an outer radius below the inner one", {{64, 64}, {64, 32}}, 64, 1000, false},
        {"an outer radius of 0", {{64, 64}, {64, 0}}, 64, 1000, false},
        {"a negative outer radius", {{64, 64}, {64, -128}}, 64, 1000, false},
        {"inner radii whose multiple outgrows the start",
         {{32749, 32749}, {32719, 32719}, {32717, 32717}, {32713, 32713}, {32707, 32707}},
         0x1p61,
         0x1p61 + 0x1p40,
         false},
        // 64 = 2^6: every multiple of 64 below 2^59 is a double.
        {"a target just below 2^(53 + 6)", multiples, 64, below59, true},
        {"a target at 2^(53 + 6)", multiples, 64, 0x1p59, false},
        {"an odd family's target just below 2^53", odd, 15, 0x1p53 - 1, true},
        {"an odd family's target at 2^53", odd, 15, 0x1p53, false},
        {"a negative target", multiples, 64, -640, false},
        {"no entries", {}, 64, 640, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutOf(c.from, c.target, c.entries).Active(), c.active) << c.what;
    }
}

TEST(WholeMultiplesTest, KeepsExactlyTheRadiiThatDivideTheWholeTargetNearest) {
    const Entries family{{1, 1}, {1, 2}, {1, 5}};
    struct Case {
        double target;
        double radius;
        bool kept;
    };
    const Case cases[] = {
        {1000, 8, true},         {1000, 250, true},       {1000, 3, false},
        {1000.000009, 40, true}, {999.999991, 125, true}, {1000.000011, 40, false},
        {1000.5, 1, false},      {999.5, 1, false},       {1001, 7, true},
        {1001, 2, false},
    };
    for (const Case& c : cases) {
        const WholeMultiples cut = CutOf(1, c.target, family);
        ASSERT_TRUE(cut.Active()) << c.target;
        EXPECT_EQ(cut.MayLeadToTarget(c.radius), c.kept) << c.target << " through " << c.radius;
    }
    const double large = 524394369554227264.0; // 64 * 449^6
    const WholeMultiples cut = CutOf(64, large, {{64, 64}, {64, 128}, {64, 28736}});
    EXPECT_TRUE(cut.MayLeadToTarget(64.0 * 449 * 449));
    EXPECT_FALSE(cut.MayLeadToTarget(64.0 * 448));
    EXPECT_FALSE(cut.MayLeadToTarget(128));
}

// Random families of whole multiples, walked from starts that every inner
// radius divides and from starts where some division rounds, to targets at
// the ends of their chains, nudged across the tolerance and across a whole
// number, and up to where the doubles stop holding every multiple.
class WholeFamily : public SeededPicks {
public:
    explicit WholeFamily(std::uint32_t seed) : SeededPicks(seed) {}

    void Fill(int size) {
        const int shared[] = {1, 3, 7, 64, 1000, 4096};
        const int inner = shared[Between(0, 5)];
        const bool mixed = Chance(0.4);
        entries_.clear();
        for (int slot = 1; slot <= size; ++slot) {
            const int own = mixed ? inner * Between(1, 4) : inner;
            const int outer = own * (Chance(0.15) ? 1 : Between(2, 40));
            Shapes[Ring][Full][slot] = {
                FixedName("w" + std::to_string(own) + "-" + std::to_string(outer) + ".dat"),
                Chance(0.2), static_cast<Int16>(own), static_cast<Int16>(outer)};
            entries_.push_back({static_cast<double>(own), static_cast<double>(outer)});
            lcm_ = slot == 1 ? own : std::lcm(lcm_, own);
        }
        ShapeCounts[Ring][Full] = static_cast<Int16>(size);
    }

    SearchRequest MakeRequest(Int16 maximum) {
        const double magnitudes[] = {1, 1, 449, 0x1p20, 0x1p30, 0x1p36, 0x1p40, 0x1p46};
        double inner = static_cast<double>(lcm_) * Between(1, 6) * magnitudes[Between(0, 7)];
        if (Chance(0.3)) {
            inner += Chance(0.8) ? 1 : 0.5; // a start that some inner radius does not divide
        }
        double radius = inner;
        const int length = Between(1, maximum);
        for (int step = 0; step < length; ++step) {
            const ShapeRecord& record = Shapes[Ring][Full][Between(1, ShapeCounts[Ring][Full])];
            radius = record.Outer * (radius / record.Inner);
        }
        const double nudges[] = {0, 0, 0, 1, -1, 0.9e-5, -0.9e-5, 1.1e-5, 0.5};
        double target = radius + nudges[Between(0, 8)];
        if (radius > 0x1p50) {
            target = std::nextafter(radius, Chance(0.5) ? HUGE_VAL : 0.0);
            target = Chance(0.5) ? target : radius;
        }
        return {inner, target, Ring, Full, Chance(0.7), maximum};
    }

    bool CutActs(const SearchRequest& r) const {
        return WholeMultiples::Of(r.innerRadius, r.outerRadius, entries_).Active();
    }

private:
    Entries entries_;
    long long lcm_ = 1;
};

TEST(WholeMultiplesTest, ThePrunedSearchGivesWhatTheReferenceSearchGives) {
    struct Shape {
        int size;
        Int16 maximum;
        int families;
    };
    const Shape shapes[] = {{6, 7, 16}, {12, 5, 16}, {24, 4, 12}};
    std::uint32_t seed = 4000;
    int found = 0;
    int acting = 0;
    for (const Shape& shape : shapes) {
        for (int f = 0; f < shape.families; ++f) {
            WholeFamily family(seed++);
            family.Fill(shape.size);
            for (int k = 0; k < 8; ++k) {
                const SearchRequest r = family.MakeRequest(shape.maximum);
                SCOPED_TRACE("seed " + std::to_string(seed - 1));
                if (!ExpectSameAsReference(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
                acting += family.CutActs(r) ? 1 : 0;
            }
        }
    }
    // The requests reach their targets, and most are ones the cut acts on.
    EXPECT_GT(found, 90);
    EXPECT_GT(acting, 140);
}

// Chains of an odd family that pass 2^53, where the doubles no longer hold
// every whole number and the products round: targets at their ends, on both
// sides of the bound. The inner radius is large, so that the scales of
// radii far beyond 2^53 still have few enough digits to be usable.
TEST(WholeMultiplesTest, ThePrunedSearchKeepsChainsThatRoundBeyondTheExactRange) {
    constexpr Int16 Inner = 4681; // 4681 * 7 = 32767
    const int ratios[] = {1, 2, 3, 5, 7};
    for (int slot = 1; slot <= 5; ++slot) {
        const int outer = Inner * ratios[slot - 1];
        Shapes[Ring][Full][slot] = {FixedName("w-" + std::to_string(outer) + ".dat"), false, Inner,
                                    static_cast<Int16>(outer)};
    }
    ShapeCounts[Ring][Full] = 5;
    int found = 0;
    for (int power = 35; power <= 40; ++power) {
        // An odd start, so that no power of two keeps the products exact.
        const double from = Inner * (std::ldexp(1.0, power) + 1);
        for (int first = 1; first <= 5; ++first) {
            for (int second = 2; second <= 5; ++second) {
                double radius = from;
                for (int slot : {first, second, 5, 4}) {
                    radius = Shapes[Ring][Full][slot].Outer * (radius / Inner);
                }
                const SearchRequest r{from, radius, Ring, Full, false, 4};
                if (!ExpectSameAsReference(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
            }
        }
    }
    // All but the few whose scales run past 15 digits, which are not usable.
    EXPECT_GT(found, 100);
}

} // namespace
} // namespace halvorn

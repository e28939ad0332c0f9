// The pruned search against the reference one on random catalogues, at
// ordinary radii and around 1e100 and 1e-100.
#include "tests/core/SearchComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace halvorn {
namespace {

class RandomCatalogue : public SeededPicks {
public:
    explicit RandomCatalogue(std::uint32_t seed) : SeededPicks(seed) {}

    // Fills ring "4-4" with `size` entries: radii of every sign, zero outer
    // radii, repeated entries, empty slots, some of them new.
    void Fill(int size) {
        for (int slot = 1; slot <= size; ++slot) {
            ShapeRecord& record = Shapes[Ring][Full][slot];
            if (slot > 1 && Chance(0.15)) {
                record = Shapes[Ring][Full][Between(1, slot - 1)];
                continue;
            }
            if (Chance(0.03)) {
                record = {}; // an empty slot, which both searches pass over
                continue;
            }
            const int inner = Chance(0.8) ? Between(1, 50) : Between(51, 2000);
            int outer = inner + Between(1, std::max(1, inner));
            if (Chance(0.1)) {
                outer = Between(-inner, inner);
            } else if (Chance(0.05)) {
                outer = 0;
            }
            record = {FixedName("r" + std::to_string(inner) + "-" + std::to_string(outer) + ".dat"),
                      Chance(0.2), static_cast<Int16>(inner), static_cast<Int16>(outer)};
        }
        ShapeCounts[Ring][Full] = static_cast<Int16>(size);
    }

    // A request whose target is where a random chain of the catalogue ends,
    // computed as the search computes it, sometimes moved a little so that
    // it lands just inside or just outside the tolerance.
    // With a magnitude other than 1 the start is scaled by it and the
    // target moved by units in the last place, since the tolerance is below
    // them at large radii and swallows every chain at tiny ones.
    SearchRequest MakeRequest(Int16 maximum, double magnitude = 1) {
        const double starts[] = {1, 2, 1.5, 0.5, 3, 10, 0.25, 7.2, 0.125, 4.75};
        const double inner = starts[Between(0, 9)] * magnitude;
        double radius = inner;
        const int length = Between(1, maximum);
        for (int step = 0; step < length; ++step) {
            const ShapeRecord& record = Shapes[Ring][Full][Between(1, ShapeCounts[Ring][Full])];
            const double scale = radius / record.Inner;
            if (IsScaleUsable(scale)) {
                radius = record.Outer * scale;
            }
        }
        if (magnitude != 1) {
            const int ulps = Between(-2, 2);
            for (int u = 0; u < std::abs(ulps); ++u) {
                radius = std::nextafter(radius, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
            }
            return {inner, radius, Ring, Full, Chance(0.7), maximum};
        }
        const double nudges[] = {0, 0, 0, 0.9e-5, -0.9e-5, 1.1e-5, -1.1e-5, 0.3};
        return {inner, radius + nudges[Between(0, 7)], Ring, Full, Chance(0.7), maximum};
    }

    // Fills ring "4-4" with `size` entries of a kind that makes the search
    // hard: consecutive radii (some outer radii negated), radii that share
    // one inner radius, or many entries of two ratios.
    enum class Hard { Consecutive, SharedInner, EqualRatios };
    void FillHard(Hard kind, int size) {
        const int first = Between(1, 300);
        const int shared = Between(1, 64);
        const int a = Between(1, 9);
        const int b = a + Between(1, 9);
        for (int slot = 1; slot <= size; ++slot) {
            int inner = first + slot - 1;
            int outer = (inner + 1) * (Chance(0.2) ? -1 : 1);
            if (kind == Hard::SharedInner) {
                inner = shared;
                outer = shared * Between(1, 40);
            } else if (kind == Hard::EqualRatios) {
                inner = a * slot;
                outer = (Chance(0.25) ? a + 1 : b) * slot;
            }
            Shapes[Ring][Full][slot] = {
                FixedName("h" + std::to_string(inner) + "-" + std::to_string(outer) + ".dat"),
                Chance(0.2), static_cast<Int16>(inner), static_cast<Int16>(outer)};
        }
        ShapeCounts[Ring][Full] = static_cast<Int16>(size);
    }
};

TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnRandomCatalogues) {
    // Larger catalogues with shorter chains, so that the reference search
    // stays quick.
    struct Shape {
        int size;
        Int16 maximum;
        int catalogues;
    };
    const Shape shapes[] = {{6, 8, 12}, {20, 5, 12}, {60, 4, 10}, {200, 3, 8}, {500, 2, 6}};
    std::uint32_t seed = 1;
    int found = 0;
    for (const Shape& shape : shapes) {
        for (int c = 0; c < shape.catalogues; ++c) {
            RandomCatalogue catalogue(seed++);
            catalogue.Fill(shape.size);
            for (int k = 0; k < 6; ++k) {
                const SearchRequest r = catalogue.MakeRequest(shape.maximum);
                SCOPED_TRACE("seed " + std::to_string(seed - 1));
                if (!ExpectSameAsReference(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 100); // the requests do reach their targets
}

// Random requests at magnitudes around 1e100 and 1e-100, where every cut
// still holds.
TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesAtExtremeMagnitudes) {
    const double magnitudes[] = {1e100, 3.7e99, 1e101, 4.4e123, 1e-100, 2.5e-101, 1e-99};
    struct Shape {
        int size;
        Int16 maximum;
    };
    const Shape shapes[] = {{6, 8}, {20, 5}, {60, 4}, {200, 3}};
    std::uint32_t seed = 1000;
    int found = 0;
    for (double magnitude : magnitudes) {
        for (const Shape& shape : shapes) {
            RandomCatalogue catalogue(seed++);
            catalogue.Fill(shape.size);
            for (int k = 0; k < 5; ++k) {
                const SearchRequest r = catalogue.MakeRequest(shape.maximum, magnitude);
                SCOPED_TRACE("seed " + std::to_string(seed - 1));
                if (!ExpectSameAsReference(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 40);
}

// Catalogues built to be hard, at ordinary radii and up to 1e15, where
// every scale is usable and only the radii themselves can cut a chain.
TEST(PrunedSearchTest, GivesWhatTheReferenceSearchGivesOnHardCatalogues) {
    using Hard = RandomCatalogue::Hard;
    const double magnitudes[] = {1, 1, 1e6, 1e12, 1e15};
    struct Shape {
        int size;
        Int16 maximum;
    };
    const Shape shapes[] = {{8, 5}, {20, 4}, {60, 3}};
    std::uint32_t seed = 2000;
    int found = 0;
    for (const Hard kind : {Hard::Consecutive, Hard::SharedInner, Hard::EqualRatios}) {
        for (double magnitude : magnitudes) {
            for (const Shape& shape : shapes) {
                RandomCatalogue catalogue(seed++);
                catalogue.FillHard(kind, shape.size);
                for (int k = 0; k < 10; ++k) {
                    const SearchRequest r = catalogue.MakeRequest(shape.maximum, magnitude);
                    SCOPED_TRACE("seed " + std::to_string(seed - 1));
                    if (!ExpectSameAsReference(r)) {
                        return;
                    }
                    found += SolutionCount > 0 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(found, 60);
}

} // namespace
} // namespace halvorn

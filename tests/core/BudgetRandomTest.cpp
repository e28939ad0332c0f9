// The pruned search against the reference one on random catalogues under a
// decimal budget of 0, 3, 4 and 6, from the centre and outward, with the
// limit of 100 and of 10,000.
#include "tests/core/SearchComparison.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace halvorn {
namespace {

constexpr std::array<Int16, 4> Budgets{0, 3, 4, 6};
constexpr std::array<Int16, 2> Limits{MaxSolutions, SolutionCapacity};

class BudgetCatalogue : public SeededPicks {
public:
    explicit BudgetCatalogue(std::uint32_t seed) : SeededPicks(seed) {}

    // Ring "4-4": entries of small radii that chain into each other often,
    // a few odd ones (outer below inner, outer 0 or negative, empty slots,
    // repeats), some new; and one to three centre pieces, of outer radii
    // that leave many radii closing only after a few more steps.
    void Fill(int size) {
        for (int slot = 1; slot <= size; ++slot) {
            ShapeRecord& record = Shapes[Ring][Full][slot];
            if (slot > 1 && Chance(0.1)) {
                record = Shapes[Ring][Full][Between(1, slot - 1)];
                continue;
            }
            if (Chance(0.03)) {
                record = {};
                continue;
            }
            const int inner = Between(1, 16);
            int outer = inner + Between(1, 4);
            if (Chance(0.08)) {
                outer = Between(-inner, inner);
            }
            record = {FixedName("r" + std::to_string(inner) + "-" + std::to_string(outer) + ".dat"),
                      Chance(0.2), static_cast<Int16>(inner), static_cast<Int16>(outer)};
        }
        ShapeCounts[Ring][Full] = static_cast<Int16>(size);
        const int pieces = Between(1, 3);
        for (int slot = 1; slot <= pieces; ++slot) {
            CentrePieces[Ring][Full][slot] = {FixedName("disc" + std::to_string(slot) + ".dat"),
                                              Chance(0.2), 0, static_cast<Int16>(Between(1, 7))};
        }
        CentreCounts[Ring][Full] = static_cast<Int16>(pieces);
    }

    // A target where a random chain ends, built from `start` outward under
    // the budget (from a centre piece when start is 0), sometimes moved a
    // little around the tolerance.
    SearchRequest MakeRequest(double start, Int16 maximum, Int16 decimals, Int16 limit) {
        const double scales[] = {1, 2, 0.5, 3, 1.25, 12, 0.2, 7};
        double radius = start;
        if (start == 0) {
            radius = CentrePieces[Ring][Full][1].Outer * scales[Between(0, 7)];
        }
        const int length = Between(start == 0 ? 0 : 1, maximum - (start == 0 ? 1 : 0));
        for (int step = 0; step < length; ++step) {
            const ShapeRecord& record = Shapes[Ring][Full][Between(1, ShapeCounts[Ring][Full])];
            const double scale = radius / record.Inner;
            if (!IsEmptySlot(record) && IsScaleUsable(scale, decimals) && record.Outer > 0) {
                radius = record.Outer * scale;
            }
        }
        const double nudges[] = {0, 0, 0, 0, 0.9e-5, -1.1e-5, 0.5};
        SearchRequest request{start,  radius + nudges[Between(0, 6)], Ring, Full, Chance(0.7),
                              maximum};
        request.decimals = decimals;
        request.limit = limit;
        return request;
    }
};

std::string Budget(const SearchRequest& r) {
    return Describe(r) + " decimals " + std::to_string(r.decimals) + " limit " +
           std::to_string(r.limit);
}

TEST(BudgetRandomTest, BothSearchesAgreeAtEveryBudgetFromTheCentreAndOutward) {
    struct Shape {
        int size;
        Int16 maximum;
        int catalogues;
    };
    const Shape shapes[] = {{5, 7, 30}, {12, 6, 30}, {30, 4, 8}, {80, 3, 6}};
    const double starts[] = {0, 0, 0, 0, 1, 2, 0.5, 1.5};
    std::uint32_t seed = 2200;
    int found = 0;
    int full = 0;
    for (const Shape& shape : shapes) {
        for (int c = 0; c < shape.catalogues; ++c) {
            BudgetCatalogue catalogue(seed++);
            catalogue.Fill(shape.size);
            for (const double start : starts) {
                const SearchRequest r = catalogue.MakeRequest(
                    start, shape.maximum,
                    Budgets[static_cast<std::size_t>(catalogue.Between(0, 3))],
                    Limits[static_cast<std::size_t>(catalogue.Between(0, 1))]);
                SCOPED_TRACE("seed " + std::to_string(seed - 1) + ", " + Budget(r));
                if (!ExpectSameAsReference(r)) {
                    return;
                }
                found += SolutionCount > 0 ? 1 : 0;
                full += SolutionCount > MaxSolutions ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 100);
    EXPECT_GT(full, 0) << "no search went past 100 solutions";
}

} // namespace
} // namespace halvorn

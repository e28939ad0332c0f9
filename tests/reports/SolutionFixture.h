// Fills the solution table directly, so that a report test states the rows
// it prints; and a cone chain and a ring chain that both reports print.
#pragma once

#include "core/ModuleRings.h"
#include "reports/Selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace halvorn::testing {

struct Primitive {
    std::string name;
    Int16 inner;
    Int16 outer;
    double scale;
};

using Solution = std::vector<Primitive>;

inline void StoreSolutions(const std::vector<Solution>& rows) {
    ClearSolutions();
    int row = 0;
    for (const Solution& solution : rows) {
        ++row;
        int slot = 0;
        for (const Primitive& p : solution) {
            Solutions[row][++slot] = {FixedName(p.name), 0, p.scale, p.inner, p.outer};
        }
    }
    SolutionCount = static_cast<Int16>(row);
}

// A cone pair from 4 via 6 to 12, the first primitive from the catalogue
// file (padded name), the second a generated one with its marker.
inline const Solution ConeChain = {{"4-4con2.dat", 2, 3, 2}, {"4-4con1.dat  >NEW<", 1, 2, 6}};
inline const Solution RingChain = {{"4-4ring1.dat", 1, 2, 2}, {"4-4ring2.dat", 2, 3, 2}};

inline SelectedFn Checked(std::set<int> items) {
    return [items = std::move(items)](Int16 index) { return items.contains(index); };
}

// The checked lines of a list of `listCount` lines, and the report they give.
struct SelectionCase {
    Int16 listCount;
    std::set<int> checked;
    std::string expected;
};

inline void ExpectReports(const std::vector<SelectionCase>& cases,
                          const std::function<std::string(Int16, const SelectedFn&)>& report) {
    for (const SelectionCase& c : cases) {
        EXPECT_EQ(report(c.listCount, Checked(c.checked)), c.expected)
            << "list count " << c.listCount << ", " << c.checked.size() << " checked";
    }
}

} // namespace halvorn::testing

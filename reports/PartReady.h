// LDraw code that a part author can paste as it is, and the LDraw code as the
// pane and halvorn-find show it: the default code, or with PartReady the
// part-ready code: 0 // comments, plain file names, decimal heights, at most
// 3 (or 4) decimals, 0 BFC INVERTNEXT where the chosen side needs it, edge
// lines on request; and a whole part file of one solution.
#pragma once

#include "core/FixedTables.h"
#include "reports/LDrawInput.h"
#include "reports/LDrawReport.h"
#include "reports/Selection.h"

#include <string>

namespace halvorn {

// The code, or no text and the problem that keeps it from being written (a
// field that does not read, a matrix that would be singular).
struct LDrawCode {
    std::string text;
    LDrawProblem problem;
};

// The whole report of list lines 1..listCount, in the mode `parameters` ask for.
LDrawCode LDrawCodeReport(Int16 listCount, const SelectedFn& selected,
                          const LDrawParameters& parameters);
// The part-ready code of one solution, PartReady or not; no text and no
// problem outside 1..SolutionCount.
LDrawCode PartReadySolution(Int16 solution, const LDrawParameters& parameters);
// The header of an unofficial part with placeholders for what only the
// author can fill in, then the part-ready code of `solution`.
LDrawCode PartFile(Int16 solution, const LDrawParameters& parameters);

} // namespace halvorn

// The text report of the checked solutions, built as a whole text from the
// solution table. Every line ends with CR LF.
#pragma once

#include "core/FixedTables.h"
#include "reports/Selection.h"

#include <string>
#include <string_view>

namespace halvorn {

// One line of the text report, without its line end; number 0 marks a line
// that is not the first of its solution.
std::string ShapeLine(Int16 number, std::string_view name, double scale, double inner,
                      double outer);
// The whole text report for list lines 1..listCount.
std::string TextReport(Int16 listCount, const SelectedFn& selected);

} // namespace halvorn

// halvorn-find --make-new DIR: the files of the new primitives that the
// listed solutions use, written into DIR.
#pragma once

#include <string>
#include <vector>

namespace halvorn::cli {

// The names of the new primitives in solutions 1..`listCount`, without
// their ">NEW<" marker, each once, in the order the solutions use them.
std::vector<std::string> NewPrimitiveNames(int listCount);

// Writes their files into `folder` (UTF-8), leaving existing files as they
// are, and says on standard error what it did. Returns 0 when every file was
// written (or none was needed), 3 when some existed, 1 when one could not be
// written.
int WriteNewPrimitives(const std::string& folder, const std::vector<std::string>& names);

} // namespace halvorn::cli

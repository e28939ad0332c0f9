/*
 * Gathers the new primitives from the solution table and has their files written.
 * NewPrimitiveNames reads the table the search filled, so it has to run after the search;
 * WriteNewPrimitives turns those names into shapes, writes them and folds the outcomes into one
 * exit status. Names that give no shape are reported, and the remaining shapes are still written.
 */
#include "cli/NewPrimitives.h"

#include "builder/PrimitiveFiles.h"
#include "core/Catalogue.h"
#include "core/Platform.h"
#include "core/SolutionTable.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace halvorn::cli {
namespace {

constexpr int AllWritten = 0;
constexpr int WriteFailed = 1;
constexpr int FilesExisted = 4;

} // namespace

std::vector<std::string> NewPrimitiveNames(int listCount) {
    std::vector<std::string> names;
    for (int row = 1; row <= listCount; ++row) {
        for (int slot = 1; slot <= MaxChain && HasShape(row, slot); ++slot) {
            std::string name = ShapeName(row, slot);
            if (!std::string_view(name).ends_with(NewMarker)) {
                continue;
            }
            name.erase(name.size() - NewMarker.size());
            // Drops the blanks that stood before the marker; a name of blanks alone becomes empty,
            // as npos + 1 is 0.
            name.erase(name.find_last_not_of(' ') + 1);
            if (std::ranges::find(names, name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    return names;
}

int WriteNewPrimitives(const std::string& folder, const std::vector<std::string>& names) {
    const builder::ShapeList list = builder::ReadShapeNames(names);
    int status = list.problems.empty() ? AllWritten : WriteFailed;
    for (const std::string& problem : list.problems) {
        std::cerr << "halvorn-find: cannot make " << problem << '\n';
    }
    if (names.empty()) {
        std::cerr << "halvorn-find: the listed solutions use no new primitives: nothing written\n";
    }
    for (const builder::FileResult& result :
         builder::WritePrimitiveFiles(platform::PathFromUtf8(folder), list.shapes)) {
        std::cerr << "halvorn-find: " << builder::FileResultText(result) << '\n';
        if (result.outcome == builder::FileOutcome::Failed) {
            // Failure outranks an existing file in either order: it overwrites FilesExisted here,
            // and the test for AllWritten below keeps a later existing file from hiding it.
            status = WriteFailed;
        } else if (result.outcome == builder::FileOutcome::Exists && status == AllWritten) {
            status = FilesExisted;
        }
    }
    return status;
}

} // namespace halvorn::cli

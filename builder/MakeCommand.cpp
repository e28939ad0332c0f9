/*
 * Turns a list of primitive names into the text of their files on standard output, all or nothing
 * as far as the names go: they are read first, and one that cannot be made ends the run before any
 * output. The texts are then joined in memory and handed over in a single call. Messages go to
 * standard error, so that standard output holds file text alone.
 */
#include "builder/MakeCommand.h"

#include "builder/PrimitiveFile.h"
#include "builder/PrimitiveFiles.h"
#include "core/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace halvorn::builder {
namespace {

constexpr int Written = 0;
constexpr int WriteFailed = 1;
constexpr int BadName = 2;

} // namespace

const std::string_view MakeHelp =
    "With --make, writes the file of each named ring, cone, disc or edge primitive to\n"
    "standard output instead, one after the other, CR LF line ends: the library's header\n"
    "(with a placeholder author to fill in) and geometry, 16 segments to the circle, 48\n"
    "for a name in 48\\ (or 48/), 8 for one in 8\\ (or 8/). Names as parts use them:\n"
    "4-4ring4.dat, 1-4rin12.dat, 48\\1-4con3.dat, 8\\4-4disc.dat, 2-4edge.dat.\n"
    "Exit status with --make: 0 when every file was written, 2 when a name describes no\n"
    "primitive that can be made (its reason on standard error, nothing on standard\n"
    "output), 1 when standard output could not be written.\n";

int RunMake(std::span<const std::string> names) {
    if (names.empty()) {
        std::fprintf(stderr, "halvorn-catalogue: --make needs primitive names; usage: %.*s\n",
                     static_cast<int>(MakeUsage.size()), MakeUsage.data());
        return BadName;
    }
    const ShapeList list = ReadShapeNames(names);
    for (const std::string& problem : list.problems) {
        std::fprintf(stderr, "halvorn-catalogue: %s\n", problem.c_str());
    }
    // Tested after the loop rather than inside it, so that every bad name gets its message in one
    // run. Shapes that did read well are dropped along with the rest.
    if (!list.problems.empty()) {
        return BadName;
    }
    std::string text;
    for (const PrimitiveShape& shape : list.shapes) {
        text += PrimitiveFileText(shape);
    }
    if (!platform::WriteStandardOutput(text)) {
        std::fprintf(stderr,
                     "halvorn-catalogue: cannot write the primitives to standard output: %s\n",
                     std::strerror(errno));
        return WriteFailed;
    }
    return Written;
}

} // namespace halvorn::builder

// The geometry of one primitive file: its title line and how far its
// surfaces reach from the Y axis, the axis of every ring and cone primitive.
#pragma once

#include "builder/LibraryFiles.h"

#include <filesystem>
#include <string>

namespace halvorn::builder {

struct PrimitiveGeometry {
    std::string problem;   // empty when the file was read whole
    bool obsolete = false; // the title line starts with "~"
    double nearest = 0;    // distance of the closest vertex from the axis
    double farthest = 0;   // distance of the farthest one
};

// Reads the triangles and quads of `file`, following its subfile references
// into the library, within the scan's limits.
PrimitiveGeometry ReadPrimitiveGeometry(const std::filesystem::path& file, LibraryFiles& files);

} // namespace halvorn::builder

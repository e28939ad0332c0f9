// Scans an LDraw library for its ring and cone primitives and writes the
// catalogue file that lists them, family by family.
#pragma once

#include "builder/LibraryFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace halvorn::builder {

enum class Resolution { Normal, HiRes, LoRes };

// A kind with a fraction of the circle and a resolution, as a catalogue
// section names it: "[ring1-16]", "[cone48\4-4]", "[ring8\4-4]".
struct LibraryFamily {
    int kind = 0;
    int numerator = 0;
    int denominator = 0;
    Resolution resolution = Resolution::Normal;

    // "1-16", "48\4-4", "8\4-4".
    std::string Name() const;
    bool operator==(const LibraryFamily&) const = default;
};

struct LibraryEntry {
    std::string name; // lower case, with "48\" or "8\" in front where it lives there
    int inner = 0;
    int outer = 0;
};

struct FamilyEntries {
    LibraryFamily family;
    std::vector<LibraryEntry> entries; // from inner radius 1 on, by radius then name
    std::vector<LibraryEntry> centre;  // the pieces from radius 0: the disc, the con0
};

struct LibraryScan {
    // False when the library could not be scanned at all; no catalogue then.
    bool scanned = false;
    // One line per folder that failed or file left out for a fault.
    std::vector<std::string> messages;
    // Files left out for a fault (a fault of the folders leaves none counted).
    int leftOut = 0;
    // The families in catalogue order, each with its entries in order.
    std::vector<FamilyEntries> families;
    // What the scan took of its limits.
    ScanUsage usage;
};

// Scans p/, p/48/ and p/8/ of the library at `root`.
LibraryScan ScanLibrary(const std::filesystem::path& root, const ScanLimits& limits = {});

// The catalogue file of the families, CR LF line ends: "[ring4-4]" and
// "[cone48\4-4]" sections, then "[centre-ring4-4]" and "[centre-cone48\4-4]"
// ones, which a reader that knows no centre pieces passes over.
std::string CatalogueText(const std::vector<FamilyEntries>& families);

} // namespace halvorn::builder

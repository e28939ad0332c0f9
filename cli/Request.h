// One run of halvorn-find as its arguments describe it, read the way the
// window reads its boxes and drop-down lists.
#pragma once

#include "core/ModuleRings.h"
#include "reports/LDrawInput.h"
#include "reports/LDrawReport.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace halvorn::cli {

// Whether this build can draw the picture (it needs Qt Gui).
#ifdef HALVORN_WITH_PICTURE
inline constexpr bool PictureSupported = true;
#else
inline constexpr bool PictureSupported = false;
#endif

// The list lines that a report shows as checked.
struct CheckedLines {
    bool all = false;
    std::set<int> numbers;

    // Whether line `index` of a list of `listCount` lines is checked.
    SelectedFn For(Int16 listCount) const;
};

struct Request {
    SearchRequest search;
    std::optional<std::string> catalogue;
    // A library folder to build the catalogue from instead of reading a file.
    std::optional<std::string> library;
    // A family beyond the six fractions as --angle names it; search.angle is
    // 0 until the catalogue is loaded and FamilyFromName finds it there.
    std::string family;
    std::optional<CheckedLines> text;
    std::optional<CheckedLines> ldraw;
    LDrawParameters parameters;
    // The one solution that --part-file prints as a whole part file, alone.
    std::optional<int> partFile;
    // The file that the picture of the solutions goes to, PNG or SVG.
    std::optional<std::string> picture;
    // The folder that the files of the new primitives used go to.
    std::optional<std::string> makeNew;
};

// What the arguments ask for: a search, the help text, the version, or
// nothing (with the reason in `error`).
struct ParsedArguments {
    bool help = false;
    bool version = false;
    std::string error;
    Request request;
};

// A problem of the LDraw parameters as the option that holds the field
// names it ("--rotate: Rotation must be ...").
std::string OptionProblem(const LDrawProblem& problem);

// `arguments` excludes the program name.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

// The reason given when --angle names no family of the loaded catalogue:
// the six fractions, then the other families that hold entries.
std::string FamilyChoices();

// Why a chain from radius 0 cannot be searched in the loaded catalogue: the
// family holds no centre piece of the kind. Empty when nothing is wrong.
std::string CentrePieceRefusal(const SearchRequest& search);

} // namespace halvorn::cli

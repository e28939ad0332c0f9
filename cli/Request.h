// One run of halvorn-find as its arguments describe it, read the way the
// window reads its boxes and drop-down lists.
#pragma once

#include "core/ModuleRings.h"
#include "reports/Reports.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace halvorn::cli {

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
    std::optional<CheckedLines> text;
    std::optional<CheckedLines> ldraw;
    LDrawParameters parameters;
};

// What the arguments ask for: a search, the help text, or nothing (with the
// reason in `error`).
struct ParsedArguments {
    bool help = false;
    std::string error;
    Request request;
};

// `arguments` excludes the program name.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

} // namespace halvorn::cli

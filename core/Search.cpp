// The exhaustive depth-first search for chains of scaled primitives.
#include "core/Search.h"

#include "core/CentreSearch.h"
#include "core/Numbers.h"
#include "core/detail/SearchSteps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace halvorn {

// Slots 1 to depth hold the chain being tried. SearchShapes overwrites the slot of its own depth
// for each candidate, so slots past the current depth may be left from earlier branches, and
// readers must be given the depth.
SolutionRow ShapeStack;
// Raised by StoreSolution when the limit is passed and read by SearchShapes before it descends. It
// stays set until FindShapes clears it.
bool AbortSearch = false;

namespace {
constexpr std::string_view AbortedText = "Aborted";
constexpr std::string_view TooManyText = "Too many results.";

// Any kind but KindRing reads as cones, including one outside the catalogue, which FindShapes
// still passes on to FinalStatus.
std::string Plural(Int16 kind) {
    return kind == KindRing ? "rings" : "cones";
}
} // namespace

// Both indices count from 1; FindShapes checks them here before the search uses them to index the
// catalogue tables.
bool IsCatalogueIndex(Int16 kind, Int16 angle) {
    return kind >= 1 && kind <= KindCount && angle >= 1 && angle <= FamilyCount;
}

// Each level of the recursion may call this while unwinding, so the text is added once only. After
// a passed limit the status becomes "Too many results.Aborted", which is why FinalStatus looks at
// how it starts.
void NoteAborted(std::string& status) {
    if (status.find(AbortedText) == std::string::npos) {
        status += AbortedText;
    }
}

bool SameRadius(double a, double b) {
    return std::fabs(a - b) < MatchTolerance;
}

// Decided on the 15-digit text, not on the binary value: 0.6 computed as
// 0.6000000000000001 reads "0.6" and is usable.
bool IsScaleUsable(double scale) {
    return IsScaleUsable(scale, MaxScaleDecimals);
}

namespace {

void AppendNumber(std::string& text, double value) {
    NumberBuffer buffer;
    text.append(buffer.data(), WriteNumberText(value, buffer));
}

// Two rings scaled by 0.5 and 1.25 give "2 rings (scaled by 0.5, 1.25)".
void WriteResultLine(Int16 kind, const SolutionRow& chain, Int16 depth, std::string& line) {
    line.clear();
    AppendNumber(line, depth);
    line += kind == KindRing ? " ring" : " cone";
    if (depth > 1) {
        line += 's';
    }
    line += " (scaled by ";
    for (int slot = 1; slot <= depth; ++slot) {
        if (slot > 1) {
            line += ", ";
        }
        AppendNumber(line, chain[slot].Scale);
    }
    line += ')';
}

} // namespace

std::string ResultLine(Int16 kind, const SolutionRow& chain, Int16 depth) {
    std::string line;
    WriteResultLine(kind, chain, depth, line);
    return line;
}

// The texts are built in buffers kept from one solution to the next, so
// that storing thousands of solutions allocates nothing after the first.
void StoreSolution(Int16 depth, Int16 kind, Int16 limit, std::string& status, Host& host) {
    ++SolutionCount;
    // With a limit of 100, the 101st match raises the count to 101, is not stored, and puts the
    // count back to 100. Exactly 100 matches therefore end as a normal search. The reset also
    // holds the count when the calling loop meets further matches before it sees the flag.
    if (SolutionCount > limit) {
        SolutionCount = limit;
        status = TooManyText;
        AbortSearch = true;
        return;
    }
    const Int16 row = MakeRoomForSolution(depth);
    for (int slot = 1; slot <= depth; ++slot) {
        PlacedShape& placed = Solutions[row][slot];
        placed.Name = ShapeStack[slot].Name;
        placed.Scale = ShapeStack[slot].Scale;
        placed.Inner = ShapeStack[slot].Inner;
        placed.Outer = ShapeStack[slot].Outer;
    }
    static std::string progress;
    static std::string line;
    progress = "Please wait... ";
    AppendNumber(progress, SolutionCount);
    progress += " solutions found.";
    host.UpdateStatus(progress);
    WriteResultLine(kind, ShapeStack, depth, line);
    host.InsertResult(line, row);
}

std::string FinalStatus(const std::string& status, Int16 kind) {
    const std::string count = std::to_string(SolutionCount);
    // An abort with nothing found still reports "Aborted, 0 solutions found."; only a search that
    // ran to its end without a match gets the apology.
    if (status == AbortedText || SolutionCount != 0) {
        if (status.starts_with(AbortedText)) {
            return "Aborted, " + count + " solutions found.";
        }
        if (status.starts_with("Too many results")) {
            return "Too many results, " + count + " solutions found.";
        }
        return count + " solutions found.";
    }
    return "Sorry, no matching " + Plural(kind) + " found.";
}

SearchRequest SearchRequest::InnerToOuter() const {
    SearchRequest ordered = *this;
    if (ordered.innerRadius > ordered.outerRadius) {
        std::swap(ordered.innerRadius, ordered.outerRadius);
    }
    return ordered;
}

// The maximum is bounded only from above: at 0 or less, SearchShapes still tests single shapes,
// since it compares the depth after looking for a match.
SearchRequest SearchRequest::Held() const {
    SearchRequest held = *this;
    held.maximum = std::min<Int16>(maximum, MaxChain);
    held.decimals = std::clamp<Int16>(decimals, 0, MaxScaleDecimals);
    held.limit = std::clamp<Int16>(limit, 1, SolutionCapacity);
    return held;
}

void SearchShapes(const SearchRequest& request, double currentRadius, Int16 depth,
                  std::string& status, Host& host) {
    const Int16 kind = request.kind;
    const Int16 angle = request.angle;
    const Int16 count = ShapeCounts[kind][angle];
    for (int slot = 1; slot <= count; ++slot) {
        const ShapeRecord& entry = Shapes[kind][angle][slot];
        if (IsEmptySlot(entry) || (!request.includeNew && entry.IsNew)) {
            continue;
        }
        const double scale = currentRadius / entry.Inner;
        // The scale fits the shape's inner radius to the current one. At a radius of 10, a shape
        // of 20 to 30 gets scale 0.5 and ends at 15, where the next shape starts.
        const double scaledOuter = entry.Outer * scale;
        if (!IsScaleUsable(scale, request.decimals)) {
            continue;
        }
        ShapeStack[depth] = {entry.Name, angle, scale, entry.Inner, entry.Outer};
        // A match ends its branch: the chain is stored and not extended, even if the maximum would
        // allow more shapes.
        if (SameRadius(request.outerRadius, scaledOuter)) {
            StoreSolution(depth, kind, request.limit, status, host);
            continue;
        }
        // Only an outer radius still short of the target is carried on; the negated comparison
        // also stops a NaN.
        if (depth >= request.maximum || !(scaledOuter < request.outerRadius)) {
            continue;
        }
        host.Yield();
        // Tested after the yield, so a flag raised during it stops the descent at once. Callers up
        // the stack go on with their loops until they reach this test themselves.
        if (AbortSearch) {
            NoteAborted(status);
            return;
        }
        SearchShapes(request, scaledOuter, static_cast<Int16>(depth + 1), status, host);
    }
}

// A maximum above the width of a chain would let the search write past its
// stack; it is held to that width. A kind or fraction that names no part of
// the catalogue finds nothing. An inner radius of 0 asks for chains from
// the centre.
std::string FindShapes(const SearchRequest& request, Host& host) {
    ClearSolutions();
    host.UpdateStatus("Please wait... ");
    std::string status;
    // Must come before the search, or a flag left by the previous run would stop this one at its
    // first descent.
    AbortSearch = false;
    if (IsCatalogueIndex(request.kind, request.angle)) {
        const SearchRequest held = request.Held();
        if (IsCentreRequest(held)) {
            SearchFromCentre(held, status, host);
        } else {
            SearchShapes(held, request.innerRadius, 1, status, host);
        }
    }
    const std::string final = FinalStatus(status, request.kind);
    host.Renumber();
    return final;
}

} // namespace halvorn

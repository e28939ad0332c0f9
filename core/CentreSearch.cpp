// The reference search for chains from the centre: exhaustive and
// depth-first from the outer radius inward, in slot order.
#include "core/CentreSearch.h"

#include "core/detail/CentreChain.h"
#include "core/detail/SearchSteps.h"

namespace halvorn {
namespace detail {

// Slot 1 holds the outermost primitive and each deeper slot the next one inward; slots past the
// current depth may be left over from earlier branches.
SolutionRow InwardStack;

// Turns the inward order round before storing: at depth 3, slots 1, 2, 3 of ShapeStack take slots
// 3, 2, 1 of InwardStack, so the centre piece comes first.
void StoreCentreChain(Int16 depth, Int16 kind, Int16 limit, std::string& status, Host& host) {
    for (int slot = 1; slot <= depth; ++slot) {
        ShapeStack[slot] = InwardStack[depth + 1 - slot];
    }
    StoreSolution(depth, kind, limit, status, host);
}

} // namespace detail

namespace {

void SearchInward(const SearchRequest& request, double reached, Int16 depth, std::string& status,
                  Host& host) {
    const Int16 kind = request.kind;
    const Int16 angle = request.angle;
    for (int slot = 1; slot <= CentreCounts[kind][angle]; ++slot) {
        const ShapeRecord& piece = CentrePieces[kind][angle][slot];
        if (!detail::MayLieInward(piece, request.includeNew)) {
            continue;
        }
        const double scale = reached / piece.Outer;
        if (IsScaleUsable(scale, request.decimals) &&
            detail::EndsAtTarget(request.outerRadius, piece.Outer, scale, depth)) {
            detail::InwardStack[depth] = {piece.Name, angle, scale, piece.Inner, piece.Outer};
            detail::StoreCentreChain(depth, kind, request.limit, status, host);
        }
    }
    // Tested only after the centre pieces, so that a chain of exactly the maximum length can still
    // be closed.
    if (depth >= request.maximum) {
        return;
    }
    const Int16 count = ShapeCounts[kind][angle];
    for (int slot = 1; slot <= count; ++slot) {
        const ShapeRecord& entry = Shapes[kind][angle][slot];
        if (!detail::MayLieInward(entry, request.includeNew)) {
            continue;
        }
        // With 60 reached, an entry of inner 20 and outer 40 gets scale 1.5, and the search goes
        // on from 20 * 1.5 = 30.
        const double scale = reached / entry.Outer;
        if (!IsScaleUsable(scale, request.decimals) ||
            !detail::EndsAtTarget(request.outerRadius, entry.Outer, scale, depth)) {
            continue;
        }
        detail::InwardStack[depth] = {entry.Name, angle, scale, entry.Inner, entry.Outer};
        host.Yield();
        // A deeper call that stops here returns no sign of it; this level goes on to its next
        // usable entry and stops after that yield.
        if (AbortSearch) {
            NoteAborted(status);
            return;
        }
        SearchInward(request, entry.Inner * scale, static_cast<Int16>(depth + 1), status, host);
    }
}

} // namespace

void SearchFromCentre(const SearchRequest& request, std::string& status, Host& host) {
    SearchInward(request, request.outerRadius, 1, status, host);
}

} // namespace halvorn

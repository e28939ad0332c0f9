// The pruned walk from the centre. It walks the tree of the reference walk
// in the same order and computes every scale and radius with the same
// operations, so it stores the same chains in the same order. What lies
// below a radius reached depends only on that exact radius and on how many
// primitives may still follow, so a radius that gave nothing is not
// descended to again with as many primitives left or fewer. A family without
// a centre piece in use is not walked at all.
#include "core/CentreSearch.h"

#include "core/DeadStates.h"
#include "core/ScaleGrid.h"
#include "core/detail/CentreChain.h"
#include "core/detail/SearchSteps.h"
#include "core/detail/WalkPacer.h"

#include <algorithm>
#include <array>

namespace halvorn {
namespace {

struct InwardEntry {
    const ShapeRecord* record;
    double inner;
    double outer;
};

class CentreWalk {
public:
    CentreWalk(const SearchRequest& request, std::string& status, Host& host,
               CentreWalkCounters& counters)
        : target_(request.outerRadius), kind_(request.kind), angle_(request.angle),
          grid_(DecimalGrid::For(request.decimals)), maximum_(request.maximum),
          limit_(request.limit), status_(status), host_(host),
          pacer_(host, counters.candidates, counters.yields) {
        TakeEntries(request.includeNew);
    }

    // Every chain from the centre ends in a centre piece, so without one
    // in use nothing can match, however large the tree of the rings.
    void Run() {
        if (pieceCount_ > 0) {
            Descend(target_, 1);
        }
    }

private:
    void TakeEntries(bool includeNew) {
        for (int slot = 1; slot <= CentreCounts[kind_][angle_]; ++slot) {
            const ShapeRecord& piece = CentrePieces[kind_][angle_][slot];
            if (detail::MayLieInward(piece, includeNew)) {
                pieces_[static_cast<std::size_t>(pieceCount_++)] = {&piece, 0.0, 1.0 * piece.Outer};
            }
        }
        for (int slot = 1; slot <= ShapeCounts[kind_][angle_]; ++slot) {
            const ShapeRecord& entry = Shapes[kind_][angle_][slot];
            if (detail::MayLieInward(entry, includeNew)) {
                entries_[static_cast<std::size_t>(entryCount_++)] = {&entry, 1.0 * entry.Inner,
                                                                     1.0 * entry.Outer};
            }
        }
    }

    void Place(const InwardEntry& entry, double scale, Int16 depth) const {
        detail::InwardStack[depth] = {entry.record->Name, angle_, scale, entry.record->Inner,
                                      entry.record->Outer};
    }

    // True when the walk is to stop.
    bool Close(double reached, Int16 depth) {
        for (int i = 0; i < pieceCount_; ++i) {
            const InwardEntry& piece = pieces_[static_cast<std::size_t>(i)];
            const double scale = reached / piece.outer;
            if (!IsScaleUsableQuick(scale, grid_) ||
                !detail::EndsAtTarget(target_, piece.outer, scale, depth)) {
                continue;
            }
            Place(piece, scale, depth);
            detail::StoreCentreChain(depth, kind_, limit_, status_, host_);
            if (AbortSearch) {
                Stop();
                return true;
            }
        }
        return false;
    }

    void Descend(double reached, Int16 depth) {
        if (Close(reached, depth) || depth >= maximum_) {
            return;
        }
        const int stepsLeft = maximum_ - depth;
        for (int i = 0; i < entryCount_; ++i) {
            if (ShouldStop()) {
                return;
            }
            const InwardEntry& entry = entries_[static_cast<std::size_t>(i)];
            const double scale = reached / entry.outer;
            if (!IsScaleUsableQuick(scale, grid_) ||
                !detail::EndsAtTarget(target_, entry.outer, scale, depth)) {
                continue;
            }
            const double scaledInner = entry.inner * scale;
            if (dead_.IsDead(scaledInner, stepsLeft)) {
                continue;
            }
            Place(entry, scale, depth);
            const Int16 before = SolutionCount;
            Descend(scaledInner, static_cast<Int16>(depth + 1));
            if (stopped_) {
                return;
            }
            if (SolutionCount == before) {
                dead_.MarkDead(scaledInner, stepsLeft, pacer_.Builds());
            }
        }
    }

    // Counts the candidate on the pacer.
    bool ShouldStop() { return pacer_.Count() && OnEvent(); }
    bool OnEvent() {
        if (pacer_.Event()) {
            Stop();
        }
        return stopped_;
    }

    // Ends the walk as the reference one winds down at its next yield.
    void Stop() {
        NoteAborted(status_);
        stopped_ = true;
    }

    const double target_;
    const Int16 kind_;
    const Int16 angle_;
    const DecimalGrid grid_;
    const Int16 maximum_;
    const Int16 limit_;
    std::string& status_;
    Host& host_;
    detail::WalkPacer pacer_;

    std::array<InwardEntry, MaxCentrePieces> pieces_{};
    int pieceCount_ = 0;
    std::array<InwardEntry, MaxShapes> entries_{};
    int entryCount_ = 0;
    DeadStates dead_;
    bool stopped_ = false;
};

} // namespace

void WalkFromCentre(const SearchRequest& request, std::string& status, Host& host,
                    CentreWalkCounters& counters) {
    CentreWalk walk(request, status, host, counters);
    walk.Run();
}

} // namespace halvorn

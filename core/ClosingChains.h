// The radii from which a chain can still close when every scale of it must
// be usable, worked back from the target one step at a time: level k holds
// the radii from which at most k more steps, each with a usable scale, land
// within the match tolerance of the target. A usable scale is a short
// decimal, so each step back keeps only the few radii whose scale is one,
// and the levels stay far smaller and sharper than the windows of all
// products of k ratios.
#pragma once

#include "core/ChainStep.h"
#include "core/ClosingRadii.h"
#include "core/PointFilter.h"
#include "core/PointLevels.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace halvorn {

class ClosingChains {
public:
    // Level 1. False when the levels cannot serve this target and these
    // steps: a step with outer radius 0 closes from every radius when the
    // target is near 0, and a target that is not a finite number closes
    // nothing that windows could describe.
    // Only radii that a search from `from` can reach with the steps left
    // after them, within `maximum` steps in all, are kept.
    // Every scale has at most `decimals` decimals.
    bool Start(double from, double target, int maximum, std::vector<ChainStep> steps,
               Int16 decimals = MaxScaleDecimals);
    // The next level. A level that would add more than `limit` radii or
    // outgrow the memory budget below is built in the compact form, which
    // is the last. False, building nothing, when it would take every
    // radius, when even the compact form outgrows the budget, after the
    // compact level, or when the search was aborted at one of the pacer's
    // yields.
    bool Extend(std::size_t limit, Pacer& pacer);
    bool Extend(std::size_t limit);
    int Levels() const { return static_cast<int>(levels_.size()) + (compact_ ? 1 : 0); }
    // Whether the last level is the compact one, after which none follows.
    bool Compact() const { return compact_; }
    // False only when no chain of at most `steps` steps, steps <= Levels(),
    // closes from the radius.
    bool MayClose(double radius, int steps) const;
    // Readies a MayClose of the radius with these steps soon after.
    void Prefetch(double radius, int steps) const;
    // About the operations that Extend takes: one per new radius and step.
    std::int64_t NextWork() const;
    // About the candidates of a search that Extend costs, if the next level
    // finds as many radii per radius and step as the last one did.
    std::int64_t NextCost() const;
    // The radii new at the last level.
    std::size_t Newest() const;
    // What the levels and their windows hold in memory (the table of the
    // points known apart).
    std::size_t Bytes() const;

    // The memory budget, which no level outgrows: the levels kept and their
    // windows, and the points and windows of a level under construction
    // (its windows take as much again while they are sorted). The compact
    // level's filter is kept within KeptBytes, and takes at most
    // CompactBytes of it; while it is built, its points are grouped in a
    // scratch block of at most 8 MB, taken from the share of the windows'
    // sort, which is not in use until the points are done.
    static constexpr std::size_t KeptBytes = std::size_t{40} << 20;
    static constexpr std::size_t BuildingPointBytes = std::size_t{24} << 20;
    static constexpr std::size_t BuildingSpanBytes = std::size_t{16} << 20;
    static constexpr std::size_t CompactBytes = std::size_t{8} << 20;

private:
    struct Step {
        double inner;
        double outer;
        double perOuter; // 1 / outer
        double fewHigh;  // below this size of scale one point at most, and a point
    };
    // The radii new at a level: points, radii of 1e-6 times an integer of
    // at most 2^53 (kept as that integer), and windows for the others.
    struct Level {
        std::vector<double> points;
        std::vector<Window> spans;
    };

    // Outgrown: too large for the exact form, and built in neither.
    enum class Outcome { Built, Outgrown, Failed };

    Outcome BuildLevel(std::size_t limit, Pacer& pacer, bool compact);
    Outcome Overflowed(bool compact, const Level& level) const;
    void AddBeforeAll(std::span<const double> points, const Step& step, Level& out);
    void AddBefore(double point, const Step& step, Level& out);
    void AddPoint(double j, const Step& step, Level& out);
    bool AddBefore(const Window& reached, const Step& step, Level& out);
    static Window ScalesInto(const Window& reached, const Step& step);
    static bool InMillionths(const Window& scales);
    std::pair<double, double> MicroRun(const Window& scales) const;
    bool TakesOneSpan(const Window& reached, const Step& step) const;
    bool SpansOutgrow(std::span<const Window> spans, Pacer& pacer) const;
    Outcome Finish(Level& level, std::size_t limit, Pacer& pacer);
    // The compact level (ClosingChainsCompact.cpp): its filter sized for
    // about `points` points of its own, the points of the level given to it
    // piece by piece, and its windows.
    bool StartCompact(std::size_t points, Pacer& pacer);
    bool Drain(Level& level, const Window& reach, Pacer& pacer);
    bool FinishCompact(Level& level, const Window& reach, Pacer& pacer);
    bool MayServe(double point, const Window& reach) const;
    void KeepServing(std::vector<Window>& spans, const Window& reach) const;
    void AddEarlierWindows(std::vector<Window>& far) const;
    static std::size_t BytesOf(const Level& level);
    // Whether a level being built holds all that it may.
    bool Full(const Level& level) const {
        return level.points.size() >= pointLimit_ || level.spans.size() >= spanLimit_;
    }
    Window Reach(int level) const;
    // Whether j millionths is a multiple of the decimal budget's unit.
    bool OnGrid(double j) const;
    static bool InReach(const Window& window, const Window& reach) {
        return (window.high >= reach.low && window.low <= reach.high) ||
               (window.low <= -reach.low && window.high >= -reach.high);
    }

    double from_ = 0;
    double target_ = 0;
    int maximum_ = 0;
    Int16 decimals_ = MaxScaleDecimals;
    double gridStep_ = 1; // millionths in the unit of the decimal budget
    double fewest_ = 0;   // the smallest |outer| / inner
    double most_ = 0;     // the largest
    std::vector<Step> steps_;
    std::vector<Level> levels_;
    PointLevels known_; // every point found, whatever became of it
    // [k - 1]: the levels up to k in windows, for the radii that the look-up
    // of the nearest point cannot answer.
    std::vector<ClosingRadii> far_;
    // The compact level: every point of every level in one filter, which
    // answers for the last level alone.
    PointFilter filter_;
    bool compact_ = false;
    std::vector<double> scratch_; // of the filter while it is built
    std::vector<double> scales_;  // scratch
    // The radii that the level being built may hold, and whether it
    // outgrew them.
    std::size_t pointLimit_ = std::numeric_limits<std::size_t>::max();
    std::size_t spanLimit_ = std::numeric_limits<std::size_t>::max();
    bool overflow_ = false;
    std::size_t found_ = 0;   // radii found by the level being finished, repeats included
    double foundPerWork_ = 0; // by the last level, per radius and step
};

} // namespace halvorn

// The cuts of the pruned search that are worked out from the target, and
// the schedule that builds the deeper ones while the walk goes on; private
// to core. The walk asks MayReach for every radius it would descend to and
// tells the schedule of each descent; the schedule says when it has work
// to do, and does it when the walk calls BuildDue.
#pragma once

#include "core/ClosingChains.h"
#include "core/ClosingRadii.h"
#include "core/PrunedSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace halvorn::detail {

// A computed radius exceeds the exact product of the ratios by far less
// than this per step.
inline constexpr double GrowthMargin = 1e-9;
// Room for the absolute rounding of subnormal radii in the growth bound: a
// chain of ten steps makes twenty roundings of at most 2^-1075 each, and
// later steps multiply them by at most 32768^10; that stays far below this.
inline constexpr double SubnormalRoom = 1e-250;
// Sets of closing radii are built from at most this many products, once the
// search has tried this many candidates per product (a product costs about
// as much as four candidates).
inline constexpr std::int64_t MaxClosingProducts = 1 << 17;
inline constexpr std::int64_t BuildWorkRatio = 4;
// Larger sets take the coarse form, which costs about half a candidate a
// product and is never stored product by product. It cuts so much that it
// is built once the work so far reaches an eighth of its products (the
// benchmark's slowest cases gain up to a fifth over waiting for half).
inline constexpr std::int64_t MaxCoarseProducts = std::int64_t{1} << 25;
inline constexpr std::int64_t CoarseProductsPerCandidate = 8;
// A coarse set whose windows are far narrower than its bits is built anew
// in its keyed form, which cuts far more but costs a few candidates a
// product, once the search has tried this many candidates a product.
inline constexpr std::int64_t KeyedCandidatesPerProduct = 2;
// From this many products on, the bits, at most 16 MB, hold fewer than
// eight a product and cut so little that such a set is keyed at once
// wherever its windows are far narrower than its bits.
inline constexpr std::int64_t KeyedFromProducts = std::int64_t{1} << 24;
// Levels of closing chains hold at most this many windows; building one
// costs about a candidate per window and step.
inline constexpr std::size_t MaxChainWindows = std::size_t{1} << 21;
// The next level is built once the descents that it or a deeper one would
// cut reach this share of the radii it starts from (each such descent
// costs as many candidates as the level costs per radius, and most of them
// are yet to come).
inline constexpr std::int64_t ChainShare = 8;
// ... and only while it costs at most this share of the work that the
// solution limit leaves.
inline constexpr std::int64_t HorizonShare = 2;
// Levels of closing chains from this size on have a table of points
// several times larger, beyond the caches nearest the processor, and the
// walk fetches its cells ahead; in smaller ones that costs more than it
// saves.
inline constexpr std::size_t FarChainBytes = std::size_t{256} << 10;

// A level of closing chains likely to cost more than this many candidates
// (ClosingChains::NextCost) is built only once the search has tried a
// share of its cost; cheaper ones as soon as the descents call for them.
inline constexpr std::int64_t CheapChainCost = std::int64_t{1} << 18;
inline constexpr std::int64_t ChainCostShare = 4;

// How the memory of a search stays below 256 MB whatever the catalogue and
// radii: every table has a share, and a set that would outgrow its share
// is built smaller or not at all, which only weakens a cut (every cut drops
// only radii from which no chain matches, so a missing one changes the
// speed, never the output).
//   dead states                          32 MB (DeadStates)
//   points known to the closing chains   32 MB (PointLevels)
//   levels of closing chains kept        40 MB (ClosingChains::KeptBytes),
//                                        the compact last one's filter
//                                        (at most 8 MB) among them
//   a level of them being built          24 MB of points, 16 MB of windows
//                                        and as much to sort them (or to
//                                        group the points of a compact one)
//   sets of closing radii                32 MB (ClosingBytes)
// 192 MB in all, with room for the program and its catalogue below 256.
// Sets of closing radii that the chains have taken over are freed.
inline constexpr std::size_t ClosingBytes = std::size_t{32} << 20;

class CutSchedule {
public:
    // `maximum` is the request's, held to the width of a chain.
    // Builds yield through the pacer.
    CutSchedule(const SearchRequest& request, int maximum, PrunedSearchCounters& counters,
                const PrunedSearchTuning& tuning, Pacer& pacer)
        : from_(request.innerRadius), target_(request.outerRadius), maximum_(maximum),
          decimals_(request.decimals), limit_(request.limit), counters_(counters), tuning_(tuning),
          pacer_(pacer) {}

    // The growth bound and the first level of closing radii, for the ratios
    // Outer / Inner of the entries in use (ascending) and those entries as
    // steps in slot order.
    void Prepare(std::span<const double> ratios, std::vector<ChainStep> steps);

    // False only when no chain of at most `steps` more steps, each with a
    // usable scale, reaches the target from the radius, by the cuts built
    // so far.
    bool MayReach(double radius, int steps) const {
        if (std::fabs(radius) * reach_[static_cast<std::size_t>(steps)] < reachFloor_) {
            return false;
        }
        if (steps <= chainLevels_) {
            return chains_.MayClose(radius, steps);
        }
        return steps > closingBuilt_ || closing_[static_cast<std::size_t>(steps)].Contains(radius);
    }

    // Whether a MayReach with `steps` left would wait for memory, and
    // Prefetch readies one soon after.
    bool FetchesAhead(int steps) const {
        return steps <= chainLevels_ ? chainsFar_
                                     : steps <= closingBuilt_ &&
                                           closing_[static_cast<std::size_t>(steps)].FarFromCache();
    }
    void Prefetch(double radius, int steps) const {
        if (steps <= chainLevels_) {
            chains_.Prefetch(radius, steps);
        } else {
            closing_[static_cast<std::size_t>(steps)].Prefetch(radius);
        }
    }

    // Counts a descent to a radius with `steps` left; true when that makes
    // the next level of closing chains due (NextBuild() then tells when).
    bool NoteDescent(int steps) {
        ++expanded_[static_cast<std::size_t>(steps)];
        if (steps > chainLevels_ && ++uncovered_ >= chainsNeeded_) {
            nextBuild_ = std::min(nextBuild_, counters_.candidates + 1);
            return true;
        }
        return false;
    }

    // The count of candidates at which the next build is due.
    std::int64_t NextBuild() const { return nextBuild_; }
    // Builds what is due at this count of candidates and plans the next
    // build; false when nothing was built.
    bool BuildDue();

private:
    void BuildClosing(int steps);
    void BuildKeyed();
    void ExtendChains();
    void Plan();
    bool WorthBuilding(std::int64_t work) const;
    std::int64_t RevisitAt(std::int64_t work) const;
    std::size_t ClosingHeld() const;
    std::int64_t ChainsPayFrom(std::int64_t cost) const;

    const double from_;
    const double target_;
    const int maximum_;
    const Int16 decimals_;
    const Int16 limit_;
    PrunedSearchCounters& counters_;
    const PrunedSearchTuning tuning_;
    Pacer& pacer_;

    // The growth bound: [k] is the most that k steps can multiply a radius by.
    std::array<double, MaxChain + 1> reach_{};
    double reachFloor_ = 0;
    std::vector<double> distinct_; // the ratios in use, ascending, once each
    std::vector<ChainStep> steps_; // the entries in use, in slot order

    std::array<ClosingRadii, MaxChain> closing_; // [k]: the target within k steps
    int closingBuilt_ = 0;                       // closing_[1..closingBuilt_] are ready
    bool coarseFits_ = false;
    ClosingChains chains_;
    bool chainsServe_ = true; // until they cannot
    int chainLevels_ = 0;     // chains_ answers for 1..chainLevels_ steps
    bool chainsFar_ = false;  // too large for the processor's nearer caches

    // Descents to each number of steps left; the next level of chains is
    // built once those it would cut reach chainsNeeded_.
    std::array<std::int64_t, MaxChain + 1> expanded_{};
    std::int64_t chainsNeeded_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t uncovered_ = 0; // descents to more steps left than the chains answer for
    std::int64_t productWork_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t keyedWork_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t nextBuild_ = std::numeric_limits<std::int64_t>::max();
};

} // namespace halvorn::detail

// Deeper sets are built only for searches that have already done as much
// work as building them takes, and only while they stay small enough. The
// closing chains start once a search has shown it is not a short one; each
// next level once the descents that it would cut reach a share of its
// size. Sets of closing radii serve the levels the chains do not (yet).
#include "core/detail/CutSchedule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace halvorn::detail {

void CutSchedule::Prepare(std::span<const double> ratios, std::vector<ChainStep> steps) {
    double growth = 0;
    for (const double ratio : ratios) {
        growth = std::max(growth, std::fabs(ratio));
        if (distinct_.empty() || distinct_.back() != ratio) {
            distinct_.push_back(ratio);
        }
    }
    growth *= 1 + GrowthMargin;
    double power = 1;
    for (std::size_t k = 1; k < reach_.size(); ++k) {
        power *= growth;
        reach_[k] = std::max(reach_[k - 1], power);
    }
    reachFloor_ = (std::fabs(target_) - ReachSlack) * (1 - GrowthMargin) - SubnormalRoom;
    steps_ = std::move(steps);
    coarseFits_ = CoarseFits(target_, distinct_);
    BuildClosing(1); // one product an entry: quick, before the walk yields at all
    Plan();
}

// Nothing is built when the search is aborted meanwhile.
void CutSchedule::BuildClosing(int steps) {
    ClosingRadii& closing = closing_[static_cast<std::size_t>(steps)];
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxCoarseProducts);
    if (count <= MaxClosingProducts) {
        closing.Build(target_, ClosingProducts(distinct_, steps));
    } else if (!closing.BuildCoarse(target_, distinct_, steps, count, pacer_,
                                    count >= KeyedFromProducts)) {
        return;
    }
    counters_.closingWork += count;
    closingBuilt_ = steps;
    counters_.closingSteps = std::max(closingBuilt_, chainLevels_);
}

// The newest set in its keyed form, built beside the coarse one, which
// serves until the new one is whole (an aborted build leaves it).
void CutSchedule::BuildKeyed() {
    const int steps = closingBuilt_;
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxCoarseProducts);
    ClosingRadii keyed;
    if (keyed.BuildCoarse(target_, distinct_, steps, count, pacer_, true)) {
        closing_[static_cast<std::size_t>(steps)] = std::move(keyed);
        counters_.closingWork += count;
    }
}

// The next level of closing chains, which answer for as many steps as the
// sets of closing radii and more sharply.
void CutSchedule::ExtendChains() {
    const std::int64_t work =
        chainLevels_ == 0 ? static_cast<std::int64_t>(steps_.size()) : chains_.NextWork();
    if (chainLevels_ == 0) {
        chainsServe_ = chains_.Start(from_, target_, maximum_, steps_, decimals_);
    } else {
        chainsServe_ = chains_.Extend(MaxChainWindows, pacer_);
    }
    if (chainsServe_) {
        ++chainLevels_;
        chainsFar_ = chains_.Bytes() >= FarChainBytes;
        for (int k = 1; k <= std::min(chainLevels_, closingBuilt_); ++k) {
            closing_[static_cast<std::size_t>(k)].Clear(); // the chains answer for these
        }
        counters_.closingWork += work;
        counters_.closingSteps = std::max(closingBuilt_, chainLevels_);
    }
}

void CutSchedule::Plan() {
    constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();
    chainsNeeded_ = Never;
    std::int64_t chainWork = Never;
    const bool chainsMayGrow =
        chainsServe_ && chainLevels_ > 0 && chainLevels_ + 1 < maximum_ && !chains_.Compact();
    const std::int64_t chainCost = chainsMayGrow ? chains_.NextCost() : 0;
    const bool chainsGrow = chainsMayGrow && WorthBuilding(chainCost);
    // A level that does not pay yet may pay later: the solutions may stop
    // coming, and then the work left until the limit grows without end.
    std::int64_t revisit = Never;
    if (chainsMayGrow && !chainsGrow) {
        revisit = RevisitAt(chainCost);
    }
    if (chainsServe_ && chainLevels_ == 0) {
        chainWork = tuning_.chainStart;
    } else if (chainsGrow && counters_.candidates < ChainsPayFrom(chainCost)) {
        chainWork = ChainsPayFrom(chainCost); // looked at again then
    } else if (chainsGrow) {
        chainsNeeded_ =
            tuning_.eager ? 0 : static_cast<std::int64_t>(chains_.Newest()) / ChainShare + 1;
        uncovered_ = 0;
        for (int s = chainLevels_ + 1; s <= MaxChain; ++s) {
            uncovered_ += expanded_[static_cast<std::size_t>(s)];
        }
        if (uncovered_ >= chainsNeeded_) {
            chainWork = 0;
        }
    }
    productWork_ = Never;
    const int steps = std::max(closingBuilt_, chainLevels_) + 1;
    const std::int64_t count = ProductCount(distinct_.size(), steps, MaxCoarseProducts);
    const std::size_t room = ClosingBytes - std::min(ClosingBytes, ClosingHeld());
    // A set for the steps beyond the chains is planned even while they
    // grow: at large radii their levels turn into wide windows, and the
    // set cuts the deeper descents long before the next level is due.
    if (steps >= maximum_) {
        // the chains will answer for these steps
    } else if (count <= MaxClosingProducts) {
        if (static_cast<std::size_t>(count) *
                (ClosingRadii::ExactBytesPerWindow + sizeof(double)) <=
            room) {
            productWork_ = count * BuildWorkRatio;
        }
    } else if (count <= MaxCoarseProducts && coarseFits_ &&
               ClosingRadii::CoarseBytes(count) <= room) {
        productWork_ = count / CoarseProductsPerCandidate;
    }
    // Both forms are held while the keyed one is built.
    keyedWork_ = Never;
    if (closingBuilt_ > chainLevels_ &&
        closing_[static_cast<std::size_t>(closingBuilt_)].WouldKey()) {
        const std::int64_t built = ProductCount(distinct_.size(), closingBuilt_, MaxCoarseProducts);
        if (ClosingHeld() + ClosingRadii::CoarseBytes(built) <= ClosingBytes) {
            keyedWork_ = built * KeyedCandidatesPerProduct;
        }
    }
    const std::int64_t work = std::min({chainWork, productWork_, revisit, keyedWork_});
    nextBuild_ = work == Never ? work : std::max(counters_.candidates + 1, work);
}

// A search that finds chains at a steady rate stops at the solution limit;
// a level that costs more than a share of the candidates left until then
// would not pay. Its cost is counted in candidates too (NextCost), since a
// step back costs far more than a candidate.
bool CutSchedule::WorthBuilding(std::int64_t work) const {
    if (SolutionCount == 0 || tuning_.eager) {
        return true;
    }
    const std::int64_t left = counters_.candidates * (limit_ + 1 - SolutionCount) / SolutionCount;
    return work * HorizonShare <= left;
}

// The count of candidates from which a set of this work pays, if no more
// solutions are found until then; at least twice the present one, so that
// the revisits cost nothing next to the walk.
std::int64_t CutSchedule::RevisitAt(std::int64_t work) const {
    const std::int64_t left = limit_ + 1 - SolutionCount;
    if (left <= 0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return std::max(counters_.candidates * 2, work * HorizonShare * SolutionCount / left + 1);
}

// A costly level waits for the walk to show that the search is long: most
// searches that reach one end long before it would pay.
std::int64_t CutSchedule::ChainsPayFrom(std::int64_t cost) const {
    return tuning_.eager || cost < CheapChainCost ? 0 : cost / ChainCostShare;
}

std::size_t CutSchedule::ClosingHeld() const {
    std::size_t bytes = 0;
    for (const ClosingRadii& closing : closing_) {
        bytes += closing.Bytes();
    }
    return bytes;
}

bool CutSchedule::BuildDue() {
    if (counters_.candidates < nextBuild_) {
        return false;
    }
    const bool chainsDue =
        chainsServe_ && (chainLevels_ == 0 ? counters_.candidates >= tuning_.chainStart
                                           : uncovered_ >= chainsNeeded_);
    // The solutions found since the level was planned may leave too little
    // work for it to pay.
    if (chainsDue && chainLevels_ > 0 && !WorthBuilding(chains_.NextCost())) {
        Plan();
        return false;
    }
    if (chainsDue) {
        ExtendChains();
    } else if (counters_.candidates >= keyedWork_) {
        BuildKeyed();
    } else if (counters_.candidates >= productWork_) {
        BuildClosing(std::max(closingBuilt_, chainLevels_) + 1);
    } else {
        Plan(); // a revisit: nothing was built
        return false;
    }
    Plan();
    return true;
}

} // namespace halvorn::detail

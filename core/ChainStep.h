#pragma once

namespace halvorn {

// One catalogue entry as a step of a chain: the scale is radius / inner,
// the next radius outer * scale.
struct ChainStep {
    double inner; // at least 1
    double outer;
};

} // namespace halvorn

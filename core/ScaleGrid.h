// The quick form of the usable-scale rule that the pruned search asks for
// every candidate: most scales are decided by their distance to the
// 0.000001 grid, without writing their text.
#pragma once

namespace halvorn {

// Always the answer of IsScaleUsable, but without writing the text for
// scales that are plainly far from any multiple of 0.000001 or plainly on one.
bool IsScaleUsableFast(double scale);
// False only when no scale within three units in the last place of the
// given one is usable: lets a search reject a scale before dividing.
bool MayBeUsableScale(double nearScale);

} // namespace halvorn

// Places at which a box's frame stays whole at a fractional device pixel
// ratio (1.5, say). Qt draws a box's one-pixel frame lines on the device
// row that the logical row begins in, while the box itself and its
// viewport start and end where their logical edges round to. Where a
// logical edge falls in the second half of a device row, the frame's top
// line is clipped away, or its bottom line is covered by the viewport. At a
// whole ratio every place qualifies as it is.
#pragma once

class QWidget;

namespace halvorn::ui {

// The least place from `y` on, in `parent`, at which a child's top frame
// line is drawn whole; `y` where none is within a few pixels.
int DeviceTop(const QWidget& parent, int y);

// The least height from `height` on of a child of `parent` at `top` whose
// bottom frame line is drawn whole; `height` where none is within a few
// pixels.
int DeviceHeight(const QWidget& parent, int top, int height);

} // namespace halvorn::ui

// The fixed-pitch font that keeps the report columns aligned.
#pragma once

#include <QFont>

namespace halvorn::ui {

// "Courier New" at 8.25 points, or the system's fixed-pitch font at that size
// where Courier New is not installed.
QFont ReportFont();

} // namespace halvorn::ui

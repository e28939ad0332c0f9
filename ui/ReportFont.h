// The fixed-pitch font that keeps the report columns aligned.
#pragma once

#include <QFont>

namespace halvorn::ui {

// "Courier New" at 8.25 points where it exists; else the first of the
// common fixed-pitch faces, each as font configuration resolves it, whose
// report characters all take one width; else the system's fixed font.
QFont ReportFont();

} // namespace halvorn::ui

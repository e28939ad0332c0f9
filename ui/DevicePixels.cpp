#include "ui/DevicePixels.h"

#include <QPoint>
#include <QWidget>

#include <cmath>

namespace halvorn::ui {

namespace {

// Far enough for any ratio of a whole number of eighths.
constexpr int Reach = 8;
// Device positions are products of small numbers: an exact half is a half.
constexpr double Tolerance = 1e-9;

// Whether a line at logical row `row` of the window, `ratio` device pixels
// to the pixel, begins in the first half of a device row.
bool WholeLine(int row, double ratio) {
    const double device = row * ratio;
    return device - std::floor(device + Tolerance) < 0.5 - Tolerance;
}

int Origin(const QWidget& parent) {
    return parent.mapTo(parent.window(), QPoint()).y();
}

} // namespace

int DeviceTop(const QWidget& parent, int y) {
    const int origin = Origin(parent);
    const double ratio = parent.devicePixelRatioF();
    for (int candidate = y; candidate < y + Reach; ++candidate) {
        if (WholeLine(origin + candidate, ratio)) {
            return candidate;
        }
    }
    return y;
}

int DeviceHeight(const QWidget& parent, int top, int height) {
    const int origin = Origin(parent) + top;
    const double ratio = parent.devicePixelRatioF();
    for (int candidate = height; candidate < height + Reach; ++candidate) {
        if (WholeLine(origin + candidate - 1, ratio)) {
            return candidate;
        }
    }
    return height;
}

} // namespace halvorn::ui

// The window layout is drawn up in twips (1/1440 inch); Qt places widgets in
// device-independent pixels, of which there are 96 per inch.
#pragma once

#include <QRect>
#include <QSize>

namespace halvorn::ui {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel, halves upwards; every design length is positive.
constexpr int Px(int twips) {
    return (2 * twips + TwipsPerPixel) / (2 * TwipsPerPixel);
}

inline QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

inline QSize TwipSize(int width, int height) {
    return {Px(width), Px(height)};
}

} // namespace halvorn::ui

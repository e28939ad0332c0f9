// Paints a laid-out picture with QPainter, onto a widget, an image or an
// SVG file alike.
#pragma once

#include "picture/PictureLayout.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace halvorn::picture {

inline const QColor Background = Qt::white;

// Paints the parts of `layout` that meet `exposed` (everything by default).
void PaintPicture(QPainter& painter, const PictureLayout& layout, const QRectF& exposed = QRectF());

// The largest image the picture is rendered into, in device pixels, and its
// longest side, which common viewers and programs that take a pasted image
// still open; more solutions than fit are left out with a note. An SVG file
// keeps to the same side.
inline constexpr double MaximumImagePixels = 16.0 * 1024 * 1024;
inline constexpr double MaximumImageSide = 8192;

// The whole picture as an image `width` pixels wide at `devicePixelRatio`.
QImage RenderPicture(const PictureScene& scene, int width, double devicePixelRatio,
                     const PictureFonts& fonts, double largestFigure = PaneFigure);

} // namespace halvorn::picture

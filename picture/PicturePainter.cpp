/*
 * Turns a finished layout into QPainter calls and, for an image, settles the size first.
 * RenderPicture limits width and height, lays the scene out under those limits and passes a
 * painter to PaintPicture, which fills the background and then draws the header and each solution
 * that meets the exposed area. Positions come from the layout, apart from the legend rows, which
 * are stacked here. The helpers share the painter's pen, brush and font and restore none of them,
 * so each stage sets what it depends on.
 */
#include "picture/PicturePainter.h"

#include "picture/QtText.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace halvorn::picture {

namespace {

// Has to stay below LegendIndent, or the swatch would run into the row's text; 10 against 16
// leaves a gap of 6.
constexpr double Swatch = 10;
constexpr double CentreMark = 4;
const QColor Ink = Qt::black;
const QColor Guide = QColor(0x80, 0x80, 0x80);
const QColor NoteInk = QColor(0xa0, 0x20, 0x20);

// fromRgb ignores alpha, so slots paint opaque and a shape drawn later hides what lies under it.
QColor SlotColour(int slot) {
    return QColor::fromRgb(PictureColour(slot));
}

void PaintText(QPainter& painter, const TextPlace& place) {
    painter.drawText(place.baseline, place.text);
}

// A band as one closed outline: along the outer arc, back along the inner
// one; a whole circle is the outer disc less the inner one.
QPainterPath BandPath(const FigureFrame& frame, const PictureBand& band) {
    const QPointF centre = frame.ToPixel(0, 0);
    // Both radii use the horizontal scale, so a band stays circular whatever unitsY holds.
    const double outer = band.outer * frame.unitsX;
    const double inner = band.inner * frame.unitsX;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    if (band.spanDegrees >= 360) {
        // A point inside the inner circle lies in both ellipses, and the odd-even rule leaves it
        // unfilled; this is what cuts the hole.
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(outerBox);
        path.addEllipse(innerBox);
        return path;
    }
    // Without this move the outline would start with a line from the path's default position (0,
    // 0).
    path.arcMoveTo(outerBox, band.startDegrees);
    path.arcTo(outerBox, band.startDegrees, band.spanDegrees);
    // The negative sweep runs back along the inner arc. For start 0 and span 90, the outer arc
    // goes from 0 to 90, a straight edge joins it to the inner arc at 90, that arc returns to 0,
    // and closing the path adds the second straight edge.
    path.arcTo(innerBox, band.startDegrees + band.spanDegrees, -band.spanDegrees);
    path.closeSubpath();
    return path;
}

void PaintRings(QPainter& painter, const SolutionLayout& layout) {
    const PictureSolution& solution = *layout.solution;
    painter.setPen(Ink);
    PaintText(painter, layout.ringView);
    // No figure was placed, so only the view's title is painted; a zero scale would collapse the
    // bands into one point.
    if (layout.ring.rect.isEmpty() && layout.ring.unitsX == 0) {
        return;
    }
    painter.setPen(Qt::NoPen);
    for (const PictureBand& band : solution.bands) {
        painter.setBrush(SlotColour(band.slot));
        painter.drawPath(BandPath(layout.ring, band));
    }
    painter.setBrush(Qt::NoBrush);
    // Width 0 is a cosmetic pen in Qt: one device pixel wide at whatever scale the painter has.
    painter.setPen(QPen(Guide, 0));
    const QPointF centre = layout.ring.ToPixel(0, 0);
    painter.drawLine(centre - QPointF(CentreMark, 0), centre + QPointF(CentreMark, 0));
    painter.drawLine(centre - QPointF(0, CentreMark), centre + QPointF(0, CentreMark));
    if (!layout.rulerTicks.empty()) {
        const double y = layout.rulerY;
        // The line ends at the last tick, so the outermost tick has to come last in rulerTicks.
        painter.drawLine(QPointF(centre.x(), y), QPointF(layout.rulerTicks.back(), y));
        for (const double x : layout.rulerTicks) {
            painter.drawLine(QPointF(x, y - 2), QPointF(x, y + 4));
        }
    }
    painter.setPen(Ink);
    for (const TextPlace& label : layout.ringLabels) {
        PaintText(painter, label);
    }
}

void PaintCones(QPainter& painter, const SolutionLayout& layout) {
    const PictureSolution& solution = *layout.solution;
    painter.setPen(Ink);
    PaintText(painter, layout.coneView);
    const FigureFrame& frame = layout.cone;
    if (frame.unitsX == 0) {
        return;
    }
    // Outer cones first: where the cones have no height, each inner one
    // still shows over the wider ones.
    for (auto at = solution.cones.rbegin(); at != solution.cones.rend(); ++at) {
        const PictureCone& cone = *at;
        // The corners go round the outline, left to right at level0 and right to left at level1;
        // another order would make the sides cross.
        const QPolygonF outline(
            {frame.ToPixel(-cone.radius0, cone.level0), frame.ToPixel(cone.radius0, cone.level0),
             frame.ToPixel(cone.radius1, cone.level1), frame.ToPixel(-cone.radius1, cone.level1)});
        // A cone without height still shows as a line of its colour.
        const bool flat = outline.boundingRect().height() < 1;
        painter.setPen(flat ? QPen(SlotColour(cone.slot), 2) : QPen(Qt::NoPen));
        painter.setBrush(SlotColour(cone.slot));
        painter.drawPolygon(outline);
    }
    painter.setBrush(Qt::NoBrush);
    QPen axis(Guide, 0, Qt::DashLine);
    painter.setPen(axis);
    // The axis is drawn after the cones, whose opaque fill would otherwise cover it.
    const double x = frame.ToPixel(0, 0).x();
    painter.drawLine(QPointF(x, frame.rect.top()), QPointF(x, frame.rect.bottom()));
    painter.setPen(Ink);
    for (const TextPlace& label : layout.coneLabels) {
        PaintText(painter, label);
    }
}

// Leaves the fixed font set, so callers must choose their own again before painting more text.
void PaintLegend(QPainter& painter, const SolutionLayout& solution, const PictureLayout& layout) {
    painter.setFont(layout.Fonts().fixed);
    const double x = solution.caption.baseline.x();
    const double line = layout.LineHeight();
    double top = solution.legendTop;
    for (const PictureLegendRow& row : solution.solution->legend) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SlotColour(row.slot));
        // Centres the swatch in its row: with a line height of 18 it starts 4 below the row's top.
        painter.drawRect(QRectF(x, top + (line - Swatch) / 2, Swatch, Swatch));
        painter.setPen(Ink);
        painter.drawText(QPointF(x + LegendIndent, top + layout.Ascent()), ToQString(row.text));
        top += line;
    }
}

} // namespace

void PaintPicture(QPainter& painter, const PictureLayout& layout, const QRectF& exposed) {
    // A null rectangle, given or by default, stands for the whole picture.
    const QRectF area = exposed.isNull() ? QRectF(0, 0, layout.Width(), layout.Height()) : exposed;
    painter.fillRect(area, Background);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(layout.Fonts().text);
    painter.setPen(Ink);
    for (const TextPlace& line : layout.Header()) {
        PaintText(painter, line);
    }
    for (const SolutionLayout& solution : layout.Solutions()) {
        // Bounds that only touch still count as meeting: for an area from 100 to 200, a solution
        // ending at 90 is skipped and one ending at 100 is painted.
        if (solution.bottom < area.top() || solution.top > area.bottom()) {
            continue;
        }
        painter.setFont(layout.Fonts().text);
        painter.setPen(Ink);
        PaintText(painter, solution.caption);
        if (!solution.solution->bands.empty()) {
            PaintRings(painter, solution);
        }
        if (!solution.solution->cones.empty()) {
            PaintCones(painter, solution);
        }
        PaintLegend(painter, solution, layout);
        painter.setFont(layout.Fonts().text);
        painter.setPen(NoteInk);
        for (const TextPlace& note : solution.notes) {
            PaintText(painter, note);
        }
    }
}

QImage RenderPicture(const PictureScene& scene, int width, double devicePixelRatio,
                     const PictureFonts& fonts, double largestFigure) {
    const double ratio = std::max(devicePixelRatio, 1.0);
    // The side limit is in device pixels and the width in logical ones, so at ratio 2 the width
    // stops at 4096.
    const double logicalWidth =
        std::clamp(static_cast<double>(width), 1.0, std::floor(MaximumImageSide / ratio));
    const double widthPixels = logicalWidth * ratio;
    // The stricter of the pixel budget and the side limit, turned back into logical units. A width
    // of 1000 at ratio 2 gives 2000 device pixels; the budget would allow about 8388 rows, the
    // side limit cuts that to 8192, and the layout gets 4096.
    const double maximumHeight =
        std::min(MaximumImagePixels / widthPixels, MaximumImageSide) / ratio;
    const PictureLayout layout(scene, logicalWidth, fonts, maximumHeight, largestFigure);
    QImage image(static_cast<int>(std::ceil(widthPixels)),
                 static_cast<int>(std::ceil(layout.Height() * ratio)), QImage::Format_RGB32);
    // Set before the painter is created, so that it scales the layout's logical coordinates to
    // device pixels.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    PaintPicture(painter, layout);
    return image;
}

} // namespace halvorn::picture

#include "picture/PictureLayout.h"

#include "core/Numbers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace halvorn::picture {

namespace {

constexpr double Margin = 8;
constexpr double Gap = 4;
constexpr double TickLength = 4;
constexpr double MinimumFigure = 48;
constexpr double MaximumFigure = 320;
// A cone profile at least this part of its width high, so that the stack
// can be told apart even where the cones are much wider than high.
constexpr double LeastProfileShare = 0.4;
constexpr double LabelGap = 6;

QString FromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Number(double value) {
    return FromStd(NumberText(value));
}

// How much larger a length along the axis is drawn than the same radius.
QString StretchNote(double ratio) {
    return ratio > 1 ? QStringLiteral("Heights are drawn %1 times as large as radii.")
                           .arg(QString::number(ratio, 'g', 3))
                     : QStringLiteral("Heights are drawn at %1 of the radii's scale.")
                           .arg(QString::number(ratio, 'g', 3));
}

} // namespace

PictureFonts DefaultFonts() {
    return {QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::FixedFont)};
}

PictureLayout::PictureLayout(const PictureScene& scene, double width, const PictureFonts& fonts,
                             double maximumHeight)
    : fonts_(fonts), width_(width) {
    const QFontMetricsF text(fonts_.text);
    const QFontMetricsF fixed(fonts_.fixed);
    line_ = std::ceil(std::max(text.lineSpacing(), fixed.lineSpacing()));
    ascent_ = std::max(text.ascent(), fixed.ascent());
    height_ = Margin;
    AddHeaderLine(scene.placement);
    for (const std::string& note : scene.notes) {
        AddHeaderLine(note);
    }
    height_ += Gap;
    for (std::size_t i = 0; i < scene.solutions.size(); ++i) {
        SolutionLayout layout = PlaceSolution(scene.solutions[i], height_);
        if (layout.bottom + line_ + Margin > maximumHeight) {
            AddHeaderLine("The " + std::to_string(scene.solutions.size() - i) +
                          " further solutions do not fit into one picture.");
            break;
        }
        height_ = layout.bottom + line_;
        solutions_.push_back(std::move(layout));
    }
    // Whole pixels, so that an image at any scale holds exactly the picture.
    height_ = std::ceil(height_ + Margin);
}

void PictureLayout::AddHeaderLine(const std::string& text) {
    header_.push_back({QPointF(Margin, height_ + ascent_), FromStd(text)});
    height_ += line_;
}

double PictureLayout::FigureSide() const {
    return std::clamp(width_ - 2 * Margin, MinimumFigure, MaximumFigure);
}

SolutionLayout PictureLayout::PlaceSolution(const PictureSolution& solution, double top) const {
    SolutionLayout layout;
    layout.solution = &solution;
    layout.top = top;
    layout.caption = {QPointF(Margin, top + ascent_), FromStd(solution.caption)};
    // The scene's notes first, then what the figures could not show here.
    std::vector<QString> notes;
    for (const std::string& note : solution.notes) {
        notes.push_back(FromStd(note));
    }
    double y = top + line_;
    if (!solution.bands.empty()) {
        y = PlaceRings(solution, y, layout, notes);
    }
    if (!solution.cones.empty()) {
        y = PlaceCones(solution, y, layout, notes);
    }
    layout.legendTop = y + Gap;
    y = layout.legendTop + line_ * static_cast<double>(solution.legend.size());
    for (const QString& note : notes) {
        layout.notes.push_back({QPointF(Margin, y + ascent_), note});
        y += line_;
    }
    layout.bottom = y;
    return layout;
}

double PictureLayout::PlaceRings(const PictureSolution& solution, double top,
                                 SolutionLayout& layout, std::vector<QString>& notes) const {
    layout.ringView = {QPointF(Margin, top + ascent_), FromStd(solution.ringView)};
    top += line_ + Gap;
    const PictureBox& box = solution.ringBounds;
    const double extent = std::max(box.Width(), box.Height());
    const double side = FigureSide();
    if (!(extent > 0) || !std::isfinite(extent)) {
        notes.push_back(QStringLiteral("The rings have no size to draw."));
        return top;
    }
    // Both ratios are taken before the product, so that radii near either
    // end of the number range give pixel lengths in range.
    const double units = side / extent;
    if (!std::isfinite(units)) {
        notes.push_back(QStringLiteral("The rings are too small to draw."));
        return top;
    }
    FigureFrame& frame = layout.ring;
    frame.unitsX = frame.unitsY = units;
    frame.rect = QRectF(Margin, top, box.Width() / extent * side, box.Height() / extent * side);
    frame.origin = QPointF(Margin - box.left / extent * side, top + box.top / extent * side);
    const bool thin = std::any_of(solution.bands.begin(), solution.bands.end(), [&](const auto& b) {
        return (b.outer / extent - b.inner / extent) * side < 1;
    });
    if (thin) {
        notes.push_back(QStringLiteral("Some bands are narrower than a pixel."));
    }
    layout.rulerY = frame.rect.bottom() + Gap;
    PlaceRuler(solution, layout, notes);
    return layout.rulerY + TickLength + line_;
}

// The radii stand under the ticks of the band edges, along the line where
// every sector starts; a label that would touch the one before is left to
// the legend.
void PictureLayout::PlaceRuler(const PictureSolution& solution, SolutionLayout& layout,
                               std::vector<QString>& notes) const {
    std::vector<double> edges;
    for (const PictureBand& band : solution.bands) {
        edges.push_back(band.inner);
        edges.push_back(band.outer);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const QFontMetricsF metrics(fonts_.text);
    const FigureFrame& frame = layout.ring;
    double freeFrom = -std::numeric_limits<double>::infinity();
    bool skipped = false;
    for (const double edge : edges) {
        const double x = frame.ToPixel(edge, 0).x();
        layout.rulerTicks.push_back(x);
        const QString text = Number(edge);
        const double half = metrics.horizontalAdvance(text) / 2;
        if (x - half < freeFrom) {
            skipped = true;
            continue;
        }
        layout.ringLabels.push_back(
            {QPointF(x - half, layout.rulerY + TickLength + ascent_), text});
        freeFrom = x + half + LabelGap;
    }
    if (skipped) {
        notes.push_back(QStringLiteral("Some radii are written in the legend only."));
    }
}

double PictureLayout::PlaceCones(const PictureSolution& solution, double top,
                                 SolutionLayout& layout, std::vector<QString>& notes) const {
    layout.coneView = {QPointF(Margin, top + ascent_), FromStd(solution.coneView)};
    top += line_ + Gap;
    const QFontMetricsF metrics(fonts_.text);
    const double column = std::min(FigureSide() / 4, metrics.horizontalAdvance(QString(12, '0')));
    const double width = std::max(FigureSide() - 2 * column, MinimumFigure / 2);
    const PictureBox& box = solution.coneBounds;
    if (!(box.Width() > 0) || !std::isfinite(width / box.Width())) {
        notes.push_back(QStringLiteral("The cones have no size to draw."));
        return top;
    }
    FigureFrame& frame = layout.cone;
    frame.unitsX = width / box.Width();
    double height = box.Height() / box.Width() * width;
    const double drawn = std::clamp(height, width * LeastProfileShare, MaximumFigure);
    if (box.Height() > 0 && std::isfinite(height) && std::isfinite(drawn / box.Height())) {
        frame.unitsY = drawn / box.Height();
        if (std::abs(drawn - height) > height * 0.005) {
            notes.push_back(StretchNote(drawn / height));
        }
        height = drawn;
    } else {
        frame.unitsY = 0;
        height = 2 * Gap;
    }
    const double left = Margin + column;
    frame.rect = QRectF(left, top, width, height);
    frame.origin = QPointF(left - box.left / box.Width() * width,
                           frame.unitsY > 0 ? top + box.top * frame.unitsY : top + Gap);
    std::vector<double> taken;
    // From the outermost cone in, so that a level that several cones share
    // is labelled with the widest radius there.
    for (const PictureCone& cone : std::views::reverse(solution.cones)) {
        for (const auto& [radius, level] :
             {std::pair{cone.radius0, cone.level0}, std::pair{cone.radius1, cone.level1}}) {
            const QPointF corner = frame.ToPixel(radius, level);
            const double baseline = corner.y() + ascent_ / 2;
            if (std::any_of(taken.begin(), taken.end(),
                            [&](double used) { return std::abs(baseline - used) < line_; })) {
                continue;
            }
            layout.coneLabels.push_back(
                {QPointF(frame.rect.right() + LabelGap, baseline), Number(radius)});
            const QString levelText = Number(level);
            layout.coneLabels.push_back(
                {QPointF(left - LabelGap - metrics.horizontalAdvance(levelText), baseline),
                 levelText});
            taken.push_back(baseline);
        }
    }
    return frame.rect.bottom() + Gap;
}

} // namespace halvorn::picture

#include "picture/PictureLayout.h"

#include "picture/QtText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace halvorn::picture {

namespace {

constexpr double Margin = 8;
constexpr double Gap = 4;
constexpr double TickLength = 4;
constexpr double MinimumFigure = 48;
// A column of the grid gives its figure at least this side.
constexpr double GridFigure = 320;
// A cone profile at least this part of its width high, so that the stack
// can be told apart even where the cones are much wider than high.
constexpr double LeastProfileShare = 0.4;
constexpr double LabelGap = 6;

// Labels are rounded for reading; the legend holds the exact numbers.
constexpr int LabelDigits = 6;

QString LabelText(double value) {
    return QString::number(value, 'g', LabelDigits);
}

// Whether the label differs from the fifteen digits that the legend shows.
bool IsRounded(double value) {
    return LabelText(value) != QString::number(value, 'g', 15);
}

constexpr auto RoundedNote =
    "Labels are rounded; the legend and the LDraw code give the exact numbers.";
constexpr auto CrowdedNote = "Some radii are written in the legend only.";

// The rings and the cones of a solution may both need the same note.
void AddNote(std::vector<QString>& notes, const char* text) {
    const QString note = QString::fromLatin1(text);
    if (std::find(notes.begin(), notes.end(), note) == notes.end()) {
        notes.push_back(note);
    }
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
                             double maximumHeight, double largestFigure)
    : fonts_(fonts), width_(width), largestFigure_(std::max(largestFigure, MinimumFigure)) {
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
    const std::size_t columns = Columns(scene);
    const double cellWidth = width_ / static_cast<double>(columns);
    std::size_t placed = 0;
    // Row by row; a solution that would pass the height ends the picture.
    for (bool full = false; placed < scene.solutions.size() && !full;) {
        double rowBottom = height_;
        for (std::size_t column = 0; column < columns && placed < scene.solutions.size();
             ++column) {
            const Cell cell{static_cast<double>(column) * cellWidth, cellWidth};
            SolutionLayout layout = PlaceSolution(scene.solutions[placed], height_, cell);
            // Room for the gap after it, the note of what is left out, and
            // the rounding up to whole pixels.
            if (layout.bottom + 2 * line_ + Margin + 1 > maximumHeight) {
                full = true;
                break;
            }
            rowBottom = std::max(rowBottom, layout.bottom + line_);
            solutions_.push_back(std::move(layout));
            ++placed;
        }
        height_ = rowBottom;
    }
    if (placed < scene.solutions.size()) {
        AddHeaderLine("The " + std::to_string(scene.solutions.size() - placed) +
                      " further solutions, from " + std::to_string(scene.solutions[placed].line) +
                      " on, do not fit into one picture; check fewer to see them.");
    }
    // Whole pixels, so that an image at any scale holds exactly the picture.
    height_ = std::ceil(height_ + Margin);
}

// As many columns as cells of the figures' largest size, and of the widest
// text that a solution may hold, fit side by side.
std::size_t PictureLayout::Columns(const PictureScene& scene) const {
    const QFontMetricsF text(fonts_.text);
    const QFontMetricsF fixed(fonts_.fixed);
    double widest = std::min(GridFigure, largestFigure_);
    const auto fit = [&](const QFontMetricsF& metrics, const std::string& line, double indent) {
        widest = std::max(widest, indent + metrics.horizontalAdvance(ToQString(line)));
    };
    for (const char* note : {RoundedNote, CrowdedNote}) {
        fit(text, note, 0);
    }
    fit(text, StretchNote(0.125).toStdString(), 0);
    for (const PictureSolution& solution : scene.solutions) {
        for (const std::string& line : {solution.caption, solution.ringView, solution.coneView}) {
            fit(text, line, 0);
        }
        for (const std::string& note : solution.notes) {
            fit(text, note, 0);
        }
        for (const PictureLegendRow& row : solution.legend) {
            fit(fixed, row.text, LegendIndent);
        }
    }
    const auto fitting = static_cast<std::size_t>(std::floor(width_ / (widest + 2 * Margin)));
    return std::clamp<std::size_t>(fitting, 1, std::max<std::size_t>(scene.solutions.size(), 1));
}

void PictureLayout::AddHeaderLine(const std::string& text) {
    header_.push_back({QPointF(Margin, height_ + ascent_), ToQString(text)});
    height_ += line_;
}

double PictureLayout::FigureSide(const Cell& cell) const {
    return std::clamp(cell.width - 2 * Margin, MinimumFigure, largestFigure_);
}

SolutionLayout PictureLayout::PlaceSolution(const PictureSolution& solution, double top,
                                            const Cell& cell) const {
    SolutionLayout layout;
    layout.solution = &solution;
    layout.top = top;
    layout.caption = {QPointF(cell.left + Margin, top + ascent_), ToQString(solution.caption)};
    // The scene's notes first, then what the figures could not show here.
    std::vector<QString> notes;
    for (const std::string& note : solution.notes) {
        notes.push_back(ToQString(note));
    }
    double y = top + line_;
    if (!solution.bands.empty()) {
        y = PlaceRings(solution, y, cell, layout, notes);
    }
    if (!solution.cones.empty()) {
        y = PlaceCones(solution, y, cell, layout, notes);
    }
    layout.legendTop = y + Gap;
    y = layout.legendTop + line_ * static_cast<double>(solution.legend.size());
    for (const QString& note : notes) {
        layout.notes.push_back({QPointF(cell.left + Margin, y + ascent_), note});
        y += line_;
    }
    layout.bottom = y;
    return layout;
}

double PictureLayout::PlaceRings(const PictureSolution& solution, double top, const Cell& cell,
                                 SolutionLayout& layout, std::vector<QString>& notes) const {
    layout.ringView = {QPointF(cell.left + Margin, top + ascent_), ToQString(solution.ringView)};
    top += line_ + Gap;
    const PictureBox& box = solution.ringBounds;
    const double extent = std::max(box.Width(), box.Height());
    const double side = FigureSide(cell);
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
    const double x = cell.left + Margin;
    frame.rect = QRectF(x, top, box.Width() / extent * side, box.Height() / extent * side);
    frame.origin = QPointF(x - box.left / extent * side, top + box.top / extent * side);
    const bool thin = std::any_of(solution.bands.begin(), solution.bands.end(), [&](const auto& b) {
        return (b.outer / extent - b.inner / extent) * side < 1;
    });
    if (thin) {
        notes.push_back(QStringLiteral("Some bands are narrower than a pixel."));
    }
    layout.rulerY = frame.rect.bottom() + Gap;
    PlaceRuler(solution, cell, layout, notes);
    return layout.rulerY + TickLength + line_;
}

// The radii stand under the ticks of the band edges, along the line where
// every sector starts; a label that would touch the one before is left to
// the legend.
void PictureLayout::PlaceRuler(const PictureSolution& solution, const Cell& cell,
                               SolutionLayout& layout, std::vector<QString>& notes) const {
    std::vector<double> edges;
    for (const PictureBand& band : solution.bands) {
        edges.push_back(band.inner);
        edges.push_back(band.outer);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const QFontMetricsF metrics(fonts_.text);
    const FigureFrame& frame = layout.ring;
    double freeFrom = cell.left;
    bool skipped = false;
    bool rounded = false;
    for (const double edge : edges) {
        const double x = frame.ToPixel(edge, 0).x();
        layout.rulerTicks.push_back(x);
        const QString text = LabelText(edge);
        const double advance = metrics.horizontalAdvance(text);
        // Under its tick where there is room, else moved inside the picture.
        const double left = std::min(x - advance / 2, cell.Right() - advance);
        if (left < freeFrom) {
            skipped = true;
            continue;
        }
        layout.ringLabels.push_back({QPointF(left, layout.rulerY + TickLength + ascent_), text});
        rounded = rounded || IsRounded(edge);
        freeFrom = left + advance + LabelGap;
    }
    if (skipped) {
        AddNote(notes, CrowdedNote);
    }
    if (rounded) {
        AddNote(notes, RoundedNote);
    }
}

double PictureLayout::PlaceCones(const PictureSolution& solution, double top, const Cell& cell,
                                 SolutionLayout& layout, std::vector<QString>& notes) const {
    layout.coneView = {QPointF(cell.left + Margin, top + ascent_), ToQString(solution.coneView)};
    top += line_ + Gap;
    const QFontMetricsF metrics(fonts_.text);
    // The levels stand left of the profile and the radii right of it, each
    // column as wide as its widest label.
    double levelColumn = 0;
    double radiusColumn = 0;
    for (const PictureCone& cone : solution.cones) {
        for (const auto& [radius, level] :
             {std::pair{cone.radius0, cone.level0}, std::pair{cone.radius1, cone.level1}}) {
            levelColumn = std::max(levelColumn, metrics.horizontalAdvance(LabelText(level)));
            radiusColumn = std::max(radiusColumn, metrics.horizontalAdvance(LabelText(radius)));
        }
    }
    levelColumn += LabelGap;
    radiusColumn += LabelGap;
    const double width = std::max(FigureSide(cell) - levelColumn - radiusColumn, MinimumFigure / 2);
    const PictureBox& box = solution.coneBounds;
    if (!(box.Width() > 0) || !std::isfinite(width / box.Width())) {
        notes.push_back(QStringLiteral("The cones have no size to draw."));
        return top;
    }
    FigureFrame& frame = layout.cone;
    frame.unitsX = width / box.Width();
    double height = box.Height() / box.Width() * width;
    const double drawn = std::clamp(height, width * LeastProfileShare, largestFigure_);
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
    const double left = cell.left + Margin + levelColumn;
    frame.rect = QRectF(left, top, width, height);
    frame.origin = QPointF(left - box.left / box.Width() * width,
                           frame.unitsY > 0 ? top + box.top * frame.unitsY : top + Gap);
    std::vector<double> taken;
    bool skipped = false;
    bool rounded = false;
    // From the outermost cone in, so that a level that several cones share
    // is labelled with the widest radius there.
    for (auto at = solution.cones.rbegin(); at != solution.cones.rend(); ++at) {
        const PictureCone& cone = *at;
        for (const auto& [radius, level] :
             {std::pair{cone.radius0, cone.level0}, std::pair{cone.radius1, cone.level1}}) {
            const QPointF corner = frame.ToPixel(radius, level);
            const double baseline = corner.y() + ascent_ / 2;
            if (std::any_of(taken.begin(), taken.end(),
                            [&](double used) { return std::abs(baseline - used) < line_; })) {
                continue;
            }
            const QString radiusText = LabelText(radius);
            const QString levelText = LabelText(level);
            const double levelLeft = left - LabelGap - metrics.horizontalAdvance(levelText);
            const double radiusLeft = frame.rect.right() + LabelGap;
            // Only a profile at its least width can push a label out.
            if (levelLeft < cell.left ||
                radiusLeft + metrics.horizontalAdvance(radiusText) > cell.Right()) {
                skipped = true;
                continue;
            }
            layout.coneLabels.push_back({QPointF(radiusLeft, baseline), radiusText});
            layout.coneLabels.push_back({QPointF(levelLeft, baseline), levelText});
            rounded = rounded || IsRounded(radius) || IsRounded(level);
            taken.push_back(baseline);
        }
    }
    if (skipped) {
        AddNote(notes, CrowdedNote);
    }
    if (rounded) {
        AddNote(notes, RoundedNote);
    }
    return frame.rect.bottom() + Gap;
}

} // namespace halvorn::picture

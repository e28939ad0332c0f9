// Where each part of the picture goes at a given width: the figures fitted
// to it, the labels that find room, the lines of text. Lengths are in
// device-independent pixels, y downwards.
#pragma once

#include "reports/PictureScene.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <limits>
#include <vector>

namespace halvorn::picture {

// The texts of the picture: prose and, for the legend, a fixed-pitch face.
struct PictureFonts {
    QFont text;
    QFont fixed;
};
// The application's font and its fixed-pitch system font.
PictureFonts DefaultFonts();

// A figure's place: its pixel box and how its units map into it.
struct FigureFrame {
    QRectF rect;
    QPointF origin; // where the figure's (0, 0) lies
    double unitsX = 0;
    double unitsY = 0;

    QPointF ToPixel(double x, double y) const {
        return {origin.x() + x * unitsX, origin.y() - y * unitsY};
    }
};

struct TextPlace {
    QPointF baseline;
    QString text;
};

struct SolutionLayout {
    const PictureSolution* solution = nullptr;
    double top = 0;
    double bottom = 0;
    TextPlace caption;
    TextPlace ringView;
    FigureFrame ring;
    double rulerY = 0; // the line under the rings that carries the radii
    std::vector<double> rulerTicks;
    std::vector<TextPlace> ringLabels;
    TextPlace coneView;
    FigureFrame cone;
    std::vector<TextPlace> coneLabels;
    double legendTop = 0;
    std::vector<TextPlace> notes;
};

// The largest side of a figure: in the window the figures grow with their
// column up to PaneFigure; files keep to FileFigure, so that more solutions
// fit into one file.
inline constexpr double PaneFigure = 480;
inline constexpr double FileFigure = 320;

// Where the legend's text starts, right of its colour swatch.
inline constexpr double LegendIndent = 16;

class PictureLayout {
public:
    // Lays `scene` out `width` pixels wide, the solutions side by side in a
    // grid where the width holds several. Solutions that would take the
    // picture past `maximumHeight` are left out with a note in their place.
    PictureLayout(const PictureScene& scene, double width, const PictureFonts& fonts,
                  double maximumHeight = std::numeric_limits<double>::infinity(),
                  double largestFigure = PaneFigure);

    double Width() const { return width_; }
    double Height() const { return height_; }
    double LineHeight() const { return line_; }
    double Ascent() const { return ascent_; }
    const PictureFonts& Fonts() const { return fonts_; }
    const std::vector<TextPlace>& Header() const { return header_; }
    const std::vector<SolutionLayout>& Solutions() const { return solutions_; }

private:
    // The column of the grid that a solution is laid out in.
    struct Cell {
        double left = 0;
        double width = 0;

        double Right() const { return left + width; }
    };

    std::size_t Columns(const PictureScene& scene) const;
    void AddHeaderLine(const std::string& text);
    SolutionLayout PlaceSolution(const PictureSolution& solution, double top,
                                 const Cell& cell) const;
    // Each places its figure from `top` inside `cell`, adds what it cannot
    // show to `notes` and returns where the next part may start.
    double PlaceRings(const PictureSolution& solution, double top, const Cell& cell,
                      SolutionLayout& layout, std::vector<QString>& notes) const;
    double PlaceCones(const PictureSolution& solution, double top, const Cell& cell,
                      SolutionLayout& layout, std::vector<QString>& notes) const;
    void PlaceRuler(const PictureSolution& solution, const Cell& cell, SolutionLayout& layout,
                    std::vector<QString>& notes) const;
    double FigureSide(const Cell& cell) const;

    PictureFonts fonts_;
    double width_;
    double largestFigure_;
    double line_;
    double ascent_;
    double height_ = 0;
    std::vector<TextPlace> header_;
    std::vector<SolutionLayout> solutions_;
};

} // namespace halvorn::picture

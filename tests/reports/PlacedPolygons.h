// Reads LDraw code as a renderer that honours BFC does: every type-1 line of
// any colour with its matrix, 0 BFC INVERTNEXT, and the polygons of the real
// primitive files it places with the side of each that shows.
#pragma once

#include "tests/reports/Placement.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::testing {

// One type-1 line of any colour, and whether 0 BFC INVERTNEXT came before it.
struct CodeLine {
    Placement placement;
    std::string colour;
    bool inverted = false;
};

inline double MatrixDeterminant(const std::array<double, 9>& m) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

inline std::optional<CodeLine> ParseCodeLine(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 15 || words[0] != "1") {
        return std::nullopt;
    }
    CodeLine code;
    code.colour = std::string(words[1]);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::optional<double> number = ParseNumber(words[i + 2]);
        if (!number) {
            return std::nullopt;
        }
        (i < 3 ? code.placement.position[i] : code.placement.matrix[i - 3]) = *number;
    }
    code.placement.name = std::string(words[14]);
    return code;
}

inline std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end = text.find('\n'); !text.empty(); end = text.find('\n')) {
        std::string line(text.substr(0, end));
        std::erase(line, '\r');
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

inline std::vector<CodeLine> ParseCode(std::string_view code) {
    std::vector<CodeLine> lines;
    bool invertNext = false;
    for (const std::string& line : TextLines(code)) {
        if (line == "0 BFC INVERTNEXT") {
            invertNext = true;
        } else if (auto parsed = ParseCodeLine(line)) {
            parsed->inverted = invertNext;
            lines.push_back(*parsed);
            invertNext = false;
        }
    }
    return lines;
}

// A triangle or quad as placed, and the direction its visible side faces.
struct Polygon {
    std::vector<Point> vertices;
    Point visible{};

    Point Centre() const {
        Point sum{};
        for (const Point& p : vertices) {
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += p[c] / static_cast<double>(vertices.size());
            }
        }
        return sum;
    }
};

inline Point Minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline Point CrossOf(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double DotOf(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The polygons of `file` (counter-clockwise certified, as every primitive of
// the library is) placed by `placement`; `flipped` when an odd number of
// 0 BFC INVERTNEXT lead to it. A mirroring matrix (negative determinant of
// the placements all together) swaps the side once more.
inline void AddPolygons(const std::filesystem::path& primitives, const std::filesystem::path& file,
                        const Placement& placement, bool flipped, std::vector<Polygon>& out,
                        int nesting = 0) {
    std::ifstream in(file);
    bool invertNext = false;
    for (std::string line; std::getline(in, line);) {
        std::erase(line, '\r');
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (line.find("BFC INVERTNEXT") != std::string::npos) {
            invertNext = true;
            continue;
        }
        if (auto inner = ParseCodeLine(line); inner && nesting < 4) {
            Placement placed;
            placed.position = placement.Apply(inner->placement.position);
            for (std::size_t row = 0; row < 3; ++row) {
                for (std::size_t column = 0; column < 3; ++column) {
                    double sum = 0;
                    for (std::size_t k = 0; k < 3; ++k) {
                        sum +=
                            placement.matrix[row * 3 + k] * inner->placement.matrix[k * 3 + column];
                    }
                    placed.matrix[row * 3 + column] = sum;
                }
            }
            AddPolygons(primitives, LibraryFile(primitives, inner->placement.name), placed,
                        flipped != invertNext, out, nesting + 1);
            invertNext = false;
            continue;
        }
        if (words[0] != "3" && words[0] != "4") {
            continue;
        }
        const std::size_t points = words[0] == "3" ? 3 : 4;
        Polygon polygon;
        for (std::size_t i = 0; i < points && 2 + 3 * i + 2 < words.size(); ++i) {
            Point p{};
            for (std::size_t c = 0; c < 3; ++c) {
                p[c] = ParseNumber(words[2 + 3 * i + c]).value_or(NAN);
            }
            polygon.vertices.push_back(placement.Apply(p));
        }
        const std::vector<Point>& v = polygon.vertices;
        polygon.visible = CrossOf(Minus(v[1], v[0]), Minus(v[2], v[0]));
        if (flipped != (MatrixDeterminant(placement.matrix) < 0)) {
            polygon.visible = {-polygon.visible[0], -polygon.visible[1], -polygon.visible[2]};
        }
        out.push_back(polygon);
    }
}

} // namespace halvorn::testing

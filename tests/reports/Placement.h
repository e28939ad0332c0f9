// Reads the type-1 lines back out of the LDraw code and places points with
// them, so that the geometry tests can check where the primitives end up.
#pragma once

#include "core/ModuleRings.h"
#include "reports/LDrawReport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::testing {

using Point = std::array<double, 3>;

// One type-1 line: world = position + matrix * local.
struct Placement {
    Point position{};
    std::array<double, 9> matrix{};
    std::string name; // as written, trailing blanks included

    Point Apply(const Point& local) const {
        Point world = position;
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                world[row] += matrix[row * 3 + column] * local[column];
            }
        }
        return world;
    }
};

inline std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find(' '), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

inline std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses "1 16  x y z  a b c  d e f  g h i name"; nullopt for anything else.
inline std::optional<Placement> ParsePlacement(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 15 || words[0] != "1" || words[1] != "16") {
        return std::nullopt;
    }
    Placement placement;
    for (std::size_t i = 0; i < 12; ++i) {
        const std::optional<double> number = ParseNumber(words[i + 2]);
        if (!number) {
            return std::nullopt;
        }
        (i < 3 ? placement.position[i] : placement.matrix[i - 3]) = *number;
    }
    placement.name =
        std::string(line.substr(static_cast<std::size_t>(words[14].data() - line.data())));
    return placement;
}

// The type-1 lines of a code text, in order. Every line must end with CR LF.
inline std::vector<Placement> ParsePlacements(std::string_view code) {
    std::vector<Placement> placements;
    for (std::size_t end = code.find("\r\n"); end != std::string_view::npos;
         end = code.find("\r\n")) {
        if (const auto placement = ParsePlacement(code.substr(0, end))) {
            placements.push_back(*placement);
        }
        code.remove_prefix(end + 2);
    }
    return placements;
}

// Distances measured around the chosen axis through the origin.
struct AxisFrame {
    Point origin;
    Axis axis;

    double Along(const Point& p) const {
        const auto a = static_cast<std::size_t>(axis);
        return p[a] - origin[a];
    }
    double Radius(const Point& p) const {
        double sum = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i != static_cast<std::size_t>(axis)) {
                sum += (p[i] - origin[i]) * (p[i] - origin[i]);
            }
        }
        return std::sqrt(sum);
    }
};

inline double Distance(const Point& a, const Point& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The primitive's file name without the marker and the padding.
inline std::string FileName(std::string_view name) {
    if (const std::size_t marker = name.find(">NEW<"); marker != std::string_view::npos) {
        name = name.substr(0, marker);
    }
    const std::size_t end = name.find_last_not_of(' ');
    return std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Where a stored name ("4-4ring2.dat", "48\\4-4ring10.dat") lies under the
// library's primitive folder p/.
inline std::filesystem::path LibraryFile(const std::filesystem::path& primitives,
                                         std::string_view name) {
    std::string relative = FileName(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return primitives / relative;
}

// The vertices of the line types 2 to 5 (two, three, four and four points),
// and those of the files that type-1 lines place, as 48\\4-4ring9.dat is drawn.
inline std::vector<Point> ReadVertices(const std::filesystem::path& primitives,
                                       const std::filesystem::path& file, int nesting = 0) {
    std::ifstream in(file);
    std::vector<Point> vertices;
    for (std::string line; std::getline(in, line);) {
        std::erase(line, '\r');
        if (const auto placement = ParsePlacement(line); placement && nesting < 4) {
            const auto placed =
                ReadVertices(primitives, LibraryFile(primitives, placement->name), nesting + 1);
            for (const Point& p : placed) {
                vertices.push_back(placement->Apply(p));
            }
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].size() != 1 || words[0][0] < '2' || words[0][0] > '5') {
            continue;
        }
        const std::size_t points = words[0][0] == '2' ? 2 : words[0][0] == '3' ? 3 : 4;
        for (std::size_t i = 0; i < points && 2 + 3 * i + 2 < words.size(); ++i) {
            Point p{};
            for (std::size_t c = 0; c < 3; ++c) {
                p[c] = ParseNumber(words[2 + 3 * i + c]).value_or(NAN);
            }
            vertices.push_back(p);
        }
    }
    return vertices;
}

// A search over the generated default catalogue; the geometry tests need
// only the table that it fills.
inline void Search(const SearchRequest& request) {
    ClearShapeCounts();
    InitDefaultShapes();
    SilentHost host;
    FindShapes(request, host);
}

inline std::string Describe(const SearchRequest& request, Int16 solution, Axis axis, int height) {
    std::ostringstream text;
    text << (request.kind == KindRing ? "rings " : "cones ") << FamilyName(request.angle) << ' '
         << request.innerRadius << ".." << request.outerRadius << ", solution " << solution
         << ", axis " << static_cast<int>(axis) << ", Height " << height;
    return text.str();
}

// New shapes included.
inline const std::vector<SearchRequest> Requests = {
    {2, 3, KindRing, 6, true, 2},
    {10, 14, KindRing, 2, true, 3},
    {2, 5, KindCone, 6, true, 3},
    {2, 5, KindCone, 3, true, 3},
};

inline constexpr std::array<Axis, 3> Axes = {Axis::X, Axis::Y, Axis::Z};
inline constexpr std::array<int, 2> Heights = {7, -3};
inline const Point Origin = {10, -4, 2.5};

inline LDrawParameters ParametersFor(Axis axis, int height) {
    return {{"10", "-4", "2.5", std::to_string(height)}, axis};
}

} // namespace halvorn::testing

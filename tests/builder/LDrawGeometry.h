// The drawn content of an LDraw file, with its subfile references followed,
// and a comparison of two such contents that ignores the order of the lines
// and where each polygon starts, but not its winding.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace halvorn::testing {

struct Vertex {
    double x = 0, y = 0, z = 0;
};

// Lines of type 2 to 5, each with its points in the file's order.
struct Element {
    int type = 0;
    std::vector<Vertex> points;
};

struct Drawing {
    std::vector<Element> elements;
    std::set<std::string> missing; // referenced files that are not there
};

// One placement: x' = M x + t.
struct Placement {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> t{0, 0, 0};

    Vertex Apply(const Vertex& v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z + t[0],
                m[3] * v.x + m[4] * v.y + m[5] * v.z + t[1],
                m[6] * v.x + m[7] * v.y + m[8] * v.z + t[2]};
    }
    Placement Then(const Placement& inner) const { // this ∘ inner
        Placement result;
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t c = 0; c < 3; ++c) {
                result.m[r * 3 + c] = m[r * 3] * inner.m[c] + m[r * 3 + 1] * inner.m[3 + c] +
                                      m[r * 3 + 2] * inner.m[6 + c];
            }
        }
        const Vertex moved = Apply({inner.t[0], inner.t[1], inner.t[2]});
        result.t = {moved.x, moved.y, moved.z};
        return result;
    }
    double Determinant() const {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
};

// `resolve` turns a referenced name into the file that holds it.
using Resolver = std::function<std::filesystem::path(const std::string&)>;

inline void ReadDrawing(std::istream& stream, const Placement& placement, const Resolver& resolve,
                        Drawing& drawing, int depth = 0) {
    std::string line;
    while (std::getline(stream, line)) {
        std::istringstream fields(line);
        int type = 0;
        int colour = 0;
        if (!(fields >> type) || type < 1 || type > 5 || !(fields >> colour)) {
            continue;
        }
        if (type == 1) {
            Placement inner;
            fields >> inner.t[0] >> inner.t[1] >> inner.t[2];
            for (double& entry : inner.m) {
                fields >> entry;
            }
            std::string name;
            fields >> name;
            const std::filesystem::path target = resolve(name);
            if (target.empty() || depth > 8) {
                drawing.missing.insert(name);
                continue;
            }
            std::ifstream file(target, std::ios::binary);
            ReadDrawing(file, placement.Then(inner), resolve, drawing, depth + 1);
            continue;
        }
        Element element{type, {}};
        const int count = type == 3 ? 3 : type == 2 ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            Vertex v;
            fields >> v.x >> v.y >> v.z;
            element.points.push_back(placement.Apply(v));
        }
        // A mirroring placement turns the winding of every polygon.
        if ((type == 3 || type == 4) && placement.Determinant() < 0) {
            std::reverse(element.points.begin(), element.points.end());
        }
        drawing.elements.push_back(element);
    }
}

inline double Distance(const Vertex& a, const Vertex& b) {
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

// Whether two elements are the same within `tolerance` per coordinate:
// polygons up to their starting point, lines and the two pairs of a
// conditional line up to their order.
inline bool SameElement(const Element& a, const Element& b, double tolerance,
                        bool controlPoints = true) {
    if (a.type != b.type || a.points.size() != b.points.size()) {
        return false;
    }
    const auto near = [&](std::size_t i, std::size_t j) {
        return Distance(a.points[i], b.points[j]) <= tolerance;
    };
    if (a.type == 2 || a.type == 5) {
        const bool ends = (near(0, 0) && near(1, 1)) || (near(0, 1) && near(1, 0));
        const bool controls = a.type == 2 || !controlPoints || (near(2, 2) && near(3, 3)) ||
                              (near(2, 3) && near(3, 2));
        return ends && controls;
    }
    const std::size_t n = a.points.size();
    for (std::size_t shift = 0; shift < n; ++shift) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i) {
            all = near(i, (i + shift) % n);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// The elements of `a` with no partner in `b`, each partner used once.
inline std::vector<Element> Unmatched(const std::vector<Element>& a, const std::vector<Element>& b,
                                      double tolerance, bool controlPoints = true) {
    std::vector<bool> used(b.size(), false);
    std::vector<Element> left;
    for (const Element& element : a) {
        bool found = false;
        for (std::size_t j = 0; j < b.size() && !found; ++j) {
            if (!used[j] && SameElement(element, b[j], tolerance, controlPoints)) {
                used[j] = true;
                found = true;
            }
        }
        if (!found) {
            left.push_back(element);
        }
    }
    return left;
}

} // namespace halvorn::testing

/*
 * Measures how near to and far from the Y axis the vertices of a primitive lie, by walking its
 * lines and those of the files it references. WalkFile, WalkLines, WalkLine and FollowReference
 * call each other in a ring, one round per reference, carrying a Placement that maps the current
 * file into the top one. result_.problem is both the message and the stop signal: once it is set,
 * the walk unwinds. The totals for the whole scan live in the LibraryFiles passed in and carry
 * over from one primitive to the next.
 */
#include "builder/PrimitiveGeometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

namespace halvorn::builder {
namespace {

// Real primitives nest two levels at most; the bound stops reference loops.
constexpr int MaxNesting = 8;

// Row-major 3 x 4: x y z a b c d e f g h i, as a type-1 line writes it.
using Placement = std::array<double, 12>;
constexpr Placement Identity{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// The result applies `inner` first, then `outer`. With an outer scale of 2 and shift of 10 in x
// and an inner shift of 3, the combined shift is 10 + 2 * 3 = 16. The arguments cannot be swapped.
Placement Combine(const Placement& outer, const Placement& inner) {
    Placement result{};
    for (int row = 0; row < 3; ++row) {
        const double* m = &outer[static_cast<std::size_t>(3 + row * 3)];
        result[static_cast<std::size_t>(row)] = outer[static_cast<std::size_t>(row)] +
                                                m[0] * inner[0] + m[1] * inner[1] + m[2] * inner[2];
        for (int column = 0; column < 3; ++column) {
            const auto at = [&](int r, int c) {
                return inner[static_cast<std::size_t>(3 + r * 3 + c)];
            };
            result[static_cast<std::size_t>(3 + row * 3 + column)] =
                m[0] * at(0, column) + m[1] * at(1, column) + m[2] * at(2, column);
        }
    }
    return result;
}

std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

bool ToNumber(std::string_view token, double& value) {
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    // The whole token must be used up, so "1.5x" fails. from_chars accepts "inf" and "nan", which
    // isfinite turns away.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Takes the first line off `text`; CR LF, a lone CR and a lone LF each end
// a line.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = text.substr(0, end);
    std::size_t next = end;
    if (next < text.size()) {
        // CR LF is tried first, else the pair would count as two lines and the line numbers in
        // messages would run ahead.
        next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    }
    text.remove_prefix(next);
    return line;
}

// Walks a file and the files it references, gathering the vertex distances.
class GeometryWalk {
public:
    explicit GeometryWalk(LibraryFiles& files) : files_(files) {}

    void WalkFile(const std::filesystem::path& file, const Placement& placement, int nesting,
                  bool topLevel) {
        const FileText text = files_.Read(file);
        if (text.text == nullptr) {
            result_.problem = text.problem;
            return;
        }
        // Lines and tokens are views into this text, which must stay in place while nested
        // references make further Read calls.
        WalkLines(*text.text, placement, nesting, topLevel);
    }

    PrimitiveGeometry Finish() {
        // An earlier problem is kept, as a walk cut off by a fault may not have reached a surface
        // yet.
        if (result_.problem.empty() && !found_) {
            result_.problem = "no triangles or quads";
        }
        return result_;
    }

private:
    // False, with the problem noted, when the line passes a bound of the
    // primitive or of the whole scan.
    bool CountLine(std::string_view line) {
        const ScanLimits& limits = files_.Limits();
        ScanUsage& usage = files_.Usage();
        // Counts are of lines walked, not of distinct files: a file referenced 16 times counts 16
        // times. The 1 added stands for the line end, CR LF too. A total for the scan that is
        // passed stays passed, so later walks on the same LibraryFiles stop as well.
        ++lines_;
        bytes_ += line.size() + 1;
        ++usage.linesWalked;
        usage.bytesWalked += line.size() + 1;
        if (lines_ > limits.linesPerPrimitive) {
            result_.problem = "more than " + std::to_string(limits.linesPerPrimitive) +
                              " lines with its references";
        } else if (bytes_ > limits.bytesPerPrimitive) {
            result_.problem = "more than " + std::to_string(limits.bytesPerPrimitive) +
                              " bytes with its references";
        } else if (usage.linesWalked > limits.linesInAll) {
            result_.problem =
                "the scan passed its " + std::to_string(limits.linesInAll) + " lines in all";
        } else if (usage.bytesWalked > limits.bytesInAll) {
            result_.problem =
                "the scan passed its " + std::to_string(limits.bytesInAll) + " bytes in all";
        }
        return result_.problem.empty();
    }

    void WalkLines(std::string_view text, const Placement& placement, int nesting, bool topLevel) {
        int number = 0;
        while (!text.empty() && result_.problem.empty()) {
            const std::string_view line = TakeLine(text);
            ++number;
            if (!CountLine(line)) {
                return;
            }
            const std::vector<std::string_view> tokens = Tokens(line);
            // Only the first line of the file scanned gives the title; a referenced file with a
            // "~" title does not mark the primitive obsolete.
            if (topLevel && number == 1 && tokens.size() > 1 && tokens[0] == "0") {
                result_.obsolete = tokens[1].starts_with('~');
            }
            WalkLine(tokens, line, placement, nesting);
            // The line is named where the fault lies and in the file scanned.
            if (!result_.problem.empty() && (!located_ || topLevel)) {
                result_.problem = "line " + std::to_string(number) + ": " + result_.problem;
                located_ = true;
            }
        }
    }

    void WalkLine(const std::vector<std::string_view>& tokens, std::string_view line,
                  const Placement& placement, int nesting) {
        if (tokens.empty() || tokens[0] == "0" || tokens[0] == "2" || tokens[0] == "5") {
            return; // comments, edges and conditional lines span no surface
        }
        if (tokens[0] == "3" || tokens[0] == "4") {
            AddPolygon(tokens, tokens[0] == "3" ? 3 : 4, placement);
        } else if (tokens[0] == "1") {
            FollowReference(tokens, line, placement, nesting);
        } else {
            result_.problem = "not an LDraw line";
        }
    }

    // Fills `numbers` from tokens[2...]; false, with the problem noted, when
    // the line is cut short or holds something else.
    bool ReadNumbers(const std::vector<std::string_view>& tokens, double* numbers,
                     std::size_t count) {
        // tokens[1], the colour, is not checked, and tokens beyond the count are allowed.
        if (tokens.size() < 2 + count) {
            result_.problem = "cut short";
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!ToNumber(tokens[2 + i], numbers[i])) {
                result_.problem = "\"" + std::string(tokens[2 + i]) + "\" is not a number";
                return false;
            }
        }
        return true;
    }

    void AddPolygon(const std::vector<std::string_view>& tokens, std::size_t corners,
                    const Placement& placement) {
        std::array<double, 12> points{};
        if (!ReadNumbers(tokens, points.data(), corners * 3)) {
            return;
        }
        for (std::size_t corner = 0; corner < corners; ++corner) {
            const double* p = &points[corner * 3];
            // Distance from the Y axis needs x and z alone, so the y row of the placement is left
            // out.
            const double x =
                placement[0] + placement[3] * p[0] + placement[4] * p[1] + placement[5] * p[2];
            const double z =
                placement[2] + placement[9] * p[0] + placement[10] * p[1] + placement[11] * p[2];
            const double distance = std::hypot(x, z);
            if (!std::isfinite(distance)) {
                result_.problem = "a vertex lies too far from the axis to be measured";
                return;
            }
            // The first vertex sets both bounds. Starting the minimum from the default 0 would
            // leave nearest at 0 for every primitive.
            result_.nearest = found_ ? std::min(result_.nearest, distance) : distance;
            result_.farthest = found_ ? std::max(result_.farthest, distance) : distance;
            found_ = true;
        }
    }

    void FollowReference(const std::vector<std::string_view>& tokens, std::string_view line,
                         const Placement& placement, int nesting) {
        Placement local{};
        if (!ReadNumbers(tokens, local.data(), local.size())) {
            return;
        }
        // ReadNumbers vouches for 14 tokens only: type, colour and 12 numbers. The name is the
        // fifteenth, read below as tokens[14].
        if (tokens.size() < 15) {
            result_.problem = "cut short";
            return;
        }
        // The name is the rest of the line and may hold blanks.
        const std::string_view name =
            line.substr(static_cast<std::size_t>(tokens[14].data() - line.data()));
        const ResolvedFile file = files_.Resolve(name);
        if (!file.problem.empty()) {
            result_.problem = file.problem;
            return;
        }
        // The top file is at nesting 0, so files down to nesting 8 are read and a reference in one
        // of those is refused. A file that references itself ends here at the latest.
        if (nesting >= MaxNesting) {
            result_.problem = "references nested more than " + std::to_string(MaxNesting) + " deep";
            return;
        }
        WalkFile(file.path, Combine(placement, local), nesting + 1, false);
        if (!result_.problem.empty() && nesting == 0) {
            result_.problem = "in " + std::string(name) + ", " + result_.problem;
        }
    }

    LibraryFiles& files_;
    PrimitiveGeometry result_;
    bool found_ = false;
    bool located_ = false;
    long lines_ = 0;
    std::uintmax_t bytes_ = 0;
};

} // namespace

PrimitiveGeometry ReadPrimitiveGeometry(const std::filesystem::path& file, LibraryFiles& files) {
    GeometryWalk walk(files);
    walk.WalkFile(file, Identity, 0, true);
    return walk.Finish();
}

} // namespace halvorn::builder

// Every current ring, cone, disc and edge of the shared LDraw library, made
// again from its name: the same geometry, and the same file but for the
// header lines that belong to its author and its history.
#include "LDrawGeometry.h"
#include "builder/PrimitiveFile.h"
#include "builder/PrimitiveShape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace halvorn::builder {
namespace {

namespace fs = std::filesystem;
using testing::Drawing;
using testing::Element;

// "Within 0.0001" holds the 4th decimal's step itself, which the
// difference of two doubles may overshoot by a trace.
constexpr double Tolerance = 0.0001 + 1e-9;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

struct LibraryFile {
    fs::path path;
    std::string name; // as a part references it: "48\1-4ring3.dat"
};

// The library's files whose names the generator reads, obsolete and moved
// ones (title starting with "~") left out.
std::vector<LibraryFile> CurrentFiles(const fs::path& root, int& skipped) {
    std::vector<LibraryFile> files;
    for (const auto& [folder, prefix] :
         std::map<std::string, std::string>{{"p", ""}, {"p/48", "48\\"}, {"p/8", "8\\"}}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || !ReadShapeName(prefix + name).shape) {
                continue;
            }
            if (FirstLine(ReadBytes(entry.path())).starts_with("0 ~")) {
                ++skipped;
                continue;
            }
            files.push_back({entry.path(), prefix + name});
        }
    }
    std::ranges::sort(files, {}, &LibraryFile::name);
    return files;
}

Drawing DrawingOf(const std::string& text, const fs::path& root) {
    Drawing drawing;
    std::istringstream stream(text);
    const testing::Resolver resolve = [&root](const std::string& reference) {
        std::string relative = reference;
        std::ranges::replace(relative, '\\', '/');
        const fs::path file = root / "p" / relative;
        return fs::is_regular_file(file) ? file : fs::path();
    };
    testing::ReadDrawing(stream, {}, resolve, drawing);
    return drawing;
}

std::string Counts(const std::vector<Element>& elements) {
    std::map<int, int> counts;
    for (const Element& element : elements) {
        ++counts[element.type];
    }
    std::string text;
    for (const auto& [type, count] : counts) {
        text +=
            (text.empty() ? "" : " ") + std::to_string(count) + "x type " + std::to_string(type);
    }
    return text;
}

// The largest distance at which every element still finds its partner.
double Deviation(const std::vector<Element>& made, const std::vector<Element>& library,
                 bool controlPoints = true) {
    for (double tolerance = Tolerance; tolerance < 1; tolerance += 0.0001) {
        if (Unmatched(made, library, tolerance, controlPoints).empty() &&
            Unmatched(library, made, tolerance, controlPoints).empty()) {
            return tolerance;
        }
    }
    return 1;
}

// Empty when the geometries agree, else why not.
std::string Disagreement(const Drawing& made, const Drawing& library) {
    const auto extra = Unmatched(made.elements, library.elements, Tolerance);
    const auto lacking = Unmatched(library.elements, made.elements, Tolerance);
    if (extra.empty() && lacking.empty()) {
        return {};
    }
    if (Unmatched(made.elements, library.elements, Tolerance, false).empty() &&
        Unmatched(library.elements, made.elements, Tolerance, false).empty()) {
        const double deviation = Deviation(made.elements, library.elements);
        char text[96];
        std::snprintf(text, sizeof text, "control points of %d conditional lines differ%s%.4f",
                      static_cast<int>(lacking.size()),
                      deviation < 1 ? ", by up to " : ", by more than ",
                      deviation < 1 ? deviation : 1.0);
        return text;
    }
    const double deviation = Deviation(made.elements, library.elements);
    if (deviation < 1) {
        char text[64];
        std::snprintf(text, sizeof text, "points off by up to %.4f", deviation);
        return text;
    }
    return "elements differ: the library has " + Counts(lacking) + " not made, " + Counts(extra) +
           " made that it lacks";
}

class SharedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(root_ / "p")) {
            GTEST_SKIP() << "no LDraw library at " << root_;
        }
    }
    const fs::path root_ = HALVORN_LDRAW_DIR;
};

// Files where the library itself strays from its rule, with the way it does.
const std::map<std::string, std::string> LibraryExceptions{
    {"1-4ring8.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"1-4ring9.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"1-4ring11.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"1-4ring15.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"1-4ring16.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"1-4ring38.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"48\\1-4ring14.dat", "radius times the exact cosine and sine, not the rounded unit circle"},
    {"48\\1-6disc.dat", "quads of the centre and three rim points for pairs of triangles"},
    {"48\\1-8disc.dat", "quads of the centre and three rim points for pairs of triangles"},
    {"48\\7-48disc.dat", "quads of the centre and three rim points for pairs of triangles"},
};

// Surfaces, edges and the ends of conditional lines must agree; where only
// the control points of conditional lines differ, the file is listed.
TEST_F(SharedLibraryTest, EveryCurrentFileIsMadeAgainFromItsName) {
    int skipped = 0;
    const std::vector<LibraryFile> files = CurrentFiles(root_, skipped);
    ASSERT_FALSE(files.empty());
    int agreeing = 0;
    std::map<std::string, std::string> disagreeing;
    for (const LibraryFile& file : files) {
        const ShapeReading reading = ReadShapeName(file.name);
        ASSERT_TRUE(reading.shape) << file.name;
        const Drawing made = DrawingOf(PrimitiveFileText(*reading.shape), root_);
        const Drawing library = DrawingOf(ReadBytes(file.path), root_);
        EXPECT_TRUE(library.missing.empty()) << file.name << " references missing files";
        const bool drawn = Unmatched(made.elements, library.elements, Tolerance, false).empty() &&
                           Unmatched(library.elements, made.elements, Tolerance, false).empty();
        EXPECT_EQ(drawn, !LibraryExceptions.contains(file.name)) << file.name;
        const std::string reason = Disagreement(made, library);
        if (reason.empty()) {
            ++agreeing;
        } else {
            disagreeing[file.name] = reason;
        }
    }
    std::printf("%d current files (%d obsolete or moved left out): %d agree exactly, %d do not\n",
                static_cast<int>(files.size()), skipped, agreeing,
                static_cast<int>(disagreeing.size()));
    for (const auto& [name, reason] : disagreeing) {
        const auto exception = LibraryExceptions.find(name);
        std::printf(
            "  %s: %s%s\n", name.c_str(), reason.c_str(),
            exception == LibraryExceptions.end() ? "" : (" (" + exception->second + ")").c_str());
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The header's lines of meta-commands, each by its keyword ("Name:",
// "!LDRAW_ORG", "BFC"), in their order, history left out.
std::vector<std::string> HeaderKeywords(const std::vector<std::string>& lines) {
    std::vector<std::string> keywords{"title"};
    for (std::size_t i = 1;
         i < lines.size() && !lines[i].starts_with("4 ") && !lines[i].starts_with("3 ") &&
         !lines[i].starts_with("2 ") && !lines[i].starts_with("1 ");
         ++i) {
        std::istringstream fields(lines[i]);
        std::string zero;
        std::string keyword;
        if (fields >> zero >> keyword && zero == "0" && keyword != "!HISTORY" && keyword != "//") {
            keywords.push_back(keyword);
        }
    }
    return keywords;
}

// A title with runs of blanks as one, "Lo-Res " dropped (the library's own
// lo-res titles have it or not) and numbers to 4 decimals.
std::string PlainTitle(const std::string& title) {
    std::istringstream words(title);
    std::string plain;
    for (std::string word; words >> word;) {
        if (word == "Lo-Res") {
            continue;
        }
        if (word.find('.') != std::string::npos) {
            char rounded[32];
            std::snprintf(rounded, sizeof rounded, "%.4f", std::stod(word));
            word = rounded;
        }
        plain += (plain.empty() ? "" : " ") + word;
    }
    return plain;
}

// The header follows the library's rules as its own files show them: the
// same meta-commands in the same order, the same title and name, an
// unofficial status of the same type, the same licence and BFC statement.
TEST_F(SharedLibraryTest, HeadersFollowTheLibrarysRules) {
    int skipped = 0;
    for (const LibraryFile& file : CurrentFiles(root_, skipped)) {
        const std::vector<std::string> made =
            Lines(PrimitiveFileText(*ReadShapeName(file.name).shape));
        const std::vector<std::string> library = Lines(ReadBytes(file.path));
        ASSERT_GE(made.size(), 8U);
        EXPECT_EQ(HeaderKeywords(made), HeaderKeywords(library)) << file.name;
        EXPECT_EQ(PlainTitle(made[0]), PlainTitle(library[0])) << file.name;
        EXPECT_EQ(made[1], library[1]) << file.name;
        EXPECT_TRUE(made[2].starts_with("0 Author: ") && made[2].ends_with("]")) << made[2];
        const std::string type = library[3].substr(0, library[3].find(" UPDATE"));
        EXPECT_EQ(made[3], "0 !LDRAW_ORG Unofficial_" + type.substr(type.rfind(' ') + 1))
            << file.name;
        EXPECT_EQ(made[4], "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt");
        EXPECT_EQ(made[6], "0 BFC CERTIFY CCW");
    }
}

// The file without the lines that belong to one author and one release:
// author, status with its update, history; runs of blank lines as one and
// none at the end.
std::string WithoutAuthorship(const std::string& text) {
    std::string result;
    bool blank = false;
    for (const std::string& line : Lines(text)) {
        if (line.starts_with("0 Author:") || line.starts_with("0 !LDRAW_ORG") ||
            line.starts_with("0 !HISTORY")) {
            continue;
        }
        if (line.empty()) {
            blank = true;
            continue;
        }
        result += (blank ? "\r\n" : "") + line + "\r\n";
        blank = false;
    }
    return result;
}

// Files of each shape and resolution that the library made by its rule.
TEST_F(SharedLibraryTest, RealFilesDifferOnlyInAuthorship) {
    const std::vector<std::pair<std::string, std::string>> files{
        {"p/1-16ring18.dat", "1-16ring18.dat"},    {"p/4-4ring15.dat", "4-4ring15.dat"},
        {"p/1-4edge.dat", "1-4edge.dat"},          {"p/48/4-4con6.dat", "48\\4-4con6.dat"},
        {"p/48/1-24disc.dat", "48\\1-24disc.dat"}, {"p/8/4-4ring6.dat", "8\\4-4ring6.dat"}};
    for (const auto& [path, name] : files) {
        const std::string made = PrimitiveFileText(*ReadShapeName(name).shape);
        ASSERT_TRUE(made.ends_with("\r\n")) << name;
        EXPECT_EQ(WithoutAuthorship(made), WithoutAuthorship(ReadBytes(root_ / path))) << name;
    }
}

} // namespace
} // namespace halvorn::builder

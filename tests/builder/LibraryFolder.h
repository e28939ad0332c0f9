// Small library folders built for each case, and the primitives they hold.
#pragma once

#include "builder/LibraryScan.h"
#include "tests/builder/CatalogueReadBack.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>

namespace halvorn::builder {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A quarter circle in four quads from radius `from` to `to`: at height 0 for
// a ring, rising from the outer radius at y = 0 to the inner at y = 1 for a
// cone, as the library draws them.
inline std::string Quads(double from, double to, bool cone) {
    std::ostringstream text;
    constexpr double Pi = std::numbers::pi;
    for (int step = 0; step < 4; ++step) {
        const double a = Pi / 8 * step;
        const double b = Pi / 8 * (step + 1);
        const double innerY = cone ? 1 : 0;
        text << "4 16 " << from * std::cos(a) << ' ' << innerY << ' ' << from * std::sin(a) << ' '
             << to * std::cos(a) << " 0 " << to * std::sin(a) << ' ' << to * std::cos(b) << " 0 "
             << to * std::sin(b) << ' ' << from * std::cos(b) << ' ' << innerY << ' '
             << from * std::sin(b) << "\r\n";
    }
    return text.str();
}

inline std::string Primitive(const std::string& title, const std::string& geometry) {
    return "0 " + title + "\r\n0 Name: x.dat\r\n0 BFC CERTIFY CCW\r\n\r\n" + geometry;
}

class LibraryFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = halvorn::testing::MakeScratchFolder("halvorn-builder");
        fs::create_directories(root_ / "p" / "48");
        fs::create_directories(root_ / "p" / "8");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    void Ring(const std::string& relative, int inner, int outer,
              const std::string& title = "Ring") {
        Write(relative, Primitive(title, Quads(inner, outer, false)));
    }
    void Cone(const std::string& relative, int inner, int outer) {
        Write(relative, Primitive("Cone", Quads(inner, outer, true)));
    }
    // Every catalogue a test writes is read back.
    LibraryScan Scan(const ScanLimits& limits = {}) const {
        LibraryScan scan = ScanLibrary(root_, limits);
        ExpectReadsBack(scan.families);
        return scan;
    }
    std::string Catalogue() const { return CatalogueText(Scan().families); }

    fs::path root_;
};

} // namespace halvorn::builder

// What a scan may take: each file is read once however it is named, and a
// library that would take more time or memory than the limits allow is cut
// short with the file named where it happened.
#include "builder/LibraryScan.h"
#include "tests/builder/LibraryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace halvorn::builder {
namespace {

// Builds a small library in a folder, scans it with default or tightened limits, and checks the
// messages together with the catalogue text and the counters. The tests for the overall limits
// share one body: each limit is set from the size of the first ring's file, so that the first ring
// is kept and the second is the one reported. The last test scans the installed library instead
// and is skipped where there is none.
TEST_F(LibraryFolderTest, ReadsEachFileOnceUnderEveryNameAndLink) {
    Write("p/quarter.dat", Quads(5, 6, false));
    std::string references;
    for (const char* name : {"quarter.dat", "QUARTER.DAT", "Quarter.dat", "quarTER.dAT"}) {
        // No offset and an identity matrix, so the copies all lie on one another and the radii
        // stay 5 and 6 however many references there are.
        references += std::string("1 16 0 0 0 1 0 0 0 1 0 0 0 1 ") + name + "\r\n";
    }
    for (int link = 0; link < 3; ++link) {
        const std::string name = "alias" + std::to_string(link) + ".dat";
        // With an error code the call reports a refusal instead of throwing, so a system without
        // links skips the test rather than failing it.
        std::error_code error;
        fs::create_symlink("quarter.dat", root_ / "p" / name, error);
        if (error) {
            GTEST_SKIP() << "this system makes no links: " << error.message();
        }
        references += "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\r\n";
    }
    Write("p/4-4ring5.dat", Primitive("Ring", references));
    Write("p/48/4-4ring5.dat", Primitive("Ring", references));
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    EXPECT_EQ(CatalogueText(scan.families),
              "[ring4-4]\r\n4-4ring5.dat 5 6\r\n\r\n[ring48\\4-4]\r\n48\\4-4ring5.dat 5 6\r\n");
    // The two rings and quarter.dat: neither the four spellings, the three links nor the second
    // ring's references add a read.
    EXPECT_EQ(scan.usage.filesRead, 3);
}

// Two good rings of eight lines each, of which the second passes the limit
// that `set` puts just past what the first takes.
struct Bound {
    const char* name;
    // Gets the size in bytes of the first ring's file, so the files must be written before it is
    // called.
    std::function<void(ScanLimits&, std::uintmax_t fileSize)> set;
    // Called with the limits already set, so the text can quote a computed number; the test adds
    // the path and the ending.
    std::function<std::string(const ScanLimits&)> message; // about p/4-4ring6.dat
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Bound;
// failures then show the limit's name instead of raw bytes.
void PrintTo(const Bound& bound, std::ostream* out) {
    *out << bound.name;
}

class BoundTest : public LibraryFolderTest, public ::testing::WithParamInterface<Bound> {};

TEST_P(BoundTest, NamesTheFileThatPassesIt) {
    Write("p/4-4ring5.dat", Primitive("Ring", Quads(5, 6, false)));
    Write("p/4-4ring6.dat", Primitive("Ring", Quads(6, 7, false)));
    ScanLimits limits;
    GetParam().set(limits, fs::file_size(root_ / "p/4-4ring5.dat"));
    const LibraryScan scan = Scan(limits);
    // Exactly one message is required before the first is indexed.
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], "p/4-4ring6.dat: " + GetParam().message(limits) + "; left out");
    EXPECT_EQ(scan.leftOut, 1);
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring5.dat 5 6\r\n");
}

// A line counts its bytes and one for its end.
constexpr std::uintmax_t LinesOfTheFirst = 8;

// Each limit must fall between what one ring takes and what two take: 12 lines lie between 8 and
// 16, so the scan runs out partway through the second ring.
INSTANTIATE_TEST_SUITE_P(
    Limits, BoundTest,
    ::testing::Values(
        Bound{"memory",
              [](ScanLimits& limits, std::uintmax_t size) {
                  // Holds as long as one file is charged no more than 512 bytes plus one and a
                  // half times its size, and two files are charged more.
                  limits.bytesHeld = 512 + size + size / 2;
              },
              [](const ScanLimits& limits) {
                  return "not read: the files read for the scan pass " +
                         std::to_string(limits.bytesHeld) + " bytes in all";
              }},
        Bound{"lines in all", [](ScanLimits& limits, std::uintmax_t) { limits.linesInAll = 12; },
              [](const ScanLimits&) { return std::string("the scan passed its 12 lines in all"); }},
        Bound{"bytes in all",
              [](ScanLimits& limits, std::uintmax_t size) {
                  // The size on disk has two bytes for each line end where the scan counts one, so
                  // eight are taken off: a file of 500 bytes counts 492. The first ring then
                  // reaches the limit exactly without passing it.
                  limits.bytesInAll = size - LinesOfTheFirst;
              },
              [](const ScanLimits& limits) {
                  return "the scan passed its " + std::to_string(limits.bytesInAll) +
                         " bytes in all";
              }}));

TEST_F(LibraryFolderTest, APrimitiveThatAloneTakesTooManyBytesIsLeftOut) {
    Write("p/4-4ring5.dat", Primitive("Ring", Quads(5, 6, false)));
    ScanLimits limits;
    limits.bytesPerPrimitive = 20;
    const LibraryScan scan = Scan(limits);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], "p/4-4ring5.dat: more than 20 bytes with its references; left out");
}

// The real library stays far within every limit.
TEST(SharedLibraryTest, TakesATenthOfTheScanLimitsAtMost) {
    const fs::path library = HALVORN_LDRAW_DIR;
    if (!fs::is_directory(library / "p")) {
        GTEST_SKIP() << "no LDraw library at " << library;
    }
    const ScanUsage usage = ScanLibrary(library).usage;
    const ScanLimits limits;
    // The usage is multiplied rather than the limit divided, which would round down: against a
    // limit of 25, a usage of 2 passes as 20 < 25 but would fail as 2 < 2.
    EXPECT_LT(usage.bytesHeld * 10, limits.bytesHeld);
    EXPECT_LT(usage.linesWalked * 10, limits.linesInAll);
    EXPECT_LT(usage.bytesWalked * 10, limits.bytesInAll);
    // The format must match the field types of ScanUsage, since printf converts nothing.
    std::printf("read %d files, held %ju bytes, walked %lld lines of %ju bytes\n", usage.filesRead,
                usage.bytesHeld, usage.linesWalked, usage.bytesWalked);
}

} // namespace
} // namespace halvorn::builder

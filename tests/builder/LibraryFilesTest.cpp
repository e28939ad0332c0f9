// How the builder reaches the files of a library: references only into its
// own folders and case-blind, and every file that cannot be read named with
// the reason, never a crash or a wait.
#include "builder/LibraryScan.h"
#include "tests/builder/LibraryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace halvorn::builder {
namespace {

// Puts something unreadable or out of bounds where p/4-4ring5.dat should be, or behind a reference
// in it, and checks that the scan reports that file once, with the reason, and still catalogues
// the good ring next to it. Two parameterised suites share this shape: one takes refused reference
// names, the other takes SpecialFile cases, whose make plants the file and whose message gives the
// expected reason. A case the system cannot make is skipped. The other tests cover the lookup of
// names, an unreadable library folder and the line ends.
std::string Reference(const std::string& name) {
    return Primitive("Ring", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 " + name + "\r\n");
}

const std::string Outside =
    " is not a file of the library's p/, p/48/, p/8/, parts/ or parts/s/; left out";

// Each name in a reference of p/4-4ring5.dat, which is then left out.
class RefusedReferenceTest : public LibraryFolderTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedReferenceTest, IsNamedAndLeftOut) {
    Ring("p/4-4ring2.dat", 2, 3);
    // Each would reach a good ring 5 if it were followed.
    Ring("parts/s/x.dat", 5, 6);
    Ring("p/48/x.dat", 5, 6);
    Ring("p/x.dat", 5, 6);
    Write("p/4-4ring5.dat", Reference(GetParam()));
    const LibraryScan scan = Scan();
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], "p/4-4ring5.dat: line 5: " + std::string(GetParam()) + Outside);
    EXPECT_EQ(scan.leftOut, 1);
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

// Some of these lead to a file that exists and are still refused: 48\..\48\x.dat comes back to
// p/48/x.dat, ./4-4ring2.dat is the good ring, and p/48/x.dat has the folder p/ in front, where an
// accepted name starts at 48.
INSTANTIATE_TEST_SUITE_P(References, RefusedReferenceTest,
                         ::testing::Values("../../etc/passwd", "/etc/shadow", "/proc/self/mem",
                                           "..\\p\\48\\x.dat", "p/48/x.dat", "parts/s/x.dat",
                                           "48\\..\\48\\x.dat", "s\\..", "C:\\x.dat",
                                           "./4-4ring2.dat", "x\\x.dat", "/x.dat"));

TEST_F(LibraryFolderTest, ReferencesFindTheirFilesCaseBlindInTheLibraryFolders) {
    Ring("parts/s/SUB6.DAT", 6, 7);
    Ring("parts/Part7.Dat", 7, 8);
    Ring("p/48/1-4Ring8.dat", 8, 9);
    Ring("p/8/x9.dat", 9, 10);
    Write("p/4-4ring6.dat", Reference("s\\sub6.dat"));
    Write("p/4-4ring7.dat", Reference("PART7.DAT"));
    Write("p/4-4ring8.dat", Reference("48/1-4RING8.DAT"));
    Write("p/4-4ring9.dat", Reference("8\\X9.dat  "));
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
    // The targets in parts/ and p/8/x9.dat get no lines of their own, while 1-4Ring8.dat is a ring
    // by its name and is listed in lower case.
    EXPECT_EQ(CatalogueText(scan.families),
              "[ring4-4]\r\n4-4ring6.dat 6 7\r\n4-4ring7.dat 7 8\r\n4-4ring8.dat 8 9\r\n"
              "4-4ring9.dat 9 10\r\n\r\n[ring48\\1-4]\r\n48\\1-4ring8.dat 8 9\r\n");
}

// A special file in place of p/4-4ring5.dat or of the file it references;
// `make` returns false where the system cannot make it, or where it would not
// be special there (a file without read permission for the superuser).
struct SpecialFile {
    const char* name;
    std::function<bool(const fs::path& root)> make;
    std::function<std::string()> message; // after "p/4-4ring5.dat: "
};

void PrintTo(const SpecialFile& file, std::ostream* out) {
    *out << file.name;
}

bool Link(const fs::path& target, const fs::path& link) {
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
}

// Opens the file for real, since the superuser can read a file whose permission bits forbid it.
bool CannotOpen(const fs::path& file) {
    std::FILE* stream = std::fopen(file.string().c_str(), "rb");
    if (stream != nullptr) {
        std::fclose(stream);
    }
    return stream == nullptr;
}

// The probe is apart from the path because a folder may lose its permissions while the file inside
// keeps its own.
bool WithoutPermissions(const fs::path& path, const fs::path& probe) {
    std::error_code error;
    fs::permissions(path, fs::perms::none, error);
    return !error && CannotOpen(probe);
}

// A file of a POSIX system; a Windows path of the same spelling is some
// other file.
bool OnPosix([[maybe_unused]] const char* path) {
#ifndef _WIN32
    return fs::exists(path);
#else
    return false;
#endif
}

bool MakeFifo([[maybe_unused]] const fs::path& root) {
#ifndef _WIN32
    // Nothing opens the writing end, so a plain open of this FIFO for reading would block; the
    // scan must tell its type first.
    return mkfifo((root / "p/4-4ring5.dat").c_str(), 0600) == 0;
#else
    return false;
#endif
}

// Takes the wording from the running system, as the text for an error such as EIO differs between
// C libraries.
std::string Reason(int code) {
    return std::generic_category().message(code);
}

class SpecialFileTest : public LibraryFolderTest,
                        public ::testing::WithParamInterface<SpecialFile> {
protected:
    // Gives the permissions back before the base class deletes the folder, since remove_all cannot
    // empty a folder it may not read. The error is ignored because a case need not have made both
    // paths. This runs after a skip or a failed ASSERT as well.
    void TearDown() override {
        std::error_code error;
        for (const fs::path& path : {root_ / "p/4-4ring5.dat", root_ / "parts/s"}) {
            fs::permissions(path, fs::perms::owner_all, error);
        }
        LibraryFolderTest::TearDown();
    }
};

TEST_P(SpecialFileTest, IsNamedWithItsReasonAndLeftOut) {
    Ring("p/4-4ring2.dat", 2, 3);
    if (!GetParam().make(root_)) {
        GTEST_SKIP() << "this system cannot make " << GetParam().name;
    }
    const LibraryScan scan = Scan();
    EXPECT_TRUE(scan.scanned);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], "p/4-4ring5.dat: " + GetParam().message() + "; left out");
    EXPECT_EQ(scan.leftOut, 1);
    EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring2.dat 2 3\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(
        SpecialFile{"a link to a file that fails while it is read",
                    [](const fs::path& root) {
                        // Opening this file succeeds but reading from its start fails with EIO,
                        // because address 0 is not mapped. The fault thus appears only in the
                        // reading.
                        return OnPosix("/proc/self/mem") &&
                               Link("/proc/self/mem", root / "p/4-4ring5.dat");
                    },
                    [] { return "cannot be read: " + Reason(EIO); }},
        SpecialFile{"a reference to such a link",
                    [](const fs::path& root) {
                        std::ofstream(root / "p/4-4ring5.dat", std::ios::binary)
                            << Reference("mem.dat");
                        return OnPosix("/proc/self/mem") &&
                               Link("/proc/self/mem", root / "p/mem.dat");
                    },
                    [] { return "line 5: in mem.dat, cannot be read: " + Reason(EIO); }},
        SpecialFile{"a dangling link",
                    [](const fs::path& root) {
                        return Link(root / "p/nowhere.dat", root / "p/4-4ring5.dat");
                    },
                    [] { return std::string("a link to a file that does not exist"); }},
        SpecialFile{"a link to /dev/zero",
                    [](const fs::path& root) {
                        // This device never reaches an end, so reading it whole would not finish.
                        return OnPosix("/dev/zero") && Link("/dev/zero", root / "p/4-4ring5.dat");
                    },
                    [] { return std::string("not a regular file (a device)"); }},
        SpecialFile{"a FIFO", MakeFifo, [] { return std::string("not a regular file (a FIFO)"); }},
        SpecialFile{"a file without read permission",
                    [](const fs::path& root) {
                        const fs::path file = root / "p/4-4ring5.dat";
                        // The content is a good ring 5, so only the permissions can keep it out.
                        // The temporary stream closes at the end of this statement, before they
                        // are taken away.
                        std::ofstream(file, std::ios::binary)
                            << Primitive("Ring", Quads(5, 6, false));
                        return WithoutPermissions(file, file);
                    },
                    [] { return "cannot be read: " + Reason(EACCES); }},
        SpecialFile{"a reference into a folder without read permission",
                    [](const fs::path& root) {
                        std::ofstream(root / "p/4-4ring5.dat", std::ios::binary)
                            << Reference("s\\sub.dat");
                        fs::create_directories(root / "parts/s");
                        std::ofstream(root / "parts/s/sub.dat") << Quads(5, 6, false);
                        return WithoutPermissions(root / "parts/s", root / "parts/s/sub.dat");
                    },
                    [] {
                        return "line 5: s\\sub.dat cannot be looked up: the folder parts/s "
                               "cannot be read: " +
                               Reason(EACCES);
                    }}));

TEST_F(LibraryFolderTest, UnreadableLibraryFolderIsNotCalledMissing) {
    Ring("p/4-4ring2.dat", 2, 3);
    std::error_code error;
    fs::permissions(root_, fs::perms::none, error);
    if (error || !CannotOpen(root_ / "p/4-4ring2.dat")) {
        fs::permissions(root_, fs::perms::owner_all, error);
        GTEST_SKIP() << "this system reads folders without read permission";
    }
    const LibraryScan scan = Scan();
    // Restored before any check, because the ASSERT below may leave the test, and the base
    // TearDown does not unlock the folder before removing it.
    fs::permissions(root_, fs::perms::owner_all, error);
    EXPECT_FALSE(scan.scanned);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0], (root_ / "p").string() + ": cannot be read: " + Reason(EACCES));
}

TEST_F(LibraryFolderTest, EveryLineEndEndsALine) {
    for (const char* end : {"\n", "\r", "\r\n"}) {
        std::string text = Primitive("Ring", Quads(5, 6, false));
        std::string converted;
        for (std::size_t at = 0; at < text.size(); ++at) {
            // Each CR LF pair becomes the one chosen end, and the extra step skips its LF. In the
            // CR case the file then holds no LF at all, so a reader that split only at LF would
            // see a single comment line and no quads.
            if (text.compare(at, 2, "\r\n") == 0) {
                converted += end;
                ++at;
            } else {
                converted += text[at];
            }
        }
        Write("p/4-4ring5.dat", converted);
        const LibraryScan scan = Scan();
        EXPECT_TRUE(scan.messages.empty()) << scan.messages.front();
        EXPECT_EQ(CatalogueText(scan.families), "[ring4-4]\r\n4-4ring5.dat 5 6\r\n");
    }
}

} // namespace
} // namespace halvorn::builder

/*
 * Checks the layer between UTF-8 text and the system's own paths, files and error messages. Names
 * with blanks and letters from several scripts go through the conversions alone and then through a
 * real catalogue load from disk. What Windows and POSIX do differently is checked under _WIN32.
 * The tests that touch files work in a scratch folder, made before each and removed after it.
 */
#include "core/Platform.h"
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

using platform::PathFromUtf8;
using platform::Utf8FromPath;

TEST(ProgramFolder, HoldsTheRunningProgram) {
    const std::string folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(PathFromUtf8(folder).is_absolute()) << folder;
    // The name comes from a macro set by the build, so the folder is checked against the file that
    // is really running and not just for looking like a path.
    EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(folder) / HALVORN_TEST_PROGRAM_NAME)) << folder;
#ifdef _WIN32
    EXPECT_EQ(folder.find('/'), std::string::npos) << folder; // Windows' own form
#endif
}

TEST(PathFromUtf8, KeepsEveryLetterBothWays) {
    // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
    // and the e of the next word is one.
    const std::string text = "Gr\xC3\xB6\xC3\x9F"
                             "e \xC3\xB8/\xE7\x9B\xAE\xE5\xBD\x95 \xCE\xA9";
    const fs::path path = PathFromUtf8(text);
    // The slash must come back unchanged too, on Windows as well, where the native separator is
    // the backslash.
    EXPECT_EQ(Utf8FromPath(path), text);
    EXPECT_EQ(Utf8FromPath(path.filename()), "\xE7\x9B\xAE\xE5\xBD\x95 \xCE\xA9");
#ifdef _WIN32
    EXPECT_EQ(path.wstring(), L"Größe ø/目录 Ω");
#endif
}

class AwkwardFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing::MakeScratchFolder("halvorn-platform");
        // The u8 prefix makes fs::path read the text as UTF-8 on every platform; a plain literal
        // would go through the ANSI code page on Windows.
        folder_ = root_ / fs::path(u8"Größe ø") / fs::path(u8"目录 Ω");
        fs::create_directories(folder_);
    }
    // Removes the whole tree from root_, since folder_ is only the innermost of the nested
    // folders.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path folder_;
};

// Letters outside every 8-bit code page, which an ANSI file name would lose.
TEST_F(AwkwardFolderTest, TheCatalogueLoadsFromAFolderWithBlanksAndForeignLetters) {
    const fs::path file = folder_ / fs::path(u8"Katalog Ä.txt");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadShapes opens the file. Binary mode keeps each \r\n as written.
    std::ofstream(file, std::ios::binary) << "[ring4-4]\r\n4-4ring2.dat 2 3\r\n";
    testing::RecordingHost host;
    LoadShapes(Utf8FromPath(file), host);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(Shapes[1][6][2].IsNew);
    EXPECT_EQ(Shapes[1][6][2].Name.View(), FixedName("4-4ring2.dat").View());
}

TEST_F(AwkwardFolderTest, TheSystemDescribesAFileThatCannotBeOpened) {
    std::vector<fs::path> paths{folder_ / "missing.txt"};
#ifdef _WIN32
    paths.push_back(folder_); // POSIX systems open a folder and fail at the first read
#endif
    for (const fs::path& path : paths) {
        EXPECT_EQ(platform::OpenFile(Utf8FromPath(path), "rb"), nullptr);
        // FileErrorText takes no argument and relies on what the failed open left behind, so no
        // other system call may come between the two.
        const std::string text = platform::FileErrorText();
        EXPECT_FALSE(text.empty());
        // The text has to fit inside a longer message, so it may hold no line break and no closing
        // full stop.
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text.back(), '.') << text;
#ifdef _WIN32
        // Windows' own wording, not the C runtime's.
        EXPECT_NE(text, std::strerror(ENOENT)) << text;
        EXPECT_NE(text, std::strerror(EACCES)) << text;
#else
        // The only path tried here is the missing file, so the expected error is always ENOENT.
        EXPECT_EQ(text, std::strerror(ENOENT)) << text;
#endif
    }
}

} // namespace
} // namespace halvorn

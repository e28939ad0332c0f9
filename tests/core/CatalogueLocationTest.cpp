#include "core/CatalogueLocation.h"
#include "core/BuildInfo.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// A scratch install: prefix/bin for the program, the shared catalogue where
// the install puts it relative to bin.
class CatalogueLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = testing::MakeScratchFolder("halvorn-location");
        programs_ = prefix_ / "bin";
        beside_ = programs_ / "Halvorn.txt";
        shared_ = programs_ / fs::path(SharedDataFromPrograms) / "Halvorn.txt";
        fs::create_directories(programs_);
        fs::create_directories(shared_.parent_path());
    }
    void TearDown() override { fs::remove_all(prefix_); }

    static void Touch(const fs::path& path) { std::ofstream(path) << "[ring4-4]\n"; }

    fs::path prefix_;
    fs::path programs_;
    fs::path beside_;
    fs::path shared_;
};

TEST_F(CatalogueLocationTest, NeitherPresentNamesTheOneBeside) {
    EXPECT_EQ(CataloguePathFor(programs_), beside_);
}

TEST_F(CatalogueLocationTest, SharedOneIsReadWhenNoneBeside) {
    Touch(shared_);
    EXPECT_EQ(CataloguePathFor(programs_), shared_);
}

TEST_F(CatalogueLocationTest, OneBesideWinsOverTheSharedOne) {
    Touch(shared_);
    Touch(beside_);
    EXPECT_EQ(CataloguePathFor(programs_), beside_);
}

// Anything of that name beside the program is its catalogue, so that the
// loader reports a folder there instead of passing it by.
TEST_F(CatalogueLocationTest, FolderBesideStillCountsAsThere) {
    Touch(shared_);
    fs::create_directory(beside_);
    EXPECT_EQ(CataloguePathFor(programs_), beside_);
}

} // namespace
} // namespace halvorn

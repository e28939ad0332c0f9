// The catalogue reader under memory pressure: what it holds at its peak
// whatever the file contains, and what it does when an allocation fails.
// This program replaces the global operator new, so it runs on its own.
#include "core/ModuleRings.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

// Every block carries its size in front, so that the live total is known.
constexpr std::size_t Header = alignof(std::max_align_t);

struct Accounting {
    bool counting = false;
    std::size_t live = 0;
    std::size_t peak = 0;
    // When counting: the number of allocations still to succeed before one
    // fails; negative for none.
    long failAfter = -1;
};
Accounting accounting;

void* Allocate(std::size_t size) {
    if (accounting.counting && accounting.failAfter >= 0 && accounting.failAfter-- == 0) {
        throw std::bad_alloc();
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    if (accounting.counting) {
        accounting.live += size;
        accounting.peak = std::max(accounting.peak, accounting.live);
    }
    return block + Header;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (accounting.counting) {
        accounting.live -= std::min(size, accounting.live);
    }
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Records the messages outside the accounting, as the window's own message
// box lies outside the reader.
class QuietHost : public Host {
public:
    std::vector<std::string> messages;
    void ShowMessage(std::string_view text, std::string_view) override {
        const bool counting = accounting.counting;
        accounting.counting = false;
        messages.emplace_back(text);
        accounting.counting = counting;
    }
    void Yield() override {}
    void UpdateStatus(std::string_view) override {}
    void InsertResult(std::string_view, Int16) override {}
    void Renumber() override {}
};

class CatalogueMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testing::MakeScratchFolder("halvorn-memory");
        path_ = (folder_ / "catalogue.txt").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }

    // Loads `path` with the accounting on; returns the peak in bytes.
    std::size_t Load(const std::string& path, long failAfter = -1) {
        host.messages.clear();
        accounting = {true, 0, 0, failAfter};
        LoadShapes(path, host);
        accounting.counting = false;
        return accounting.peak;
    }

    fs::path folder_;
    std::string path_;
    QuietHost host;
};

// A bound of a few times the line limit, far below what the files hold.
constexpr std::size_t PeakBound = 8u << 20;

TEST_F(CatalogueMemoryTest, HugeLinesCostNoMoreThanTheLineLimit) {
    const std::string digits(64u << 20, '7');
    for (const std::string& bytes :
         {"[ring4-4]\nx.dat " + digits + " 4\n", "[ring4-4]\n" + digits + "\n"}) {
        Write(bytes);
        EXPECT_LT(Load(path_), PeakBound);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], "Error during file read: line 2 is longer than 1048576 bytes.");
    }
    if (fs::exists("/dev/zero")) {
        EXPECT_LT(Load("/dev/zero"), PeakBound);
        EXPECT_EQ(host.messages.size(), 1u);
    }
}

TEST_F(CatalogueMemoryTest, AFailedAllocationIsAReadErrorThatKeepsWhatCameBefore) {
    Write("[ring4-4]\n4-4ring1.dat 1 2\n4-4rin66.dat 66 67\n[cone1-8]\n1-8con3.dat 3 4\n"
          "1-8con70.dat 70 71\n");
    Load(path_);
    ASSERT_TRUE(host.messages.empty());
    int failures = 0;
    for (long failAfter = 0; failAfter < 400; ++failAfter) {
        ASSERT_NO_THROW(Load(path_, failAfter)) << failAfter;
        if (host.messages.empty()) {
            break; // every allocation of the load came before this one
        }
        ++failures;
        EXPECT_EQ(host.messages, std::vector<std::string>{"Error during file read: Out of memory."})
            << failAfter;
        // The lines in file order: each one stored means all before it are.
        const bool stored[] = {!Shapes[1][6][1].IsNew, ShapeCounts[1][6] == 51,
                               !Shapes[2][1][3].IsNew, ShapeCounts[2][1] == 51};
        for (std::size_t line = 1; line < std::size(stored); ++line) {
            EXPECT_TRUE(stored[line - 1] || !stored[line]) << failAfter << " line " << line;
        }
        EXPECT_FALSE(stored[3]) << failAfter;
    }
    EXPECT_GT(failures, 0);
}

} // namespace
} // namespace halvorn

// The files of one LDraw library during one scan: references resolved inside
// the library's own folders, each file read once, and the bounds that keep a
// hostile library from taking unbounded time or memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::builder {

// Far above what the real library needs (its primitives are a few kilobytes
// each; the scan of the 2024-05 library holds 2.3 MB and walks 36,000 lines
// of 1.8 MB), far below what memory holds.
struct ScanLimits {
    std::uintmax_t fileBytes = 4u << 20;          // one file
    std::uintmax_t bytesHeld = 256u << 20;        // every file read, held for the scan
                                                  // with its bookkeeping
    long linesPerPrimitive = 200'000;             // one primitive with its references
    std::uintmax_t bytesPerPrimitive = 64u << 20; // the same, by the bytes of its lines
    long long linesInAll = 20'000'000;            // the whole scan
    std::uintmax_t bytesInAll = 1u << 30;         // the whole scan, by bytes
};

// What a scan took, to compare with its limits.
struct ScanUsage {
    int filesRead = 0;
    std::uintmax_t bytesHeld = 0;
    long long linesWalked = 0;
    std::uintmax_t bytesWalked = 0;
};

// A file's text, or why it cannot be used.
struct FileText {
    const std::string* text = nullptr;
    std::string problem;
};

// A reference's file, or why it names none.
struct ResolvedFile {
    std::filesystem::path path;
    std::string problem;
};

class LibraryFiles {
public:
    LibraryFiles(const std::filesystem::path& root, const ScanLimits& limits);

    // A type-1 line's file name ("4-4ring3.dat", "48\1-4ring9.dat",
    // "s\3001s01.dat"), found case-blind in p/ then parts/, in p/48/, p/8/ or
    // parts/s/ after "48\", "8\" or "s\"; any other name is refused.
    ResolvedFile Resolve(std::string_view reference);

    // The text of a text file, keyed by its resolved path so that a file
    // under several names or links is read once; a byte-order mark is
    // dropped.
    FileText Read(const std::filesystem::path& file);

    const ScanLimits& Limits() const { return limits_; }
    ScanUsage& Usage() { return usage_; }
    const ScanUsage& Usage() const { return usage_; }

private:
    struct Folder {
        bool listed = false;
        std::string problem;                                // why the folder could not be listed
        std::map<std::string, std::filesystem::path> files; // by lower-case name
    };
    struct Entry {
        std::string text;
        std::string problem;
    };

    Folder& Listed(const std::string& relative);
    Entry Load(const std::filesystem::path& file);

    std::filesystem::path root_;
    ScanLimits limits_;
    ScanUsage usage_;
    std::map<std::string, Folder> folders_;
    std::map<std::filesystem::path, Entry> files_;
};

} // namespace halvorn::builder

#include "builder/LibraryScan.h"

#include "builder/PrimitiveGeometry.h"
#include "builder/PrimitiveName.h"
#include "core/AsciiCase.h"
#include "core/Platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <system_error>
#include <tuple>

namespace halvorn::builder {
namespace {

// Names and messages are UTF-8 on every system.
using platform::Utf8FromPath;

struct LibraryFolder {
    std::string_view relative; // as messages name it
    std::string_view prefix;   // in front of the names of its entries
    Resolution resolution;
};

constexpr std::array<LibraryFolder, 3> Folders{{
    {"p", "", Resolution::Normal},
    {"p/48", "48\\", Resolution::HiRes},
    {"p/8", "8\\", Resolution::LoRes},
}};

// The fractions that the catalogue has always held, in their section order.
constexpr std::array<std::pair<int, int>, 6> ClassicFractions{
    {{1, 8}, {1, 4}, {3, 8}, {2, 4}, {3, 4}, {4, 4}}};

int ClassicPosition(const LibraryFamily& family) {
    if (family.resolution != Resolution::Normal) {
        return -1;
    }
    const auto found = std::find(ClassicFractions.begin(), ClassicFractions.end(),
                                 std::pair{family.numerator, family.denominator});
    return found == ClassicFractions.end() ? -1
                                           : static_cast<int>(found - ClassicFractions.begin());
}

// Rings before cones; the classic six in their order, then the other normal
// fractions, the hi-res and the lo-res ones, each ascending by size (equal
// sizes by denominator).
bool ComesBefore(const LibraryFamily& a, const LibraryFamily& b) {
    const auto group = [](const LibraryFamily& family) {
        const int classic = ClassicPosition(family);
        if (classic >= 0) {
            return std::pair{0, classic};
        }
        return std::pair{1 + static_cast<int>(family.resolution), 0};
    };
    const auto keyA = std::tuple{a.kind, group(a)};
    const auto keyB = std::tuple{b.kind, group(b)};
    if (keyA != keyB) {
        return keyA < keyB;
    }
    const long long sizeA = static_cast<long long>(a.numerator) * b.denominator;
    const long long sizeB = static_cast<long long>(b.numerator) * a.denominator;
    if (sizeA != sizeB) {
        return sizeA < sizeB;
    }
    return a.denominator < b.denominator;
}

std::string Describe(int kind, int inner, int outer) {
    return std::string(kind == BuilderRing ? "ring" : "cone") + " from " + std::to_string(inner) +
           " to " + std::to_string(outer);
}

class Scanner {
public:
    explicit Scanner(const std::filesystem::path& root) : root_(root) {}

    LibraryScan Run() {
        std::vector<std::vector<std::filesystem::path>> listings;
        for (const LibraryFolder& folder : Folders) {
            listings.push_back({});
            if (!ListFolder(folder, listings.back())) {
                return std::move(scan_);
            }
        }
        for (std::size_t i = 0; i < Folders.size(); ++i) {
            for (const std::filesystem::path& file : listings[i]) {
                AddFile(Folders[i], file);
            }
        }
        scan_.scanned = true;
        Collect();
        return std::move(scan_);
    }

private:
    bool ListFolder(const LibraryFolder& folder, std::vector<std::filesystem::path>& files) {
        const std::filesystem::path path = root_ / folder.relative;
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            scan_.messages.push_back(Utf8FromPath(path) + ": no such folder");
            return false;
        }
        std::filesystem::directory_iterator it(path, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) {
                files.push_back(it->path());
            }
        }
        if (error) {
            scan_.messages.push_back(Utf8FromPath(path) + ": cannot be read: " + error.message());
            return false;
        }
        std::sort(files.begin(), files.end());
        return true;
    }

    void AddFile(const LibraryFolder& folder, const std::filesystem::path& file) {
        const std::string fileName = AsciiLowerCase(Utf8FromPath(file.filename()));
        const std::string where =
            std::string(folder.relative) + "/" + Utf8FromPath(file.filename());
        const PrimitiveName name = ReadPrimitiveName(fileName, folder.prefix);
        if (name.verdict == PrimitiveName::Verdict::Other) {
            return;
        }
        if (name.verdict == PrimitiveName::Verdict::Absurd) {
            LeaveOut(where, name.problem);
            return;
        }
        const PrimitiveGeometry geometry = ReadPrimitiveGeometry(file, root_);
        if (geometry.obsolete) {
            return; // kept for old models only, whatever it holds
        }
        if (!geometry.problem.empty()) {
            LeaveOut(where, geometry.problem);
            return;
        }
        const long inner = std::lround(geometry.nearest);
        const long outer = std::lround(geometry.farthest);
        if (inner != name.number || outer != name.number + 1) {
            LeaveOut(where, "its geometry is a " +
                                Describe(name.kind, static_cast<int>(std::min(inner, 99999L)),
                                         static_cast<int>(std::min(outer, 99999L))) +
                                ", its name says " +
                                Describe(name.kind, name.number, name.number + 1));
            return;
        }
        if (inner == 0) {
            return; // a catalogue entry cannot start at radius 0
        }
        const LibraryFamily family{name.kind, name.numerator, name.denominator, folder.resolution};
        found_[FamilyKey(family)].push_back(
            {std::string(folder.prefix) + fileName, name.number, name.number + 1});
        families_.try_emplace(FamilyKey(family), family);
    }

    void LeaveOut(const std::string& where, const std::string& problem) {
        scan_.messages.push_back(where + ": " + problem + "; left out");
        ++scan_.leftOut;
    }

    void Collect() {
        for (auto& [key, entries] : found_) {
            std::sort(entries.begin(), entries.end(),
                      [](const LibraryEntry& a, const LibraryEntry& b) {
                          return std::tie(a.inner, a.name) < std::tie(b.inner, b.name);
                      });
            scan_.families.push_back({families_.at(key), std::move(entries)});
        }
        std::sort(scan_.families.begin(), scan_.families.end(),
                  [](const FamilyEntries& a, const FamilyEntries& b) {
                      return ComesBefore(a.family, b.family);
                  });
    }

    using Key = std::tuple<int, int, int, int>;
    static Key FamilyKey(const LibraryFamily& family) {
        return {family.kind, family.numerator, family.denominator,
                static_cast<int>(family.resolution)};
    }

    std::filesystem::path root_;
    LibraryScan scan_;
    std::map<Key, std::vector<LibraryEntry>> found_;
    std::map<Key, LibraryFamily> families_;
};

} // namespace

std::string LibraryFamily::Name() const {
    std::string prefix;
    if (resolution == Resolution::HiRes) {
        prefix = "48\\";
    } else if (resolution == Resolution::LoRes) {
        prefix = "8\\";
    }
    return prefix + std::to_string(numerator) + "-" + std::to_string(denominator);
}

LibraryScan ScanLibrary(const std::filesystem::path& root) {
    return Scanner(root).Run();
}

std::string CatalogueText(const std::vector<FamilyEntries>& families) {
    std::string text;
    for (const FamilyEntries& family : families) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += std::string("[") + (family.family.kind == BuilderRing ? "ring" : "cone") +
                family.family.Name() + "]\r\n";
        for (const LibraryEntry& entry : family.entries) {
            text += entry.name + " " + std::to_string(entry.inner) + " " +
                    std::to_string(entry.outer) + "\r\n";
        }
    }
    return text;
}

} // namespace halvorn::builder

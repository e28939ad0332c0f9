#include "builder/LibraryScan.h"

#include "builder/PrimitiveGeometry.h"
#include "builder/PrimitiveName.h"
#include "core/AsciiCase.h"
#include "core/Catalogue.h"
#include "core/Platform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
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

// The six fractions that open the catalogue, in their section order.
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
    return std::string(kind == KindRing ? "ring" : "cone") + " from " + std::to_string(inner) +
           " to " + std::to_string(outer);
}

// The shortest text that reads back as the same number: "1e+30".
std::string Shortest(double value) {
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? std::string(text.data(), end) : std::string("?");
}

// Why the catalogue reader would not read the family's sections back as
// this family: it names families by the reader's own rules, and takes the
// three characters after the kind for one of the six fractions where they
// spell one.
std::string FamilyProblem(const LibraryFamily& family) {
    const std::string name = family.Name();
    if (!IsFamilyName(name)) {
        return "the catalogue cannot name its family " + name + " (numbers of one to three digits)";
    }
    const Int16 readAs = AngleFromName(std::string_view(name).substr(0, 3));
    if (readAs != 0 && AngleFromName(name) != readAs) {
        return "its family " + name + " would be read back as " + AngleName(readAs);
    }
    return {};
}

class Scanner {
public:
    Scanner(const std::filesystem::path& root, const ScanLimits& limits)
        : root_(root), files_(root, limits) {}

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
        scan_.usage = files_.Usage();
        return std::move(scan_);
    }

private:
    struct Found {
        LibraryEntry entry;
        std::string where; // the file, as messages name it
    };

    bool ListFolder(const LibraryFolder& folder, std::vector<std::filesystem::path>& files) {
        const std::filesystem::path path = root_ / folder.relative;
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            scan_.messages.push_back(Utf8FromPath(path) + ": no such folder");
            return false;
        }
        if (error) {
            scan_.messages.push_back(Utf8FromPath(path) + ": cannot be read: " + error.message());
            return false;
        }
        if (status.type() != std::filesystem::file_type::directory) {
            scan_.messages.push_back(Utf8FromPath(path) + ": not a folder");
            return false;
        }
        // Links, FIFOs and devices are listed too, so that one named as a
        // primitive is reported rather than passed over.
        std::filesystem::directory_iterator it(path, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            if (!it->is_directory(typeError)) {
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
        const LibraryFamily family{name.kind, name.numerator, name.denominator, folder.resolution};
        if (const std::string problem = FamilyProblem(family); !problem.empty()) {
            LeaveOut(where, problem);
            return;
        }
        // A reference names both alike, so the catalogue keeps the first.
        if (!names_.insert(std::string(folder.prefix) + fileName).second) {
            LeaveOut(where, "another file of " + std::string(folder.relative) +
                                " has this name when case is ignored");
            return;
        }
        const PrimitiveGeometry geometry = ReadPrimitiveGeometry(file, files_);
        if (geometry.obsolete) {
            return; // kept for old models only, whatever it holds
        }
        if (!geometry.problem.empty()) {
            LeaveOut(where, geometry.problem);
            return;
        }
        if (!(geometry.farthest < LargestRadiusNumber + 2)) {
            LeaveOut(where, "its geometry reaches " + Shortest(geometry.farthest) +
                                " from the axis, its name says " +
                                Describe(name.kind, name.number, name.number + 1));
            return;
        }
        const long inner = std::lround(geometry.nearest);
        const long outer = std::lround(geometry.farthest);
        if (inner != name.number || outer != name.number + 1) {
            LeaveOut(where,
                     "its geometry is a " +
                         Describe(name.kind, static_cast<int>(inner), static_cast<int>(outer)) +
                         ", its name says " + Describe(name.kind, name.number, name.number + 1));
            return;
        }
        // A piece from radius 0 closes a chain at the centre.
        (inner == 0 ? centres_ : found_)[FamilyKey(family)].push_back(
            {{std::string(folder.prefix) + fileName, name.number, name.number + 1}, where});
        families_.try_emplace(FamilyKey(family), family);
    }

    void LeaveOut(const std::string& where, const std::string& problem) {
        scan_.messages.push_back(where + ": " + problem + "; left out");
        ++scan_.leftOut;
    }

    // Families and entries beyond what the reader holds are left out, the
    // last in catalogue order first. Centre pieces go with a family that
    // has rings or cones; a family of centre pieces alone is passed over.
    void Collect() {
        std::vector<Key> keys;
        for (const auto& [key, family] : families_) {
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
            return ComesBefore(families_.at(a), families_.at(b));
        });
        std::set<std::string> added;   // the families beyond the six
        std::set<std::string> written; // every family with entries written
        std::set<std::string> refused; // the families beyond the reader's bound
        std::map<Key, FamilyEntries> collected;
        for (const Key& key : keys) {
            const LibraryFamily& family = families_.at(key);
            const std::string name = family.Name();
            std::vector<Found> entries = Sorted(std::move(found_[key]));
            if (entries.empty()) {
                continue;
            }
            if (ClassicPosition(family) < 0 && !added.contains(name)) {
                if (added.size() == MaxFamilies - AngleCount) {
                    LeaveOutAll(entries, FamilyBound());
                    refused.insert(name);
                    continue;
                }
                added.insert(name);
            }
            FamilyEntries& into =
                collected.try_emplace(key, FamilyEntries{family, {}, {}}).first->second;
            int beyondDefaults = 0;
            for (Found& found : entries) {
                if (found.entry.inner > DefaultShapes &&
                    ++beyondDefaults > MaxShapes - DefaultShapes) {
                    LeaveOut(found.where, "its family's " + std::to_string(MaxShapes) +
                                              " catalogue slots are full");
                    continue;
                }
                into.entries.push_back(std::move(found.entry));
            }
            written.insert(name);
        }
        for (const Key& key : keys) {
            const LibraryFamily& family = families_.at(key);
            std::vector<Found> centre = Sorted(std::move(centres_[key]));
            if (written.contains(family.Name())) {
                FamilyEntries& into =
                    collected.try_emplace(key, FamilyEntries{family, {}, {}}).first->second;
                for (Found& found : centre) {
                    into.centre.push_back(std::move(found.entry));
                }
            } else if (refused.contains(family.Name())) {
                LeaveOutAll(centre, FamilyBound());
            }
        }
        for (const Key& key : keys) {
            if (const auto at = collected.find(key); at != collected.end()) {
                scan_.families.push_back(std::move(at->second));
            }
        }
    }

    static std::vector<Found> Sorted(std::vector<Found> entries) {
        std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) {
            return std::tie(a.entry.inner, a.entry.outer, a.entry.name) <
                   std::tie(b.entry.inner, b.entry.outer, b.entry.name);
        });
        return entries;
    }

    static std::string FamilyBound() {
        return "the catalogue holds no more than " + std::to_string(MaxFamilies) + " families";
    }

    void LeaveOutAll(const std::vector<Found>& entries, const std::string& problem) {
        for (const Found& found : entries) {
            LeaveOut(found.where, problem);
        }
    }

    using Key = std::tuple<int, int, int, int>;
    static Key FamilyKey(const LibraryFamily& family) {
        return {family.kind, family.numerator, family.denominator,
                static_cast<int>(family.resolution)};
    }

    std::filesystem::path root_;
    LibraryFiles files_;
    LibraryScan scan_;
    std::map<Key, std::vector<Found>> found_;
    std::map<Key, std::vector<Found>> centres_;
    std::set<std::string> names_; // every catalogue name taken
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

LibraryScan ScanLibrary(const std::filesystem::path& root, const ScanLimits& limits) {
    return Scanner(root, limits).Run();
}

// The sections of rings and cones, then those of the centre pieces, each
// in catalogue order: the ring and cone sections stand first and whole, so
// a reader that knows no centre pieces reads the same catalogue from them.
std::string CatalogueText(const std::vector<FamilyEntries>& families) {
    std::string text;
    const auto addSection = [&text](const std::string& title,
                                    const std::vector<LibraryEntry>& entries) {
        if (entries.empty()) {
            return;
        }
        if (!text.empty()) {
            text += "\r\n";
        }
        text += "[" + title + "]\r\n";
        for (const LibraryEntry& entry : entries) {
            text += entry.name + " " + std::to_string(entry.inner) + " " +
                    std::to_string(entry.outer) + "\r\n";
        }
    };
    const auto kindWord = [](const FamilyEntries& family) {
        return std::string(family.family.kind == KindRing ? "ring" : "cone");
    };
    for (const FamilyEntries& family : families) {
        addSection(kindWord(family) + family.family.Name(), family.entries);
    }
    for (const FamilyEntries& family : families) {
        addSection("centre-" + kindWord(family) + family.family.Name(), family.centre);
    }
    return text;
}

} // namespace halvorn::builder

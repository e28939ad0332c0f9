/*
 * Turns the references in a library's files into paths and the paths into text, touching the disk
 * as little as it can. Resolve splits a reference into a folder part and a file name and looks the
 * name up in listings that Listed makes on first use. Read takes a path, reduces it to its
 * canonical form and returns the text that Load stored for it. Listings, texts and failures are
 * all kept for the life of the object, so a change on disk after the first look is not seen.
 * Problems come back as text for a message rather than as exceptions, and an empty problem means
 * success.
 */
#include "builder/LibraryFiles.h"

#include "core/AsciiCase.h"
#include "core/Platform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

namespace halvorn::builder {
namespace {

namespace fs = std::filesystem;
using platform::Utf8FromPath;

// The folders a reference may reach, after its optional first part.
struct ReferenceFolder {
    std::string_view part; // "" for a bare file name
    // Searched in this order, so a bare name found in p hides one in parts. An empty string marks
    // an unused slot.
    std::array<std::string_view, 2> folders;
};

constexpr std::array<ReferenceFolder, 4> ReferenceFolders{{
    {"", {"p", "parts"}},
    {"48", {"p/48", ""}},
    {"8", {"p/8", ""}},
    {"s", {"parts/s", ""}},
}};

// Starts with a space because it is appended directly to the name.
constexpr std::string_view OutsideTheLibrary =
    " is not a file of the library's p/, p/48/, p/8/, parts/ or parts/s/";

// What a file held costs besides its text: its path and its place in the map.
constexpr std::uintmax_t HeldPerFile = 512;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Returns an empty string for a file that may be opened. Links need no case, since the status
// passed in is that of their target.
std::string TypeProblem(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return "a folder, not a file";
    case fs::file_type::fifo:
        return "not a regular file (a FIFO)";
    case fs::file_type::character:
    case fs::file_type::block:
        return "not a regular file (a device)";
    case fs::file_type::socket:
        return "not a regular file (a socket)";
    default:
        return "not a regular file";
    }
}

// The cast matters where char is signed: the bytes of UTF-8 letters would be negative there and
// count as control characters. An empty file passes as text.
bool IsText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
}

} // namespace

LibraryFiles::LibraryFiles(const fs::path& root, const ScanLimits& limits)
    : root_(root), limits_(limits) {}

// As an example, "48\1-4RING9.dat " loses its trailing blank, becomes "48/1-4ring9.dat", and
// splits into part "48" and file "1-4ring9.dat", which is looked up in p/48. Messages keep the
// case and backslashes of the reference.
ResolvedFile LibraryFiles::Resolve(std::string_view reference) {
    std::string name(reference);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
        name.pop_back();
    }
    std::string relative = AsciiLowerCase(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::size_t slash = relative.find('/');
    const bool bare = slash == std::string::npos;
    const std::string_view part =
        bare ? std::string_view() : std::string_view(relative).substr(0, slash);
    const std::string file = bare ? relative : relative.substr(slash + 1);
    const auto where = std::find_if(ReferenceFolders.begin(), ReferenceFolders.end(),
                                    [&](const ReferenceFolder& f) { return f.part == part; });
    // A leading slash gives an empty part, which would otherwise match the entry for bare names.
    // Refusing further slashes, "." and ".." keeps the lookup to a single name in a listed folder.
    if (where == ReferenceFolders.end() || (!bare && part.empty()) || file.empty() ||
        file.find('/') != std::string::npos || file == "." || file == "..") {
        return {{}, name + std::string(OutsideTheLibrary)};
    }
    std::string unreadable;
    for (const std::string_view folder : where->folders) {
        if (folder.empty()) {
            continue;
        }
        const Folder& listed = Listed(std::string(folder));
        const auto found = listed.files.find(file);
        if (found != listed.files.end()) {
            return {found->second, {}};
        }
        // One unreadable folder does not end the search, as the next may hold the file. Its
        // problem is reported only when none does, since the file cannot then be called missing.
        if (unreadable.empty()) {
            unreadable = listed.problem;
        }
    }
    if (!unreadable.empty()) {
        return {{}, name + " cannot be looked up: " + unreadable};
    }
    return {{}, name + " is missing from the library"};
}

// The reference returned stays valid while more folders are added, because a std::map does not
// move its elements.
LibraryFiles::Folder& LibraryFiles::Listed(const std::string& relative) {
    Folder& folder = folders_[relative];
    if (folder.listed) {
        return folder;
    }
    // Set before the listing is tried, so that a folder that is absent or fails is not tried
    // again.
    folder.listed = true;
    const fs::path path = root_ / fs::path(relative);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return folder; // a library without parts/ holds no such files
    }
    std::vector<fs::path> entries;
    fs::directory_iterator it(path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be found out is kept, and a separate error code stops it from
        // ending the loop. Its trouble then shows when the file is read.
        if (!it->is_directory(typeError)) {
            entries.push_back(it->path());
        }
    }
    // An error partway drops the names gathered so far, so a folder is listed whole or not at all.
    if (error) {
        folder.problem = "the folder " + relative + " cannot be read: " + error.message();
        return folder;
    }
    // Of names that differ in case alone, the one written in lower case wins,
    // else the first in byte order.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        const std::string actual = Utf8FromPath(entry.filename());
        const std::string key = AsciiLowerCase(actual);
        const auto [at, added] = folder.files.try_emplace(key, entry);
        if (!added && actual == key) {
            at->second = entry;
        }
    }
    return folder;
}

// The text pointer refers to the stored entry, which is never removed, so it holds as long as this
// object does. It is null exactly when a problem is given.
FileText LibraryFiles::Read(const fs::path& file) {
    std::error_code error;
    const fs::path key = fs::canonical(file, error);
    if (error) {
        std::error_code linkError;
        // Looks at the link itself rather than its target, which tells a dangling link from other
        // failures.
        if (fs::is_symlink(fs::symlink_status(file, linkError))) {
            return {nullptr, "a link to a file that does not exist"};
        }
        return {nullptr, "cannot be read: " + error.message()};
    }
    auto known = files_.find(key);
    if (known == files_.end()) {
        // Failures are stored like texts, so a file refused once is refused with the same message
        // each time.
        known = files_.emplace(key, Load(key)).first;
    }
    if (!known->second.problem.empty()) {
        return {nullptr, known->second.problem};
    }
    return {&known->second.text, {}};
}

// Reads a file once: its type is looked at before it is opened, so that a
// FIFO or a device is never opened, and no more than the limit is read,
// whatever size the file system reports.
LibraryFiles::Entry LibraryFiles::Load(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error) {
        return {{}, "cannot be read: " + error.message()};
    }
    if (std::string problem = TypeProblem(status.type()); !problem.empty()) {
        return {{}, problem};
    }
    const std::unique_ptr<std::FILE, FileCloser> stream(
        platform::OpenFile(Utf8FromPath(file), "rb"));
    if (!stream) {
        return {{}, "cannot be read: " + platform::FileErrorText()};
    }
    ++usage_.filesRead;
    Entry entry;
    std::array<char, 65536> chunk;
    std::size_t got = 0;
    // A result of zero means either the end of the file or an error, which the ferror check after
    // the loop tells apart.
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stream.get())) > 0) {
        entry.text.append(chunk.data(), got);
        // Checked after each chunk, so at most 65536 bytes past the limit are taken in. A file of
        // exactly the limit passes.
        if (entry.text.size() > limits_.fileBytes) {
            return {{},
                    "too large for a primitive (more than " + std::to_string(limits_.fileBytes) +
                        " bytes)"};
        }
    }
    if (std::ferror(stream.get()) != 0) {
        return {{}, "cannot be read: " + platform::FileErrorText()};
    }
    const std::uintmax_t held = entry.text.size() + HeldPerFile;
    // Tested before the file is counted, so a refused file uses up none of the total and a smaller
    // one later may still fit. A file of 2000 bytes counts as 2512.
    if (usage_.bytesHeld + held > limits_.bytesHeld) {
        return {{},
                "not read: the files read for the scan pass " + std::to_string(limits_.bytesHeld) +
                    " bytes in all"};
    }
    if (!IsText(entry.text)) {
        return {{}, "not a text file"};
    }
    // These three bytes are the UTF-8 byte-order mark, which would otherwise stand in front of the
    // first line's text.
    if (std::string_view(entry.text).starts_with("\xEF\xBB\xBF")) {
        entry.text.erase(0, 3);
    }
    usage_.bytesHeld += held;
    // Appending can leave spare capacity that the count above does not include.
    entry.text.shrink_to_fit();
    return entry;
}

} // namespace halvorn::builder

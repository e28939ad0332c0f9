// The catalogue file reader: section lines such as "[ring4-4]" and data lines
// of a file name and two integer radii, read line by line.
#include "core/CatalogueFile.h"

#include "core/Catalogue.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace halvorn {
namespace {

constexpr std::string_view ReadErrorPrefix = "Error during file read: ";
constexpr std::string_view WarningTitle = "Warning";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads one line at a time; CR LF, a lone CR and a lone LF each end a line.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    bool AtEnd() {
        const int c = std::getc(file_);
        if (c == EOF) {
            return true;
        }
        std::ungetc(c, file_);
        return false;
    }

    void ReadLine(std::string& line) {
        line.clear();
        for (int c = std::getc(file_); c != EOF; c = std::getc(file_)) {
            if (c == '\n') {
                return;
            }
            if (c == '\r') {
                const int next = std::getc(file_);
                if (next != '\n' && next != EOF) {
                    std::ungetc(next, file_);
                }
                return;
            }
            line += static_cast<char>(c);
        }
    }

    bool Failed() const { return std::ferror(file_) != 0; }

private:
    std::FILE* file_;
};

// Only the space character is trimmed, and only A-Z are lower-cased; other
// bytes are kept as they are.
void TrimAndLowerCase(std::string& line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        line.clear();
        return;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, first);
    for (char& c : line) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

// Cuts `rest` at its first space and returns the part before it; `rest`
// keeps what follows, without its leading spaces.
std::string_view CutField(std::string_view& rest) {
    const auto space = rest.find(' ');
    const std::string_view field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
    const auto next = rest.find_first_not_of(' ');
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    return field;
}

void ReportReadError(std::string_view description, Host& host) {
    host.ShowMessage(std::string(ReadErrorPrefix) + std::string(description) + ".", "Error");
}

// Returns false, after the read-error message, when a radius leaves the
// 16-bit range.
bool ReadDataLine(std::string_view line, std::string_view section, Host& host) {
    std::string_view rest = line;
    const std::string_view name = CutField(rest);
    const std::string_view innerField = CutField(rest);
    const std::string_view outerField = CutField(rest);
    Int16 inner = 0;
    Int16 outer = 0;
    if (!ToInt16(LeadingNumber(innerField), inner) || !ToInt16(LeadingNumber(outerField), outer)) {
        ReportReadError("Overflow", host);
        return false;
    }
    AddShape(section, name, inner, outer, host);
    return true;
}

// Reads one line at a time from text in memory, by the rules of LineReader.
class TextLineReader {
public:
    explicit TextLineReader(std::string_view text) : rest_(text) {}

    bool AtEnd() const { return rest_.empty(); }

    void ReadLine(std::string& line) {
        const std::size_t end = std::min(rest_.find_first_of("\r\n"), rest_.size());
        line.assign(rest_.substr(0, end));
        std::size_t next = end;
        if (next < rest_.size()) {
            next += rest_.substr(next).starts_with("\r\n") ? 2 : 1;
        }
        rest_.remove_prefix(next);
    }

private:
    std::string_view rest_;
};

void StartLoading() {
    ClearShapeCounts();
    InitDefaultShapes();
    AbortLoading = false; // each load starts afresh, so a reload is not cut short
}

// Returns false when a read error ended the reading (its message shown).
template <class Reader> bool ReadLines(Reader& reader, Host& host) {
    std::string section;
    std::string line;
    while (!reader.AtEnd() && !AbortLoading) {
        reader.ReadLine(line);
        TrimAndLowerCase(line);
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            section = line;
            continue;
        }
        if (!ReadDataLine(line, section, host)) {
            return false;
        }
    }
    return true;
}

Int16 SectionKind(std::string_view section) {
    const std::string_view word = section.substr(0, 5);
    if (word == "[cone") {
        return KindCone;
    }
    return word == "[ring" ? KindRing : Int16{0};
}

// The six fractions are read from characters 6 to 8 alone, as they always
// were; any other family is named up to "]" or the end of the line, and is
// added when a line first stores into it. A family beyond the bound is
// refused as an entry beyond 500 is: the message ends the reading.
Int16 SectionFamily(std::string_view section, Host& host) {
    const std::string_view rest = section.substr(std::min<std::size_t>(5, section.size()));
    if (const Int16 angle = AngleFromName(rest.substr(0, 3)); angle != 0) {
        return angle;
    }
    const std::string_view name = rest.substr(0, rest.find(']'));
    if (!IsFamilyName(name)) {
        return 0;
    }
    Int16 family = FamilyFromName(name);
    if (family == 0) {
        family = AddFamily(name);
    }
    if (family == 0) {
        host.ShowMessage("Sorry, maximum number of " + std::to_string(MaxFamilies) +
                             " families reached.",
                         WarningTitle);
        AbortLoading = true;
    }
    return family;
}

} // namespace

void LoadShapes(const std::string& path, Host& host) {
    StartLoading();
    errno = 0;
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        ReportReadError(std::strerror(errno), host);
        return;
    }
    LineReader reader(file.get());
    if (ReadLines(reader, host) && reader.Failed()) {
        ReportReadError(std::strerror(errno), host);
    }
}

void LoadShapesFromText(std::string_view text, Host& host) {
    StartLoading();
    TextLineReader reader(text);
    ReadLines(reader, host);
}

void AddShape(std::string_view section, std::string_view name, Int16 inner, Int16 outer,
              Host& host) {
    const Int16 kind = SectionKind(section);
    const Int16 family = kind == 0 ? Int16{0} : SectionFamily(section, host);
    if (family == 0) {
        return;
    }
    if (inner <= 0) {
        host.ShowMessage("Sorry, radius (" + std::to_string(inner) +
                             ") cannot be zero or negative.",
                         WarningTitle);
        AbortLoading = true;
        return;
    }
    if (family > AngleCount && ShapeCounts[kind][family] == 0) {
        OpenFamily(kind, family);
    }
    const ShapeRecord record{FixedName(name), false, inner, outer};
    if (inner > DefaultShapes) {
        const int slot = ShapeCounts[kind][family] + 1;
        if (slot > MaxShapes) {
            host.ShowMessage("Sorry, maximum number of " + std::to_string(MaxShapes) +
                                 " shapes reached.",
                             WarningTitle);
            AbortLoading = true;
            return;
        }
        ShapeCounts[kind][family] = static_cast<Int16>(slot);
        Shapes[kind][family][slot] = record;
    } else {
        Shapes[kind][family][inner] = record;
    }
}

} // namespace halvorn

// The catalogue file reader: section lines such as "[ring4-4]" and data lines
// of a file name and two integer radii, read line by line.
#include "core/CatalogueFile.h"

#include "core/AsciiCase.h"
#include "core/Catalogue.h"
#include "core/Numbers.h"
#include "core/Platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace halvorn {
namespace {

constexpr std::string_view ReadErrorPrefix = "Error during file read: ";
constexpr std::string_view WarningTitle = "Warning";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// No catalogue line comes near this; it keeps an endless or enormous line
// from taking all memory.
constexpr std::size_t LongestLine = 1048576;
// Editors on Windows put a UTF-8 byte-order mark at the start of the file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Shown without building a text, since memory is what ran out.
constexpr std::string_view OutOfMemoryMessage = "Error during file read: Out of memory.";

// The bytes of a catalogue open as a file.
class FileBytes {
public:
    explicit FileBytes(std::FILE* file) : file_(file) {}
    int Get() { return std::getc(file_); }
    void Unget(int c) { std::ungetc(c, file_); }
    bool Failed() const { return std::ferror(file_) != 0; }

private:
    std::FILE* file_;
};

// The bytes of a catalogue held in memory.
class TextBytes {
public:
    explicit TextBytes(std::string_view text) : rest_(text) {}
    int Get() {
        if (rest_.empty()) {
            return EOF;
        }
        const auto c = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return c;
    }
    // Only the byte just read is ever put back.
    void Unget(int) { rest_ = std::string_view(rest_.data() - 1, rest_.size() + 1); }
    bool Failed() const { return false; }

private:
    std::string_view rest_;
};

// Reads one line at a time; CR LF, a lone CR and a lone LF each end a line.
template <class Bytes> class LineReader {
public:
    explicit LineReader(Bytes& bytes) : bytes_(bytes) {}

    bool AtEnd() {
        const int c = bytes_.Get();
        if (c == EOF) {
            return true;
        }
        bytes_.Unget(c);
        return false;
    }

    // False when the line runs past LongestLine bytes; the rest of it then
    // stays unread.
    bool ReadLine(std::string& line) {
        ++lineNumber_;
        if (!ReadUpToLineEnd(line)) {
            return false;
        }
        if (lineNumber_ == 1 && line.starts_with(ByteOrderMark)) {
            line.erase(0, ByteOrderMark.size());
        }
        return true;
    }

    std::uint64_t LineNumber() const { return lineNumber_; }

private:
    bool ReadUpToLineEnd(std::string& line) {
        line.clear();
        for (int c = bytes_.Get(); c != EOF; c = bytes_.Get()) {
            if (c == '\n') {
                return true;
            }
            if (c == '\r') {
                const int next = bytes_.Get();
                if (next != '\n' && next != EOF) {
                    bytes_.Unget(next);
                }
                return true;
            }
            if (line.size() == LongestLine) {
                return false;
            }
            line += static_cast<char>(c);
        }
        return true;
    }

    Bytes& bytes_;
    std::uint64_t lineNumber_ = 0;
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
    LowerAsciiInPlace(line);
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

// Returns false when a read error ended the reading (its message shown).
template <class Bytes> bool ReadLines(LineReader<Bytes>& reader, Host& host) {
    std::string section;
    std::string line;
    while (!reader.AtEnd() && !AbortLoading) {
        if (!reader.ReadLine(line)) {
            ReportReadError("line " + std::to_string(reader.LineNumber()) + " is longer than " +
                                std::to_string(LongestLine) + " bytes",
                            host);
            return false;
        }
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

// Reads the file into the catalogue, whose defaults are already in place.
void ReadCatalogueFile(const std::string& path, Host& host) {
    const File file(platform::OpenFile(path, "rb"));
    if (!file) {
        ReportReadError(platform::FileErrorText(), host);
        return;
    }
    FileBytes bytes(file.get());
    LineReader reader(bytes);
    if (ReadLines(reader, host) && bytes.Failed()) {
        ReportReadError(platform::FileErrorText(), host);
    }
}

void ReadCatalogueText(std::string_view text, Host& host) {
    TextBytes bytes(text);
    LineReader reader(bytes);
    ReadLines(reader, host);
}

// A refused entry ends the reading with its message.
void Refuse(const std::string& message, Host& host) {
    host.ShowMessage(message, WarningTitle);
    AbortLoading = true;
}

// A section of centre pieces names its kind and family as any other section
// does, after this prefix. A reader that knows no centre pieces takes such a
// section for one of another kind and passes over its lines.
constexpr std::string_view CentrePrefix = "[centre-";

bool IsCentreSection(std::string_view section) {
    return section.starts_with(CentrePrefix);
}

// What follows the "[" or the centre prefix: "ring4-4]".
std::string_view SectionBody(std::string_view section) {
    return section.substr(IsCentreSection(section) ? CentrePrefix.size()
                                                   : std::min<std::size_t>(1, section.size()));
}

Int16 SectionKind(std::string_view section) {
    const std::string_view word = SectionBody(section).substr(0, 4);
    if (word == "cone") {
        return KindCone;
    }
    return word == "ring" ? KindRing : Int16{0};
}

// The six fractions are read from the three characters after the kind alone;
// any other family is named up to "]" or the end of the line, and is added
// when a line first stores into it. A family beyond the bound is refused as
// an entry beyond 500 is: the message ends the reading.
Int16 SectionFamily(std::string_view section, Host& host) {
    const std::string_view body = SectionBody(section);
    const std::string_view rest = body.substr(std::min<std::size_t>(4, body.size()));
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
        Refuse("Sorry, maximum number of " + std::to_string(MaxFamilies) + " families reached.",
               host);
    }
    return family;
}

// The file's first centre piece of a kind and family replaces the generated
// ones (the only ones marked new); a later one of the same outer radius
// replaces the earlier, as a later line of the same inner radius does.
void AddCentrePiece(Int16 kind, Int16 family, const ShapeRecord& record, Host& host) {
    if (record.Inner != 0) {
        Refuse("Sorry, a centre piece starts at radius 0, not at (" + std::to_string(record.Inner) +
                   ").",
               host);
        return;
    }
    if (record.Outer <= 0) {
        Refuse("Sorry, radius (" + std::to_string(record.Outer) + ") cannot be zero or negative.",
               host);
        return;
    }
    Int16& count = CentreCounts[kind][family];
    if (count > 0 && CentrePieces[kind][family][1].IsNew) {
        count = 0;
    }
    for (int slot = 1; slot <= count; ++slot) {
        if (CentrePieces[kind][family][slot].Outer == record.Outer) {
            CentrePieces[kind][family][slot] = record;
            return;
        }
    }
    if (count == MaxCentrePieces) {
        Refuse("Sorry, maximum number of " + std::to_string(MaxCentrePieces) +
                   " centre pieces reached.",
               host);
        return;
    }
    CentrePieces[kind][family][++count] = record;
}

// Allocates nothing, so the defaults are always complete.
void StartLoading() {
    ClearShapeCounts();
    InitDefaultShapes();
    AbortLoading = false; // each load starts afresh, so a reload is not cut short
}

// The file is closed and the lines are freed by the time the message shows.
template <class Read> void LoadCatching(Read read, Host& host) {
    StartLoading();
    try {
        read();
    } catch (const std::bad_alloc&) {
        host.ShowMessage(OutOfMemoryMessage, "Error");
    }
}

} // namespace

void LoadShapes(const std::string& path, Host& host) {
    LoadCatching([&] { ReadCatalogueFile(path, host); }, host);
}

void LoadShapesFromText(std::string_view text, Host& host) {
    LoadCatching([&] { ReadCatalogueText(text, host); }, host);
}

void AddShape(std::string_view section, std::string_view name, Int16 inner, Int16 outer,
              Host& host) {
    const Int16 kind = SectionKind(section);
    const Int16 family = kind == 0 ? Int16{0} : SectionFamily(section, host);
    if (family == 0) {
        return;
    }
    const ShapeRecord record{FixedName(name), false, inner, outer};
    if (IsCentreSection(section)) {
        AddCentrePiece(kind, family, record, host);
        return;
    }
    if (inner <= 0) {
        Refuse("Sorry, radius (" + std::to_string(inner) + ") cannot be zero or negative.", host);
        return;
    }
    if (family > AngleCount && ShapeCounts[kind][family] == 0) {
        OpenFamily(kind, family);
    }
    if (inner > DefaultShapes) {
        const int slot = ShapeCounts[kind][family] + 1;
        if (slot > MaxShapes) {
            Refuse("Sorry, maximum number of " + std::to_string(MaxShapes) + " shapes reached.",
                   host);
            return;
        }
        ShapeCounts[kind][family] = static_cast<Int16>(slot);
        Shapes[kind][family][slot] = record;
    } else {
        Shapes[kind][family][inner] = record;
    }
}

} // namespace halvorn

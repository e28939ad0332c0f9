// The toolkit-free module of Halvorn: the catalogue of ring and cone
// primitives, the catalogue file reader, the solution table, the search and
// the number helpers that every output shares.
//
// Everything here works over fixed-capacity, module-wide tables that live as
// long as the program. Indexes are 1-based at every interface: kinds,
// fractions, catalogue slots, solution rows and slots, list positions.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

using Int16 = std::int16_t;

// ---------------------------------------------------------------- limits

inline constexpr Int16 KindRing = 1;
inline constexpr Int16 KindCone = 2;
inline constexpr int KindCount = 2;
inline constexpr int AngleCount = 6;
inline constexpr int MaxShapes = 500;    // catalogue slots per kind and fraction
inline constexpr int DefaultShapes = 50; // generated radii 1..50
inline constexpr int MaxSolutions = 100;
inline constexpr int MaxChain = 10; // slots per solution and in the search stack
inline constexpr std::size_t NameWidth = 18;
inline constexpr double MatchTolerance = 0.00001;

// A fixed-size table indexed from 1, as every table of the module is.
template <class T, std::size_t N> class OneBased {
public:
    T& operator[](int index) {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    const T& operator[](int index) const {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    static constexpr int Size() { return static_cast<int>(N); }
    void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, N> items_{};
};

// ---------------------------------------------------------------- the host

// What the core needs of the window system (or of any other front end): the
// loader's message box and the search's yield and three outputs.
class Host {
public:
    virtual ~Host() = default;
    // A modal message box with a single OK button and no icon.
    virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
    // Delivers every pending event (Abort, Close, repaints) and returns.
    virtual void Yield() = 0;
    // Replaces the text of the status line.
    virtual void UpdateStatus(std::string_view status) = 0;
    // Inserts a list line so that it becomes line `position` (1-based).
    virtual void InsertResult(std::string_view result, Int16 position) = 0;
    // Puts "1: ", "2: ", ... in front of the list lines.
    virtual void Renumber() = 0;
};

// ---------------------------------------------------------------- names

// A primitive name: exactly 18 characters, left-aligned, padded with blanks;
// a longer value keeps its first 18 characters.
class FixedName {
public:
    FixedName() { chars_.fill(' '); }
    explicit FixedName(std::string_view text);
    std::string_view View() const { return {chars_.data(), chars_.size()}; }
    std::string Text() const { return std::string(View()); }
    bool IsBlank() const;
    bool operator==(const FixedName&) const = default;

private:
    std::array<char, NameWidth> chars_;
};

// ---------------------------------------------------------------- catalogue

struct ShapeRecord {
    FixedName Name;
    bool IsNew = false;
    Int16 Inner = 0;
    Int16 Outer = 0;
};

// Shapes[kind][angle][slot] and ShapeCounts[kind][angle].
extern OneBased<OneBased<OneBased<ShapeRecord, MaxShapes>, AngleCount>, KindCount> Shapes;
extern OneBased<OneBased<Int16, AngleCount>, KindCount> ShapeCounts;
// Set by AddShape when it refuses an entry; tested before every line.
extern bool AbortLoading;

std::string AngleName(int angle);
Int16 AngleFromName(std::string_view text);
std::string DefaultShapeName(int kind, int angle, int n);
void ClearShapeCounts();
void InitDefaultShapes();

// ---------------------------------------------------------------- catalogue file

// `path` is UTF-8 on every system.
void LoadShapes(const std::string& path, Host& host);
void AddShape(std::string_view section, std::string_view name, Int16 inner, Int16 outer,
              Host& host);

// ---------------------------------------------------------------- solution table

struct PlacedShape {
    FixedName Name;
    Int16 Angle = 0;
    double Scale = 0;
    Int16 Inner = 0;
    Int16 Outer = 0;
};

using SolutionRow = OneBased<PlacedShape, MaxChain>;

// Solutions[row][slot]. Row 101 is a spare that only the move in
// MakeRoomForSolution reaches.
extern OneBased<SolutionRow, MaxSolutions + 1> Solutions;
extern Int16 SolutionCount;
// The chain under construction; slot d is the candidate at depth d.
extern SolutionRow ShapeStack;
extern bool AbortSearch;

void ClearSolutions();
Int16 MakeRoomForSolution(Int16 depth);
bool HasShape(int row, int slot);
std::string ShapeName(int row, int slot);
double ShapeScale(int row, int slot);
double ScaledInner(int row, int slot);
double ScaledOuter(int row, int slot);

// ---------------------------------------------------------------- search

bool SameRadius(double a, double b);
bool IsScaleUsable(double scale);

// The exhaustive depth-first search, step for step as documented: the same
// slot order, the same two cuts, a yield before every descent. It is the
// reference that any faster search must match.
std::string FindShapes(double innerRadius, double outerRadius, Int16 kind, Int16 angle,
                       bool includeNew, Int16 maximum, Host& host);
void SearchShapes(double outerRadius, double currentRadius, std::string& status, Int16 kind,
                  Int16 angle, bool includeNew, Int16 depth, Int16 maximum, Host& host);

// The pieces of a search that every search shares: storing a found chain
// (table row, progress text, list line) and choosing the final text.
void StoreSolution(Int16 depth, Int16 kind, std::string& status, Host& host);
std::string ResultLine(Int16 kind, const SolutionRow& chain, Int16 depth);
std::string FinalStatus(const std::string& status, Int16 kind);
// Notes in the status text that the search stopped on AbortSearch.
void NoteAborted(std::string& status);
// Whether kind and fraction name a part of the catalogue.
bool IsCatalogueIndex(Int16 kind, Int16 angle);

// ---------------------------------------------------------------- numbers

// Enough for any double in NumberText form ("-1.23456789012345E-308").
using NumberBuffer = std::array<char, 32>;

// Writes the NumberText form into `buffer` and returns its length.
std::size_t WriteNumberText(double value, NumberBuffer& buffer);
std::string NumberText(double value);
double LeadingNumber(std::string_view text);
// Nearest integer, halves to even; false when the result leaves -32768..32767
// (or the value is not a number).
bool ToInt16(double value, Int16& result);
// The same rounding, with results outside the range clamped to its ends.
Int16 ClampToInt16(double value);

} // namespace halvorn

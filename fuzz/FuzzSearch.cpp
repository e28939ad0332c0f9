// Runs the search on small fuzzed catalogues and requests and checks what
// every result must satisfy.
#include "FuzzCheck.h"
#include "core/ModuleRings.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace halvorn;

class QuietHost : public Host {
public:
    int lines = 0;
    void ShowMessage(std::string_view, std::string_view) override {}
    void Yield() override {}
    void UpdateStatus(std::string_view) override {}
    void InsertResult(std::string_view, Int16 position) override {
        FUZZ_CHECK(position >= 1 && position <= lines + 1);
        ++lines;
    }
    void Renumber() override {}
};

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    Int16 Word() { return static_cast<Int16>(Byte() | (Byte() << 8)); }
    double Radius() {
        // Radii from 1/1000 to about 65, on a grid that makes exact joins likely.
        return (1 + (Byte() | (Byte() << 8))) / 1000.0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

int ChainLength(int row) {
    int length = 0;
    while (HasShape(row, length + 1)) {
        ++length;
    }
    return length;
}

void CheckSolutions(double inner, double outer) {
    FUZZ_CHECK(SolutionCount >= 0 && SolutionCount <= MaxSolutions);
    for (int row = 1; row <= SolutionCount; ++row) {
        const int length = ChainLength(row);
        FUZZ_CHECK(length >= 1);
        FUZZ_CHECK(row == 1 || ChainLength(row - 1) <= length);
        FUZZ_CHECK(std::fabs(ScaledInner(row, 1) - inner) <= 1e-9 * inner);
        for (int slot = 1; slot <= length; ++slot) {
            FUZZ_CHECK(IsScaleUsable(ShapeScale(row, slot)));
            if (slot < length) {
                const double join = ScaledOuter(row, slot);
                FUZZ_CHECK(std::fabs(join - ScaledInner(row, slot + 1)) <= 1e-9 * std::fabs(join));
            }
        }
        FUZZ_CHECK(SameRadius(ScaledOuter(row, length), outer));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const Int16 maximum = static_cast<Int16>(1 + bytes.Byte() % 4);
    const bool includeNew = bytes.Byte() & 1;
    double inner = bytes.Radius();
    double outer = bytes.Radius();
    if (inner > outer) {
        std::swap(inner, outer);
    }
    const int count = 1 + bytes.Byte() % 24;

    ClearShapeCounts();
    InitDefaultShapes();
    for (int slot = 1; slot <= count; ++slot) {
        const Int16 innerRadius = static_cast<Int16>(1 + bytes.Byte() % 60);
        const Int16 outerRadius = static_cast<Int16>(bytes.Word() % 128);
        Shapes[KindRing][6][slot] = {FixedName("r.dat"), (bytes.Byte() & 1) != 0, innerRadius,
                                     outerRadius};
    }
    ShapeCounts[KindRing][6] = static_cast<Int16>(count);

    QuietHost host;
    FindShapes(inner, outer, KindRing, 6, includeNew, maximum, host);
    FUZZ_CHECK(host.lines == SolutionCount);
    CheckSolutions(inner, outer);
    return 0;
}

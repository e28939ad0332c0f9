// Runs both searches on small fuzzed catalogues and requests (with a
// decimal budget, the limit of 100 or 10,000, and chains from the centre),
// checks what every result must satisfy, and that the pruned search shows
// exactly what the reference one shows.
#include "FuzzCheck.h"
#include "core/ModuleRings.h"
#include "core/PrunedSearch.h"
#include "tests/support/SearchFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace halvorn;

// Everything a search shows, in the order it shows it.
class TraceHost : public SilentHost {
public:
    std::vector<std::string> lines;
    std::vector<std::string> trace;
    void UpdateStatus(std::string_view status) override { trace.emplace_back(status); }
    void InsertResult(std::string_view result, Int16 position) override {
        FUZZ_CHECK(position >= 1 && position <= static_cast<int>(lines.size()) + 1);
        lines.insert(lines.begin() + (position - 1), std::string(result));
        trace.push_back(std::to_string(position) + ":" + std::string(result));
    }
    void Renumber() override { trace.emplace_back("renumber"); }
};

struct Outcome {
    std::string final;
    std::vector<std::string> trace;
    std::vector<std::string> table;
};

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    Int16 Word() { return static_cast<Int16>(Byte() | (Byte() << 8)); }
    // Mostly radii from 1/1000 to about 65, on a grid that makes exact joins
    // likely; now and then any positive finite double.
    double Radius() {
        if (Byte() % 8 != 0) {
            return (1 + (Byte() | (Byte() << 8))) / 1000.0;
        }
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            bits = bits << 8 | Byte();
        }
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        value = std::fabs(value);
        return std::isfinite(value) && value > 0 ? value : 1.0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Equal up to the rounding of one division and one product; subnormal
// radii round in absolute, not relative, steps.
bool SameUpToRounding(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::fabs(a) + 1e-300;
}

int ChainLength(int row) {
    int length = 0;
    while (HasShape(row, length + 1)) {
        ++length;
    }
    return length;
}

// A chain from the centre starts with a centre piece, at exactly 0.
void CheckSolutions(const SearchRequest& request) {
    FUZZ_CHECK(SolutionCount >= 0 && SolutionCount <= request.limit);
    for (int row = 1; row <= SolutionCount; ++row) {
        const int length = ChainLength(row);
        FUZZ_CHECK(length >= 1);
        FUZZ_CHECK(row == 1 || ChainLength(row - 1) <= length);
        FUZZ_CHECK(SameUpToRounding(ScaledInner(row, 1), request.innerRadius));
        FUZZ_CHECK((request.innerRadius == 0) == (Solutions[row][1].Inner == 0));
        for (int slot = 1; slot <= length; ++slot) {
            FUZZ_CHECK(IsScaleUsable(ShapeScale(row, slot), request.decimals));
            if (slot < length) {
                FUZZ_CHECK(SameUpToRounding(ScaledOuter(row, slot), ScaledInner(row, slot + 1)));
            }
        }
        FUZZ_CHECK(SameRadius(ScaledOuter(row, length), request.outerRadius));
    }
}

// Random entries, and catalogues of the kinds that make the search hard:
// consecutive radii (some outer radii negated), radii that share one inner
// radius (now and then walked from a multiple of it), many entries of one
// ratio; and requests around 1e15, where every scale is usable, over random
// or consecutive entries.
enum class CatalogueShape {
    Random,
    Consecutive,
    SharedInner,
    EqualRatios,
    Large,
    LargeConsecutive,
    RandomToo,
    RandomAgain
};

// The random entries become entries of the shape, their outer radii
// picking among its variants.
void Reshape(CatalogueShape shape, int count, Bytes& bytes) {
    const int first = 1 + bytes.Byte() % 200;
    const int shared = 1 + bytes.Byte() % 64;
    const int a = 1 + bytes.Byte() % 9;
    const int b = a + 1 + bytes.Byte() % 9;
    for (int slot = 1; slot <= count; ++slot) {
        ShapeRecord& record = Shapes[KindRing][FullCircle][slot];
        const int pick = record.Outer;
        int innerRadius = record.Inner;
        int outerRadius = record.Outer;
        switch (shape) {
        case CatalogueShape::Consecutive:
        case CatalogueShape::LargeConsecutive:
            innerRadius = first + slot - 1;
            outerRadius = (innerRadius + 1) * (pick % 5 == 0 ? -1 : 1);
            break;
        case CatalogueShape::SharedInner:
            innerRadius = shared;
            outerRadius = shared * (1 + pick % 40);
            break;
        case CatalogueShape::EqualRatios:
            innerRadius = a * slot;
            outerRadius = (pick % 4 == 0 ? a + 1 : b) * slot;
            break;
        default:
            break;
        }
        record.Inner = static_cast<Int16>(innerRadius);
        record.Outer = static_cast<Int16>(outerRadius);
    }
}

// A target where a chain of the catalogue from `inner` ends, computed as the
// search computes it, then moved by a few units in the last place (below
// which the match tolerance lies at large radii).
double ChainEnd(Bytes& bytes, Int16 maximum, double inner) {
    double radius = inner;
    const int steps = 1 + bytes.Byte() % maximum;
    const int count = ShapeCounts[KindRing][FullCircle];
    for (int k = 0; k < steps; ++k) {
        const ShapeRecord& record = Shapes[KindRing][FullCircle][1 + bytes.Byte() % count];
        const double scale = radius / record.Inner;
        if (IsScaleUsable(scale) && record.Outer * scale > radius) {
            radius = record.Outer * scale;
        }
    }
    const int ulps = bytes.Byte() % 5 - 2;
    for (int u = 0; u < std::abs(ulps); ++u) {
        radius = std::nextafter(radius, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return radius;
}

// A start of up to 1e15.
void LargeRequest(Bytes& bytes, Int16 maximum, double& inner, double& outer) {
    inner = (1 + bytes.Word() % 4096) * std::pow(10.0, bytes.Byte() % 13);
    outer = ChainEnd(bytes, maximum, inner);
}

// A start that the shared inner radius divides, up to about 2^56, or one
// past such a start: chains of whole multiples that no operation rounds,
// chains that pass 2^53 and round, and chains whose first scale rounds.
void WholeRequest(Bytes& bytes, Int16 maximum, double& inner, double& outer) {
    const double shared = Shapes[KindRing][FullCircle][1].Inner;
    inner = shared * (1 + (bytes.Word() & 0x7fff)) * std::ldexp(1.0, bytes.Byte() % 41);
    inner += bytes.Byte() % 4 == 0 ? 1 : 0;
    outer = ChainEnd(bytes, maximum, inner) + (bytes.Byte() % 3 - 1);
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
        Shapes[KindRing][FullCircle][slot] = {FixedName("r.dat"), (bytes.Byte() & 1) != 0,
                                              innerRadius, outerRadius};
    }
    ShapeCounts[KindRing][FullCircle] = static_cast<Int16>(count);
    // Read last, so that the inputs that end before it keep their meaning.
    const auto shape = static_cast<CatalogueShape>(bytes.Byte() % 8);
    Reshape(shape, count, bytes);
    if (shape == CatalogueShape::Large || shape == CatalogueShape::LargeConsecutive) {
        LargeRequest(bytes, maximum, inner, outer);
    }

    // Read last, so that an input that ends before them searches as it did
    // before they were read: 6 decimals, the limit of 100, no chain from the
    // centre, the start and target read above.
    SearchRequest request{inner, outer, KindRing, FullCircle, includeNew, maximum};
    request.decimals = static_cast<Int16>(MaxScaleDecimals - bytes.Byte() % 7);
    request.limit = (bytes.Byte() & 1) != 0 ? Int16{SolutionCapacity} : Int16{MaxSolutions};
    if (bytes.Byte() % 4 == 1) {
        request.innerRadius = 0;
        const int pieces = 1 + bytes.Byte() % MaxCentrePieces;
        for (int slot = 1; slot <= pieces; ++slot) {
            CentrePieces[KindRing][FullCircle][slot] = {FixedName("c.dat"), (bytes.Byte() & 1) != 0,
                                                        0,
                                                        static_cast<Int16>(1 + bytes.Byte() % 8)};
        }
        CentreCounts[KindRing][FullCircle] = static_cast<Int16>(pieces);
        request.maximum = static_cast<Int16>(request.maximum + 1);
    }
    if (shape == CatalogueShape::SharedInner && request.innerRadius != 0 && bytes.Byte() % 2 == 1) {
        WholeRequest(bytes, maximum, request.innerRadius, request.outerRadius);
    }
    TraceHost referenceHost;
    const Outcome reference{FindShapes(request, referenceHost), referenceHost.trace,
                            testing::TableImage(SolutionCount)};
    FUZZ_CHECK(static_cast<int>(referenceHost.lines.size()) == SolutionCount);
    CheckSolutions(request);

    // As the window runs it, and with every cut built from the first
    // candidate on, which short searches would otherwise never reach.
    for (const PrunedSearchTuning tuning : {PrunedSearchTuning{}, PrunedSearchTuning{0, true}}) {
        TraceHost prunedHost;
        PrunedSearchCounters counters;
        const Outcome pruned{FindShapesPruned(request, prunedHost, counters, tuning),
                             prunedHost.trace, testing::TableImage(SolutionCount)};
        FUZZ_CHECK(pruned.final == reference.final);
        FUZZ_CHECK(pruned.trace == reference.trace);
        FUZZ_CHECK(pruned.table == reference.table);
    }
    return 0;
}

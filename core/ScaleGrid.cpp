// In the quick range (2e-4 up to 1e7) the 15-digit text of a scale has at
// most D decimals exactly when the rounded value is a multiple of 10^-D
// (the 15-digit grid there is no coarser than 10^-8), so the distance to
// that grid decides every scale but those in a narrow band, which go to the
// text rule. In exponent form ("1.25E+99") the exponent takes four or five
// of the D characters, so a usable scale has at most D - 3 (D - 4)
// significant digits, and one at least; a scale plainly farther from every
// such value is rejected without its text.
#include "core/ScaleGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace halvorn {
namespace {

using namespace scale_grid;

// For each decade from 10^7 down to 10^-4: the smallest magnitude surely in
// it or above, and 0.45 * 10^(e - 14) in units of 0.000001, just below half
// the spacing of the 15-digit grid there.
struct Decade {
    double floor;
    double halfGridMicro;
};
constexpr double Above = 1 + 1e-12;
constexpr std::array<Decade, 12> Decades{{
    {1e7 * Above, 0.45e-1},
    {1e6 * Above, 0.45e-2},
    {1e5 * Above, 0.45e-3},
    {1e4 * Above, 0.45e-4},
    {1e3 * Above, 0.45e-5},
    {1e2 * Above, 0.45e-6},
    {1e1 * Above, 0.45e-7},
    {1e0 * Above, 0.45e-8},
    {1e-1 * Above, 0.45e-9},
    {1e-2 * Above, 0.45e-10},
    {1e-3 * Above, 0.45e-11},
    {1e-4 * Above, 0.45e-12},
}};

// The first decade that a magnitude of each binary exponent in the quick
// range may reach; a magnitude lies in it or in the next below.
constexpr int LowestBinade = -13; // 2^-13 < 2e-4
constexpr int HighestBinade = 23; // 2^24 > 1e7

struct DecadeStarts {
    std::array<int, HighestBinade - LowestBinade + 1> first{};
    DecadeStarts() {
        for (int b = LowestBinade; b <= HighestBinade; ++b) {
            const double top = std::ldexp(1.0, b + 1);
            std::size_t d = 0;
            while (d + 1 < Decades.size() && Decades[d].floor >= top) {
                ++d;
            }
            first[static_cast<std::size_t>(b - LowestBinade)] = static_cast<int>(d);
        }
    }
};

const DecadeStarts Starts;

// Exponent form holds for every magnitude from 1e15 up, and below 9.9e-5
// (rounding to 15 digits cannot carry such values out of it). Below 1e-290
// the powers of ten of the test lose their precision.
constexpr double ExponentFormHigh = 1e15;
constexpr double ExponentFormLow = 9.9e-5;
constexpr double ExponentTestLow = 1e-290;
constexpr int ShortDigits = 3;
// Down to the decade above the smallest normal double, which the table of
// the decades of the binades asks about.
constexpr int LowestPower = -307;
constexpr int HighestPower = 308;
constexpr double Log10Of2 = 0.301029995663981;
// Rounding to 15 digits moves a value by at most 5e-15 of itself; the power
// of ten and the division add less than 4e-16.
constexpr double FarFromShort = 1e-13;
// The quotient with the exact exponent lies in [1000, 10000); the ends
// keep clear of values whose rounding could carry them across.
constexpr double ShiftedUp = 9999.5;
constexpr double QuotientLow = 1000.5;
constexpr double QuotientHigh = 9999.5;
// Half of 1e-11, less 3.5e-12 for the error of the quotient (one unit in
// the last place of the power of ten, half of one for the division).
constexpr double HalfTextStep = 1.5e-12;

// Each power is the double nearest to it: from_chars rounds correctly on
// every system, where some libraries' pow is several units off.
struct PowersOfTen {
    std::array<double, HighestPower - LowestPower + 1> values{};
    PowersOfTen() {
        for (int k = LowestPower; k <= HighestPower; ++k) {
            const std::string text = "1e" + std::to_string(k);
            std::from_chars(text.data(), text.data() + text.size(),
                            values[static_cast<std::size_t>(k - LowestPower)]);
        }
    }
    double operator()(int k) const { return values[static_cast<std::size_t>(k - LowestPower)]; }
};

const PowersOfTen PowerOfTen;

bool InExponentTestRange(double magnitude) {
    return (magnitude >= ExponentFormHigh && magnitude <= std::numeric_limits<double>::max()) ||
           (magnitude < ExponentFormLow && magnitude >= ExponentTestLow);
}

// ilogb for positive normal doubles, without the library call.
int BinaryExponent(double magnitude) {
    return static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
}

enum class Verdict { Unusable, Usable, Unsure };

// The most significant digits of a usable scale in exponent form: what
// "E+ee" (or "E+eee") leaves of the decimals after the point, and the one
// digit before it.
int ShortFormDigits(int exponent, Int16 decimals) {
    const int exponentCharacters = std::abs(exponent) >= 100 ? 5 : 4;
    return std::max(1, decimals - exponentCharacters + 1);
}

// For a magnitude in exponent form whose rounded value is j * 10^(e - 2)
// (at most three significant digits), magnitude / 10^(f - 3) lies within
// 5e-15 of itself of the integer 10^(e + 1 - f) * j for f = e - 1, e and
// e + 1. The exponent estimated from the binary one is e or e - 1, so a
// quotient farther than that from every integer rules out every usable
// text. With f = e the quotient has four integer digits and the 15-digit
// text eleven more; one within half of their spacing (less the error of the
// quotient) of a multiple of 10 (of 100 for three-digit exponents) rounds
// onto it, and its text has at most three (two) significant digits.
Verdict ExponentFormVerdict(double magnitude, Int16 decimals) {
    const int binary = BinaryExponent(magnitude);
    int exponent = static_cast<int>(std::floor(binary * Log10Of2));
    double quotient = magnitude / PowerOfTen(exponent - ShortDigits);
    double nearest = (quotient + IntegerRounder) - IntegerRounder;
    if (std::fabs(quotient - nearest) > FarFromShort * quotient) {
        return Verdict::Unusable;
    }
    if (quotient >= ShiftedUp) {
        ++exponent;
        quotient = magnitude / PowerOfTen(exponent - ShortDigits);
        nearest = (quotient + IntegerRounder) - IntegerRounder;
    }
    if (!(quotient >= QuotientLow && quotient < QuotientHigh) ||
        std::fabs(quotient - nearest) >= HalfTextStep) {
        return Verdict::Unsure;
    }
    const auto digits = static_cast<long long>(nearest);
    long long unit = 1;
    for (int k = ShortFormDigits(exponent, decimals); k < 4; ++k) {
        unit *= 10;
    }
    return digits % unit == 0 ? Verdict::Usable : Verdict::Unusable;
}

// Usable scales are listed down to this magnitude; below it the powers of
// ten of the grid lose their precision.
constexpr double ListedLow = 1e-280;
// Each decade is listed a little beyond its ends, which keeps every value
// rounded onto a power of ten in the range of both decades.
constexpr double DecadeRoom = 1e-14;
constexpr int HighestDecade = 308;

// The power of ten of the grid of usable values in the decade [10^e,
// 10^(e+1)): the decimals in fixed notation (or the last of 15 digits),
// and in exponent form the short mantissas.
int GridPower(int decade, Int16 decimals) {
    if (decade >= -4 && decade < 15) {
        return std::max(-static_cast<int>(decimals), decade - 14);
    }
    return decade - (ShortFormDigits(decade, decimals) - 1);
}

// value / 10^power and count * 10^power, with an exact power where one is.
double InGridUnits(double value, int power) {
    return power >= 0 ? value / PowerOfTen(power) : value * PowerOfTen(-power);
}
double FromGridUnits(double count, int power) {
    return power >= 0 ? count * PowerOfTen(power) : count / PowerOfTen(-power);
}

struct GridRun {
    double first; // in grid units
    double last;
    int power;
};

// The runs of grid values between two positive magnitudes, decade by decade.
// A positive normal magnitude lies in this decade or the next.
int DecadeBelow(double magnitude) {
    const double estimate = BinaryExponent(magnitude) * Log10Of2;
    const int decade = static_cast<int>(estimate);
    return decade > estimate ? decade - 1 : decade;
}

// Every decade is at most 10^15 of its grid units, below 2^51. The visit
// returns false to stop early.
template <class Visit> void ForEachGridRun(double low, double high, Int16 decimals, Visit visit) {
    const int lowest = DecadeBelow(low) - 1;
    const int highest = std::min(HighestDecade, DecadeBelow(high) + 2);
    for (int e = lowest; e <= highest; ++e) {
        const double from = std::max(low, PowerOfTen(e) * (1 - DecadeRoom));
        const double to =
            e == HighestDecade ? high : std::min(high, PowerOfTen(e + 1) * (1 + DecadeRoom));
        if (!(from <= to)) {
            continue;
        }
        const int power = GridPower(e, decimals);
        const GridRun run{RoundUpSmall(InGridUnits(from, power)),
                          RoundDownSmall(InGridUnits(to, power)), power};
        if (run.first <= run.last && !visit(run)) {
            return;
        }
    }
}

// The decade [10^e, 10^(e+1)) of a positive normal magnitude, from a
// decade at most one below it.
int DecadeFrom(int below, double magnitude) {
    return below < HighestDecade && magnitude >= PowerOfTen(below + 1) ? below + 1 : below;
}

// The same from a table of the decade at the bottom of each binary
// exponent (a binade spans less than a decade), for the quick answer that
// the search asks a million times; infinity takes the highest decade.
constexpr int LowestNormalBinade = -1022;
constexpr int InfiniteBinade = 1024;

struct BinadeDecades {
    std::array<std::int16_t, InfiniteBinade - LowestNormalBinade + 1> bottom{};
    BinadeDecades() {
        for (int b = LowestNormalBinade; b < InfiniteBinade; ++b) {
            const double magnitude = std::ldexp(1.0, b);
            bottom[static_cast<std::size_t>(b - LowestNormalBinade)] =
                static_cast<std::int16_t>(DecadeFrom(DecadeBelow(magnitude), magnitude));
        }
        bottom.back() = HighestDecade;
    }
    int Bottom(double magnitude) const {
        return bottom[static_cast<std::size_t>(BinaryExponent(magnitude) - LowestNormalBinade)];
    }
    int Of(double magnitude) const { return DecadeFrom(Bottom(magnitude), magnitude); }
};

const BinadeDecades DecadeTable;

// The grid grows with the decade, by powers of ten, so every multiple of
// the grid of a range's top decade that lies in the range is a value of
// the run of its own decade, but for the one at either end of each run
// that the rounding of the run's ends may drop (a decade is at most 10^15
// grid units, whose rounding stays below 0.2 of one). A range wider than
// limit + 2 * decades + 1 of those multiples thus holds more than limit
// values in its runs.
constexpr double GridRoom = 1 + 1e-9;

bool SurelyMoreInRuns(double low, double high, std::size_t limit, Int16 decimals) {
    if (decimals < 0 || decimals > MaxScaleDecimals) {
        return false;
    }
    const int top = DecadeTable.Of(high);
    const double grid = PowerOfTen(GridPower(top, decimals)) * GridRoom;
    const int decades = top - DecadeTable.Bottom(low) + 1;
    return high - low > (static_cast<double>(limit) + 2.0 * decades + 1) * grid;
}

} // namespace

bool SurelyMoreUsableScales(double low, double high, std::size_t limit, Int16 decimals) {
    if (!(low <= high)) {
        return false;
    }
    if (high < 0) {
        return SurelyMoreUsableScales(-high, -low, limit, decimals);
    }
    return !(low >= ListedLow) || SurelyMoreInRuns(low, high, limit, decimals);
}

bool ListUsableScales(double low, double high, std::size_t limit, std::vector<double>& found,
                      Int16 decimals) {
    if (!(low <= high)) {
        return true;
    }
    if (high < 0) {
        const std::size_t first = found.size();
        if (!ListUsableScales(-high, -low, limit, found, decimals)) {
            return false;
        }
        std::for_each(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
                      [](double& value) { value = -value; });
        return true;
    }
    if (!(low >= ListedLow) || SurelyMoreInRuns(low, high, limit, decimals)) {
        return false;
    }
    // A range reaching far down spans hundreds of decades; the first few
    // usually settle that it holds too many.
    const auto most = static_cast<double>(limit);
    double count = 0;
    ForEachGridRun(low, high, decimals, [&count, most](const GridRun& run) {
        count += run.last - run.first + 1;
        return count <= most;
    });
    if (count > most) {
        return false;
    }
    ForEachGridRun(low, high, decimals, [&found](const GridRun& run) {
        for (double j = run.first; j <= run.last; ++j) {
            found.push_back(FromGridUnits(j, run.power));
        }
        return true;
    });
    return true;
}

namespace scale_grid {

double HalfGridMicro(double magnitude) {
    auto d = static_cast<std::size_t>(
        Starts.first[static_cast<std::size_t>(BinaryExponent(magnitude) - LowestBinade)]);
    for (; d < Decades.size(); ++d) {
        if (magnitude >= Decades[d].floor) {
            return Decades[d].halfGridMicro;
        }
    }
    return 0;
}

bool IsUsableOutsideQuickRange(double scale, Int16 decimals) {
    const double magnitude = std::fabs(scale);
    const Verdict verdict =
        InExponentTestRange(magnitude) ? ExponentFormVerdict(magnitude, decimals) : Verdict::Unsure;
    return verdict == Verdict::Unsure ? IsScaleUsable(scale, decimals) : verdict == Verdict::Usable;
}

} // namespace scale_grid

DecimalGrid DecimalGrid::For(Int16 decimals) {
    const Int16 held = std::clamp<Int16>(decimals, 0, MaxScaleDecimals);
    return {held, PowerOfTen(held), PowerOfTen(held - MaxScaleDecimals)};
}

} // namespace halvorn

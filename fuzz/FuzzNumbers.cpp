// Reads arbitrary text as a number and writes arbitrary doubles as text.
#include "FuzzCheck.h"
#include "core/ModuleRings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

using namespace halvorn;

void CheckText(std::string_view text) {
    FUZZ_CHECK(!text.empty());
    for (const std::string_view bad : {"inf", "nan", "Inf", "NaN", " ", ","}) {
        FUZZ_CHECK(text.find(bad) == std::string_view::npos);
    }
}

// The 15-digit rounding computed the independent way, through the C library
// in the "C" locale the fuzzer runs in.
double RoundedToFifteenDigits(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    return std::strtod(text, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double read = LeadingNumber(text);
    FUZZ_CHECK(std::isfinite(read));
    CheckText(NumberText(read));

    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        if (std::isfinite(x)) {
            const std::string written = NumberText(x);
            CheckText(written);
            const double back = LeadingNumber(written);
            const double expected = RoundedToFifteenDigits(x);
            // Rounding up past the largest double reads back as that double.
            FUZZ_CHECK(back == expected ||
                       (std::isinf(expected) &&
                        back == std::copysign(std::numeric_limits<double>::max(), expected)));
        }
    }
    Int16 rounded = 0;
    if (ToInt16(read, rounded)) {
        FUZZ_CHECK(std::fabs(read - rounded) <= 0.5);
    }
    return 0;
}

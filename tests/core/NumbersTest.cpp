/*
 * Pins down how doubles become text, how text becomes doubles, and how doubles are rounded into
 * Int16. Most tests run a table of inputs and exact results through one function in a loop, so a
 * new case needs only a new row. NumberText and LeadingNumber also meet directly, the second
 * reading back what the first wrote. The locale test changes a setting of the whole process and
 * has to put it back, since tests that run after it share that setting.
 */
#include "core/ModuleRings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

namespace halvorn {
namespace {

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, WritesFifteenSignificantDigitsInFixedOrExponentForm) {
    // Digits past the 15th are rounded away before the form is chosen: 0.1 + 0.2 is held as
    // 0.30000000000000004 and gives 0.3. Fifteen nines still fit the fixed form, while the literal
    // with sixteen nines is already 1e16 as a double and takes the exponent form. The exponent has
    // at least two digits, and negative zero loses its sign.
    const TextCase cases[] = {
        {2, "2"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {0.6000000000000001, "0.6"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {2e-5, "2E-05"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E+16"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.000123, "0.000123"},
        {-0.0, "0"},
        {0.0, "0"},
        {100, "100"},
        {12.5, "12.5"},
        {1e100, "1E+100"},
        {-2.5e-300, "-2.5E-300"},
        {DBL_MAX, "1.79769313486232E+308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
    }
}

// A locale with a decimal comma, by its POSIX name or by one of Windows'.
bool UseGermanNumbers() {
    // setlocale returns null for a name the system does not know and leaves the locale alone, so
    // the names can be tried in turn. The first that works stays in force when this returns true,
    // and the caller must restore the old one.
    for (const char* name : {"de_DE.UTF-8", "German_Germany.1252", "de-DE"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            return true;
        }
    }
    return false;
}

TEST(NumberText, IgnoresTheUsersNumberSettings) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text setlocale returns may be overwritten by the next call, so it is copied before
    // UseGermanNumbers changes anything.
    const std::string saved = previous ? previous : "C";
    if (!UseGermanNumbers()) {
        // Every attempt failed here, so the locale is unchanged and nothing needs restoring.
        GTEST_SKIP() << "no German locale on this machine";
    }
    // Shows that the comma is really in force; without it the checks below would prove nothing.
    EXPECT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(NumberText(-1234.25e-10), "-1.23425E-07");
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
    // The comma ends the number even where the locale takes it for the decimal sign, so only the 2
    // is read.
    EXPECT_EQ(LeadingNumber("2,5"), 2);
    EXPECT_EQ(LeadingNumber("-1.5E+3"), -1500);
    // The checks above are EXPECT and not ASSERT, so a failure among them still reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct ReadCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    // Blanks are skipped wherever they stand, even inside a number: "1 2" is 12 and "1E 2" is 100.
    // An exponent mark without digits is ignored, a second point ends the number, and text with no
    // digits gives 0. "0x10" stops at the x. "1e-320" must survive as a subnormal, while "1e-400"
    // is below the smallest double and becomes 0.
    const ReadCase cases[] = {
        {"10", 10},
        {"0.5", 0.5},
        {"-3", -3},
        {"+4", 4},
        {"12abc", 12},
        {"2,5", 2},
        {"2..5", 2},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"  7", 7},
        {"1 2", 12},
        {"\t- 1\n.5", -1.5},
        {"1.5E3", 1500},
        {"1.5e-3", 0.0015},
        {"1E", 1},
        {"1E+", 1},
        {"1E 2", 100},
        {"0x10", 0},
        {"1.5E-07", 1.5e-7},
        {"-0", 0},
        {"\xE2\x88\x9E", 0},
        {"1e-320", 1e-320},
        {"1e-400", 0},
        {"0.0000e999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingNumber(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(LeadingNumber, NumbersBeyondTheRangeOfADoubleStayFinite) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(LeadingNumber("1e999"), largest);
    EXPECT_EQ(LeadingNumber("-1e999"), -largest);
    // This exponent does not fit in 64 bits, so it must saturate and not wrap round to a small or
    // negative one.
    EXPECT_EQ(LeadingNumber("1e99999999999999999999"), largest);
    EXPECT_EQ(LeadingNumber(std::string(10000, '9')), largest);
    // The value is 1e-401, too small for a double, so it becomes 0; only the upper end is held at
    // the largest finite value.
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(LeadingNumber("1" + std::string(300, '0')), 1e300);
}

TEST(LeadingNumber, ReadsBackWhatNumberTextWrites) {
    for (const double x : {1.0 / 3, -2.0 / 3, 1e-5, 1.5e-7, 123456.789, 1e15, 6.02214076e23}) {
        // The comparison is with the written text's value, not with x, because 15 digits can lose
        // the last bits: 1.0 / 3 comes back as 0.333333333333333. std::stod follows the C locale,
        // so this relies on a decimal point being in force.
        const double rounded = std::stod(NumberText(x));
        EXPECT_EQ(LeadingNumber(NumberText(x)), rounded) << NumberText(x);
    }
}

// The inner radius box may hold a written 0 (a chain from the centre); an
// empty box, letters, a negative number or one too small for a double are
// no request, and the outer radius must be above 0.
TEST(RadiusTextsAllowSearch, TakesAWrittenZeroForTheInnerRadiusOnly) {
    struct Case {
        const char* inner;
        const char* outer;
        bool allowed;
    };
    // Text after the number is ignored, so "0abc" counts as a written zero. "1e-400" does not,
    // although it reads as 0, because it has a nonzero digit. The pair 20 and 0.5 is allowed: the
    // two radii are not compared with each other.
    const Case cases[] = {
        {"10", "20", true},    {"0", "20", true},       {"0.00", "20", true},
        {" -0", "20", true},   {"0abc", "20", true},    {".0", "20", true},
        {"0e5", "20", true},   {"", "20", false},       {"abc", "20", false},
        {"-", "20", false},    {".", "20", false},      {"-3", "20", false},
        {"-0.1", "20", false}, {"1e-400", "20", false}, {"10", "0", false},
        {"0", "0", false},     {"0", "", false},        {"0", "-5", false},
        {"20", "0.5", true},   {"0", "1e-400", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RadiusTextsAllowSearch(c.inner, c.outer), c.allowed)
            << "\"" << c.inner << "\" to \"" << c.outer << "\"";
    }
    // Both texts read as the double 0, so the answer has to come from the digits: the first ends
    // in a 1, the second holds zeros only.
    EXPECT_FALSE(IsLeadingNumberZero("0." + std::string(400, '0') + "1"));
    EXPECT_TRUE(IsLeadingNumberZero("0." + std::string(400, '0')));
}

struct RoundCase {
    double value;
    bool fits;
    // Compared only when fits is true.
    Int16 result;
};

TEST(ToInt16, RoundsHalvesToEvenAndRefusesOverflow) {
    // The range is tested after rounding: 32767.4 rounds to 32767 and fits, but 32767.5 is a tie
    // that goes to the even 32768 and is refused. Likewise -32768.6 would become -32769.
    const RoundCase cases[] = {
        {0.5, true, 0},         {1.5, true, 2},         {2.5, true, 2},      {3.5, true, 4},
        {-0.5, true, 0},        {-1.5, true, -2},       {0.4, true, 0},      {2.6, true, 3},
        {32767.4, true, 32767}, {-32768, true, -32768}, {32767.5, false, 0}, {40000, false, 0},
        {-32768.6, false, 0},   {NAN, false, 0},
    };
    for (const auto& c : cases) {
        Int16 result = 0;
        EXPECT_EQ(ToInt16(c.value, result), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(result, c.result) << c.value;
        }
    }
    // ClampToInt16 takes the nearest end of the range where ToInt16 refuses, and rounds halves to
    // even in the same way.
    EXPECT_EQ(ClampToInt16(99999), 32767);
    EXPECT_EQ(ClampToInt16(-1e10), -32768);
    EXPECT_EQ(ClampToInt16(2.5), 2);
}

} // namespace
} // namespace halvorn

/*
 * Checks how numbers become text and how they are rounded, mostly with tables that pair an input
 * with its exact result. The text functions fall into three groups: coin amounts with grouped
 * digits, short display forms that mostly hide zero, and plain decimals meant to be read back. The
 * plain float form is also parsed again over a spread of bit patterns, since a table alone could
 * not show that no value is lost. The rounding tests concentrate on exact halves, their nearest
 * neighbours, values too large for the result type, and NaN. The tests share no state, so each can
 * run alone.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// One amount with the expected text of both coin functions, which differ only for amounts of eight
// digits.
struct CoinCase {
    long long amount = 0;
    const char* game = "";      // coinText
    const char* showroom = "";  // coinTextNoEightDigitBand
};

// Grouping starts at 1000 and ends after 99 999 999, or after 9 999 999 in the second form.
// Outside that band, and for negative amounts, the digits run together: 1234 gives "1 234" but
// -1234 gives "-1234".
TEST(NumberText, CoinTextGroupsOnlyInsideItsBand) {
    const std::vector<CoinCase> cases = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1 000", "1 000"},
        {1234, "1 234", "1 234"},
        {12345, "12 345", "12 345"},
        {123456, "123 456", "123 456"},
        {1234567, "1 234 567", "1 234 567"},
        {9999999, "9 999 999", "9 999 999"},
        {10000000, "10 000 000", "10000000"},
        {99999999, "99 999 999", "99999999"},
        {100000000, "100000000", "100000000"},
        {1234567890, "1234567890", "1234567890"},
        {LLONG_MAX, "9223372036854775807", "9223372036854775807"},
        {-5, "-5", "-5"},
        {-1234, "-1234", "-1234"},
        {-99999999, "-99999999", "-99999999"},
        {LLONG_MIN, "-9223372036854775808", "-9223372036854775808"},
    };
    for (const CoinCase& c : cases) {
        EXPECT_EQ(eng::coinText(c.amount), c.game) << c.amount;
        EXPECT_EQ(eng::coinTextNoEightDigitBand(c.amount), c.showroom) << c.amount;
    }
}

struct DoubleCase {
    double value = 0.0;
    const char* text = "";
};

// Rounds to a whole number, and a result of zero becomes empty text: 0.4 gives "" while 0.5 rounds
// up to "1". A small negative value must not leave a lone minus sign either.
TEST(NumberText, FormatHashRoundsHalvesAwayAndHidesZero) {
    const std::vector<DoubleCase> cases = {
        {2.5, "3"},      {-2.5, "-3"},          {0.5, "1"},       {-0.5, "-1"},
        {0.4, ""},       {-0.4, ""},            {0.0, ""},        {-0.0, ""},
        {2.4999, "2"},   {1234.5, "1235"},      {1234567.0, "1234567"},
        {-1234.4, "-1234"}, {1e20, "100000000000000000000"},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(eng::formatHash(c.value), c.text) << c.value;
    // Huge values still print every whole digit.
    EXPECT_EQ(eng::formatHash(1e300).size(), 301u);
    // 1e300 has 301 whole digits, and the minus sign makes 302, so no decimal part may follow.
    EXPECT_EQ(eng::formatHashDot(-1e300).size(), 302u);
}

// Rounding comes before the choice of what to print: 12.96 becomes 13.0 and loses its decimal,
// 0.96 becomes "1", and 0.04 becomes zero and so empty text. Values below one have no leading
// zero.
TEST(NumberText, FormatHashDotShowsAtMostOneDecimal) {
    const std::vector<DoubleCase> cases = {
        {3.0, "3"},        {10.0, "10"},       {0.5, ".5"},       {-0.5, "-.5"},
        {0.04, ""},        {-0.04, ""},        {0.0, ""},         {0.05, ".1"},
        {-0.05, "-.1"},    {0.25, ".3"},       {1.25, "1.3"},     {-1.25, "-1.3"},
        {2.45, "2.5"},     {12.96, "13"},      {99.95, "100"},    {0.96, "1"},
        {1234.56, "1234.6"}, {-1234.04, "-1234"}, {3.14159, "3.1"},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(eng::formatHashDot(c.value), c.text) << c.value;
}

// The three-decimal form follows the same rules one step finer, so 0.0005 still shows as ".001"
// and 0.0004 vanishes. The general form differs: it keeps the leading zero and prints zero as "0".
TEST(NumberText, ThreeDecimalAndGeneralForms) {
    const std::vector<DoubleCase> three = {
        {0.234, ".234"}, {10.5, "10.5"}, {3.0, "3"},        {0.0004, ""},     {0.0005, ".001"},
        {0.02, ".02"},   {1.5, "1.5"},   {12.25, "12.25"}, {-0.234, "-.234"}, {static_cast<double>(0.234f), ".234"},
        {9.9996, "10"},  {0.0, ""},
    };
    for (const DoubleCase& c : three) EXPECT_EQ(eng::formatHashDotThree(c.value), c.text) << c.value;
    // At most seven significant digits survive. 12345678 has eight, so it is rounded to 1.234568
    // and needs an exponent.
    const struct { float value; const char* text; } general[] = {
        {666.0f, "666"}, {10.5f, "10.5"}, {0.5f, "0.5"}, {1.0f / 3.0f, "0.3333333"}, {12345678.0f, "1.234568E+07"},
        {-2.25f, "-2.25"}, {0.0f, "0"},
    };
    for (const auto& c : general) EXPECT_EQ(eng::formatGeneral(c.value), c.text) << c.value;
}

TEST(NumberText, PlainDecimalWholeNumberHasEveryDigit) {
    EXPECT_EQ(eng::plainDecimal(0LL), "0");
    EXPECT_EQ(eng::plainDecimal(-1234567LL), "-1234567");
    // The smallest value has no positive counterpart in long long, so its sign cannot be dealt
    // with by negating it.
    EXPECT_EQ(eng::plainDecimal(LLONG_MIN), "-9223372036854775808");
}

struct FloatCase {
    float value = 0.0f;
    const char* text = "";
};

// Plain notation holds from 0.00001 up to 1e14 in these cases; 1e15 and 0.000001 already take an
// exponent of at least two digits. Minus zero loses its sign.
TEST(NumberText, PlainDecimalFloatIsShortestText) {
    const std::vector<FloatCase> cases = {
        {1.5f, "1.5"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {123456.7f, "123456.7"},
        {10000000.0f, "10000000"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {0.00001f, "0.00001"},
        {0.000001f, "1E-06"},
        {-1.5e-7f, "-1.5E-07"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(eng::plainDecimal(c.value), c.text) << c.text;
}

// The patterns run from the smallest normal float up to, but not including, infinity, so zero,
// subnormals and NaN stay out. The step gives 1786 values, each tried with both signs.
TEST(NumberText, PlainDecimalFloatReadsBackToTheSameFloat) {
    // A spread of bit patterns over the whole positive range, both signs.
    for (uint32_t bits = 0x00800000u; bits < 0x7F800000u; bits += 0x00123457u) {
        float v = 0.0f;
        // Copying the bytes is the well-defined way to view an integer's bits as a float.
        std::memcpy(&v, &bits, sizeof v);
        for (const float signed_value : {v, -v}) {
            const std::string text = eng::plainDecimal(signed_value);
            float back = 0.0f;
            const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(r.ec, std::errc{}) << text;
            // from_chars also succeeds when it stops early, so only the end pointer shows that the
            // whole text was a number.
            ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
            EXPECT_EQ(back, signed_value) << text;
        }
    }
}

// 0.49999999999999994 is the largest double below a half, and 4503599627370497 is 2^52 + 1. Adding
// 0.5 and rounding down would get both wrong, since the sum itself is rounded. Values out of range
// stop at the limits of long long, and NaN gives 0.
TEST(NumberText, RoundHalfEvenSendsHalvesToEvenNeighbour) {
    struct Case {
        double value = 0.0;
        long long rounded = 0;
    };
    const std::vector<Case> cases = {
        {2.5, 2},   {3.5, 4},    {-2.5, -2},  {-3.5, -4},    {0.5, 0},
        {-0.5, 0},  {1.5, 2},    {2.4999, 2}, {2.5000001, 3}, {-2.6, -3},
        {0.0, 0},   {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497LL},
        {1e300, LLONG_MAX}, {-1e300, LLONG_MIN}, {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::roundHalfEven(c.value), c.rounded) << c.value;
}

// The same edges at float precision: 0.49999997 lies just below a half, 2.50000024 just above 2.5,
// and 8388609 is 2^23 + 1. -2147483648 fits int exactly, while 3e9 is cut to INT_MAX.
TEST(NumberText, RoundHalfEvenIntWorksInFloat) {
    struct Case {
        float value = 0.0f;
        int rounded = 0;
    };
    const std::vector<Case> cases = {
        {2.5f, 2},          {3.5f, 4},        {-2.5f, -2},      {-3.5f, -4},
        {0.5f, 0},          {0.49999997f, 0}, {1.50000012f, 2}, {2.50000024f, 3},
        {8388609.0f, 8388609}, {-2147483648.0f, INT_MIN},
        {3e9f, INT_MAX},    {-3e9f, INT_MIN}, {std::nanf(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::roundHalfEvenInt(c.value), c.rounded) << c.value;
}

// Differs from the half-even form only on exact halves: 2.5 gives 3 here and 2 there. The value
// just below a half must still go to 0.
TEST(NumberText, RoundHalfAwaySendsHalvesAwayFromZero) {
    struct Case {
        double value = 0.0;
        long long rounded = 0;
    };
    const std::vector<Case> cases = {
        {2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {2.4, 2}, {-2.4, -2},
        {0.49999999999999994, 0}, {1e300, LLONG_MAX}, {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::roundHalfAway(c.value), c.rounded) << c.value;
}

}  // namespace

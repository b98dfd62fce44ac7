#include "engine/core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace eng {

namespace {

// Room for any long long with sign and group spaces, or a float in either notation.
using TextBuffer = std::array<char, 64>;

// Coin amounts from groupedFrom up to groupedTo (inclusive) are written in groups of three.
constexpr long long coinGroupedFrom = 1000;
constexpr long long coinGroupedTo = 99999999;
constexpr long long showroomGroupedTo = 9999999;

// Plain float texts use fixed notation for decimal exponents in [fixedMinExponent,
// fixedMaxExponent], scientific outside it.
constexpr int fixedMinExponent = -5;
constexpr int fixedMaxExponent = 14;

std::string digitsOf(long long v) {
    TextBuffer buffer{};
    const std::to_chars_result result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

// Positive amount with one space between groups of three digits, counted from the right.
std::string groupedDigits(long long amount) {
    TextBuffer digits{};
    const std::to_chars_result result = std::to_chars(digits.data(), digits.data() + digits.size(), amount);
    const int count = static_cast<int>(result.ptr - digits.data());
    std::string text;
    text.reserve(static_cast<std::size_t>(count + (count - 1) / 3));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) text.push_back(' ');
        text.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return text;
}

std::string coinTextUpTo(long long amount, long long groupedTo) {
    if (amount >= coinGroupedFrom && amount <= groupedTo) return groupedDigits(amount);
    return digitsOf(amount);
}

// Whole-valued double (already rounded) as plain digits, however large.
std::string wholeDigitsOf(double whole) {
    std::array<char, 320> buffer{};  // the largest double has 309 digits
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole, std::chars_format::fixed, 0);
    if (result.ec != std::errc{}) return {};
    return std::string(buffer.data(), result.ptr);
}

template <typename Int, typename Real>
Int saturatingCast(Real whole) {
    // The limits of Int are powers of two (minus one at the top), so compare against the
    // exactly representable 2^(digits).
    constexpr Real top = static_cast<Real>(static_cast<Int>(1) << (sizeof(Int) * 8 - 2)) * Real(2);
    if (std::isnan(whole)) return 0;
    if (whole >= top) return std::numeric_limits<Int>::max();
    if (whole < -top) return std::numeric_limits<Int>::min();
    return static_cast<Int>(whole);
}

// Half-even rounding done explicitly so it does not depend on the current rounding mode.
template <typename Real>
Real roundHalfEvenReal(Real v) {
    const Real away = std::round(v);
    // The fractional part of a binary float is exact, so a half is detected exactly.
    if (std::fabs(v - std::trunc(v)) != Real(0.5)) return away;
    const Real half = away / Real(2);
    if (half == std::trunc(half)) return away;  // already even
    return away - std::copysign(Real(1), v);
}

}  // namespace

std::string coinText(long long amount) { return coinTextUpTo(amount, coinGroupedTo); }

std::string coinTextNoEightDigitBand(long long amount) { return coinTextUpTo(amount, showroomGroupedTo); }

std::string formatHash(double v) {
    if (!std::isfinite(v)) return {};
    const double whole = std::round(v);
    if (whole == 0.0) return {};
    return wholeDigitsOf(whole);
}

namespace {

// At most `places` decimals (rounded half away from zero from v * 10^places in double
// precision), trailing zeros dropped, no digit before the point when the whole part is zero,
// nothing at all when the value rounds to zero.
std::string formatDecimals(double v, int places) {
    if (!std::isfinite(v)) return {};
    long long unit = 1;
    for (int i = 0; i < places; ++i) unit *= 10;
    const double scaledValue = std::round(v * static_cast<double>(unit));
    if (scaledValue == 0.0) return {};
    // Past 2^53 a double has no fractional part left to show.
    constexpr double exactWholeLimit = 9007199254740992.0;
    if (std::fabs(scaledValue) >= exactWholeLimit) return wholeDigitsOf(std::round(v));

    const long long scaled = static_cast<long long>(scaledValue);
    const long long magnitude = scaled < 0 ? -scaled : scaled;
    const long long whole = magnitude / unit;
    std::string decimals = digitsOf(magnitude % unit);
    decimals.insert(0, static_cast<std::size_t>(places) - decimals.size(), '0');
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();

    std::string text;
    if (scaled < 0) text.push_back('-');
    if (whole != 0) text += digitsOf(whole);
    if (!decimals.empty()) text += "." + decimals;
    return text;
}

}  // namespace

std::string formatHashDot(double v) { return formatDecimals(v, 1); }

std::string formatHashDotThree(double v) { return formatDecimals(v, 3); }

std::string formatGeneral(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(v));
    return buffer;
}

std::string plainDecimal(long long v) { return digitsOf(v); }

std::string plainDecimal(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0.0f ? "Infinity" : "-Infinity";
    if (v == 0.0f) return "0";

    // The shortest scientific form gives the shortest digits that read back as v, and their
    // decimal exponent: "-1.2345e+03".
    TextBuffer buffer{};
    const std::to_chars_result scientific =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(scientific.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    const std::size_t exponentStart = e + 1 + (text[e + 1] == '+' ? 1 : 0);
    int exponent = 0;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);

    if (exponent < fixedMinExponent || exponent > fixedMaxExponent) {
        std::string result(text);
        result[e] = 'E';
        return result;
    }

    // Fixed notation from the same digits, padded with zeros; the exact binary value's further
    // digits are not shown.
    const bool negative = text[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits.push_back(text[i]);
    }
    const int count = static_cast<int>(digits.size());
    std::string result;
    if (negative) result.push_back('-');
    if (exponent < 0) {
        result += "0.";
        result.append(static_cast<std::size_t>(-exponent - 1), '0');
        result += digits;
    } else if (exponent >= count - 1) {
        result += digits;
        result.append(static_cast<std::size_t>(exponent - (count - 1)), '0');
    } else {
        result.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        result.push_back('.');
        result.append(digits, static_cast<std::size_t>(exponent + 1));
    }
    return result;
}

long long roundHalfEven(double v) { return saturatingCast<long long>(roundHalfEvenReal(v)); }

int roundHalfEvenInt(float v) { return saturatingCast<int>(roundHalfEvenReal(v)); }

long long roundHalfAway(double v) { return saturatingCast<long long>(std::round(v)); }

}  // namespace eng

#pragma once
// Number texts the game shows (coin counts, speeds, distances) and the roundings used when a
// number is stored or sent as a whole number.
#include <string>

namespace eng {

// Coin amount as shown in the game: amounts from 1 000 to 99 999 999 get one space between
// groups of three digits counted from the right ("1 234", "12 345 678"). Below 1000 (including
// zero and every negative amount) and from 100 000 000 up the digits are plain ("999",
// "-1234", "100000000").
std::string coinText(long long amount);

// As coinText, but the grouping stops one band earlier: 10 000 000 and up are plain. The
// showroom shows its balance this way.
std::string coinTextNoEightDigitBand(long long amount);

// Whole number, halves rounded away from zero, no group separators. Writes nothing (an empty
// string) when the rounded value is zero: 2.5 -> "3", -2.5 -> "-3", 0.4 -> "".
std::string formatHash(double v);

// At most one decimal, the tenths rounded half away from zero (from v * 10 in double
// precision). No trailing ".0", no digit before the point when the whole part is zero, and an
// empty string when the value rounds to zero: 3.0 -> "3", 0.5 -> ".5", -0.5 -> "-.5", 0.04 -> "".
std::string formatHashDot(double v);

// As formatHashDot with at most three decimals, trailing zeros dropped: 0.234 -> ".234",
// 10.5 -> "10.5", 3.0 -> "3", 0.0004 -> "".
std::string formatHashDotThree(double v);

// The general form of a float: up to seven significant digits, no trailing zeros
// (666 -> "666", 10.5 -> "10.5", 1.0f / 3 -> "0.3333333", 1e7 -> "1E+07").
std::string formatGeneral(float v);

// Every digit, no group spaces: -1234567 -> "-1234567".
std::string plainDecimal(long long v);

// The shortest text that reads back as the same float: 1.5f -> "1.5", 3.0f -> "3",
// 0.1f -> "0.1". Plain digits for magnitudes from 1e-5 up to below 1e15, otherwise
// scientific with a capital E ("1E+20", "1.5E-07"). Zero of either sign is "0"; the
// non-finite values read "NaN", "Infinity" and "-Infinity".
std::string plainDecimal(float v);

// Round to the nearest whole number, a half going to the even neighbour:
// 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. The result saturates at the ends of the result type;
// NaN gives 0. Independent of the floating-point rounding mode.
long long roundHalfEven(double v);
int roundHalfEvenInt(float v);

// Round to the nearest whole number, a half going away from zero: 2.5 -> 3, -2.5 -> -3.
// Saturates like roundHalfEven; NaN gives 0.
long long roundHalfAway(double v);

}  // namespace eng

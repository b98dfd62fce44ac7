#pragma once
// What the preferences hold about one bike's set-up for its ratings: the variant fitted in each
// of the 19 part slots (`{b}parts{s}`) and the four tuning amounts (`{b}nitroamount`,
// `{b}camshaftamount`, `{b}wheelamount`, `{b}airamount`). A value that reads 0 (absent, or stored
// as 0) counts as the stock 1; the stored value itself is left as it is.
#include <array>

namespace kaasu {

struct SavedAmounts {
    float nitro = 1.0f;
    float camshaft = 1.0f;
    float wheel = 1.0f;
    float air = 1.0f;
};

SavedAmounts savedTuningAmounts(int bike);
// Element s - 1 holds slot s; the last element is unused and 0.
std::array<int, 20> savedPartVariants(int bike);

}  // namespace kaasu

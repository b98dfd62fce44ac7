/*
 * Reads one bike's set-up and turns each zero into the stock value.
 */
#include "game/garage/saved_tuning.h"

#include <string>

#include "engine/prefs/preferences.h"

namespace kaasu {

SavedAmounts savedTuningAmounts(int bike) {
    const auto& prefs = eng::Preferences::instance();
    const std::string b = std::to_string(bike);
    // Only an exact 0 is replaced; other values pass unchecked, negative ones too.
    auto amount = [&](const char* word) {
        const float v = prefs.getFloat(b + word);
        return v == 0.0f ? 1.0f : v;
    };
    return {amount("nitroamount"), amount("camshaftamount"), amount("wheelamount"), amount("airamount")};
}

std::array<int, 20> savedPartVariants(int bike) {
    const auto& prefs = eng::Preferences::instance();
    const std::string b = std::to_string(bike);
    std::array<int, 20> parts{};
    // Bike 3, slot 12 is read from "3parts12" into element 11.
    for (int s = 1; s <= 19; ++s) {
        const int v = prefs.getInt(b + "parts" + std::to_string(s));
        parts[static_cast<std::size_t>(s - 1)] = v == 0 ? 1 : v;
    }
    return parts;
}

}  // namespace kaasu

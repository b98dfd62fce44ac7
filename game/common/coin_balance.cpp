/*
 * Widens the stored balance before adding, then clamps, so a balance of 2147483600 plus 200 is
 * saved and returned as 2147483647.
 */
#include "game/common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "engine/prefs/preferences.h"

namespace kaasu {

int addCoins(long long coins) {
    auto& prefs = eng::Preferences::instance();
    const long long balance = static_cast<long long>(prefs.getInt("coins")) + coins;
    const int saved = static_cast<int>(std::clamp<long long>(balance, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    prefs.setInt("coins", saved);
    return saved;
}

}  // namespace kaasu

/*
 * Decides from the saved preferences, read anew on each call, whether a bike is open.
 */
#include "game/garage/bike_locks.h"

#include "engine/prefs/preferences.h"

namespace kaasu {

bool isBikeOpen(int bike) {
    if (bike != lockedBike) return true;
    const auto& prefs = eng::Preferences::instance();
    return prefs.getInt("unlocked20") == 1 || prefs.getInt("howmanyhiddenfound") >= helmetsToOpen;
}

}  // namespace kaasu

/*
 * Checks a saved int once at awake and switches an object on when it matches.
 */
#include "engine/prefs/preference_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/prefs/preferences.h"

namespace eng {

void PreferenceGate::awake() {
    Preferences& prefs = Preferences::instance();
    // A missing key reads as 0, so a value of 0 also matches a key that was never set.
    if (key.empty() || !target || prefs.getInt(key) != value) return;
    prefs.setInt(key, reset);
    target->setActive(true);
}

void registerPrefsTypes() {
    Registry::instance()
        .component<PreferenceGate>("PreferenceGate")
        .field("key", &PreferenceGate::key)
        .field("value", &PreferenceGate::value)
        .field("reset", &PreferenceGate::reset)
        .field("target", &PreferenceGate::target);
}

}  // namespace eng

/*
 * Moves its object far out of view whenever the preference "showed" is 1. clickme() does so at
 * once and stores the flag; start() reads the flag back on later visits.
 */
#include "game/garage/move.h"

#include "engine/core/registry.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

namespace {
const eng::Vec3 outOfView{9999.0f, 9999.0f, 0.0f};
}

void move::start() {
    showed = eng::Preferences::instance().getInt("showed");
    if (showed == 1) transform().setPosition(outOfView);
}

void move::clickme() {
    transform().setPosition(outOfView);
    showed = 1;
    eng::Preferences::instance().setInt("showed", 1);
}

void registermove() {
    eng::Registry::instance()
        .component<move>("move")
        .field("showed", &move::showed)
        .operation("clickme", &move::clickme);
}

}  // namespace kaasu

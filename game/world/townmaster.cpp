/*
 * At start, switches on the first child unless the preference "maa" is above 0. An object without
 * children is left alone.
 */
#include "game/world/townmaster.h"

#include "engine/core/registry.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

void townmaster::start() {
    if (eng::Preferences::instance().getInt("maa") > 0) return;
    if (eng::Transform* c = transform().tryChild(0)) c->gameObject().setActive(true);
}

void registertownmaster() { eng::Registry::instance().component<townmaster>("townmaster"); }

}  // namespace kaasu

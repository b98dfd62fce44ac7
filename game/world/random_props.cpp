/*
 * Supplies the level test, the hiding and the draw that a random prop group combines.
 * showRandomChild only switches on, so a caller that wants a single visible child must hide the
 * others first.
 */
#include "game/world/random_props.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

bool randomPropsShown() {
    const int level = eng::Preferences::instance().getInt("shadow");
    return level == 1 || level == 3;
}

void hideChildren(eng::Component& group, int count) {
    eng::Transform& t = group.transform();
    for (int i = 0; i < count; ++i)
        if (eng::Transform* c = t.tryChild(i)) c->gameObject().setActive(false);
}

int showRandomChild(eng::Component& group, int count) {
    // The index is returned even when the group has no such child.
    const int drawn = group.world().random().range(0, count);
    if (eng::Transform* c = group.transform().tryChild(drawn)) c->gameObject().setActive(true);
    return drawn;
}

}  // namespace kaasu

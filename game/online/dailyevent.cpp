/*
 * Counts a float clock down in physics steps and ends the ride in one of two ways: the clock
 * dropping under a second, which makes the player fall, or kill, which only removes the object.
 */
#include "game/online/dailyevent.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/BikeAnimation.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {
constexpr float step = 0.02f;   // seconds taken per physics step
}

void dailyevent::start() {
    timetext = &world().find("timeattacktext");
    random = world().random().range(0, variants);
    eng::Transform& t = transform();
    // The variants go off first, so whatever state the scene gave them, no more than one of the
    // four stays on; the childCount tests cover an object with fewer than four children.
    for (int i = 0; i < variants && i < t.childCount(); ++i) t.child(i).gameObject().setActive(false);
    if (random < t.childCount()) t.child(random).gameObject().setActive(true);
}

void dailyevent::fixedUpdate() {
    mytime -= step;
    if (timetext) setText(*timetext, eng::formatHashDot(mytime) + " S. time left");
    if (mytime < 1.0f) {
        world().find("Player").component<BikeAnimation>().kaatuunytt();
        world().destroy(gameObject());
        enabled = false;   // the object goes at the end of the frame: no second fall before then
    }
}

void dailyevent::kill() { world().destroy(gameObject()); }

void registerdailyevent() {
    eng::Registry::instance()
        .component<dailyevent>("dailyevent")
        .field("mytime", &dailyevent::mytime)
        .field("timetext", &dailyevent::timetext)
        .field("random", &dailyevent::random)
        .operation("kill", &dailyevent::kill);
}

}  // namespace kaasu

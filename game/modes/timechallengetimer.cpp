#include "game/modes/timechallengetimer.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeAnimation.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {
constexpr int shorterFrom = 416;     // from this level on: 4 s less
constexpr int shortestAbove = 430;   // above this level: 2 s less again
constexpr float tick = 1.0f;         // seconds
}  // namespace

int timechallengetimer::secondsFor(int maa, int fullTime) {
    int t = fullTime;
    if (maa >= shorterFrom) t -= 4;
    if (maa > shortestAbove) t -= 2;
    return t;
}

void timechallengetimer::awake() { fullTime_ = timer; }

void timechallengetimer::start() { arm(); }

void timechallengetimer::findparts2() { arm(); }

void timechallengetimer::arm() {
    cancelInvoke("clock");
    timetext = &world().find("timeattacktext");
    const int maa = eng::Preferences::instance().getInt("maa");
    // Scene 1 rides every kind of map; only the timed levels count down.
    if (!isTimedLevel(maa)) return;
    timer = secondsFor(maa, fullTime_);
    // The full time shows from the start, not only from the first tick.
    setText(*timetext, std::to_string(timer) + " S.");
    invokeRepeating("clock", tick, tick);
}

void timechallengetimer::clock() {
    if (timer <= 0) return;
    --timer;
    if (timetext) setText(*timetext, std::to_string(timer) + " S.");
    if (timer == 0) world().find("Player").component<BikeAnimation>().kaatuunytt();
}

void timechallengetimer::stopclock() { cancelInvoke("clock"); }

void registertimechallengetimer() {
    eng::Registry::instance()
        .component<timechallengetimer>("timechallengetimer")
        .field("timer", &timechallengetimer::timer)
        .field("timetext", &timechallengetimer::timetext)
        .operation("clock", &timechallengetimer::clock)
        .operation("findparts2", &timechallengetimer::findparts2)
        .operation("stopclock", &timechallengetimer::stopclock);
}

}  // namespace kaasu

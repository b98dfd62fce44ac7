/*
 * Sums the bike's movement frame by frame once findparts has found it and set `ready`. The sum
 * keeps its fractions, and a floored copy serves the text and the record. The record is compared
 * and stored in tarkastaenkka alone, not while riding.
 */
#include "game/modes/distanceCounter.h"

#include <cmath>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {
constexpr float setUpDelay = 1.0f;   // seconds
const char* const recordKey = "endlessrecord2a";
}  // namespace

void distanceCounter::start() {
    record = eng::Preferences::instance().getFloat(recordKey);
    if (eng::GameObject* t = distancetext2record.get()) setText(*t, "Record: " + eng::formatGeneral(record));
    world().sendMessage(gameObject(), "findparts");
}

eng::Routine distanceCounter::findparts() {
    co_await eng::wait(setUpDelay);
    eng::GameObject& bike = world().find("mopo");
    rider = &bike;
    // Taken just before counting starts; otherwise the first frame would add the whole distance
    // from the origin to the bike.
    previousPosition = bike.transform().position();
    ready = 1;
}

void distanceCounter::update() {
    if (ready != 1) return;
    // The text shows the count of the frame before; it is rewritten only when that changes.
    if (eng::GameObject* t = distancetext.get(); t && passedDistance != shown_) {
        setText(*t, "Distance: " + std::to_string(passedDistance));
        shown_ = passedDistance;
    }
    const eng::GameObject* bike = rider.get();
    if (!bike) return;
    const eng::Vec3 at = bike->transform().position();
    // Path length, not distance from the start: 10 m out and 10 m back add 20, and height changes
    // count too.
    cumulatedDistance += glm::distance(at, previousPosition);
    previousPosition = at;
    // Floored from the running sum, so short frames are not lost: three frames of 0.4 m make 1.2
    // and show 1.
    passedDistance = static_cast<int>(std::floor(cumulatedDistance));
}

void distanceCounter::tarkastaenkka() {
    // `record` keeps the value read at start. As the distance never falls, a repeated call stores
    // the same or a greater value.
    if (record < static_cast<float>(passedDistance))
        eng::Preferences::instance().setFloat(recordKey, static_cast<float>(passedDistance));
}

void registerdistanceCounter() {
    eng::Registry::instance()
        .component<distanceCounter>("distanceCounter")
        .field("distancetext", &distanceCounter::distancetext)
        .field("distancetext2record", &distanceCounter::distancetext2record)
        .field("ready", &distanceCounter::ready)
        .routine("findparts", &distanceCounter::findparts)
        .operation("tarkastaenkka", &distanceCounter::tarkastaenkka);
}

}  // namespace kaasu

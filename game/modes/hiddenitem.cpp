#include "game/modes/hiddenitem.h"

#include <string>

#include "engine/core/angles.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
constexpr float checkEvery = 10.0f;   // seconds
constexpr float nearBike = 800.0f;    // metres: an item spins while the bike is nearer
constexpr float turnPerStep = 1.0f;   // degrees about its own y axis
// Items numbered 0 or above this spin from the start.
constexpr int spinsFromStartAbove = 9;
}  // namespace

std::string hiddenitem::foundKey(int n) { return "hiddenfound" + std::to_string(n); }

void hiddenitem::start() {
    auto& prefs = eng::Preferences::instance();
    howmanyfound = prefs.getInt("howmanyhiddenfound");
    if (prefs.getInt(foundKey(itemnumber)) == 1) {
        taken_ = true;
        world().destroy(gameObject());
        return;
    }
    invokeRepeating("checkifgo", checkEvery, checkEvery);
    world().sendMessage(gameObject(), "findparts");
    if (itemnumber == 0 || itemnumber > spinsFromStartAbove) pyorii = 1;
}

eng::Routine hiddenitem::findparts() {
    co_await eng::wait(1.0f);
    mopo = &world().find("mopo");
}

void hiddenitem::checkifgo() {
    if (eng::GameObject* bike = mopo.get()) distance = glm::length(bike->transform().position() - transform().position());
    else world().sendMessage(gameObject(), "findparts");   // a new bike: found again, the last distance kept
    if (distance < nearBike) pyorii = 1;
    else if (itemnumber >= 1) pyorii = 0;
}

void hiddenitem::fixedUpdate() {
    if (pyorii == 1) transform().rotate(eng::Vec3(0.0f, turnPerStep, 0.0f));
}

void hiddenitem::koskee() {
    if (taken_) return;
    taken_ = true;
    auto& prefs = eng::Preferences::instance();
    const std::string key = foundKey(itemnumber);
    // Only a first find counts: two items that share a number open nothing early.
    if (prefs.getInt(key) != 1) {
        prefs.setInt(key, 1);
        howmanyfound = prefs.getInt("howmanyhiddenfound") + 1;
        prefs.setInt("howmanyhiddenfound", howmanyfound);
    }
    if (auto* spawn = world().tryFindComponent<bikespawn>()) spawn->spawnhidden();
    world().destroy(gameObject());
}

void registerhiddenitem() {
    eng::Registry::instance()
        .component<hiddenitem>("hiddenitem")
        .field("itemnumber", &hiddenitem::itemnumber)
        .field("howmanyfound", &hiddenitem::howmanyfound)
        .field("distance", &hiddenitem::distance)
        .field("pyorii", &hiddenitem::pyorii)
        .field("mopo", &hiddenitem::mopo)
        .operation("checkifgo", &hiddenitem::checkifgo)
        .operation("koskee", &hiddenitem::koskee)
        .routine("findparts", &hiddenitem::findparts);
}

}  // namespace kaasu

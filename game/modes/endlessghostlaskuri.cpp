#include "game/modes/endlessghostlaskuri.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/modes/ghostpath.h"

namespace kaasu {

namespace {
constexpr float step = 0.02f;        // clock growth per physics step
constexpr float follow = 0.1f;       // the ghost's share of the way to the next sample per frame
constexpr int freeStart = 30;        // samples during which the ghost follows whatever its z
constexpr float setUp = 1.0f;        // seconds to the run's start (and the pause after a failure)
constexpr float sampleEvery = 0.1f;
}  // namespace

void endlessghostlaskuri::start() {
    auto& prefs = eng::Preferences::instance();
    ennatystime = prefs.getFloat("ennatystime");
    if (ennatystime < 1.0f) {
        // A fresh install: 98 s is the best to beat, and this run already compares with it (or
        // it could never save the first ghost).
        ennatystime = freshBest;
        prefs.setFloat("ennatystime", freshBest);
    }
    world().sendMessage(gameObject(), "findparts");
    invokeRepeating("updateposition", setUp, sampleEvery);
    GhostPath path = loadGhostPath(prefix);
    ennatyspaikat = std::move(path.positions);
    ennatysasennot = std::move(path.rotations);
    // Sampling stops at the best time, so a run holds at most this many samples.
    const auto most = static_cast<std::size_t>(ennatystime / sampleEvery) + 2;
    paikat.reserve(most);
    asennot.reserve(most);
}

eng::Routine endlessghostlaskuri::findparts() {
    co_await eng::wait(setUp);
    mopo = world().tryFind("Body");
    ghostt = world().tryFind("ghostii");
    running = 1;
}

void endlessghostlaskuri::fixedUpdate() {
    if (running == 1) time += step;
}

void endlessghostlaskuri::update() {
    if (running != 1) return;
    eng::GameObject* ghost = ghostt.get();
    const int n = static_cast<int>(ennatyspaikat.size());
    if (!ghost || n == 0 || laskurii + 1 >= n) return;
    eng::Transform& g = ghost->transform();
    eng::Transform* look = g.childCount() > 0 ? &g.child(0) : nullptr;
    if (laskurii == 0) {
        g.setPosition(ennatyspaikat[0]);
        g.setRotation(ennatysasennot[0]);
        if (look) look->setRotation(ennatysasennot[0]);
        return;
    }
    const int next = laskurii + 1;
    // The road runs along +z: the ghost only ever moves forward to the sample (after its first
    // few, when it may still be settling from where it stood).
    if (g.position().z >= ennatyspaikat[next].z && laskurii >= freeStart) return;
    g.setPosition(g.position() + (ennatyspaikat[next] - g.position()) * follow);
    if (look) look->setRotation(glm::slerp(look->rotation(), ennatysasennot[next], follow));
}

void endlessghostlaskuri::updateposition() {
    if (running != 1) return;
    eng::GameObject* body = mopo.get();
    if (!body) {
        // The bike was replaced or removed: pause, look again in a second, then go on.
        running = 0;
        world().sendMessage(gameObject(), "findparts");
        return;
    }
    // A run already at the best time can no longer be a best: stop growing its samples.
    if (time >= ennatystime) return;
    paikat.push_back(body->transform().position());
    asennot.push_back(body->transform().rotation());
    ++laskurii;
}

void endlessghostlaskuri::startrace2() {
    running = 0;
    if (ennatystime > time) {
        eng::Preferences::instance().setFloat("ennatystime", time);
        saveGhostPath(prefix, paikat, asennot);
    }
    laskurii = 0;
}

void registerendlessghostlaskuri() {
    eng::Registry::instance()
        .component<endlessghostlaskuri>("endlessghostlaskuri")
        .field("time", &endlessghostlaskuri::time)
        .field("record", &endlessghostlaskuri::record)
        .field("checkpoint", &endlessghostlaskuri::checkpoint)
        .field("running", &endlessghostlaskuri::running)
        .field("timetext", &endlessghostlaskuri::timetext)
        .field("maa", &endlessghostlaskuri::maa)
        .field("mopo", &endlessghostlaskuri::mopo)
        .field("ghostt", &endlessghostlaskuri::ghostt)
        .field("laskurii", &endlessghostlaskuri::laskurii)
        .field("coins", &endlessghostlaskuri::coins)
        .field("paidpart", &endlessghostlaskuri::paidpart)
        .field("ennatystime", &endlessghostlaskuri::ennatystime)
        .operation("startrace2", &endlessghostlaskuri::startrace2)
        .operation("updateposition", &endlessghostlaskuri::updateposition)
        .routine("findparts", &endlessghostlaskuri::findparts);
}

}  // namespace kaasu

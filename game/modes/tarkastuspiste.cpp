#include "game/modes/tarkastuspiste.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace kaasu {

namespace {

constexpr float setUp = 0.4f;        // seconds before the marker looks for the bike
constexpr float dropHeight = 2.4f;   // wave cars appear this far above the bike and settle

// One car of a wave: which template (1 to 4), its x, its distance ahead of the bike along z
// and its heading (0 drives with the bike, 180 against it).
struct WaveCar {
    int templ;
    float x;
    float dz;
    float heading;
};

struct Wave {
    int count;
    WaveCar cars[4];
};

const Wave waves[5] = {
    {4, {{1, 316, 300, 0}, {2, 323, 320, 0}, {3, 310, 300, 180}, {2, 323, 350, 0}}},
    {4, {{1, 316, 300, 0}, {2, 323, 250, 0}, {3, 310, 300, 180}, {2, 323, 350, 0}}},
    {4, {{1, 316, 300, 0}, {2, 323, 250, 0}, {3, 310, 400, 180}, {2, 323, 350, 0}}},
    {4, {{1, 316, 300, 0}, {2, 323, 250, 0}, {1, 303, 300, 180}, {2, 323, 350, 0}}},
    {1, {{4, 313, -50, 0}}},
};

}  // namespace

void tarkastuspiste::start() { world().sendMessage(gameObject(), "findparts"); }

eng::Routine tarkastuspiste::findparts() {
    co_await eng::wait(setUp);
    mopo = world().tryFind("mopo");
    ready = 1;
}

void tarkastuspiste::update() {
    if (ready != 1) return;
    if (!watch()) {
        // The bike (or what a wave needs) is gone: look again after the set-up wait, and stop
        // watching until then so the look-up is asked once.
        ready = 0;
        world().sendMessage(gameObject(), "findparts");
    }
}

bool tarkastuspiste::watch() {
    eng::GameObject* bike = mopo.get();
    if (!bike) return false;
    const eng::Transform& b = bike->transform();
    if (transform().position().z < b.position().z - passedBy) {
        if (eng::Transform* segment = transform().parent()) {
            eng::Vec3 p = segment->position();
            p.z += leap;
            segment->setPosition(p);
        }
    }
    if (world().tryFind("endlesscar")) return true;
    return sendWave(b);
}

bool tarkastuspiste::sendWave(const eng::Transform& bike) {
    eng::World& w = world();
    const eng::GameObject* canvas = w.tryFind("Canvas");
    if (!canvas) {
        eng::logError("tarkastuspiste: no \"Canvas\" to place a wave at");
        return false;
    }
    const eng::Ref<eng::GameObject>* templates[4] = {&endlessauto, &endlessauto2, &endlessauto3, &endlessauto4};
    const Wave& wave = waves[w.random().range(0, 5)];
    for (int i = 0; i < wave.count; ++i) {
        const WaveCar& c = wave.cars[i];
        eng::GameObject* templ = templates[c.templ - 1]->get();
        if (!templ) {
            eng::logError("tarkastuspiste: no wave car template endlessauto" +
                          (c.templ == 1 ? std::string() : std::to_string(c.templ)));
            return false;
        }
        eng::GameObject& car = w.instantiate(*templ, canvas->transform().position(), canvas->transform().rotation());
        car.transform().setLocalPosition(eng::Vec3(c.x, bike.position().y + dropHeight, bike.position().z + c.dz));
        car.transform().setLocalEulerAngles(eng::Vec3(0.0f, c.heading, 0.0f));
        car.setName("endlesscar");
    }
    return true;
}

void registertarkastuspiste() {
    eng::Registry::instance()
        .component<tarkastuspiste>("tarkastuspiste")
        .field("endlessauto", &tarkastuspiste::endlessauto)
        .field("endlessauto2", &tarkastuspiste::endlessauto2)
        .field("endlessauto3", &tarkastuspiste::endlessauto3)
        .field("endlessauto4", &tarkastuspiste::endlessauto4)
        .field("mopo", &tarkastuspiste::mopo)
        .field("ready", &tarkastuspiste::ready)
        .field("reflection", &tarkastuspiste::reflection)
        .routine("findparts", &tarkastuspiste::findparts);
}

}  // namespace kaasu

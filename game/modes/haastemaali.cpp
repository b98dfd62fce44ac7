#include "game/modes/haastemaali.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/modes/timechallengetimer.h"

namespace kaasu {

namespace {

void silence(eng::World& w, const char* name) { w.find(name).component<eng::AudioSource>().volume = 0.0f; }

// The turbo whistle is found by its registered name, so a scene (or a build) without it, or
// without "sound4", finishes all the same.
void stopTurbo(eng::World& w) {
    eng::GameObject* sound4 = w.tryFind("sound4");
    if (!sound4) return;
    if (auto* source = sound4->tryComponent<eng::AudioSource>()) source->volume = 0.0f;
    eng::Component* turbo = sound4->tryComponentByName("turbosound");
    if (!turbo || !turbo->type() || !turbo->type()->findField("ready")) return;
    eng::LoadContext ctx;
    ctx.file = "haastemaali";
    eng::Registry::instance().readFields(*turbo->type(), *turbo, nlohmann::json{{"ready", 0}}, ctx);
}

}  // namespace

void haastemaali::maaliintulee() {
    eng::World& w = world();
    eng::Transform& menu = w.find("gamemenu").transform();
    menu.child(0).gameObject().setActive(false);
    eng::GameObject& message = menu.child(3).gameObject();
    message.setActive(true);
    setText(message, "Level complete!");
    w.find("mopo").component<BikeControl>().savetaodo();
    silence(w, "Low");
    silence(w, "High");
    silence(w, "sound1");
    stopTurbo(w);
    // A finished level no longer ends in a fall when its countdown runs out.
    if (eng::GameObject* countdown = w.tryFind("timechallenge"))
        if (auto* t = countdown->tryComponent<timechallengetimer>()) t->stopclock();
    menu.setLocalPosition(eng::Vec3(0.0f));
}

void registerhaastemaali() {
    eng::Registry::instance().component<haastemaali>("haastemaali").operation("maaliintulee", &haastemaali::maaliintulee);
}

}  // namespace kaasu

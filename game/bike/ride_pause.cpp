#include "game/bike/ride_pause.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/bike/turbosound.h"

namespace kaasu {

namespace {

const eng::Vec3 menuShown(0.0f);
const eng::Vec3 menuParked(9990.0f, 0.0f, 0.0f);
constexpr float turboResumeVolume = 0.2f;

// Child 0 of the bike is its engine sounds: they fall silent while the bike stays in view.
eng::GameObject& engineSounds(eng::GameObject& bike) { return bike.transform().child(0).gameObject(); }

}  // namespace

void pauseRide(eng::World& w) {
    w.find("gamemenu").transform().setLocalPosition(menuShown);
    turbosound::pauseIfThere(w);
    BikeAnimation::checkMinimap(w);
    eng::GameObject& bike = w.find("mopo");
    BikeControl& control = bike.component<BikeControl>();
    control.wheelieoli = control.Wheelie;
    control.ready = 0;
    control.olipaussil = 1;
    control.accelFwd = 0.0f;
    engineSounds(bike).setActive(false);
    control.enabled = false;
    bike.component<eng::RigidBody>().setKinematic(true);
    w.find("sound1").component<eng::AudioSource>().volume = 0.0f;
    w.time().timeScale = 0.0f;
}

void resumeRide(eng::World& w) {
    w.find("gamemenu").transform().setLocalPosition(menuParked);
    if (eng::GameObject* o = w.tryFind("sound4")) {
        if (auto* s = o->tryComponent<eng::AudioSource>()) s->volume = turboResumeVolume;
        if (auto* t = o->tryComponent<turbosound>()) t->ready = 1;
    }
    eng::GameObject& bike = w.find("mopo");
    BikeControl& control = bike.component<BikeControl>();
    control.enabled = true;
    bike.component<eng::RigidBody>().setKinematic(false);
    engineSounds(bike).setActive(true);
    // A pause in the ride's first second comes before the bike has found its parts: it gets
    // ready when that set-up ends, not before (its steps would reach parts it does not have yet).
    if (control.odotext) control.ready = 1;
    control.Wheelie = control.wheelieoli;   // `olipaussil` stays 1: the controller reads it
    w.find("sound1").component<eng::AudioSource>().volume = 1.0f;
    w.time().timeScale = 1.0f;
}

}  // namespace kaasu

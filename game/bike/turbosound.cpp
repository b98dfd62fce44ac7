/*
 * Turns held throttle into boost: laskuri counts physics steps, and that one number sets the pitch
 * and volume of the object's AudioSource and the angle of the gauge needle. toimiinyt must come
 * first: it starts the sound, looks up the needle and the effect player and sends "findparts",
 * which finds the bike a second later and sets ready. Until both toimii and ready are 1,
 * fixedUpdate leaves everything as it is.
 */
#include "game/bike/turbosound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/bike/BikeControl.h"

namespace kaasu {

namespace {
constexpr int fullBoost = 100;       // steps of throttle to full boost
constexpr int blowOffFrom = 2;       // boost that a closing throttle dumps audibly
constexpr float runningRpm = 10.0f;  // the engine must turn faster than this to build boost
constexpr float basePitch = 0.5f;
// At full boost the pitch reaches 0.5 + 100 * 0.005 = 1.0 and the volume 0.2 + 100 * 0.006 = 0.8.
constexpr float pitchPerStep = 0.005f;
constexpr float baseVolume = 0.2f;
constexpr float volumePerStep = 0.006f;
constexpr float needleRest = 30.0f;       // degrees, the gauge's 0
constexpr float needlePerStep = 2.5f;     // degrees clockwise per step of boost
constexpr float needleStop = -215.0f;     // the sweep ends here...
constexpr float needleFull = -216.0f;     // ...and the needle rests on the pin past it
constexpr float bikeSearchSeconds = 1.0f;
}  // namespace

void turbosound::fixedUpdate() {
    if (toimii != 1 || ready != 1) return;
    // A bike replaced by a restart reads as none until the next "findparts": the boost holds.
    if (eng::GameObject* bike = kaasupolin.get())
        if (const auto* control = bike->tryComponent<BikeControl>()) {
            if (control->accelFwd > 0.0f && control->motorRPM > runningRpm) {
                laskuri = std::min(laskuri + 1, fullBoost);
            } else {
                // Boost drops to 0 in a single step, so the blow-off sounds once per release; a
                // count of 1 is cleared silently.
                if (laskuri >= blowOffFrom) {
                    if (eng::GameObject* player = sound3.get()) world().sendMessage(*player, "soitablowoff");
                    ++blowoffs;
                }
                laskuri = 0;
            }
        }
    pitch = basePitch + pitchPerStep * static_cast<float>(laskuri);
    volume = baseVolume + volumePerStep * static_cast<float>(laskuri);
    if (auto* source = gameObject().tryComponent<eng::AudioSource>()) {
        source->pitch = pitch;
        source->volume = volume;
    }
    const float z = needleRest - needlePerStep * static_cast<float>(laskuri);
    // Boost 97 gives 30 - 242.5 = -212.5 and is shown as it is; 98 gives exactly -215, which fails
    // the test, so from there to 100 the needle stays at -216.
    needleAngle = z > needleStop ? z : needleFull;
    if (eng::GameObject* needle = turboneedle.get())
        needle->transform().setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, needleAngle));
}

void turbosound::toimiinyt() {
    gameObject().component<eng::AudioSource>().play();
    toimii = 1;
    eng::World& w = world();
    turboneedle = &w.find("boostneedle");
    sound3 = &w.find("sound1");
    w.sendMessage(gameObject(), "findparts");
}

eng::Routine turbosound::findparts() {
    co_await eng::wait(bikeSearchSeconds);
    kaasupolin = &world().find("mopo");
    ready = 1;
}

void turbosound::toimiinyt2() {
    eng::World& w = world();
    w.destroy(w.find("boostmittari"));
    w.destroy(gameObject());
}

// Holds fixedUpdate off until the bike has been looked up again; laskuri is not cleared, so the
// boost carries over.
void turbosound::resettt() {
    ready = 0;
    world().sendMessage(gameObject(), "findparts");
}

void turbosound::pauseIfThere(eng::World& w) {
    eng::GameObject* o = w.tryFind("sound4");
    if (!o) return;
    if (auto* s = o->tryComponent<eng::AudioSource>()) s->volume = 0.0f;
    // With ready at 0 the next fixedUpdate cannot write the boost volume back over the silence.
    if (auto* t = o->tryComponent<turbosound>()) t->ready = 0;
}

void registerturbosound() {
    eng::Registry::instance()
        .component<turbosound>("turbosound")
        .field("toimii", &turbosound::toimii)
        .field("ready", &turbosound::ready)
        .field("laskuri", &turbosound::laskuri)
        .field("pitch", &turbosound::pitch)
        .field("volume", &turbosound::volume)
        .field("kaasupolin", &turbosound::kaasupolin)
        .field("turboneedle", &turbosound::turboneedle)
        .field("sound3", &turbosound::sound3)
        .field("moponumero", &turbosound::moponumero)
        .field("turboneedle3d", &turbosound::turboneedle3d)
        .operation("toimiinyt", &turbosound::toimiinyt)
        .routine("findparts", &turbosound::findparts)
        .operation("toimiinyt2", &turbosound::toimiinyt2)
        .operation("resettt", &turbosound::resettt);
}

}  // namespace kaasu

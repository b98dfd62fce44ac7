/*
 * Runs five kinds of walker from one table of settings. `checkifgo` measures the bike's distance
 * at intervals and sets `ready`, which lets `update` test for a knock-over and `fixedUpdate` walk.
 * `ready2` holds all three back while `findparts2` waits for a new bike. A knock-over ends in
 * `touchme`, which plays the sound, places the ragdoll, pays the reward and removes the walker.
 */
#include "game/world/walker.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bike/sound1.h"
#include "game/ride/bikespawn.h"
#include "game/world/hahmoragdoll.h"
#include "game/world/walkers.h"
#include "game/world/world_log.h"

namespace kaasu {

using Sound = WalkerClass::Sound;
//                                    name             step  wake    far-out facing animator pig   knock  sound        back
const WalkerClass kavelijaClass      {"kavelija",      0.0f,  200.0f, true,  true,  false,  false, 1.6f, Sound::Cheer, 2.0f};
// From this row on `removedWhenFar` is false: a walker out of range goes to sleep and can wake at
// a later check.
const WalkerClass kissakavelijaClass {"kissakavelija", 0.01f, 150.0f, false, false, false,  false, 1.6f, Sound::Cat,   0.0f};
const WalkerClass polkijaClass       {"polkija",       0.02f, 100.0f, false, false, true,   false, 1.6f, Sound::Cheer, 0.0f};
const WalkerClass seisovakissaClass  {"seisovakissa",  0.0f,  150.0f, false, false, false,  false, 1.6f, Sound::Cat,   1.0f};
const WalkerClass seisovapossuClass  {"seisovapossu",  0.0f,  150.0f, false, false, false,  true,  2.0f, Sound::Pig,   1.0f};

namespace {
constexpr float findDelay = 1.0f;       // seconds a walker waits before it looks the bike up
constexpr float firstCheck = 1.0f;      // seconds to the first activity check
constexpr float checkEvery = 3.0f;      // seconds between activity checks
constexpr float pigFast = 0.4f;
constexpr float pigSlow = 0.2f;

// Only logs; `touchme` carries on with its remaining steps.
void missing(const walker& w, const char* what) {
    eng::logWarning(std::string(w.walkerClass().name) + ".touchme: no object \"" + what + "\"; that step is skipped");
}
}  // namespace

void walker::start() {
    world().sendMessage(gameObject(), "findparts");
    // The first check falls due about when `findparts` finishes its wait, so it may run without a
    // bike.
    invokeRepeating("checkifgo", firstCheck, checkEvery);
    setAnimation(true);
}

eng::Routine walker::findparts() {
    co_await eng::wait(findDelay);
    mopo = world().tryFind("mopo");
}

eng::Routine walker::findparts2() {
    // Stops checks, walking and knock-over tests during the wait, and keeps `update` from starting
    // this routine again meanwhile.
    ready2 = 0;
    co_await eng::wait(findDelay);
    mopo = world().tryFind("mopo");
    // Set even if no bike was found; the pedestrian's `update` then starts another wait, while the
    // other kinds search again at their next check.
    ready2 = 1;
}

bool walker::measure() {
    const eng::GameObject* bike = mopo.get();
    // `distancee` keeps its last value, which is 0 before any measurement.
    if (!bike) return false;
    distancee = glm::length(bike->transform().position() - transform().position());
    return true;
}

void walker::setAnimation(bool on) {
    if (class_->usesAnimator) {
        if (auto* a = gameObject().tryComponentInChildren<eng::Animator>(true)) a->enabled = on;
        return;
    }
    if (auto* clips = gameObject().tryComponent<eng::ClipPlayer>()) {
        clips->enabled = on;
        // A clip that is already playing is not restarted, since `wake` comes here at each check
        // within range.
        if (on && !clips->isPlaying()) clips->play();
    }
}

// Runs at every check within range, not just on leaving sleep, so a pedestrian turns to the bike
// again each time.
void walker::wake() {
    ready = 1;
    setAnimation(true);
    // Only a bike that is there to look at: the first check may wake a walker on the distance of
    // before any measurement, while "mopo" is still unknown.
    if (class_->facesBike)
        if (const eng::GameObject* bike = mopo.get()) transform().lookAt(bike->transform().position());
    if (class_->pigClipSpeed)
        if (auto* clips = gameObject().tryComponent<eng::ClipPlayer>()) clips->setSpeed(pigClip, randomsika != 0 ? pigFast : pigSlow);
}

void walker::checkifgo() {
    if (ready2 != 1) return;
    // The bike found here is measured at the next check; this one still decides on the old
    // distance.
    if (!measure()) mopo = world().tryFind("mopo");
    // The comparison is strict: a pedestrian with the bike at 199 m wakes, and at exactly 200 m it
    // is removed.
    if (distancee < class_->wakeDistance) {
        wake();
    } else if (class_->removedWhenFar) {
        world().destroy(gameObject());
    } else {
        ready = 0;
        setAnimation(false);
    }
}

void walker::update() {
    if (ready != 1 || ready2 != 1) return;
    if (measure()) {
        if (distancee < class_->knockDistance) touchme();
    } else if (class_->removedWhenFar) {
        // The pedestrian waits a second for the bike that replaced the one it lost.
        eng::startRoutine(*this, findparts2());
    }
}

void walker::fixedUpdate() {
    // Standing kinds have a step of 0 and leave here.
    if (class_->stepMetres <= 0.0f || ready != 1 || ready2 != 1) return;
    transform().translate(eng::Vec3(0.0f, 0.0f, class_->stepMetres), eng::Space::Self);
}

void walker::placeRagdoll() {
    eng::World& w = world();
    const eng::GameObject* canvas = w.tryFind("Canvas");
    if (!canvas) return missing(*this, "Canvas");
    if (!rigidbodyhahmo) {
        eng::logWarning(std::string(class_->name) + ".touchme: no ragdoll template; that step is skipped");
        return;
    }
    const eng::Transform& own = transform();
    // A pedestrian at the origin facing along z, with `ragdollBack` 2, gets its ragdoll at (0, 1,
    // -2).
    const eng::Vec3 at = own.position() - class_->ragdollBack * own.forward() + eng::Vec3(0.0f, 1.0f, 0.0f);
    const eng::Vec3 euler = own.localEulerAngles();
    eng::GameObject& doll = w.instantiate(*rigidbodyhahmo, canvas->transform().position(), canvas->transform().rotation());
    // The canvas pose serves only to create the copy; the walker's own place and local angles
    // replace it.
    doll.transform().setPosition(at);
    doll.transform().setLocalEulerAngles(euler);
    const int entry = w.system<WorldLog>().knockedOver(WorldLog::stepNow(w), class_->name);
    // Gives the ragdoll the index of its log entry, so it can be matched to this knock-over.
    if (auto* r = doll.tryComponent<hahmoragdoll>()) r->knockover = entry;
}

void walker::touchme() {
    if (touched == 1) return;
    // Set before anything else, so a repeated call cannot place a second ragdoll or pay a second
    // reward.
    touched = 1;
    eng::World& w = world();
    if (eng::GameObject* s = w.tryFind("sound1"); s && s->tryComponent<sound1>()) {
        sound1& player = *s->tryComponent<sound1>();
        // Sound, ragdoll and reward each run in their own `guarded` call, charged to the component
        // that does the work.
        w.guarded(player, "walker sound", [&] {
            if (class_->sound == Sound::Cheer) player.soitaennatys();
            else if (class_->sound == Sound::Cat) player.soitakissa();
            else player.soitapossu();
        });
    } else {
        missing(*this, "sound1");
    }
    // Must come before the walker is destroyed, because the ragdoll takes its pose from the
    // walker's transform.
    w.guarded(*this, "touchme ragdoll", [&] { placeRagdoll(); });
    if (eng::GameObject* setup = w.tryFind("bikespawn"); setup && setup->tryComponent<bikespawn>()) {
        bikespawn& reward = *setup->tryComponent<bikespawn>();
        w.guarded(reward, "spawncoinswheelie2", [&] { reward.spawncoinswheelie2(); });
    } else {
        missing(*this, "bikespawn");
    }
    w.destroy(gameObject());
}

namespace {
// The fields and operations belong to the base `walker`, so one template registers every kind; `T`
// decides which table row a new component uses.
template <class T>
void registerWalker(const char* name) {
    eng::Registry::instance()
        .component<T>(name)
        .field("mopo", &walker::mopo)
        .field("ready", &walker::ready)
        .field("ready2", &walker::ready2)
        .field("distancee", &walker::distancee)
        .field("touched", &walker::touched)
        .field("rigidbodyhahmo", &walker::rigidbodyhahmo)
        .field("randomsika", &walker::randomsika)
        .operation("findparts", &walker::findparts)
        .operation("findparts2", &walker::findparts2)
        .operation("checkifgo", &walker::checkifgo)
        .operation("touchme", &walker::touchme);
}
}  // namespace

// Names come from the table rows, so the registry and the log messages use the same strings.
void registerWalkers() {
    registerWalker<kavelija>(kavelijaClass.name);
    registerWalker<kissakavelija>(kissakavelijaClass.name);
    registerWalker<polkija>(polkijaClass.name);
    registerWalker<seisovakissa>(seisovakissaClass.name);
    registerWalker<seisovapossu>(seisovapossuClass.name);
}

}  // namespace kaasu

/*
 * Drives a chaser car through the states in `ready`. `findparts` looks up the helmet and starts
 * the chase, `fixedUpdate` pushes and steers, and `hajoon` turns the car into a wreck that
 * `fixedUpdate` later removes. Trigger volumes switch `ajaa` between driving and backing off.
 * Collisions either catch the rider or wreck the car, and both are recorded in `SurvivalLog`.
 */
#include "game/world/tyhmapoliisi.h"

#include <string>

#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/modes/survival.h"
#include "game/world/survival_log.h"

namespace kaasu {

namespace {
// Null when the object or its component is absent; callers must allow for maps without the mode.
survival* survivalMode(eng::World& w) {
    eng::GameObject* o = w.tryFind("survival");
    return o ? o->tryComponent<survival>() : nullptr;
}
}  // namespace

// 7 or 5 a second, as a share of the way a step.
float tyhmapoliisi::turnRate(int kind) { return (kind == 1 ? 7.0f : 5.0f) * eng::Time::fixedDeltaTime; }

void tyhmapoliisi::start() {
    world().sendMessage(gameObject(), "findparts");
    // The kind is drawn first because the push, and later the turn rate, depend on it.
    speedrandom = world().random().range(0, 2);
    speed = startPush(speedrandom);
}

eng::Routine tyhmapoliisi::findparts() {
    co_await eng::wait(1.0f);
    // Set even when no helmet is found. `fixedUpdate` then puts `ready` back to 0 and sends
    // "findparts" again, so the search repeats about once a second.
    ready = 1;
    mopo = world().tryFind("helmet");
}

eng::Routine tyhmapoliisi::boost() {
    co_await eng::wait(1.0f);
    // After the wait, kind 0 goes from 35 to 40 and kind 1 from 30 to 35.
    speed = boostedPush(speedrandom);
}

void tyhmapoliisi::fixedUpdate() {
    if (ready == 2) {
        hajoolaskin += 1.0f;
        // The count passes 200 on the 201st step. The pending check avoids asking for the same
        // removal twice.
        if (hajoolaskin > wreckSteps && !gameObject().destroyPending()) world().destroy(gameObject());
        return;
    }
    if (ready != 1) return;
    eng::GameObject* helmet = mopo.get();
    // A helmet about to be removed counts as lost, so the car does not steer by it.
    if (helmet && helmet->destroyPending()) helmet = nullptr;
    auto* body = gameObject().tryComponent<eng::RigidBody>();
    if (ajaa == 1) {
        if (body) body->addForce(transform().forward() * static_cast<float>(speed));
        if (helmet) drive(*helmet);
    } else {
        // The push is negative, so it drives the car backwards; there is no steering in this
        // branch.
        if (body) body->addForce(transform().forward() * backingPush);
        pakkilaskin += 1.0f;
        // On the 51st step the count exceeds 50 and the car goes forward again, even if it is
        // still inside the volume.
        if (pakkilaskin > backingSteps) {
            pakkilaskin = 0.0f;
            ajaa = 1;
        }
    }
    if (!helmet) {
        ready = 0;
        world().sendMessage(gameObject(), "findparts");
    }
}

// Turns towards the helmet at the car's own height, so a helmet above or below tilts nothing.
void tyhmapoliisi::drive(eng::GameObject& helmet) {
    const eng::Vec3 at = transform().position();
    const eng::Vec3 h = helmet.transform().position();
    const eng::Vec3 towards(h.x - at.x, 0.0f, h.z - at.z);
    // A helmet almost straight above or below gives no direction, and normalising a zero vector
    // would divide by zero.
    if (glm::dot(towards, towards) < 1e-8f) return;
    const eng::Quat look = eng::lookRotation(glm::normalize(towards));
    // At 50 steps a second, kind 1 covers 0.14 of the remaining turn in each step and kind 0
    // covers 0.10, so the turn slows as the car lines up.
    transform().setRotation(eng::slerp(transform().rotation(), look, turnRate(speedrandom)));
}

// The seated rider has no collider of its own (its ragdoll's are off while it rides): a touch of
// the bike that carries it is a touch of "Player", and so is one of the fallen rider's limbs.
bool tyhmapoliisi::touchesRider(const eng::Collision& c) {
    if (!c.gameObject) return false;
    if (c.gameObject->name() == "Player") return true;
    const std::string& top = c.root().name();
    return top == "Player" || top == "mopo";
}

void tyhmapoliisi::onCollisionEnter(const eng::Collision& c) {
    // Tested first and in every state, so a contact that counts as the rider never wrecks the car.
    if (touchesRider(c)) return catchRider();
    // Needs `ready` at 1, which `hajoon` changes to 2, so further obstacle hits on a wreck do
    // nothing.
    if (ready == 1 && c.tag() == "este") hajoon();
}

void tyhmapoliisi::catchRider() {
    eng::World& w = world();
    survival* mode = survivalMode(w);
    if (mode) mode->kuolee();
    // Without the mode the catch is still logged, with a time of 0, and the rider still falls.
    w.system<SurvivalLog>().caught(w.time().stepCount, mode ? mode->mytimer : 0.0f);
    if (eng::GameObject* rider = w.tryFind("Player")) w.sendMessage(*rider, "kaatuunytt");
}

void tyhmapoliisi::onTriggerEnter(const eng::Collider& other) {
    if (other.gameObject().compareTag("takaosa")) ajaa = 0;
}

void tyhmapoliisi::onTriggerExit(const eng::Collider& other) {
    // `pakkilaskin` is not reset here: leaving after 30 steps lets the next backing last 21 steps
    // before the count reaches 51.
    if (other.gameObject().compareTag("takaosa")) ajaa = 1;
}

void tyhmapoliisi::hajoon() {
    // From here `fixedUpdate` only counts towards removal, with no push or steering.
    ready = 2;
    eng::World& w = world();
    if (eng::GameObject* effect = explosion.get()) {
        eng::Vec3 p(0.0f);
        eng::Quat r = eng::identityRotation();
        if (eng::GameObject* canvas = w.tryFind("Canvas")) {
            p = canvas->transform().position();
            r = canvas->transform().rotation();
        }
        eng::GameObject& burst = w.instantiate(*effect, p, r);
        // The canvas pose, or the origin without a canvas, serves only to create the effect;
        // position and local angles are both replaced at once.
        burst.transform().setPosition(transform().position());
        burst.transform().setLocalEulerAngles(eng::Vec3(0.0f));
    }
    w.system<SurvivalLog>().wrecked();
    if (survival* mode = survivalMode(w)) mode->autotjonos += survival::queueGrowth(mode->moneskoauto);
}

void registertyhmapoliisi() {
    eng::Registry::instance()
        .component<tyhmapoliisi>("tyhmapoliisi")
        .field("ready", &tyhmapoliisi::ready)
        .field("mopo", &tyhmapoliisi::mopo)
        .field("explosion", &tyhmapoliisi::explosion)
        .field("ajaa", &tyhmapoliisi::ajaa)
        .field("pakkilaskin", &tyhmapoliisi::pakkilaskin)
        .field("hajoolaskin", &tyhmapoliisi::hajoolaskin)
        .field("speedrandom", &tyhmapoliisi::speedrandom)
        .field("speed", &tyhmapoliisi::speed)
        .routine("findparts", &tyhmapoliisi::findparts)
        .routine("boost", &tyhmapoliisi::boost)
        .operation("hajoon", &tyhmapoliisi::hajoon);
}

}  // namespace kaasu

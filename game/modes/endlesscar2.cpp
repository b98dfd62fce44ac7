/*
 * Drives one vehicle by force until the bike has passed it or dropped far behind. While `ready` is
 * 0 there is no push, no wheel spin, no distance check and no reaction to contacts. Start, a lost
 * bike and a touch all lead to `findparts`, which waits, looks the bike up and sets `ready` to 1
 * again.
 */
#include "game/modes/endlesscar2.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

namespace {
constexpr float speedScale = 2.7f;     // `speed` per m/s
constexpr float push = 19000.0f;       // newtons along the forward axis
constexpr float wheelTurn = -15.0f;    // degrees per physics step
constexpr float setUp = 0.2f;          // seconds to the bike look-up (and the pause after a touch)
constexpr float carPassed = 50.0f;     // metres the bike must be beyond a car
constexpr float bikePassed = 300.0f;   // ... beyond a traffic bike
constexpr float leftBehind = 2000.0f;  // metres the bike may fall behind a wave vehicle
constexpr int carWheels[] = {4, 1, 2, 3};
constexpr int bikeWheels[] = {0, 1};
}  // namespace

void endlesscar2::start() {
    mybody = gameObject().tryComponent<eng::RigidBody>();
    mopo1 = eng::Preferences::instance().getInt("mopo");
    // This overwrites any `maxspeed` the scene gave. The cap is compared with 2.7 times the speed
    // in m/s, so 60 means about 22 m/s and 120 about 44 m/s.
    maxspeed = capFor(isbike, mopo1);
    world().sendMessage(gameObject(), "findparts");
    transform().setParent(nullptr, true);
    invokeRepeating("Updateposition", setUp, 1.0f);
}

eng::Routine endlesscar2::findparts() {
    co_await eng::wait(setUp);
    mopo = world().tryFind("mopo");
    // Set even when no bike was found; the next `Updateposition` then meets the empty reference
    // and starts another search.
    ready = 1;
}

void endlesscar2::update() {
    if (eng::RigidBody* body = mybody.get()) speed = speedScale * glm::length(body->velocity());
}

void endlesscar2::fixedUpdate() {
    if (ready != 1) return;
    // The cap only withholds the push; nothing here brakes a vehicle that is already faster.
    if (speed < maxspeed)
        if (eng::RigidBody* body = mybody.get()) body->addForce(transform().forward() * push);
    eng::Transform& t = transform();
    auto turn = [&](int i) {
        if (i < t.childCount()) t.child(i).rotate(eng::Vec3(wheelTurn, 0.0f, 0.0f));
    };
    if (isbike == 1)
        for (const int i : bikeWheels) turn(i);
    else
        for (const int i : carWheels) turn(i);
}

void endlesscar2::Updateposition() {
    if (ready != 1) return;
    eng::GameObject* bike = mopo.get();
    if (!bike) {
        ready = 0;
        world().sendMessage(gameObject(), "findparts");
        return;
    }
    const float bz = bike->transform().position().z;
    const float z = transform().position().z;
    const float passed = isbike == 1 ? bikePassed : carPassed;
    // With the vehicle at z 1000, a car goes once the bike is beyond 1050 or short of -1000; a
    // traffic bike stays until 1300.
    if (bz > z + passed || bz < z - leftBehind) world().destroy(gameObject());
}

void endlesscar2::onCollisionEnter(const eng::Collision& c) {
    if (ready != 1 || !c.gameObject || c.tag() == "Street") return;
    const bool ahead = c.gameObject->transform().position().z > transform().position().z;
    // An object that is not ahead is ignored unless it is the bike, so traffic running into the
    // rear does not interrupt the drive.
    if (!ahead && c.gameObject->name() != "mopo") return;
    // Clearing this first also keeps further contacts during the pause from starting a second
    // search.
    ready = 0;
    world().sendMessage(gameObject(), "findparts");
}

void registerendlesscar2() {
    eng::Registry::instance()
        .component<endlesscar2>("endlesscar2")
        .field("isbike", &endlesscar2::isbike)
        .field("maxspeed", &endlesscar2::maxspeed)
        .field("speed", &endlesscar2::speed)
        .field("mopo1", &endlesscar2::mopo1)
        .field("mybody", &endlesscar2::mybody)
        .field("mopo", &endlesscar2::mopo)
        .field("ready", &endlesscar2::ready)
        .routine("findparts", &endlesscar2::findparts)
        .operation("Updateposition", &endlesscar2::Updateposition);
}

}  // namespace kaasu

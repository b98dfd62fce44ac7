/*
 * Holds the behaviour of the lane cars, while each car passes in its own `mopo` and `ready`.
 * `ready` is the switch between driving and waiting: findBike turns it on after its delay, and
 * checkBike turns it off when the bike is gone.
 */
#include "game/modes/challenge_cars.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace kaasu::challenge_cars {

namespace {
constexpr float wheelTurn = -15.0f;   // degrees per physics step
constexpr float passedBy = 10.0f;     // metres along z the bike must be beyond the car
constexpr float checkEvery = 1.0f;    // seconds
constexpr int wheelOrder[] = {4, 1, 2, 3};
}  // namespace

void begin(eng::Component& car) {
    car.world().sendMessage(car.gameObject(), "findparts");
    car.transform().setParent(nullptr, true);
    car.invokeRepeating("Updateposition", checkEvery, checkEvery);
}

eng::Routine findBike(eng::Component& car, eng::Ref<eng::GameObject>& mopo, int& ready) {
    co_await eng::wait(1.0f);
    mopo = car.world().tryFind("mopo");
    // Set even when no bike was found: the next checkBike then clears it and sends "findparts"
    // again, so the search repeats until a bike exists.
    ready = 1;
}

void checkBike(eng::Component& car, eng::Ref<eng::GameObject>& mopo, int& ready) {
    if (ready != 1) return;
    eng::GameObject* bike = mopo.get();
    if (!bike) {
        ready = 0;
        car.world().sendMessage(car.gameObject(), "findparts");
        return;
    }
    // For a car at z = 200 the bike must be beyond 210.
    if (bike->transform().position().z > car.transform().position().z + passedBy) car.world().destroy(car.gameObject());
}

void drive(eng::Component& car, float metres) {
    eng::Transform& t = car.transform();
    if (eng::RigidBody* body = car.gameObject().tryComponent<eng::RigidBody>())
        body->movePosition(t.position() + t.rotation() * eng::Vec3(metres, 0.0f, 0.0f));
    else
        t.translate(eng::Vec3(metres, 0.0f, 0.0f));
}

void turnWheels(eng::GameObject& car) {
    eng::Transform& model = car.transform().child(0);
    for (const int i : wheelOrder) model.child(i).rotate(eng::Vec3(wheelTurn, 0.0f, 0.0f));
}

}  // namespace kaasu::challenge_cars

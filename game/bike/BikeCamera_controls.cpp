// The ride's on-screen buttons call these operations of the camera, which hand them on to the
// controller of the bike bound last. The bike is replaced on every restart and bound again two
// seconds later, so in between the handlers find no bike: the riding inputs then restart the
// camera's opening routine, the rest do nothing. What they were set to is kept all the same and
// handed to the next bike as it comes, so a control held since before it drives it at once.
// A pressed button never stops the ride.
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"

namespace kaasu {

void BikeCamera::rebindLater() { world().sendMessage(gameObject(), "findparts"); }

void BikeCamera::applyHeld(BikeControl& b) const {
    b.accelFwd = held_.accelFwd;
    b.accelBack = held_.accelBack;
    b.steerAmount = held_.steer;
    b.brake2 = held_.handBrake;
    b.shift = held_.shift;
    b.nojaataakse = held_.shift;
    b.shift2 = held_.shift2;
    b.nos = held_.nos;
}

// Runs every frame while the camera has no bike: a spawned bike gets the held controls once, and
// again after any press made before the camera binds it.
void BikeCamera::handOverHeld() {
    eng::GameObject* bike = world().tryFind("mopo");
    if (!bike || bike == handedTo_.get()) return;
    BikeControl* b = bike->tryComponent<BikeControl>();
    if (!b) return;
    applyHeld(*b);
    handedTo_ = bike;
}

// The bound bike; without one, the held controls are handed to the next bike again.
BikeControl* BikeCamera::heldBike() {
    BikeControl* b = bikeScript.get();
    if (!b) handedTo_ = nullptr;
    return b;
}

void BikeCamera::BikeAccelForward(float amount) {
    held_.accelFwd = amount;
    if (BikeControl* b = heldBike()) b->accelFwd = amount;
    else rebindLater();
}

void BikeCamera::BikeAccelBack(float amount) {
    held_.accelBack = amount;
    if (BikeControl* b = heldBike()) b->accelBack = amount;
    else rebindLater();
}

void BikeCamera::BikeSteer(float amount) {
    held_.steer = amount;
    if (BikeControl* b = heldBike()) b->steerAmount = amount;
}

void BikeCamera::BikeHandBrake(bool on) {
    held_.handBrake = on;
    if (BikeControl* b = heldBike()) b->brake2 = on;
}

void BikeCamera::BikeShift(bool on) {
    held_.shift = on;
    BikeControl* b = heldBike();
    if (!b) return rebindLater();
    b->shift = on;
    b->nojaataakse = on;   // the wheelie falls back slower while lean back is held
}

void BikeCamera::BikeShift2(bool on) {
    held_.shift2 = on;
    if (BikeControl* b = heldBike()) b->shift2 = on;
    else rebindLater();
}

void BikeCamera::nitro(float amount) {
    held_.nos = amount;
    if (BikeControl* b = heldBike()) b->nos = amount;
}

void BikeCamera::gearupp() {
    if (BikeControl* b = bikeScript.get()) b->ShiftUp();
}

void BikeCamera::geardownn() {
    if (BikeControl* b = bikeScript.get()) b->ShiftDown();
}

// The trick operations are looked up on the bike by name: a bike without them counts as no bike.
void BikeCamera::BikeStunt() {
    BikeControl* b = bikeScript.get();
    if (!b || !world().sendMessage(b->gameObject(), "createstunt")) rebindLater();
}

void BikeCamera::BikeStuntnew(const std::string& digit) {
    BikeControl* b = bikeScript.get();
    if (!b || !world().sendMessage(b->gameObject(), "createstuntnew", eng::Value(digit))) rebindLater();
}

void BikeCamera::BikeStunt2() {}

void BikeCamera::RestBike() {
    if (restTime != 0.0f) return;   // one lift per cooldown; lateUpdate counts it down
    eng::RigidBody* body = myRigidbody.get();
    eng::GameObject* bike = target.get();
    if (!body || !bike) return;
    body->addForce(eng::Vec3(0.0f, resetLift, 0.0f));
    // Upright and facing where the camera looks, which is where the rider wants to go on.
    bike->transform().setEulerAngles(eng::Vec3(0.0f, transform().eulerAngles().y, 0.0f));
    restTime = resetCooldown;
}

// The panel explains the trick combos. The game waits while it is read: its close button
// (stuntbuttonnewclosee) lets time and sound go on again.
void BikeCamera::openinfoo() {
    eng::Transform& canvas = world().find("Canvas").transform();
    eng::GameObject& panel = world().instantiate(eng::Resources::instance().load("stuntinfoprefab"),
                                                 canvas.position(), canvas.rotation());
    panel.transform().setParent(&canvas, false);
    panel.transform().setLocalPosition(eng::Vec3(0.0f));
    eng::AudioListener::setVolume(0.0f);
    world().time().timeScale = 0.0f;
}

}  // namespace kaasu

#include "game/bike/BikeAnimation.h"

#include "engine/anim/animator.h"
#include "engine/anim/ragdoll.h"
#include "engine/audio/audio_source.h"
#include "engine/core/angles.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeControl.h"
#include "game/bike/ride_pause.h"
#include "game/bike/turbosound.h"
#include "game/common/engine_bits.h"

namespace kaasu {

using eng::Vec3;

namespace {

constexpr float leanAboveSpeed = 50.0f;     // below it, or in the air, the lean eases back to 0
constexpr float leanReturnRate = 10.0f;     // per second
constexpr float groundHold = 2.0f;          // the ground contact outlasts a wheel leaving by
constexpr float groundHoldRate = 10.0f;     // 2 / 10 = 0.2 s of flight
constexpr float probeCrashAbove = 5.0f;     // bike speed a head-on hit needs to throw the rider
constexpr float reverseBelow = -1.0f;       // animator speed at which only the left hand holds on
constexpr float leftFootAbove = 30.0f;      // bike speed: below it the left foot follows the animation
constexpr float heavyFromMetres = 5.0f;     // the flown rider is pinned in place this far from the camera
constexpr float heavyMass = 99000.0f;       // kg
constexpr float flyTextBelowMetres = 1000.0f;
constexpr float reseatLift = 100.0f;        // force lifting the bike per unit of speed when the rider sits again, N

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The body turns as heavily as it now weighs: a tensor the ragdoll set by hand does not follow
// the mass by itself, and a heavy body that turns like a light one slips through what it lands on.
void setMassAndInertia(eng::RigidBody& body, float kilograms) {
    eng::PhysicsBody* simulated = body.tryBody();
    const Vec3 inertia = simulated ? simulated->inertiaTensor() : Vec3(0.0f);
    const float factor = kilograms / body.mass();
    body.setMass(kilograms);
    if (simulated && simulated->inertiaTensor() == inertia) simulated->setInertiaTensor(inertia * factor);
}

void placeGoal(eng::Animator& a, eng::IkGoal goal, const eng::GameObject* target) {
    if (!target) return;
    a.setIKPosition(goal, target->transform().position());
    a.setIKRotation(goal, target->transform().rotation());
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

void BikeAnimation::awake() {
    if (eng::GameObject* bike = myBike.get()) {
        BikeScript = bike->tryComponent<BikeControl>();
        bikeRigidbody = bike->tryComponent<eng::RigidBody>();
    }
    if (eng::GameObject* rider = player.get()) {
        animator = rider->tryComponent<eng::Animator>();
        myPosition = rider->transform().localPosition();
        myRotation = rider->transform().localRotation();
    }
    // The first frame seats the rider, which switches the ragdoll off again.
    DisableRagdoll(true);
}

// ---- every frame -------------------------------------------------------------------------------

void BikeAnimation::update() {
    const float dt = world().time().deltaTime;
    backKeyPause();
    flyDistance();
    if (timer != 0.0f) timer = eng::moveTowards(timer, 0.0f, dt);
    if (!BikeScript) throw eng::MissingContent("no BikeControl on myBike");
    if (!player) throw eng::MissingContent("no player");
    headOnProbe();
    if (timer == 0.0f) seatRider();
    if (!animator || !animator->enabled) return;
    animatorParameters(dt);
}

// The back key pauses the ride whenever it goes down, also while the menu already shows; the
// spawned prop some maps have falls silent with the rest.
void BikeAnimation::backKeyPause() {
    if (!world().system<eng::InputSystem>().input().backPressed()) return;
    pauseRide(world());
    muteIfThere(world(), "objecttospawn2");
}

// After the end of the ride: how far the rider's helmet is from the camera. Any object missing
// just skips this frame.
void BikeAnimation::flyDistance() {
    if (kaatui != 1) return;
    eng::World& w = world();
    eng::GameObject* helmet = w.tryFind("helmet");
    eng::GameObject* camera = w.tryFind("Main Camera");
    if (!helmet || !camera) return;
    const float d = glm::distance(helmet->transform().position(), camera->transform().position());
    if (d > heavyFromMetres)
        if (eng::RigidBody* root = ragdollRoot(); root && root->mass() != heavyMass) makeRiderHeavy(*root);
    if (!(d < flyTextBelowMetres)) return;
    eng::GameObject* text = w.tryFind("current wheelie");
    if (!text) return;
    const long long whole = eng::roundHalfAway(static_cast<double>(d));
    if (whole != shownFlyMetres_) {
        shownFlyMetres_ = whole;
        flyText_.clear();
        flyText_ += "Fly distance: ";
        flyText_ += eng::formatHash(static_cast<double>(d));
        flyText_ += " M.";
    }
    const std::string* shown = shownText(*text);
    if (!shown || *shown != flyText_) setText(*text, flyText_);
}

// A short ray ahead of the front wheel: something other than the bike itself in front of it at
// speed throws the rider off.
void BikeAnimation::headOnProbe() {
    if (!eventPoint) throw eng::MissingContent("no eventPoint");
    const eng::Transform& probe = eventPoint->transform();
    mitta = 0.1f;
    const auto hit = world().system<eng::PhysicsSystem>().raycast(probe.position(), probe.forward(), mitta);
    if (!hit || !hit->collider || !(BikeScript->speed > probeCrashAbove)) return;
    if (&hit->collider->transform().root() == &transform().root()) return;
    std::string line = "BikeAnimation: head-on into \"";
    line += hit->collider->gameObject().name();
    line += "\"";
    eng::Transform& rider = player->transform();
    if (rider.parent()) {
        if (crashSound) crashSound->play();
        throwOff(rider);
    }
    DisableRagdoll(true);
    if (animator) animator->enabled = false;
    BikeScript->crash = true;
    timer = RestTime;
    kaatuunytt();
    checkMinimap(world());
    eng::logInfo(line);
}

// Riding, or the rest time just ran out: the rider sits on the bike in its seat pose. Back from a
// fall, the bike is lifted once and stood upright on its heading.
void BikeAnimation::seatRider() {
    DisableRagdoll(false);
    BikeControl& bike = *BikeScript;
    eng::GameObject* body = bike.bikeSetting.MainBody.get();
    if (!body) throw eng::MissingContent("no MainBody in the bike's settings");
    eng::Transform& rider = player->transform();
    if (rider.parent() != &body->transform()) rider.setParent(&body->transform(), true);
    rider.setLocalPosition(myPosition);
    rider.setLocalRotation(myRotation);
    if (!bike.crash) return;
    if (eng::RigidBody* b = bikeRigidbody.get()) {
        b->addForce(Vec3(0.0f, bike.speed * reseatLift, 0.0f));
        const float yaw = transform().eulerAngles().y;
        b->gameObject().transform().setRotation(eng::eulerToQuat(Vec3(0.0f, yaw, 0.0f)));
    }
    bike.crash = false;
}

void BikeAnimation::animatorParameters(float dt) {
    const BikeControl& bike = *BikeScript;
    if (bike.speed > leanAboveSpeed && grounded)
        steer = bike.steer;
    else
        steer = eng::moveTowards(steer, 0.0f, leanReturnRate * dt);
    if (bike.grounded) {
        grounded = true;
        groundedTime = groundHold;
    } else {
        groundedTime = eng::moveTowards(groundedTime, 0.0f, groundHoldRate * dt);
        if (groundedTime == 0.0f) grounded = false;
    }
    speed = bike.currentGear < 1 && bike.Backward ? -bike.speed : bike.speed;
    animator->setFloat("speed", speed);
    animator->setFloat("right", steer);
    if (drifting == 0) animator->setBool("grounded", grounded);
}

// ---- inverse kinematics ------------------------------------------------------------------------

void BikeAnimation::onAnimatorIK(eng::Animator& a) {
    if (!animator || !animator->enabled) return;
    if (!ikActive) {
        a.setIKPositionWeight(eng::IkGoal::RightHand, 0.0f);
        a.setIKRotationWeight(eng::IkGoal::RightHand, 0.0f);
        return;
    }
    for (eng::IkGoal goal : {eng::IkGoal::RightHand, eng::IkGoal::LeftHand, eng::IkGoal::RightFoot, eng::IkGoal::LeftFoot}) {
        a.setIKPositionWeight(goal, 1.0f);
        a.setIKRotationWeight(goal, 1.0f);
    }
    placeGoal(a, eng::IkGoal::LeftHand, IKPoints.leftHand.get());
    // Reversing, the rider pushes the bike with its feet and keeps one hand on the bar.
    if (speed <= reverseBelow) return;
    placeGoal(a, eng::IkGoal::RightHand, IKPoints.rightHand.get());
    placeGoal(a, eng::IkGoal::RightFoot, IKPoints.rightFoot.get());
    if (BikeScript && BikeScript->speed > leftFootAbove) placeGoal(a, eng::IkGoal::LeftFoot, IKPoints.leftFoot.get());
}

// ---- operations --------------------------------------------------------------------------------

void BikeAnimation::DisableRagdoll(bool active) {
    eng::GameObject* rider = player.get();
    if (!rider) return;
    // The engine's ragdoll keeps its state in these same bodies and colliders. Switched through it,
    // the bones also go back to their places in the rig when the ragdoll goes off.
    if (auto* ragdoll = rider->tryComponent<eng::Ragdoll>(); ragdoll && ragdoll->isRagdoll() != active)
        ragdoll->setRagdoll(active);
    if (gatheredFor_.get() != rider || ragdollPartsGone()) gatherRagdollParts();
    for (const eng::Ref<eng::RigidBody>& b : bodies_)
        if (b->isKinematic() == active) b->setKinematic(!active);
    for (const eng::Ref<eng::Collider>& c : colliders_) c->enabled = active;
}

void BikeAnimation::gatherRagdollParts() {
    std::vector<eng::RigidBody*> bodies;
    std::vector<eng::Collider*> colliders;
    player->componentsInChildren(bodies, true);
    player->componentsInChildren(colliders, true);
    bodies_.assign(bodies.begin(), bodies.end());
    colliders_.assign(colliders.begin(), colliders.end());
    gatheredFor_ = player;
}

bool BikeAnimation::ragdollPartsGone() const {
    for (const eng::Ref<eng::RigidBody>& b : bodies_)
        if (!b) return true;
    for (const eng::Ref<eng::Collider>& c : colliders_)
        if (!c) return true;
    return false;
}

void BikeAnimation::driftaany() {
    drifting = 1;
    if (animator) animator->setBool("grounded", false);
}

void BikeAnimation::eidriftaa() { drifting = 0; }

void BikeAnimation::maaliin1() {
    isgoal = levelDone;
    kaatuunytt();
}

void BikeAnimation::maaliin3() {
    isgoal = levelDoneBig;
    kaatuunytt();
}

// The flown rider is pinned where it lies: its root body weighs heavyMass. Every body of the
// rider grows by the same factor, so the joints keep the proportions they are solved for (a heavy
// pelvis on light limbs drives the limbs through the ground).
void BikeAnimation::makeRiderHeavy(eng::RigidBody& root) {
    const float factor = heavyMass / root.mass();
    if (gatheredFor_.get() != player.get() || ragdollPartsGone()) gatherRagdollParts();
    for (const eng::Ref<eng::RigidBody>& b : bodies_)
        if (b.get() != &root) setMassAndInertia(*b, b->mass() * factor);
    setMassAndInertia(root, heavyMass);
}

// ---- helpers shared with the end of the ride ---------------------------------------------------

void BikeAnimation::muteIfThere(eng::World& w, std::string_view name) {
    if (eng::GameObject* o = w.tryFind(name))
        if (auto* s = o->tryComponent<eng::AudioSource>()) s->volume = 0.0f;
}

void BikeAnimation::checkMinimap(eng::World& w) {
    if (prefs().getInt("maa") != 1) return;
    if (eng::GameObject* marker = w.tryFind("mylocation")) w.sendMessage(*marker, "check");
}

void BikeAnimation::showMenu(eng::World& w) { w.find("gamemenu").transform().setLocalPosition(Vec3(0.0f)); }

eng::RigidBody* BikeAnimation::ragdollRoot() const {
    eng::Transform* armature = transform().tryChild(0);
    eng::Transform* pelvis = armature ? armature->tryChild(0) : nullptr;
    return pelvis ? pelvis->gameObject().tryComponent<eng::RigidBody>() : nullptr;
}

void registerBikeAnimation() {
    auto& r = eng::Registry::instance();
    r.record<IKPointsClass>()
        .field("rightHand", &IKPointsClass::rightHand)
        .field("leftHand", &IKPointsClass::leftHand)
        .field("rightFoot", &IKPointsClass::rightFoot)
        .field("leftFoot", &IKPointsClass::leftFoot);
    r.component<BikeAnimation>("BikeAnimation")
        .field("animator", &BikeAnimation::animator)
        .field("ikActive", &BikeAnimation::ikActive)
        .field("RestTime", &BikeAnimation::RestTime)
        .field("IKPoints", &BikeAnimation::IKPoints)
        .field("myBike", &BikeAnimation::myBike)
        .field("player", &BikeAnimation::player)
        .field("eventPoint", &BikeAnimation::eventPoint)
        .field("crashSound", &BikeAnimation::crashSound)
        .field("bikeRigidbody", &BikeAnimation::bikeRigidbody)
        .field("BikeScript", &BikeAnimation::BikeScript)
        .field("myPosition", &BikeAnimation::myPosition)
        .field("myRotation", &BikeAnimation::myRotation)
        .field("timer", &BikeAnimation::timer)
        .field("steer", &BikeAnimation::steer)
        .field("speed", &BikeAnimation::speed)
        .field("groundedTime", &BikeAnimation::groundedTime)
        .field("grounded", &BikeAnimation::grounded)
        .field("time", &BikeAnimation::time)
        .field("kaatui", &BikeAnimation::kaatui)
        .field("mitta", &BikeAnimation::mitta)
        .field("drifting", &BikeAnimation::drifting)
        .field("isgoal", &BikeAnimation::isgoal)
        .field("coins", &BikeAnimation::coins)
        .field("siirra", &BikeAnimation::siirra)
        .operation("kaatuunytt", &BikeAnimation::kaatuunytt)
        .operation("maaliin1", &BikeAnimation::maaliin1)
        .operation("maaliin3", &BikeAnimation::maaliin3)
        .operation("katumieskaatuu", &BikeAnimation::katumieskaatuu)
        .operation("DisableRagdoll", &BikeAnimation::DisableRagdoll)
        .operation("driftaany", &BikeAnimation::driftaany)
        .operation("eidriftaa", &BikeAnimation::eidriftaa);
}

}  // namespace kaasu

/*
 * Runs the fall of a knocked-over body, reading what differs between the four kinds from their
 * RagdollClass rows. start frees the bicycle parts, switches the rig to physics and sends the
 * row's routine name to its own object, which registerRagdoll has bound to fall. fall kicks and
 * spins at once, waits, then turns gravity on. Meanwhile fixedUpdate counts the steps, reports the
 * removal to the world log and destroys the object.
 */
#include "game/world/hahmoragdoll.h"

#include "engine/anim/ragdoll.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/bike/BikeControl.h"
#include "game/world/ragdolls.h"
#include "game/world/world_log.h"

namespace kaasu {

//                                       name                 routine       bones  kick  spin                                  bicycle
const RagdollClass kavelijarigidbodyClass{"kavelijarigidbody", "findparts",  true,  5.0f, eng::Vec3(0.0f),                      false};
const RagdollClass kissarigidbodyClass   {"kissarigidbody",    "Findpartss", false, 1.0f, eng::Vec3(1110000.0f, 1100000.0f, 1100000.0f), false};
const RagdollClass polkijarigidbodyClass {"polkijarigidbody",  "findparts",  true,  0.0f, eng::Vec3(0.0f),                      true};
const RagdollClass possurigidbodyClass   {"possurigidbody",    "Findpartss", false, 0.1f, eng::Vec3(1110.0f, 1100.0f, 1100.0f), false};

namespace {
constexpr int bicycleFirst = 2;
constexpr int bicycleParts = 3;

// Gives 0 without a bike or its BikeControl: the kick then has no strength, while the spin still
// applies.
float bikeSpeed(const eng::World& w) {
    const eng::GameObject* bike = w.tryFind("mopo");
    const BikeControl* control = bike ? bike->tryComponent<BikeControl>() : nullptr;
    return control ? control->speed : 0.0f;
}
}  // namespace

void hahmoragdoll::start() {
    if (class_->freesBicycle) {
        eng::Transform& root = transform();
        // The index stays at 2 because each part that leaves moves the later children down: the
        // old child 3 is then child 2, and after it the old child 4.
        for (int i = 0; i < bicycleParts; ++i)
            if (eng::Transform* part = root.tryChild(bicycleFirst)) part->setParent(nullptr, true);
    }
    // The bones go from the rig's hold to physics before the kick reaches them.
    if (auto* rig = gameObject().tryComponent<eng::Ragdoll>()) rig->setRagdoll(true);
    world().sendMessage(gameObject(), class_->routine);
}

// Follows the child indices up to the -1; a missing child on the way gives null. For i = 3 the
// path {0, 1, 1, -1} goes to child 0, its child 1 and that one's child 1.
eng::RigidBody* hahmoragdoll::boneBody(const eng::Transform& root, int i) {
    const eng::Transform* at = &root;
    for (const int* k = bones[i]; *k >= 0 && at; ++k) at = at->tryChild(*k);
    return at ? at->gameObject().tryComponent<eng::RigidBody>() : nullptr;
}

eng::RigidBody* hahmoragdoll::kicked() const {
    if (!class_->boneRagdoll) return gameObject().tryComponent<eng::RigidBody>();
    return boneBody(transform(), 0);
}

void hahmoragdoll::setGravity(bool on) {
    if (!class_->boneRagdoll) {
        if (auto* body = gameObject().tryComponent<eng::RigidBody>()) body->setUseGravity(on);
        return;
    }
    for (int i = 0; i < boneCount; ++i)
        if (eng::RigidBody* body = boneBody(transform(), i)) body->setUseGravity(on);
}

eng::Routine hahmoragdoll::fall() {
    if (eng::RigidBody* body = kicked()) {
        const float speed = bikeSpeed(world());
        // At a bike speed of 10 the pedestrian gets root up times -50 and the pig root up times
        // -1.
        if (class_->kickPerSpeed != 0.0f)
            body->addRelativeForce(transform().up() * (-class_->kickPerSpeed * speed), eng::ForceMode::Impulse);
        if (class_->spin != eng::Vec3(0.0f)) body->addTorque(class_->spin, eng::ForceMode::Impulse);
    }
    co_await eng::wait(weightlessSeconds);
    setGravity(true);
}

void hahmoragdoll::fixedUpdate() {
    ++mytime;
    if (mytime > lifeSteps) {
        eng::World& w = world();
        if (auto* log = w.trySystem<WorldLog>()) log->ragdollRemoved(knockover, WorldLog::stepNow(w));
        w.destroy(gameObject());
        // Switched off so that no further step can report the removal again while the destroy is
        // pending.
        enabled = false;
    }
}

namespace {
template <class T>
void registerRagdoll(const RagdollClass& c) {
    // The operation must carry the row's routine name, since start sends exactly that.
    eng::Registry::instance()
        .component<T>(c.name)
        .field("mytime", &hahmoragdoll::mytime)
        .operation(c.routine, &hahmoragdoll::fall);
}
}  // namespace

void registerRagdolls() {
    registerRagdoll<kavelijarigidbody>(kavelijarigidbodyClass);
    registerRagdoll<kissarigidbody>(kissarigidbodyClass);
    registerRagdoll<polkijarigidbody>(polkijarigidbodyClass);
    registerRagdoll<possurigidbody>(possurigidbodyClass);
}

}  // namespace kaasu

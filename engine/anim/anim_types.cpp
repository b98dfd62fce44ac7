/*
 * Tells the registry which members of the animation types can be reached by name, and fills the
 * animator library with the built-in controllers. Records are plain data nested in components or
 * controllers; components also publish operations that can be called by name. The public function
 * runs the steps in one order: physics types, records, components, controllers. The strings are
 * the keys used in content, such as the "boundsRadius" and "playAutomatically" that the people
 * generators write, so renaming one breaks the content that uses it.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_library.h"
#include "engine/anim/bone_shape.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/humanoid_controllers.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/ragdoll_description.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_types.h"

namespace eng {

namespace {
// Only the authored members are listed. The indices that Animator works with, such as `clipIndex`,
// `fromIndex` and `parameterIndex`, are left out, so content refers to clips, states and
// parameters by name. A new member that content should set needs a line here as well as in its
// struct.
void registerRecords() {
    Registry& r = Registry::instance();
    r.record<AnimTrack>()
        .field("path", &AnimTrack::path)
        .field("position", &AnimTrack::position)
        .field("rotation", &AnimTrack::rotation)
        .field("scale", &AnimTrack::scale);
    // The same keys serve clips listed in a ClipPlayer and clips inside an AnimatorController, as
    // both hold this record.
    r.record<AnimClip>()
        .field("name", &AnimClip::name)
        .field("loop", &AnimClip::loop)
        .field("speed", &AnimClip::speed)
        .field("length", &AnimClip::length)
        .field("tracks", &AnimClip::tracks);
    r.record<AnimParameter>()
        .field("name", &AnimParameter::name)
        .field("type", &AnimParameter::type)
        .field("value", &AnimParameter::value);
    // `parameter` is a name; Animator tests conditions through the matching index, which is not a
    // field.
    r.record<AnimCondition>()
        .field("parameter", &AnimCondition::parameter)
        .field("mode", &AnimCondition::mode)
        .field("threshold", &AnimCondition::threshold);
    r.record<AnimTransition>()
        .field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("duration", &AnimTransition::duration)
        .field("exitTime", &AnimTransition::exitTime)
        .field("conditions", &AnimTransition::conditions);
    // `threshold` is the value of the state's blend parameter at which this clip plays alone;
    // between two thresholds Animator mixes the neighbours.
    r.record<BlendChild>().field("clip", &BlendChild::clip).field("threshold", &BlendChild::threshold);
    r.record<AnimState>()
        .field("name", &AnimState::name)
        .field("clip", &AnimState::clip)
        .field("blendParameter", &AnimState::blendParameter)
        .field("blend", &AnimState::blend)
        .field("speed", &AnimState::speed)
        .field("speedParameter", &AnimState::speedParameter);
    r.record<AnimatorController>()
        .field("parameters", &AnimatorController::parameters)
        .field("clips", &AnimatorController::clips)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
    // Just the directions in which elbows and knees bend. The goals and their weights are state of
    // the running Animator and are not listed here.
    r.record<IkSettings>()
        .field("leftElbowHint", &IkSettings::leftElbowHint)
        .field("rightElbowHint", &IkSettings::rightElbowHint)
        .field("leftKneeHint", &IkSettings::leftKneeHint)
        .field("rightKneeHint", &IkSettings::rightKneeHint);
    // One entry describes a bone's body and the joint to its parent, and Ragdoll's `bodies` is a
    // list of these. Code can fill that list too, as the walker ragdoll generator does.
    r.record<RagdollBone>()
        .field("bone", &RagdollBone::bone)
        .field("parent", &RagdollBone::parent)
        .field("radius", &RagdollBone::radius)
        .field("length", &RagdollBone::length)
        .field("center", &RagdollBone::center)
        .field("mass", &RagdollBone::mass)
        .field("joint", &RagdollBone::joint)
        .field("axis", &RagdollBone::axis)
        .field("limitCenter", &RagdollBone::limitCenter)
        .field("lowerAngle", &RagdollBone::lowerAngle)
        .field("upperAngle", &RagdollBone::upperAngle)
        .field("swingLimit1", &RagdollBone::swingLimit1)
        .field("swingLimit2", &RagdollBone::swingLimit2)
        .field("twistLimit", &RagdollBone::twistLimit);
}

// Each name is looked up first, so a second call adds nothing and a controller already in the
// library under that name is kept.
void registerControllers() {
    AnimatorLibrary& lib = AnimatorLibrary::instance();
    if (!lib.tryFind("rider")) lib.add("rider", riderController());
    if (!lib.tryFind("pedestrian")) lib.add("pedestrian", pedestrianController());
    if (!lib.tryFind("cyclist")) lib.add("cyclist", cyclistController());
}
}  // namespace

void registerAnimTypes() {
    registerPhysicsTypes();   // a ragdoll's bodies, colliders and joints are copied with its rig
    registerRecords();
    Registry& r = Registry::instance();
    // The fields are the same four members that Animator's copy constructor takes over; the
    // current state, clocks and parameter values are not published.
    r.component<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("ik", &Animator::ik)
        .field("boundsRadius", &Animator::boundsRadius)
        .operation("play", &Animator::playByName)
        .operation("setTrigger", &Animator::setTriggerByName);
    // "play" leads to the ByName variant, while "stop" is bound to the method itself.
    r.component<ClipPlayer>("ClipPlayer")
        .field("clips", &ClipPlayer::clips)
        .field("defaultClip", &ClipPlayer::defaultClip)
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .field("boundsRadius", &ClipPlayer::boundsRadius)
        .operation("play", &ClipPlayer::playByName)
        .operation("stop", &ClipPlayer::stop);
    r.component<BoneShape>("BoneShape")
        .field("shape", &BoneShape::shape)
        .field("size", &BoneShape::size)
        .field("center", &BoneShape::center)
        .field("color", &BoneShape::color);
    // The three operations let an event or script switch a ragdoll by name without knowing its
    // class.
    r.component<Ragdoll>("Ragdoll")
        .field("bodies", &Ragdoll::bodies)
        .field("preset", &Ragdoll::preset)
        .field("maxAngularVelocity", &Ragdoll::maxAngularVelocity)
        .field("angularDrag", &Ragdoll::angularDrag)
        .field("friction", &Ragdoll::friction)
        .field("inertiaScale", &Ragdoll::inertiaScale)
        .field("projectionDistance", &Ragdoll::projectionDistance)
        .field("settleSeconds", &Ragdoll::settleSeconds)
        .field("spinDrag", &Ragdoll::spinDrag)
        .field("useGravity", &Ragdoll::useGravity)
        .operation("setRagdoll", &Ragdoll::setRagdoll)
        .operation("ragdollOn", &Ragdoll::ragdollOn)
        .operation("ragdollOff", &Ragdoll::ragdollOff);
    // Stays inside the public function, so whoever registers the types also gets the controllers
    // that components name, such as the cyclist's.
    registerControllers();
}

}  // namespace eng

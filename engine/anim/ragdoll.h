#pragma once
// Turns an animated rig into a ragdoll and back. From its description (RagdollBone records, or a
// preset) each listed bone gets a rigid body, a capsule collider and a joint to its parent body,
// anchored at the bone's origin, with limits measured from the rest pose (turned by the record's
// limitCenter).
//
//   setRagdoll(false)  animated: bodies kinematic, colliders off. The physics system moves each
//                      kinematic body to its bone every step, so the bodies are always where
//                      the bones are and carry their velocity. Switched off after a fall, the
//                      bones go back to their places in the rig (their rest local positions)
//                      and the animator turns them into its pose again.
//   setRagdoll(true)   ragdoll: bodies dynamic, colliders on. They start from the bones' pose and
//                      velocity of that moment. The animator on this object is switched off so
//                      only physics moves the bones; switching back switches it on again.
//
// The state lives in the RigidBody and Collider components on the bones, nowhere else: game code
// may just as well set every rigid body under the rider dynamic and every collider on itself.
// isRagdoll() reads the root body, and the ragdoll switches the animator to match at the next
// fixed step.
//
// Each fixed step it also makes up for what the physics does not do for a ragdoll: kinematic
// bones keep their animated pose through the step (so they do not trail a moving rider), each
// dynamic body loses most of its spin about its own long axis (capsules lying on a box gain
// it by themselves), a bone the joint solver let drift more than `projectionDistance` from its
// joint is put back on it, and a fallen rider sleeps until something touches it once it has
// stayed in place for `settleSeconds`, or moved only slowly for twice that.
//
// Content:
//   { "type": "Ragdoll", "fields": { "preset": "rider" } }
//   { "type": "Ragdoll", "fields": { "bodies": [ {"bone": " Pelvis", "mass": 11, ...}, ... ] } }
// `bodies` wins over `preset`.
//
// Built when it wakes with a description, else at start or on first use. The rest pose is the
// bones' pose when it is built, so build it before anything poses them (a rig fresh from
// buildHumanoid or from content stands at rest). An instantiated copy builds its own bodies from
// the original's rest pose, whatever pose the copy was made in.
//
// The ragdoll sits on an object above its bones, never on a bone. Bones between a body and its
// parent body (the rider's shoulders) ride on the parent body and must stay in their rest pose:
// the joint is anchored where the rest pose puts the child. Under a parent that code moves
// without a rigid body, the bodies are carried with it; give the parent a rigid body or take
// the rider off it to let the ragdoll fly free.
#include <string_view>
#include <vector>

#include "engine/anim/ragdoll_description.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class CapsuleCollider;
class Joint;
class RigidBody;

class Ragdoll : public Component {
public:
    std::vector<RagdollBone> bodies;              // content; when empty, the preset's
    RagdollPreset preset = RagdollPreset::None;   // content: "none", "rider", "walker"
    // Given to the bodies it makes (a copy's bodies keep theirs).
    float maxAngularVelocity = 20.0f;   // rad/s, each body: limbs may flail; a low cap tears joints
    float angularDrag = 0.5f;           // 1/s, each body
    float friction = 0.8f;              // colliders: clothes on tarmac slide, then stop
    float inertiaScale = 3.0f;          // bodies turn as if this much heavier than solid capsules:
                                        // long chains of light limbs then hold together in the
                                        // few solver passes of a step
    float projectionDistance = 0.015f;  // metres a bone may drift from its joint before it is put back
    float settleSeconds = 0.5f;         // in place this long (no bone moving more than 2 cm or
                                        // turning more than 6 degrees), or slow (every body under
                                        // 0.3 m/s and 1.5 rad/s) twice as long: it sleeps
    float spinDrag = 10.0f;             // 1/s, on each body's spin about its own long axis
    bool useGravity = true;             // false: the bodies start weightless (game code turns it on)

    Ragdoll() = default;
    explicit Ragdoll(std::vector<RagdollBone> description) : bodies(std::move(description)) {}
    // A copy takes the description, the settings and the rest pose; it builds its own bodies
    // when it wakes.
    Ragdoll(const Ragdoll& other);

    void setRagdoll(bool on);
    bool isRagdoll() const;

    // Builds now if it has not yet (awake, start and setRagdoll do it).
    void build();
    bool isBuilt() const { return built_; }
    int bodyCount() const { return static_cast<int>(parts_.size()); }
    // The body on a bone of the description (by its name or path as written there); null when
    // the description has no such bone or it is not built.
    RigidBody* body(std::string_view bone) const;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Called by the RagdollSystem after each physics step.
    void afterPhysicsStep(float stepSeconds);

    // Operations for content and messages: "setRagdoll" (a bool), "ragdollOn", "ragdollOff".
    void ragdollOn() { setRagdoll(true); }
    void ragdollOff() { setRagdoll(false); }

private:
    struct LocalPose {
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
    };
    // One body of the built ragdoll. Runtime only, found again by each copy.
    struct Part {
        int entry = -1;                 // index into the description
        int parent = -1;                // index into parts_, -1 for the root
        int links = 1;                  // objects from the bone up to the parent's bone, the
                                        // bone included: the poses this part keeps in rest_
        Vec3 anchor{0.0f};              // the bone's origin in its parent bone's space, at rest
        Vec3 stillPosition{0.0f};       // where the bone was when the ragdoll last moved
        Quat stillRotation = identityRotation();
        Vec3 heldPosition{0.0f};        // kinematic: the bone's local pose before the step
        Quat heldRotation = identityRotation();
        bool held = false;              // heldPosition and heldRotation are this step's
        Ref<GameObject> bone;
        Ref<RigidBody> body;
        Ref<CapsuleCollider> collider;
        Ref<Joint> joint;
    };

    const std::vector<RagdollBone>& description();
    const std::vector<RagdollBone>& builtDescription() const { return bodies.empty() ? presetBodies_ : bodies; }
    // ragdoll_build.cpp
    bool resolve(const std::vector<RagdollBone>& description);
    void captureRest();
    void poseForJoints(const std::vector<RagdollBone>& description);
    void setUpBody(Part& part, const RagdollBone& entry);
    void setUpCollider(Part& part, const RagdollBone& entry);
    void setUpJoint(Part& part, const RagdollBone& entry);
    void settle();
    // ragdoll.cpp
    void followAnimator(bool ragdoll);
    void holdAnimatedPose(Part& part);
    void keepAnimatedPose();
    void dampSpin(const Part& part, RigidBody& body, float keep);
    bool settling() const;
    void sleepAll();
    void project();
    void sleepWhenStill(float stepSeconds);

    // Local poses of each part's links, bone first, parts in order; copied to copies.
    std::vector<LocalPose> rest_;

    std::vector<RagdollBone> presetBodies_;   // the preset's description, once asked for
    std::vector<Part> parts_;
    std::vector<LocalPose> held_;       // the pose poseForJoints took away, until settle
    bool built_ = false;
    bool restorePending_ = false;       // bodies stand in the joints' pose until they all exist
    bool applied_ = false;              // the state the animator was last set for
    bool pausedAnimator_ = false;       // this ragdoll switched the animator off
    float stillSeconds_ = 0.0f;
    float slowSeconds_ = 0.0f;
    int stepsSinceSettle_ = 0;          // physics steps since the bones got their pose back (to 2)
};

}  // namespace eng

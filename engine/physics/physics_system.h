#pragma once
// The physics of one world. In each fixed step, after every component's fixedUpdate, it:
//   1. places colliders, wheels and joints that are waiting for a body;
//   2. hands the scene to the bodies: enabled flags, triggers and layers of colliders and wheels,
//      and the transforms of objects moved by code (kinematic bodies move through the step,
//      dynamic ones are teleported, static colliders follow their objects);
//   3. steps the 3D world (wheels and forces first, see PhysicsWorld::step) and the 2D world;
//   4. writes the dynamic bodies' poses back to their transforms, parents first;
//   5. delivers collision and trigger callbacks to the components of each body's object.
// Game code reaches it as world.system<PhysicsSystem>() for ray casts and the layer matrix.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/ray_hit.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class World;
class GameObject;
class Component;
class Transform;
class PhysicsWorld;
class PhysicsWorld2D;
class PhysicsBody;
class PhysicsBody2D;
class RigidBody;
class Collider;
class WheelCollider;
class Joint;
class RigidBody2D;
class Collider2D;
class SpringJoint2D;
class HingeJoint2D;
struct ContactPoint;

class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    int order() const override { return -100; }  // poses are settled before other step work
    void fixedStep(World& world) override;

    PhysicsWorld& physics() { return *physics_; }
    PhysicsWorld2D& physics2D() { return *physics2D_; }
    void setLayerCollision(int a, int b, bool collide);

    // Casts against the 3D colliders; triggers only when asked for.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 100000.0f,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    // Clears hits and fills it nearest first.
    void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = 100000.0f,
                                         std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

    // Called by the components from awake, onEnable, onDisable and onDestroy.
    void addRigidBody(RigidBody& body);
    void removeRigidBody(RigidBody& body);
    void activateRigidBody(RigidBody& body, bool active);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void addRigidBody2D(RigidBody2D& body);
    void removeRigidBody2D(RigidBody2D& body);
    void addCollider2D(Collider2D& collider);
    void removeCollider2D(Collider2D& collider);
    void addJoint2D(SpringJoint2D& joint);
    void addJoint2D(HingeJoint2D& joint);
    void removeJoint2D(SpringJoint2D& joint);
    void removeJoint2D(HingeJoint2D& joint);

private:
    struct StaticBody {            // the colliders of an object without a rigid body
        GameObject* object = nullptr;
        PhysicsBody* body = nullptr;
        int colliders = 0;
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        std::uint64_t stamp = 0;   // the object's world change stamp when the pose was taken
    };
    struct StaticBody2D {
        GameObject* object = nullptr;
        PhysicsBody2D* body = nullptr;
        int colliders = 0;
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
    };
    struct CollisionNote {          // an event resolved to components before any callback runs
        std::uint8_t phase = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
        Vec3 relativeVelocity{0.0f};
        Vec3 impulse{0.0f};
    };
    struct TriggerNote {
        std::uint8_t phase = 0;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    struct Note2D {
        bool trigger = false;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Vec2 point{0.0f};
        Vec2 normal{0.0f};
        Vec2 relativeVelocity{0.0f};
    };

    // Placing.
    void placePending();
    bool placeCollider(Collider& collider);
    void unplaceCollider(Collider& collider);
    bool placeWheel(WheelCollider& wheel);
    bool placeJoint(Joint& joint);
    void claimBelow(RigidBody& body);
    RigidBody* nearestRigidBody(const Transform& from, bool& waiting) const;
    PhysicsBody& staticBodyFor(GameObject& object);
    void releaseStaticBody(GameObject& object);
    bool placeCollider2D(Collider2D& collider);
    bool placeJoint2D(Component& joint);
    void claimBelow2D(RigidBody2D& body);

    // The step.
    void syncIn();
    void syncOut();
    void deliver();
    void deliverCollision(const CollisionNote& note, bool sideA);
    void deliverTrigger(std::uint8_t phase, Collider& receiver, Collider& other);
    // Runs `call` (a callback with its argument) on every component of an active object.
    using ComponentCall = void (*)(Component& receiver, const void* argument);
    void toComponents(GameObject& object, const char* what, ComponentCall call, const void* argument);
    void step2D();

    World& world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PhysicsWorld2D> physics2D_;

    std::vector<RigidBody*> rigidBodies_;      // parents before children
    bool rigidOrderDirty_ = false;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Joint*> joints_;
    std::vector<Collider*> waitingColliders_;
    std::vector<WheelCollider*> waitingWheels_;
    std::vector<Joint*> waitingJoints_;
    std::vector<StaticBody> statics_;
    std::unordered_map<const GameObject*, std::size_t> staticIndex_;

    std::vector<RigidBody2D*> rigidBodies2D_;
    std::vector<Collider2D*> colliders2D_;
    std::vector<Collider2D*> waitingColliders2D_;
    std::vector<Component*> joints2D_;
    std::vector<Component*> waitingJoints2D_;
    std::vector<StaticBody2D> statics2D_;
    std::unordered_map<const GameObject*, std::size_t> staticIndex2D_;

    // Reused every step.
    std::vector<CollisionNote> collisionNotes_;
    std::vector<TriggerNote> triggerNotes_;
    std::vector<Note2D> notes2D_;
    std::vector<ContactPoint> flippedPoints_;
    std::vector<Ref<Component>> receivers_;
    std::vector<Collider*> scratchColliders_;
    std::vector<WheelCollider*> scratchWheels_;
    std::vector<Collider2D*> scratchColliders2D_;
    mutable std::vector<RayHit> scratchHits_;
};

}  // namespace eng

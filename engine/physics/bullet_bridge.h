#pragma once
// Internal to engine/physics: conversions between the engine's maths types and Bullet's, the
// tags that say what a Bullet collision object stands for, and the few body internals the
// Bullet-facing helpers read.
#include <btBulletDynamicsCommon.h>

#include <span>

#include "engine/core/math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_shape.h"

namespace eng::bullet {

inline btVector3 toBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

inline glm::mat3 toMat3(const btMatrix3x3& m) {
    glm::mat3 out(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col][row] = m[row][col];
    return out;
}

// userIndex of every collision object we create.
enum ObjectKind : int {
    kRigidObject = 1,  // a btRigidBody; userPointer is its PhysicsBody
    kShapeObject = 2,  // a standalone btCollisionObject; userPointer is its PhysicsShape
};

}  // namespace eng::bullet

namespace eng {

// The body internals that the Bullet callbacks (filters, queries, contacts) need.
struct BodyAccess {
    static btRigidBody* rigid(const PhysicsBody& body) { return body.rigid_.get(); }
    static std::span<PhysicsShape* const> solids(const PhysicsBody& body) { return body.solids_; }
    static std::uint32_t layerBits(const PhysicsBody& body) { return body.layerBits_; }
    static std::uint32_t collideMask(const PhysicsBody& body) { return body.collideMask_; }
    static Vec3 stepVelocity(const PhysicsBody& body) { return body.stepVelocity_; }
    static Vec3 stepAngularVelocity(const PhysicsBody& body) { return body.stepAngularVelocity_; }
};

namespace bullet {

// The body a collision object belongs to.
inline PhysicsBody* bodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kRigidObject) return static_cast<PhysicsBody*>(object->getUserPointer());
    if (object->getUserIndex() == kShapeObject) return &static_cast<PhysicsShape*>(object->getUserPointer())->body();
    return nullptr;
}

// The collider a contact or hit on this object refers to. childIndex is the compound child
// index Bullet reports for compound bodies (ignored otherwise).
inline PhysicsShape* shapeOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kShapeObject) return static_cast<PhysicsShape*>(object->getUserPointer());
    if (object->getUserIndex() != kRigidObject) return nullptr;
    const auto solids = BodyAccess::solids(*static_cast<PhysicsBody*>(object->getUserPointer()));
    if (solids.empty()) return nullptr;
    if (solids.size() == 1) return solids[0];
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= solids.size()) return solids[0];
    return solids[static_cast<std::size_t>(childIndex)];
}

}  // namespace bullet
}  // namespace eng

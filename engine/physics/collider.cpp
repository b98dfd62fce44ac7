/*
 * Turns each collider's dimensions into the shape settings the physics system works with, and ties
 * registration with that system to awake and onDestroy. settingsFor takes the scaled geometry from
 * the virtual describe, then adds pose, flags, layer, materials and a pointer back to the
 * collider. A geometry change goes through reshape, which asks for a rebuild only once a shape
 * exists. The Collision accessors read through its gameObject pointer, which must be set.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"

namespace eng {

Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), friction(other.friction), bounce(other.bounce) {}

RigidBody* Collider::attachedRigidbody() const { return owner_; }

GameObject& Collider::bodyObject() const { return owner_ ? owner_->gameObject() : gameObject(); }

void Collider::awake() { world().system<PhysicsSystem>().addCollider(*this); }

void Collider::onDestroy() {
    if (auto* system = world().trySystem<PhysicsSystem>()) system->removeCollider(*this);
}

void Collider::reshape() {
    if (!shape_) return;  // not placed yet: the shape will be built from the new values
    if (auto* system = world().trySystem<PhysicsSystem>()) system->rebuildCollider(*this);
}

ShapeSettings Collider::settingsFor(Vec3 scale, Vec3 localPosition, Quat localRotation) const {
    ShapeSettings s = describe(scale);
    // The centre is scaled before it is rotated, because scale acts along the object's own axes.
    // With scale 2, centre (1, 0, 0) and a quarter turn about y, the offset added to localPosition
    // is (0, 0, -2).
    s.position = localPosition + localRotation * (center * scale);
    s.rotation = localRotation * s.rotation;
    s.trigger = isTrigger;
    s.enabled = enabled && gameObject().activeInHierarchy();
    s.layer = gameObject().layer;
    s.friction = friction;
    s.bounce = bounce;
    // Contact delivery casts this back to Collider*, so exactly that pointer type has to be
    // stored.
    s.userData = const_cast<Collider*>(this);
    return s;
}

ShapeSettings BoxCollider::describe(Vec3 scale) const {
    ShapeSettings s;
    s.type = ShapeType::Box;
    s.size = glm::abs(size * scale);
    return s;
}

ShapeSettings SphereCollider::describe(Vec3 scale) const {
    ShapeSettings s;
    s.type = ShapeType::Sphere;
    const Vec3 a = glm::abs(scale);
    // A sphere can't stretch, so the largest axis wins: radius 0.5 under scale (1, -3, 2) becomes
    // 1.5.
    s.radius = radius * std::max({a.x, a.y, a.z});
    return s;
}

ShapeSettings CapsuleCollider::describe(Vec3 scale) const {
    ShapeSettings s;
    s.type = ShapeType::Capsule;
    const Vec3 a = glm::abs(scale);
    s.radius = radius * std::max(a.x, a.z);
    s.height = height * a.y;
    return s;
}

void MeshCollider::setMesh(std::vector<Vec3> meshVertices, std::vector<int> meshIndices) {
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
    reshape();
}

ShapeSettings MeshCollider::describe(Vec3 scale) const {
    scaledVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) scaledVertices_[i] = vertices[i] * scale;
    scaledIndices_.resize(indices.size());
    // Negative indices become 0, since -1 cast to unsigned would turn into 4294967295.
    for (std::size_t i = 0; i < indices.size(); ++i) scaledIndices_[i] = static_cast<std::uint32_t>(std::max(indices[i], 0));
    ShapeSettings s;
    s.type = ShapeType::Mesh;
    s.vertices = scaledVertices_;
    s.indices = scaledIndices_;
    s.convex = convex;
    return s;
}

// Collision ------------------------------------------------------------------------------------

Transform& Collision::transform() const { return gameObject->transform(); }
GameObject& Collision::root() const { return gameObject->transform().root().gameObject(); }
const std::string& Collision::tag() const { return gameObject->tag(); }

}  // namespace eng

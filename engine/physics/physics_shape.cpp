/*
 * Builds the Bullet geometry for a collider and, for static bodies and triggers, manages a
 * collision object that stands in the world on its own. The constructor settles the dimensions and
 * makes the geometry once. After that makeObject creates or refreshes the standalone object from
 * the body's type, the trigger flag and the enabled state, placeObject moves it, and dropObject
 * takes it away. A solid shape on a moving body changes the body itself, so the setters hand such
 * changes to the body's rebuild. The body and its world must still exist when a shape is
 * destroyed, because the destructor may remove its object from that world.
 */
#include "engine/physics/physics_shape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

constexpr float kDefaultMargin = 0.04f;  // metres, Bullet's collision margin for convex shapes

// A box of 1 x 0.1 x 1 m has a smallest half extent of 0.05 m, so its margin becomes 0.2 * 0.05 =
// 0.01 m instead of 0.04 m.
std::unique_ptr<btCollisionShape> makeBox(Vec3 size) {
    // Bullet takes half extents. The floor of 1 mm gives a flat or zero size some thickness.
    const Vec3 half = glm::max(size * 0.5f, Vec3(0.001f));
    auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
    // The margin lies inside the box; keep it small next to thin boxes.
    box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace

PhysicsShape::PhysicsShape(PhysicsBody& body, std::uint32_t id, const ShapeSettings& settings)
    : body_(&body),
      id_(id),
      type_(settings.type),
      size_(settings.size),
      radius_(settings.radius),
      height_(settings.height),
      convex_(settings.convex),
      enabled_(settings.enabled),
      trigger_(settings.trigger),
      layer_(settings.layer),
      friction_(settings.friction),
      bounce_(settings.bounce),
      localPosition_(settings.position),
      localRotation_(settings.rotation),
      userData_(settings.userData) {
    // Clamped radii and heights are written back to the members, so the getters and volume() agree
    // with the geometry.
    switch (type_) {
    case ShapeType::Box:
        shape_ = makeBox(size_);
        break;
    case ShapeType::Sphere:
        radius_ = std::max(radius_, 0.001f);
        shape_ = std::make_unique<btSphereShape>(radius_);
        break;
    case ShapeType::Capsule:
        radius_ = std::max(radius_, 0.001f);
        height_ = std::max(height_, 2.0f * radius_);
        // Bullet's capsule height is the distance between the cap centres: radius 0.5 and total
        // height 2 give 1. A height below the diameter was raised to it above, which gives 0, a
        // sphere.
        shape_ = std::make_unique<btCapsuleShape>(radius_, height_ - 2.0f * radius_);
        break;
    case ShapeType::Mesh:
        if (!convex_ && body.type() != BodyType::Static)
            throw std::invalid_argument("physics: a triangle mesh collider needs a static body (or convex = true)");
        buildMesh(settings);
        break;
    }
    shape_->setUserPointer(this);
}

PhysicsShape::~PhysicsShape() { dropObject(); }

// Copies the mesh into members first, because Bullet's triangle mesh reads vertices and indices in
// place and does not copy them.
void PhysicsShape::buildMesh(const ShapeSettings& settings) {
    if (settings.vertices.empty() || settings.indices.size() < 3)
        throw std::invalid_argument("physics: mesh collider without triangles");
    meshVertices_.reserve(settings.vertices.size() * 3);
    // Starting from a vertex rather than zero keeps the origin out of the bounds: x values from 5
    // to 7 give a width of 2, not 7.
    meshBoundsMin_ = settings.vertices[0];
    meshBoundsMax_ = settings.vertices[0];
    for (const Vec3& v : settings.vertices) {
        meshVertices_.push_back(v.x);
        meshVertices_.push_back(v.y);
        meshVertices_.push_back(v.z);
        meshBoundsMin_ = glm::min(meshBoundsMin_, v);
        meshBoundsMax_ = glm::max(meshBoundsMax_, v);
    }
    size_ = meshBoundsMax_ - meshBoundsMin_;
    // A hull needs only the points, so the index values are not read on this path.
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>(meshVertices_.data(), static_cast<int>(settings.vertices.size()),
                                                        static_cast<int>(3 * sizeof(float)));
        // Drops points that are not corners of the hull; the call after it prepares faces and
        // edges for polyhedral contact tests.
        hull->optimizeConvexHull();
        hull->initializePolyhedralFeatures();
        shape_ = std::move(hull);
        return;
    }
    // The division drops an incomplete last triangle: 8 indices give 2 triangles, and the last two
    // indices are ignored.
    const std::size_t triangles = settings.indices.size() / 3;
    meshIndices_.reserve(triangles * 3);
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        const std::uint32_t index = settings.indices[i];
        // Bullet does not check indices against the vertex count, so a bad one would read past the
        // vertex array.
        if (index >= settings.vertices.size()) throw std::invalid_argument("physics: mesh index out of range");
        meshIndices_.push_back(static_cast<int>(index));
    }
    // This holds raw pointers into both vectors, so neither may be resized while the shape lives.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), meshIndices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(settings.vertices.size()), meshVertices_.data(), static_cast<int>(3 * sizeof(float)));
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
    // Edge information lets contacts slide across the inner edges of the mesh without bumps.
    meshEdges_ = std::make_unique<btTriangleInfoMap>();
    // The mesh shape keeps a pointer to the map. Members are destroyed in reverse order of
    // declaration, so shape_ goes before the map and the vertex data.
    btGenerateInternalEdgeInfo(mesh.get(), meshEdges_.get());
    shape_ = std::move(mesh);
}

float PhysicsShape::volume() const {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (type_) {
    case ShapeType::Box: return size_.x * size_.y * size_.z;
    case ShapeType::Sphere: return 4.0f / 3.0f * pi * radius_ * radius_ * radius_;
    // A cylinder plus the two caps, which make one sphere: radius 0.5 and height 2 give about
    // 0.785 + 0.524 = 1.309.
    case ShapeType::Capsule:
        return pi * radius_ * radius_ * (height_ - 2.0f * radius_) + 4.0f / 3.0f * pi * radius_ * radius_ * radius_;
    // The floor keeps a flat mesh, whose bounding box has no volume, above zero.
    case ShapeType::Mesh: return std::max(size_.x * size_.y * size_.z, 1e-6f);
    }
    return 0.0f;
}

bool PhysicsShape::standalone() const { return trigger_ || body_->type() == BodyType::Static; }

// May be called repeatedly: the object is made once, while flags, pose and membership in the world
// are worked out anew.
void PhysicsShape::makeObject() {
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setUserPointer(this);
        object_->setUserIndex(bullet::kShapeObject);
    }
    const bool isStatic = body_->type() == BodyType::Static;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger on a moving body is kinematic: the solver does not move it, placeObject does.
    flags |= isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // Static colliders never need updating; those riding a moving body are refreshed each step.
    object_->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // The pose is set before the object is added, so it enters the broadphase at the right place.
    placeObject();
    const bool wanted = enabled_ && body_->isActive();
    if (wanted && !objectInWorld_) {
        body_->world().bullet().addCollisionObject(object_.get());
        objectInWorld_ = true;
    } else if (!wanted && objectInWorld_) {
        body_->world().bullet().removeCollisionObject(object_.get());
        objectInWorld_ = false;
    }
}

void PhysicsShape::dropObject() {
    // The world holds a raw pointer to the object, so it must leave the world before it is
    // deleted.
    if (object_ && objectInWorld_) body_->world().bullet().removeCollisionObject(object_.get());
    objectInWorld_ = false;
    object_.reset();
}

void PhysicsShape::placeObject() {
    if (!object_) return;
    object_->setWorldTransform(bullet::toBt(worldPosition(), worldRotation()));
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
    // Updates the broadphase bounds at once, so the object can be found at its new place before
    // the next step.
    if (objectInWorld_) body_->world().bullet().updateSingleAabb(object_.get());
}

void PhysicsShape::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    body_->rebuild();
}

void PhysicsShape::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    body_->rebuild();
}

void PhysicsShape::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (objectInWorld_) {  // re-pair with the new layer
        body_->world().bullet().removeCollisionObject(object_.get());
        body_->world().bullet().addCollisionObject(object_.get());
    }
    body_->refreshLayers();
    if (!standalone()) body_->rebuild();
}

void PhysicsShape::setLocalPose(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    if (standalone())
        placeObject();  // triggers and static colliders carry no mass
    else
        body_->rebuild();
}

Vec3 PhysicsShape::worldPosition() const { return body_->transformPoint(localPosition_); }
// The product applies the local rotation first, then the body's.
Quat PhysicsShape::worldRotation() const { return body_->rotation() * localRotation_; }

}  // namespace eng

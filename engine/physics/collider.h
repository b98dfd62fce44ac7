#pragma once
// Base of the 3D collider components. A collider belongs to the nearest rigid body on its object
// or above it; without one it is static, standing where its object stands. Its contacts reach
// the components of that body's object (or of its own object when static).
//
// `enabled`, `isTrigger` and the object's layer may be written at any time; the physics system
// picks them up before the next step. Geometry changes go through the setters of each shape.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/shape_settings.h"

namespace eng {

class PhysicsBody;
class PhysicsShape;
class PhysicsSystem;
class RigidBody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);   // a copy starts unattached

    bool isTrigger = false;
    Vec3 center{0.0f};        // metres, in the object's space
    float friction = 0.6f;    // averaged with the other collider's
    float bounce = 0.0f;      // 0..1, averaged with the other collider's

    // The rigid body it moves with; null when static.
    RigidBody* attachedRigidbody() const;
    // The object whose components hear this collider's contacts.
    GameObject& bodyObject() const;
    PhysicsShape* tryShape() const { return shape_; }

    void awake() override;
    void onDestroy() override;

protected:
    // The collider's geometry in its object's space, sized by the object's scale.
    virtual ShapeSettings describe(Vec3 scale) const = 0;
    // Rebuilds the shape after a geometry change.
    void reshape();

private:
    friend class PhysicsSystem;
    ShapeSettings settingsFor(Vec3 scale, Vec3 localPosition, Quat localRotation) const;

    // Where the physics system has put this collider (never copied with the component).
    PhysicsShape* shape_ = nullptr;
    RigidBody* owner_ = nullptr;          // the rigid body holding the shape, null when static
    Vec3 syncedPosition_{0.0f};           // shape pose in the body's space, as last given
    Quat syncedRotation_ = identityRotation();
    bool syncedEnabled_ = false;
    bool syncedTrigger_ = false;
    int syncedLayer_ = 0;
    bool registered_ = false;             // awake has run and onDestroy has not
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};          // metres, edge lengths
    void setSize(Vec3 metres) {
        size = metres;
        reshape();
    }

protected:
    ShapeSettings describe(Vec3 scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;      // metres
    void setRadius(float metres) {
        radius = metres;
        reshape();
    }

protected:
    ShapeSettings describe(Vec3 scale) const override;
};

// Along the object's y axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;      // metres
    float height = 2.0f;      // metres, end to end
    void setSize(float radiusMetres, float heightMetres) {
        radius = radiusMetres;
        height = heightMetres;
        reshape();
    }

protected:
    ShapeSettings describe(Vec3 scale) const override;
};

// Triangles from content or from a generator. Without `convex` only static objects may carry
// one (a moving body takes the convex hull).
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;   // object space
    std::vector<int> indices;     // three per triangle
    bool convex = false;
    void setMesh(std::vector<Vec3> meshVertices, std::vector<int> meshIndices);

protected:
    ShapeSettings describe(Vec3 scale) const override;

private:
    mutable std::vector<Vec3> scaledVertices_;
    mutable std::vector<std::uint32_t> scaledIndices_;
};

}  // namespace eng

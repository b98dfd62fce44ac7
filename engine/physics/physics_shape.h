#pragma once
// A collider on a body: its geometry, pose in the body, trigger flag, layer and material.
// Created and destroyed through its body (PhysicsBody::createShape / destroyShape).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape_settings.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace eng {

class PhysicsBody;

class PhysicsShape {
public:
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    PhysicsBody& body() const { return *body_; }
    std::uint32_t id() const { return id_; }  // unique in its world, never reused
    ShapeType type() const { return type_; }

    Vec3 size() const { return size_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    // Volume of the solid in cubic metres (a mesh counts its bounding box).
    float volume() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    int layer() const { return layer_; }
    void setLayer(int layer);
    float friction() const { return friction_; }
    void setFriction(float friction) { friction_ = friction; }
    float bounce() const { return bounce_; }
    void setBounce(float bounce) { bounce_ = bounce; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    void setLocalPose(Vec3 position, Quat rotation);
    Vec3 worldPosition() const;
    Quat worldRotation() const;

    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    PhysicsShape(PhysicsBody& body, std::uint32_t id, const ShapeSettings& settings);

    // Standalone collision objects carry the shapes of static bodies and every trigger:
    // static shapes need no rigid body, triggers must not push.
    bool standalone() const;
    void makeObject();
    void dropObject();
    void placeObject();  // moves the standalone object to the body's current pose
    void buildMesh(const ShapeSettings& settings);

    PhysicsBody* body_ = nullptr;
    std::uint32_t id_ = 0;
    ShapeType type_ = ShapeType::Box;
    Vec3 size_{1.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool convex_ = false;
    bool enabled_ = true;
    bool trigger_ = false;
    int layer_ = 0;
    float friction_ = 0.6f;
    float bounce_ = 0.0f;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    void* userData_ = nullptr;

    std::vector<float> meshVertices_;     // x, y, z per vertex
    std::vector<int> meshIndices_;        // three per triangle
    Vec3 meshBoundsMin_{0.0f};
    Vec3 meshBoundsMax_{0.0f};
    std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    std::unique_ptr<btTriangleInfoMap> meshEdges_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    bool objectInWorld_ = false;
};

}  // namespace eng

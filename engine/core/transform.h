#pragma once
// The pose of a game object in its parent's space, and the hierarchy. World-space values are
// computed from the parent chain on demand, in one pass from the root down (a rider's hand sits
// a dozen levels deep, so nothing may walk the chain once per level).
//
// Every change of a transform's local values or of its parent takes the next number of one
// counter shared by all transforms. The newest such number along the parent chain tells a reader
// (the physics system polling static colliders, the world-pose cache below) whether the world
// pose can have moved since it last looked, without composing it.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner), stamp_(nextChangeStamp()) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { assign(localPosition_, p); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { assign(localRotation_, glm::normalize(q)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { assign(localScale_, s); }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    // Position, rotation and lossy scale together, for the price of one of them.
    struct WorldPose {
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 scale{1.0f};
    };
    WorldPose worldPose() const;
    void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 1, 0));

    // Hierarchy. Children keep their order; child(i) and find reach inactive children.
    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const;          // throws MissingContent
    Transform* tryChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform& find(std::string_view path) const;       // "a/b" below this one; throws MissingContent
    Transform* tryFind(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;

    // Change counting. The stamp of this transform's last change of local position, rotation,
    // scale or parent; writing the value it already holds (to the bit) is no change.
    std::uint64_t changeStamp() const { return stamp_; }
    // The newest stamp on this transform and its parents: it moves whenever the world pose may
    // have changed and stays put while it cannot have.
    std::uint64_t worldChangeStamp() const;

private:
    friend class World;
    static std::uint64_t nextChangeStamp();
    void touched() { stamp_ = nextChangeStamp(); }
    template <class T>
    void assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        touched();
    }
    void detachChild(Transform* c);

    GameObject* owner_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    std::uint64_t stamp_ = 0;
    // The world pose as last composed, and the chain's newest stamp then (0: never composed).
    mutable WorldPose cachedPose_;
    mutable std::uint64_t cachedStamp_ = 0;
};

}  // namespace eng

#pragma once
// Internal to engine/physics: poses of scene objects as the physics system compares and hands
// them on. One walk up the parents, no normalising on the way, so the same hierarchy always
// gives bit-identical values (a changed value means code moved something).
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

inline void worldPose(const Transform& t, Vec3& position, Quat& rotation) {
    position = t.localPosition();
    rotation = t.localRotation();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        position = p->localPosition() + p->localRotation() * (p->localScale() * position);
        rotation = p->localRotation() * rotation;
    }
}

// Pose of `t` in the space of a body whose object stands at (bodyPosition, bodyRotation); in
// metres, without the body object's scale.
inline void relativePose(const Transform& t, Vec3 bodyPosition, Quat bodyRotation, Vec3& position, Quat& rotation) {
    Vec3 p(0.0f);
    Quat q = identityRotation();
    worldPose(t, p, q);
    const Quat inverse = glm::conjugate(bodyRotation);
    position = inverse * (p - bodyPosition);
    rotation = glm::normalize(inverse * q);
}

inline void relativePose(const Transform& t, const Transform& body, Vec3& position, Quat& rotation) {
    Vec3 p(0.0f);
    Quat q = identityRotation();
    worldPose(body, p, q);
    relativePose(t, p, q, position, rotation);
}

inline int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace eng

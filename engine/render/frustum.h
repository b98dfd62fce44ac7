#pragma once
// The six planes of a view volume, for culling boxes that cannot be seen.
#include <array>

#include "engine/render/mesh_data.h"

namespace eng {

class Frustum {
public:
    Frustum() = default;
    // From a view-projection matrix with GL clip space (-w <= x, y, z <= w).
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box is certainly outside (wholly behind one plane).
    bool intersects(const Bounds& box) const;
    // The same for the box swept without end along `direction` (the shadow a caster throws):
    // false only when the box lies wholly behind a plane that the sweep never crosses.
    bool intersectsSwept(const Bounds& box, Vec3 direction) const;

private:
    std::array<Vec4, 6> planes_{};   // inside when dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace eng

/*
 * Ranks indices to the lights by distance from the camera, then filters the front of that ranking
 * in place, so the caller's vector serves as the work space.
 */
#include "engine/render/point_light_pick.h"

#include <algorithm>

namespace eng {

void pickPointLights(std::span<const PointLight> points, Vec3 cameraPosition, const Frustum& view,
                     std::vector<int>& picked) {
    picked.clear();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) picked.push_back(i);
    const int nearest = std::min(static_cast<int>(points.size()), maxPointLights);
    std::partial_sort(picked.begin(), picked.begin() + nearest, picked.end(), [&](int x, int y) {
        return glm::distance(points[static_cast<size_t>(x)].position, cameraPosition) <
               glm::distance(points[static_cast<size_t>(y)].position, cameraPosition);
    });
    int kept = 0;
    for (int k = 0; k < nearest; ++k) {
        const PointLight& p = points[static_cast<size_t>(picked[static_cast<size_t>(k)])];
        // The shader's range (never below a millimetre) plus a margin for rounding at the planes.
        const Vec3 reach(std::max(p.range, 1e-3f) * 1.01f + 0.01f);
        // Since kept never passes k, this overwrites only entries already tested. If 3, 0, 7 are
        // nearest and 0 is out of view, 7 moves to slot 1 and the order holds.
        if (view.intersects({p.position - reach, p.position + reach})) picked[static_cast<size_t>(kept++)] = picked[static_cast<size_t>(k)];
    }
    picked.resize(static_cast<size_t>(kept));
}

}  // namespace eng

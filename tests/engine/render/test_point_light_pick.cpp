// The point lights a camera's frame is lit by: the nearest few, less those that reach nothing in view.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/point_light_pick.h"

namespace eng {
namespace {

PointLight at(Vec3 position, float range) {
    PointLight p;
    p.position = position;
    p.range = range;
    return p;
}

// The camera at the origin looks along +z.
std::vector<int> pick(const std::vector<PointLight>& points) {
    const CameraDesc camera;
    const Frustum view(cameraMatrices(camera, {1280, 720}).viewProjection);
    std::vector<int> picked = {7, 7, 7};   // stale contents are replaced
    pickPointLights(points, camera.position, view, picked);
    return picked;
}

TEST(PointLightPick, TheNearestInViewNearestFirst) {
    const std::vector<PointLight> points = {at({0, 0, 40}, 5), at({0, 0, 10}, 5), at({1, 0, 20}, 5),
                                            at({0, 1, 30}, 5), at({0, 0, 50}, 5), at({-1, 0, 15}, 5)};
    EXPECT_EQ(pick(points), (std::vector<int>{1, 5, 2, 3}));
    EXPECT_TRUE(pick({}).empty());
}

TEST(PointLightPick, LightsThatReachNothingInViewAreLeftOutAndNotReplaced) {
    struct Case {
        const char* name;
        std::vector<PointLight> points;
        std::vector<int> picked;
    };
    const Case cases[] = {
        // Behind the camera, out of reach of the near plane: left out, and the fifth nearest (in
        // view) does not take its place, so the frame lights exactly the pixels it lit before.
        {"behind, out of reach",
         {at({0, 0, -6}, 5), at({0, 0, 10}, 5), at({0, 0, 20}, 5), at({0, 0, 30}, 5), at({0, 0, 40}, 5)},
         {1, 2, 3}},
        {"behind, reaching past the camera", {at({0, 0, -3}, 5)}, {0}},
        {"far off to the side", {at({200, 0, 10}, 20)}, {}},
        {"off to the side, its reach in view", {at({20, 0, 10}, 20)}, {0}},
        {"beyond the far clip", {at({0, 0, 1100}, 50)}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pick(c.points), c.picked) << c.name;
}

}  // namespace
}  // namespace eng

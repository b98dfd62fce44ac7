// Agents that steer light while the camera cannot see them: they steer exactly as before while
// seen, near, or with no camera at all, and unseen they stop steering round other agents.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/camera_component.h"
#include "nav_scene.h"

namespace eng {
namespace {

using test::flatDistance;
using test::NavScene;

struct Drive {
    Vec3 end{0.0f};
    float closest = 1e9f;   // metres to the standing obstacle
};

// A car drives 60 m past a standing bike (an obstacle) in its way, with a camera 45 m behind
// the bike looking along +z (`lookAt` +1), away (-1), or no camera (nullopt).
Drive drivePastBike(bool lightWhenUnseen, std::optional<float> look) {
    NavScene s;
    s.bake();
    if (look) {
        GameObject& cam = s.world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0.0f, 10.0f, -45.0f});
        cam.transform().lookAt({0.0f, 10.0f, -45.0f + *look});
    }
    GameObject& bike = s.world.createObject("bike");
    bike.transform().setPosition({0.0f, 0.5f, 0.0f});
    bike.addComponent<NavObstacle>().radius = 1.0f;
    NavAgent& a = s.agent("car", {-30.0f, 0.0f, 0.0f}, 8.0f, 1.0f);
    a.lightWhenUnseen = lightWhenUnseen;
    a.setDestination({30.0f, 0.0f, 0.0f});
    Drive d;
    for (int i = 0; i < 60 * 10; ++i) {
        s.frame();
        d.closest = std::min(d.closest, flatDistance(a.transform().position(), bike.transform().position()));
    }
    d.end = a.transform().position();
    return d;
}

TEST(NavLightSteering, SeenOrWithoutCameraItSteersAsAnyAgent) {
    const Drive plain = drivePastBike(false, 1.0f);
    EXPECT_GT(plain.closest, 0.9f * 2.0f);
    for (const std::optional<float> look : {std::optional<float>(1.0f), std::optional<float>()}) {
        const Drive light = drivePastBike(true, look);
        EXPECT_EQ(light.end, plain.end) << (look ? "seen" : "no camera");
        EXPECT_EQ(light.closest, plain.closest) << (look ? "seen" : "no camera");
    }
    EXPECT_EQ(drivePastBike(false, -1.0f).closest, plain.closest) << "an agent that does not allow it, unseen";
}

TEST(NavLightSteering, UnseenItNoLongerSteersRoundOthersButStillArrives) {
    const Drive plain = drivePastBike(false, -1.0f);
    const Drive light = drivePastBike(true, -1.0f);
    EXPECT_LT(light.closest, plain.closest - 0.1f);
    EXPECT_LT(flatDistance(light.end, {30.0f, 0.0f, 0.0f}), 1.0f);
}

}  // namespace
}  // namespace eng

// Map 11 ridden: the bike rides the highway upright while the two segments leapfrog ahead of it
// and the waves of traffic come and go; far out along the road (z 30000) single precision still
// holds it as steady as at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/garage/ride_handover.h"
#include "game/modes/endlesscar2.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

constexpr float lane = 320.0f;   // the spawn's lane, the bike's line

class HighwayRide : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        auto& p = eng::Preferences::instance();
        p.setInt("maa", 11);
        p.setInt("mopo", 14);
        p.setInt("tilting", 1);
        writeRideRatings(14);
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene0.json", "scenes/scene1.json", "scenes/scene2.json",
                                                         "scenes/scene3.json", "scenes/scene4.json"});
        world.system<eng::SceneManager>().loadNow(3);
        frames(30);
    }
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
    // Keeps the bike on its lane, throttle up to `limit` km/h (flat out, this bike's own rules
    // would lift it into a wheelie and throw the rider).
    static void rideFrame(BikeControl& b, float limit) {
        const Vec3 at = b.transform().position();
        const Vec3 fwd = b.transform().forward();
        const float have = std::atan2(fwd.x, fwd.z) * 57.2958f;
        const float want = std::atan2(lane - at.x, 25.0f) * 57.2958f;
        b.steerAmount = std::clamp((want - have) / 12.0f, -1.0f, 1.0f);
        b.accelFwd = b.speed < limit ? 1.0f : 0.0f;
    }
    bool onAsphalt(const BikeControl& b) {
        hits.clear();
        world.system<eng::PhysicsSystem>().raycastAll(b.transform().position() + Vec3(0, 1.5f, 0), {0, -1, 0}, 4.0f, hits);
        const eng::RaycastHit* first = nullptr;
        for (const eng::RaycastHit& h : hits)
            if (!h.collider->gameObject().tryComponentInParent<BikeControl>() && (!first || h.distance < first->distance))
                first = &h;
        return first && first->collider->gameObject().tag() == "Street";
    }
    // The heights of the bike over `seconds` of cruising, one a frame.
    std::vector<float> cruise(BikeControl& b, float seconds, float limit = 120.0f) {
        std::vector<float> ys;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            rideFrame(b, limit);
            frames(1);
            ys.push_back(b.transform().position().y);
        }
        return ys;
    }
    std::vector<eng::RaycastHit> hits;
};

TEST_F(HighwayRide, TheBikeRidesUprightWhileTheRoadLeapfrogsAndTrafficComesAndGoes) {
    BikeControl& b = bike();
    const float osa1 = world.find("osa1").transform().position().z;
    const float osa2 = world.find("osa2").transform().position().z;
    std::vector<eng::Ref<eng::GameObject>> cars;   // every wave vehicle seen
    int onRoad = 0, ridden = 0;
    std::vector<eng::GameObject*> now;
    for (int f = 0; f < 60 * 80; ++f) {
        rideFrame(b, 150.0f);   // faster than the cars (120 against this bike): it overtakes
        frames(1);
        ASSERT_FALSE(b.crash) << "fell after " << f / 60.0f << " s at z " << b.transform().position().z;
        ++ridden;
        onRoad += onAsphalt(b);
        now.clear();
        world.findAllWithName("endlesscar", now);
        for (eng::GameObject* o : now)
            if (std::none_of(cars.begin(), cars.end(), [&](const auto& r) { return r.get() == o; })) cars.emplace_back(o);
    }
    const float z = b.transform().position().z;
    EXPECT_GT(z, 2500.0f);
    EXPECT_NEAR(b.transform().position().x, lane, 0.5f);
    EXPECT_EQ(onRoad, ridden) << "road under the bike all the way";
    // Each segment has leapt ahead (first at 549.5 and 1149), by whole stretches.
    const float leaps1 = (world.find("osa1").transform().position().z - osa1) / 1199.0f;
    const float leaps2 = (world.find("osa2").transform().position().z - osa2) / 1199.0f;
    EXPECT_NEAR(leaps1, std::round(leaps1), 1e-3f);
    EXPECT_NEAR(leaps2, std::round(leaps2), 1e-3f);
    EXPECT_GE(leaps1, 1.0f);
    EXPECT_GE(leaps2, 1.0f);
    // Waves have come and their cars have gone, and every car still there holds its lane.
    EXPECT_GE(cars.size(), 5u);
    EXPECT_GE(std::count_if(cars.begin(), cars.end(), [](const auto& r) { return !r.get(); }), 2);
    for (const auto& r : cars)
        if (eng::GameObject* car = r.get()) {
            const float x = car->transform().position().x;
            const float lanes[] = {303, 310, 313, 316, 323};
            EXPECT_TRUE(std::any_of(std::begin(lanes), std::end(lanes), [&](float l) { return std::abs(x - l) < 0.5f; }))
                << "a car at x " << x;
        }
}

TEST_F(HighwayRide, ThirtyKilometresOutTheBikeRidesAsSteadyAsAtTheStart) {
    BikeControl& b = bike();
    cruise(b, 10.0f);   // up to speed
    const std::vector<float> near = cruise(b, 12.0f);
    // Out along the road as a long ride leaves it: both segments 25 stretches on, the bike on
    // osa2 at z 30000, at speed.
    world.find("osa1").transform().setPosition(Vec3(0.0f, -2.0f, 21.5f + 25.0f * 1199.0f));
    world.find("osa2").transform().setPosition(Vec3(0.0f, -2.0f, -264.8f + 25.0f * 1199.0f));
    b.transform().setPosition(Vec3(lane, b.transform().position().y, 30000.0f));
    frames(60);
    const std::vector<float> far = cruise(b, 12.0f);
    ASSERT_FALSE(b.crash);
    EXPECT_GT(b.transform().position().z, 30300.0f);
    EXPECT_NEAR(b.transform().position().x, lane, 0.5f);
    // The height at cruise: its spread over the last 8 s, near and far.
    auto spread = [](const std::vector<float>& ys) {
        const auto [lo, hi] = std::minmax_element(ys.end() - 8 * 60, ys.end());
        return *hi - *lo;
    };
    std::printf("height spread at cruise: %.4f m near the start, %.4f m at z 30000\n", spread(near), spread(far));
    EXPECT_LT(spread(far), 0.01f);
    EXPECT_LT(spread(far), spread(near) + 0.004f) << "no more than a couple of float steps of extra wobble";
}

}  // namespace

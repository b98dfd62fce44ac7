// The traffic layout of the new city as placed for map 1: the avenue runs out through gates in
// both x walls onto a country road that ends in a closed tunnel, its lane cars drive their own
// lanes on the right, and the way-point routes keep right and off the avenue.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"
#include "game/world/car.h"
#include "game/world/car2.h"
#include "game/world/car2b.h"

namespace kaasu {
namespace {

using eng::Vec3;

constexpr float avenueZ = -50.0f;
constexpr float stopWallX = 1240.0f;   // the wall inside each tunnel that ends the road
const float lanes[] = {avenueZ - 4.4f, avenueZ - 1.5f, avenueZ + 1.5f, avenueZ + 4.4f};

class NewcityTraffic : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (registerGameTypes(), true);
        (void)registered;
    }
    static void TearDownTestSuite() { eng::Resources::instance().unloadAll(); }

    void SetUp() override {
        world.instantiate(eng::Resources::instance().load("newcity"));
        world.frame(eng::Time::fixedDeltaTime);   // the colliders join the physics world
    }
    void TearDown() override { world.clear(); }

    std::optional<eng::RaycastHit> cast(Vec3 from, Vec3 direction, float distance) {
        return world.system<eng::PhysicsSystem>().raycast(from, direction, distance);
    }

    eng::World world;
};

TEST_F(NewcityTraffic, TheAvenueRunsThroughBothGatesToTheTunnels) {
    for (const float side : {1.0f, -1.0f}) {
        for (const float z : lanes) {
            SCOPED_TRACE("side " + std::to_string(side) + ", lane z " + std::to_string(z));
            // Nothing in the lane at car height from the plaza's edge to the wall in the tunnel.
            const auto hit = cast({0.0f, 1.0f, z}, {side, 0.0f, 0.0f}, 2000.0f);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(std::abs(hit->point.x), stopWallX, 0.01f) << hit->collider->gameObject().name();
            // Road under the lane all the way, as far as the recycled cars drive into the hill
            // (looked for from under the tunnel's roof).
            for (float x = 0.0f; x <= 1480.0f; x += 20.0f) {
                const auto ground = cast({side * x, 3.0f, z}, {0.0f, -1.0f, 0.0f}, 10.0f);
                ASSERT_TRUE(ground) << "no road at x " << side * x;
                EXPECT_NEAR(ground->point.y, 0.0f, 0.01f) << "at x " << side * x;
                EXPECT_EQ(ground->collider->gameObject().tag(), "Street") << "at x " << side * x;
            }
        }
        // The country road is fenced in on both sides: the bike cannot leave it.
        for (const float x : {320.0f, 700.0f, 1150.0f})
            for (const float across : {1.0f, -1.0f})
                EXPECT_TRUE(cast({side * x, 0.8f, avenueZ}, {0.0f, 0.0f, across}, 30.0f)) << "open at x " << side * x;
    }
}

// Which way along world x a lane car drives, from its x axis.
float drivingX(const eng::GameObject& o, float& acrossOut) {
    const Vec3 axis = o.transform().rotation() * Vec3(1, 0, 0);
    const float sign = o.tryComponent<car>() ? 1.0f : -1.0f;   // `car` drives +x, the others -x
    acrossOut = std::abs(axis.z);
    return sign * axis.x;
}

TEST_F(NewcityTraffic, LaneCarsKeepToTheRightInLanesOfOneClass) {
    std::map<int, std::set<std::string>> classesByLane;
    int cars = 0;
    for (const auto& o : world.objects()) {
        const char* cls = o->tryComponent<car>() ? "car" : o->tryComponent<car2>() ? "car2" : o->tryComponent<car2b>() ? "car2b" : nullptr;
        if (!cls) continue;
        ++cars;
        SCOPED_TRACE(cls);
        float across = 0.0f;
        const float along = drivingX(*o, across);
        EXPECT_NEAR(across, 0.0f, 1e-4f) << "drives across the avenue";
        EXPECT_NEAR(std::abs(along), 1.0f, 1e-4f);
        const float z = o->transform().position().z;
        // Eastbound on the -z side, westbound on the +z side.
        if (along > 0) EXPECT_LT(z, avenueZ);
        else EXPECT_GT(z, avenueZ);
        EXPECT_LT(std::abs(z - avenueZ), 5.0f);
        classesByLane[static_cast<int>(std::lround(z * 10.0f))].insert(cls);
    }
    EXPECT_GE(cars, 4);
    // Cars of one class move at one speed, so only they may share a lane.
    for (const auto& [lane, classes] : classesByLane) EXPECT_EQ(classes.size(), 1u) << "lane z " << lane / 10.0f;
    // Cars coming the other way and cars driving with the bike in both directions.
    std::set<std::string> all;
    for (const auto& [lane, classes] : classesByLane) all.insert(classes.begin(), classes.end());
    EXPECT_EQ(all, (std::set<std::string>{"car", "car2", "car2b"}));
}

TEST_F(NewcityTraffic, WayPointRoutesKeepRightAndOffTheAvenue) {
    const float streets[] = {-250.0f, -150.0f, -50.0f, 50.0f, 150.0f, 250.0f};
    auto nearestStreet = [&](float v) {
        float best = streets[0];
        for (const float s : streets)
            if (std::abs(s - v) < std::abs(best - v)) best = s;
        return best;
    };
    for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{{"carpointa", 25}, {"carpointb", 17}, {"carpointc", 17}}) {
        SCOPED_TRACE(prefix);
        std::vector<Vec3> points;
        for (int i = 1; i <= count; ++i) points.push_back(world.find(prefix + std::to_string(i)).transform().position());
        for (int i = 0; i < count; ++i) {
            const Vec3 a = points[static_cast<std::size_t>(i)];
            const Vec3 b = points[static_cast<std::size_t>((i + 1) % count)];
            EXPECT_GT(std::abs(a.z - avenueZ), 8.0f) << "point " << i + 1 << " on the lane cars' avenue";
            const Vec3 d = b - a;
            // Between two points of one street, the lane is on the right of the way driven
            // (facing +z, right is +x).
            const bool alongX = std::abs(d.x) > std::abs(d.z);
            const Vec3 centre = alongX ? Vec3(a.x, 0.0f, nearestStreet(a.z)) : Vec3(nearestStreet(a.x), 0.0f, a.z);
            const Vec3 right = glm::normalize(Vec3(d.z, 0.0f, -d.x));
            EXPECT_GT(glm::dot(a - centre, right), 1.0f) << "point " << i + 1 << " is not in the right-hand lane";
        }
    }
}

}  // namespace
}  // namespace kaasu

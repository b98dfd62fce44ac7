// Map 12 ridden: a rider who keeps to a lane of the generated road, slows for the sharp bends and
// changes lane round the obstacles and cars rides the whole run upright on the asphalt while the
// road keeps coming ahead, tiles go behind it and traffic cars come and go. With KAASU_ROAD_SHOTS
// set to a folder it also saves pictures of the ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/garage/ride_handover.h"
#include "game/modes/roadGenerate.h"
#include "game/modes/vehicleScript.h"
#include "tests/game/support/game_env.h"
#include "tests/game/support/pictures.h"

using namespace kaasu;
using eng::Vec3;

namespace {

constexpr float laneOffset = 2.0f;   // metres from the centre line

class RoadRide : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        auto& p = eng::Preferences::instance();
        p.setInt("maa", 12);
        p.setInt("mopo", 3);
        p.setInt("tilting", 1);
        writeRideRatings(3);
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene0.json", "scenes/scene1.json", "scenes/scene2.json",
                                                         "scenes/scene3.json", "scenes/scene4.json"});
    }

    // The road's centre line so far: each tile's start and middle, in the order they were laid.
    void centreLine(std::vector<Vec3>& line) const {
        line.clear();
        for (const auto& o : world.objects()) {
            if (o->destroyPending() || o->tag() != "Street") continue;
            const eng::Transform* r = o->transform().tryFind("laneR1");
            const eng::Transform* l = o->transform().tryFind("laneL1");
            if (!r || !l || o->name().find("(Clone)") == std::string::npos) continue;
            line.push_back(o->transform().transformPoint(Vec3(0.0f, 0.5f, 0.0f)));
            line.push_back((r->position() + l->position()) * 0.5f);
        }
    }
    // The point `ahead` metres along the line from the point nearest to `at`, moved to a lane.
    static Vec3 along(const std::vector<Vec3>& line, Vec3 at, float ahead, float lane) {
        std::size_t i = 0;
        for (std::size_t k = 1; k < line.size(); ++k)
            if (glm::distance(line[k], at) < glm::distance(line[i], at)) i = k;
        float left = ahead;
        while (i + 1 < line.size()) {
            const float d = glm::distance(line[i], line[i + 1]);
            if (d >= left) {
                const Vec3 dir = (line[i + 1] - line[i]) / d;
                const Vec3 right = glm::normalize(Vec3(dir.z, 0.0f, -dir.x));
                return line[i] + dir * left + right * lane;
            }
            left -= d;
            ++i;
        }
        return line.back();
    }
    // An obstacle near the lane within the next `range` metres.
    bool laneBlocked(const std::vector<Vec3>& line, Vec3 at, float lane, float range) const {
        std::vector<eng::GameObject*> obstacles;
        world.findAllWithTag("este", obstacles);
        for (float d = 0.0f; d <= range; d += 3.0f) {
            const Vec3 p = along(line, at, d, lane);
            for (const eng::GameObject* o : obstacles) {
                const Vec3 q = o->transform().position();
                if (std::hypot(q.x - p.x, q.z - p.z) < 2.6f) return true;
            }
        }
        return false;
    }
    // Heading change of the road over the next `range` metres, degrees.
    static float bendAhead(const std::vector<Vec3>& line, Vec3 at, float range) {
        const Vec3 a = along(line, at, 0.0f, 0.0f), b = along(line, at, 5.0f, 0.0f);
        const Vec3 c = along(line, at, range, 0.0f), d = along(line, at, range + 5.0f, 0.0f);
        const float h0 = std::atan2(b.x - a.x, b.z - a.z), h1 = std::atan2(d.x - c.x, d.z - c.z);
        return std::abs(eng::deltaAngle(h0 * 57.2958f, h1 * 57.2958f));
    }

    // One frame of riding: steer at a point on the chosen lane, throttle or brake for the bends.
    void rideFrame(BikeControl& bike, std::vector<Vec3>& line, float& lane) {
        centreLine(line);
        const Vec3 at = bike.transform().position();
        if (laneBlocked(line, at, lane, 30.0f) && !laneBlocked(line, at, -lane, 30.0f)) lane = -lane;
        const Vec3 target = along(line, at, 9.0f + bike.speed * 0.12f, lane);
        const Vec3 fwd = bike.transform().forward();
        const float want = std::atan2(target.x - at.x, target.z - at.z) * 57.2958f;
        const float have = std::atan2(fwd.x, fwd.z) * 57.2958f;
        bike.steerAmount = std::clamp(eng::deltaAngle(have, want) / 12.0f, -1.0f, 1.0f);
        const float limit = bendAhead(line, at, 30.0f) > 25.0f ? 45.0f : 75.0f;
        bike.accelFwd = bike.speed < limit ? 1.0f : 0.0f;
        bike.accelBack = bike.speed > limit + 8.0f ? -1.0f : 0.0f;
    }

    // On the asphalt: a ray down from above the bike meets a road tile first, past the bike itself.
    bool onAsphalt(const BikeControl& bike) {
        const Vec3 at = bike.transform().position();
        hits.clear();
        world.system<eng::PhysicsSystem>().raycastAll(at + Vec3(0, 1.5f, 0), {0, -1, 0}, 4.0f, hits);
        const eng::RaycastHit* first = nullptr;
        for (const eng::RaycastHit& h : hits)
            if (!h.collider->gameObject().tryComponentInParent<BikeControl>() && (!first || h.distance < first->distance))
                first = &h;
        return first && first->collider->gameObject().tag() == "Street";
    }
    std::vector<eng::RaycastHit> hits;
};

TEST_F(RoadRide, ARiderKeepingToALaneRidesTheRoadUprightOnAsphalt) {
    world.system<eng::SceneManager>().loadNow(4);
    frames(90);
    BikeControl& bike = world.find("mopo").component<BikeControl>();
    const roadGenerate& road = world.find("roadGenerate").component<roadGenerate>();
    ASSERT_EQ(road.ready, 1);
    std::vector<Vec3> line;
    float lane = laneOffset;
    int onRoad = 0, ridden = 0;
    float topSpeed = 0.0f;
    const Vec3 start = bike.transform().position();
    std::size_t mostTiles = 0;
    std::vector<eng::Ref<eng::GameObject>> cars;   // every traffic car seen
    for (int f = 0; f < 60 * 90; ++f) {
        rideFrame(bike, line, lane);
        frames(1);
        ASSERT_FALSE(bike.crash) << "fell after " << f / 60.0f << " s at " << bike.transform().position().x << ", "
                                 << bike.transform().position().z;
        ++ridden;
        onRoad += onAsphalt(bike);
        topSpeed = std::max(topSpeed, bike.speed);
        // The road: the centre line holds two points a tile.
        mostTiles = std::max(mostTiles, line.size() / 2);
        for (const auto& o : world.objects()) {
            if (!o->tryComponent<vehicleScript>() || o->destroyPending()) continue;
            if (std::none_of(cars.begin(), cars.end(), [&](const auto& r) { return r.get() == o.get(); }))
                cars.emplace_back(o.get());
        }
    }
    EXPECT_GT(onRoad, ridden * 95 / 100);
    EXPECT_GT(topSpeed, 55.0f);
    // 90 s of riding covers well over a kilometre of road, and the road still reaches ahead.
    EXPECT_GT(glm::distance(bike.transform().position(), start), 1000.0f);
    EXPECT_LT(road.newTileToPlayerDist, 110.0f);
    // Only the tiles within 300 m behind the bike and the ones laid ahead of it are left (30 m
    // each), and traffic cars have come and gone.
    EXPECT_LE(mostTiles, (300u + 110u) / 30u + 2u);
    EXPECT_GE(cars.size(), 4u);
    EXPECT_GE(std::count_if(cars.begin(), cars.end(), [](const auto& r) { return !r.get(); }), 2);
}

TEST_F(RoadRide, PicturesOfTheRideWhenAsked) {
    const char* folder = std::getenv("KAASU_ROAD_SHOTS");
    if (!folder) GTEST_SKIP() << "set KAASU_ROAD_SHOTS to a folder to save the pictures";
    std::unique_ptr<eng::Renderer> renderer = kaasu::testing::offscreenRenderer(1280, 720);
    ASSERT_TRUE(renderer->drawsPixels());
    auto& render = world.system<eng::RenderSystem>();
    render.useRenderer(renderer.get());
    world.system<eng::SceneManager>().loadNow(4);
    std::vector<Vec3> line;
    float lane = laneOffset;
    const std::vector<float> shots = {6.0f, 20.0f, 32.0f, 45.0f};
    std::size_t next = 0;
    for (int f = 0; next < shots.size() && f < 60 * 60; ++f) {
        eng::GameObject* mopo = world.tryFind("mopo");
        BikeControl* bike = mopo ? mopo->tryComponent<BikeControl>() : nullptr;
        if (bike && world.time().time > 1.5) rideFrame(*bike, line, lane);
        const bool shoot = world.time().time + 1.0 / 60.0 >= shots[next];
        render.drawing = shoot;
        frames(1);
        if (shoot) render.saveScreenshot(std::string(folder) + "/road_" + std::to_string(int(shots[next++])) + "s.png");
    }
    render.drawing = false;
    render.useRenderer(nullptr);
}

}  // namespace

// The endless road's traffic car: how hard it drives for its steering, which lane point it takes
// next, giving up with nothing ahead, leaving when it has no target or the bike is far, and the
// real car templates driving their lane round a chain of bends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/resources.h"
#include "game/modes/vehicleScript.h"
#include "tests/game/support/game_env.h"
#include "tests/game/support/pictures.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class VehicleScript : public kaasu::testing::GameWorldTest {
protected:
    // A car at the origin facing +z with a steering front axle and a driven rear axle of bare
    // wheel colliders (no body: the wheels only take what the script sets).
    vehicleScript& car(const std::string& lane = "laneR1") {
        eng::GameObject& o = world.createObject("roadcar(Clone)");
        auto& v = o.addComponent<vehicleScript>();
        v.nameWP_GO = lane;
        v.maxSteeringAngle = 30.0f;
        for (int axle = 0; axle < 2; ++axle) {
            AxleInfo a;
            a.leftWheel = &world.createObject("wheel", &o.transform()).addComponent<eng::WheelCollider>();
            a.rightWheel = &world.createObject("wheel", &o.transform()).addComponent<eng::WheelCollider>();
            a.steering = axle == 0;
            a.motor = axle == 1;
            v.axleInfos.push_back(a);
        }
        return v;
    }
    eng::GameObject& point(Vec3 at, const char* lane = "laneR1") {
        eng::GameObject& p = world.createObject(lane);
        p.transform().setPosition(at);
        return p;
    }
    // A point `distance` away at `heading` degrees from straight ahead (+z), right positive.
    static Vec3 atHeading(float distance, float heading) {
        const float r = glm::radians(heading);
        return Vec3(std::sin(r) * distance, 0.0f, std::cos(r) * distance);
    }
};

TEST_F(VehicleScript, MotorEasesOffWithTheWholeDegreesOfSteering) {
    const struct {
        float heading;
        float steering;
        int motor;
    } rows[] = {{10.5f, 10.5f, 450}, {-10.5f, -10.5f, 445}, {0.0f, 0.0f, 500}, {45.0f, 30.0f, 350},
                {-170.0f, -30.0f, 350}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heading);
        world.clear();
        vehicleScript& v = car();
        point(atHeading(40.0f, row.heading));
        steps(1);
        EXPECT_NEAR(v.steering, row.steering, 1e-3f);
        EXPECT_EQ(v.motorPower, row.motor);
    }
}

TEST_F(VehicleScript, WheelsTakeLastStepsSteeringAndTorque) {
    vehicleScript& v = car();
    point(atHeading(40.0f, 10.5f));
    eng::WheelCollider& front = *v.axleInfos[0].leftWheel;
    eng::WheelCollider& rear = *v.axleInfos[1].rightWheel;
    steps(1);   // the start values: straight, 500, no brake
    EXPECT_FLOAT_EQ(front.steerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(rear.motorTorque(), 500.0f);
    EXPECT_FLOAT_EQ(front.motorTorque(), 0.0f);   // the front axle is not driven
    steps(1);
    EXPECT_NEAR(front.steerAngle(), 10.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rear.steerAngle(), 0.0f);     // nor does the rear one steer
    EXPECT_FLOAT_EQ(rear.motorTorque(), 450.0f);
    EXPECT_FLOAT_EQ(rear.brakeTorque(), 0.0f);
}

TEST_F(VehicleScript, SearchTakesTheNearestPointAheadBetween6And150) {
    const struct {
        const char* what;
        std::vector<Vec3> points;
        int chosen;   // index into points, -1 for none
    } rows[] = {
        {"too close", {atHeading(5.9f, 0.0f)}, -1},
        {"at the limit", {atHeading(150.0f, 0.0f)}, -1},
        {"just inside", {atHeading(149.9f, 0.0f)}, 0},
        {"a nearer one abeam is skipped", {Vec3(20.0f, 0.0f, 0.0f), atHeading(60.0f, 0.0f)}, 1},
        {"abeam on the left and behind", {Vec3(-20.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -20.0f)}, -1},
        {"the nearer of two ahead", {atHeading(60.0f, -20.0f), atHeading(30.0f, 40.0f), atHeading(90.0f, 0.0f)}, 1},
        {"just inside the side limit", {atHeading(30.0f, 89.5f)}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        world.clear();
        vehicleScript& v = car();
        eng::GameObject& old = point(Vec3(0.0f, 0.0f, 2.0f));   // the target just reached
        std::vector<eng::GameObject*> made;
        for (const Vec3& p : row.points) made.push_back(&point(p));
        point(atHeading(30.0f, 0.0f), "laneL1");   // the other lane is never looked at
        world.frame(0.0f);                         // start: the nearest point, the one reached
        ASSERT_EQ(v.targetWP.get(), &old);
        v.ScanForNextWP();
        EXPECT_EQ(v.targetWP.get(), row.chosen < 0 ? &old : made[static_cast<std::size_t>(row.chosen)]);
        EXPECT_EQ(v.brakePower, row.chosen < 0 ? 1000 : 0);
    }
}

TEST_F(VehicleScript, FailedSearchBrakesFromTheNextStepAndKeepsSearching) {
    vehicleScript& v = car();
    eng::GameObject& reached = point(Vec3(0.0f, 0.0f, 3.0f));
    eng::WheelCollider& rear = *v.axleInfos[1].leftWheel;
    steps(1);   // within 5 of the only point: the search finds nothing ahead
    EXPECT_EQ(v.targetWP.get(), &reached);
    EXPECT_EQ(v.standardMotorPower, 0);
    EXPECT_EQ(v.brakePower, 1000);
    EXPECT_FLOAT_EQ(rear.brakeTorque(), 0.0f);   // this step still drove
    EXPECT_FLOAT_EQ(rear.motorTorque(), 500.0f);
    // The next step brakes and works out no drive; the wheels get that drive the step after.
    steps(1);
    EXPECT_FLOAT_EQ(rear.brakeTorque(), 1000.0f);
    EXPECT_EQ(v.motorPower, 0);
    steps(1);
    EXPECT_FLOAT_EQ(rear.motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(rear.brakeTorque(), 1000.0f);
    // A point that turns up ahead is taken by the next search; the car stays stopped.
    eng::GameObject& next = point(Vec3(0.0f, 0.0f, 30.0f));
    steps(1);
    EXPECT_EQ(v.targetWP.get(), &next);
    EXPECT_EQ(v.motorPower, 0);
}

TEST_F(VehicleScript, StartTakesTheNearestPointOfItsLaneEvenBehind) {
    vehicleScript& v = car("laneX");   // an unknown lane name falls back to the right lane
    eng::GameObject& behind = point(Vec3(0.0f, 0.0f, -14.0f));
    point(Vec3(0.0f, 0.0f, 16.0f));
    point(Vec3(0.0f, 0.0f, -1.0f), "laneL1");
    world.createObject("mopo");
    eng::GameObject& newest = world.createObject("mopo");
    world.frame(0.0f);
    EXPECT_EQ(v.nameWP_GO, "laneR1");
    EXPECT_EQ(v.targetsWPList.size(), 2u);
    EXPECT_EQ(v.targetWP.get(), &behind);
    EXPECT_EQ(v.playerDriver.get(), &newest);
    EXPECT_EQ(v.motorPower, 500);
}

TEST_F(VehicleScript, CarLeavesWithoutATargetOrFarFromTheBike) {
    const struct {
        const char* what;
        float pointAt;   // metres ahead of the car
        float bikeAt;    // metres behind the car
        bool stays;
    } rows[] = {{"no point within 150", 150.0f, 10.0f, false},
                {"bike 200 away", 40.0f, 200.0f, true},
                {"bike 200.1 away", 40.0f, 200.1f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        world.clear();
        eng::Ref<eng::GameObject> c(&car().gameObject());
        point(Vec3(0.0f, 0.0f, row.pointAt));
        world.createObject("mopo").transform().setPosition(Vec3(0.0f, 0.0f, -row.bikeAt));
        steps(1);
        frames(1);   // removal happens at the end of a frame
        EXPECT_EQ(c.get() != nullptr, row.stays);
    }
}

TEST_F(VehicleScript, LostTargetRemovesTheCar) {
    eng::Ref<eng::GameObject> c(&car().gameObject());
    eng::GameObject& p = point(Vec3(0.0f, 0.0f, 30.0f));
    steps(1);
    world.destroy(p);   // its tile went
    frames(2);
    EXPECT_FALSE(c.get());
}

}  // namespace

namespace {

// The real car templates on a chain of real tiles, started the way the generator places them.
class RoadCarDrive : public kaasu::testing::GameWorldTest {
protected:
    eng::GameObject& lay(const std::string& name) {
        eng::GameObject& t = world.instantiate(eng::Resources::instance().load(name), end, eng::eulerToQuat(endEuler));
        const eng::Transform& e = t.transform().find("roadEndCoords");
        end = e.position();
        endEuler = e.eulerAngles();
        return t;
    }
    std::optional<eng::RaycastHit> down(Vec3 over) {
        // From just above the road under the car, below its body.
        return world.system<eng::PhysicsSystem>().raycast(over + Vec3(0, 0.25f, 0), {0, -1, 0}, 3.0f);
    }
    Vec3 end{0.0f, -0.5f, 0.0f};
    Vec3 endEuler{0.0f};
};

const char* const bends[] = {"road_straight", "road_straight", "road_R_medium", "road_R_hard", "road_straight",
                             "road_L_extreme", "road_L_medium", "road_up", "road_R_extreme", "road_down",
                             "road_straight", "road_L_hard", "road_straight", "road_straight"};

TEST_F(RoadCarDrive, CarsDriveTheirLaneRoundTheBendsOnTheAsphalt) {
    for (const char* model : {"roadcar1", "roadcar2", "roadcar3"}) {
        for (const bool oncoming : {false, true}) {
            SCOPED_TRACE(std::string(model) + (oncoming ? " oncoming" : ""));
            world.clear();
            end = Vec3(0.0f, -0.5f, 0.0f);
            endEuler = Vec3(0.0f);
            std::vector<eng::GameObject*> tiles;
            for (const char* b : bends) tiles.push_back(&lay(b));
            // The right-hand car starts on the first tile, the oncoming one on the last, facing back.
            const eng::GameObject& from = oncoming ? *tiles.back() : *tiles.front();
            const char* lane = oncoming ? "laneL1" : "laneR1";
            const eng::Transform& start = from.transform().find(lane);
            eng::Quat facing = from.transform().rotation();
            if (oncoming) facing = facing * eng::eulerToQuat(Vec3(0.0f, 180.0f, 0.0f));
            eng::GameObject& car = world.instantiate(eng::Resources::instance().load(model),
                                                     start.position() + Vec3(0.0f, 1.5f, 0.0f), facing);
            car.component<vehicleScript>().nameWP_GO = lane;
            eng::Ref<eng::GameObject> ref(&car);
            float offRoad = 0.0f, lowestUp = 1.0f, topSpeed = 0.0f;
            for (int s = 0; s < 50 * 40 && ref.get() && ref->component<vehicleScript>().brakePower == 0; ++s) {
                steps(1);
                if (s < 100 || !ref.get()) continue;
                const eng::Transform& t = ref->transform();
                lowestUp = std::min(lowestUp, t.up().y);
                topSpeed = std::max(topSpeed, glm::length(ref->component<eng::RigidBody>().velocity()));
                const auto hit = down(t.position());
                if (!hit || hit->collider->gameObject().tag() != "Street") offRoad += 0.02f;
            }
            ASSERT_TRUE(ref.get());
            const vehicleScript& v = ref->component<vehicleScript>();
            // It got to the far end of the road and gave up there. Steering at one point a tile, it
            // cuts the inside of the sharpest bends onto the verge for a moment, no more.
            const eng::GameObject& last = oncoming ? *tiles.front() : *tiles.back();
            EXPECT_EQ(v.brakePower, 1000);
            EXPECT_EQ(v.targetWP.get(), &last.transform().find(lane).gameObject());
            EXPECT_LT(offRoad, 1.0f);
            EXPECT_GT(lowestUp, 0.9f);
            EXPECT_GT(topSpeed, 10.0f);
            EXPECT_LT(topSpeed, 20.0f);
        }
    }
}

}  // namespace

namespace {

// With KAASU_ROAD_SHOTS set to a folder: a picture of a car taking the sharp right-hand bend in its
// lane, from a camera following it.
TEST_F(RoadCarDrive, PictureOfACarInABendWhenAsked) {
    const char* folder = std::getenv("KAASU_ROAD_SHOTS");
    if (!folder) GTEST_SKIP() << "set KAASU_ROAD_SHOTS to a folder to save the picture";
    std::unique_ptr<eng::Renderer> renderer = kaasu::testing::offscreenRenderer(1280, 720);
    ASSERT_TRUE(renderer->drawsPixels());
    auto& render = world.system<eng::RenderSystem>();
    render.useRenderer(renderer.get());
    std::vector<eng::GameObject*> tiles;
    for (const char* b : bends) tiles.push_back(&lay(b));
    eng::GameObject& sun = world.createObject("sun");
    sun.addComponent<eng::Light>();
    sun.transform().setEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    eng::GameObject& eye = world.createObject("camera");
    eye.addComponent<eng::Camera>().backgroundColor = eng::Color{0.72f, 0.8f, 0.88f, 1.0f};
    const eng::Transform& start = tiles.front()->transform().find("laneR1");
    eng::GameObject& car = world.instantiate(eng::Resources::instance().load("roadcar2"),
                                             start.position() + Vec3(0.0f, 1.5f, 0.0f), eng::identityRotation());
    car.component<vehicleScript>().nameWP_GO = "laneR1";
    const Vec3 bend = tiles[3]->transform().find("laneR1").position();   // the middle of the hard bend
    for (int s = 0; s < 50 * 30; ++s) {
        const eng::Transform& t = car.transform();
        eye.transform().setPosition(t.position() - t.forward() * 11.0f + Vec3(0.0f, 4.5f, 0.0f));
        eye.transform().lookAt(t.position() + t.forward() * 6.0f);
        const bool shoot = glm::distance(t.position(), bend) < 3.0f;
        render.drawing = shoot;
        steps(1);
        if (shoot) {
            render.saveScreenshot(std::string(folder) + "/roadcar_bend.png");
            break;
        }
    }
    render.drawing = false;
    render.useRenderer(nullptr);
}

}  // namespace

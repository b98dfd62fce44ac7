// The road generator's demonstration scenes: the race clock and its result, the finish gates and
// when they appear, the sliders feeding the generator, the menu's pick and the player car's
// controls and dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/modes/distanceCounter.h"
#include "game/modes/gameTypeSelect.h"
#include "game/modes/gatesCreator.h"
#include "game/modes/gatesScript.h"
#include "game/modes/onScreenConrols.h"
#include "game/modes/roadGenerate.h"
#include "game/modes/timerCountDown.h"
#include "game/modes/vehiclePlayerScript.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Puts the demonstration scenes' components in a test world, feeds them chosen times, pointers,
// triggers and axes, and checks what they decide. The base fixture gives the world its input and
// scene list; the race and car fixtures run its SetUp first and then add their own objects. Some
// tests call a component's method directly, others let frames or seconds pass so that it acts by
// itself. Waits add up within a test, so their order matters.
class RoadDemo : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.system<eng::InputSystem>().useInput(input);
        // The order matters: the menu test's loadNow(0) relies on demo_Select being first.
        world.system<eng::SceneManager>().setSceneFiles(
            {"scenes/demo_Select.json", "scenes/demo_curvatureControls.json", "scenes/demo_countDown.json"});
    }
    const std::string& scene() { return world.system<eng::SceneManager>().activeSceneName(); }
};

// The rows expect the remaining time rounded up: at 53.2 of 60 s there are 6.8 left, shown as
// 00:07. Exactly 10 left is red, while 10.1 left shows 00:11 and is not. Past the end, at 61, the
// clock holds 00:00.
TEST_F(RoadDemo, ClockShowsTheSecondsLeftRedInTheLastTenAndStopsAtZero) {
    const struct {
        float now;
        const char* text;
        bool red;
    } rows[] = {{53.2f, "00:07", true}, {45.0f, "00:15", false}, {0.0f, "00:60", false},
                {50.0f, "00:10", true}, {49.9f, "00:11", false}, {60.0f, "00:00", true}, {61.0f, "00:00", true}};
    timerCountDown& t = world.createObject("gameScenario").addComponent<timerCountDown>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now);
        t.nowTime = row.now;
        EXPECT_EQ(t.clockText(), row.text);
        EXPECT_EQ(t.clockRed(), row.red);
    }
}

// The race is decided once: the first of the gate and the clock wins, and 4 s later the screen
// fades and a second after that the menu comes back.
class RoadDemoRace : public RoadDemo {
protected:
    void SetUp() override {
        RoadDemo::SetUp();
        timer = &world.createObject("gameScenario").addComponent<timerCountDown>();
        timer->countDownInSeconds = 3;
        eng::GameObject& g = world.createObject("finishgates");
        gate = &g.addComponent<gatesScript>();
        eng::GameObject& car = world.createObject("player_vehicle");
        // The collider sits on a child of the car, so the gate has to go by the root object to
        // accept it; the stranger is a root of its own.
        carBody = &world.createObject("body", &car.transform()).addComponent<eng::BoxCollider>();
        stranger = &world.createObject("roadcar(Clone)").addComponent<eng::BoxCollider>();
        frames(1);
    }
    timerCountDown* timer = nullptr;
    gatesScript* gate = nullptr;
    eng::BoxCollider* carBody = nullptr;
    eng::BoxCollider* stranger = nullptr;
};

TEST_F(RoadDemoRace, AWinStandsAgainstTheClockAndTheMenuComesBackFiveSecondsLater) {
    gate->onTriggerEnter(*stranger);   // another root: nothing
    EXPECT_FALSE(timer->endStatus);
    seconds(1.0f);
    gate->onTriggerEnter(*carBody);
    EXPECT_EQ(timer->lostStatus, "WIN !");
    seconds(2.5f);   // past the 3 s of the clock
    EXPECT_EQ(timer->lostStatus, "WIN !");
    // Now 3.9 s after the win, just before the fade is due at 4 s.
    seconds(1.4f);
    EXPECT_EQ(scene(), "");
    // Now 5.1 s after the win, past both the 4 s wait and the second that follows the fade.
    seconds(1.2f);
    EXPECT_EQ(scene(), "demo_Select");
}

// The mirror of the win: 3.1 s is just past the 3 s clock, and a car that reaches the gate
// afterwards can't turn the failure into a win.
TEST_F(RoadDemoRace, ATimeOutStandsAgainstTheGate) {
    seconds(3.1f);
    EXPECT_TRUE(timer->endStatus);
    EXPECT_EQ(timer->lostStatus, "FAILED !");
    gate->onTriggerEnter(*carBody);
    EXPECT_EQ(timer->lostStatus, "FAILED !");
}

// The limit is strict: 800 gives no gate and 801 does. The frame at 900 still meets the condition,
// so a count of 1 there shows that no second gate is made.
TEST_F(RoadDemo, GatesAppearOnceAtTheRoadsEndPastEightHundredMetres) {
    eng::GameObject& road = world.createObject("roadGenerate");
    roadGenerate& gen = road.addComponent<roadGenerate>();
    distanceCounter& counter = road.addComponent<distanceCounter>();
    gatesCreator& gates = road.addComponent<gatesCreator>();
    gates.finishGates = &eng::Resources::instance().load("demogate");
    // The place and heading the gate must take over. Only three frames run, far short of the
    // second the generator waits before laying a tile, so it doesn't overwrite them.
    gen.lastRoadTilePosition = Vec3(12.0f, 3.0f, 400.0f);
    gen.lastRoadTileEndRotation = Vec3(0.0f, 35.0f, 0.0f);
    auto count = [&] {
        std::vector<eng::GameObject*> all;
        world.findAllWithName("finishgates(Clone)", all);
        return all.size();
    };
    for (const int d : {800, 801, 900}) {
        SCOPED_TRACE(d);
        counter.passedDistance = d;
        frames(1);
        EXPECT_EQ(count(), d == 800 ? 0u : 1u);
    }
    const eng::Transform& t = world.find("finishgates(Clone)").transform();
    EXPECT_NEAR(glm::distance(t.position(), gen.lastRoadTilePosition), 0.0f, 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, 35.0f, 1e-3f);
    EXPECT_TRUE(gates.gatesAreEstablished);
}

// 12.5 goes down to 12 and 13.5 up to 14, each to its even neighbour; rounding halves up would
// give 13 for the first. 99.6 is no tie and goes to 100.
TEST_F(RoadDemo, SlidersReachTheGeneratorRoundedHalfToEven) {
    eng::GameObject& road = world.createObject("roadGenerate");
    roadGenerate& gen = road.addComponent<roadGenerate>();
    onScreenConrols& sliders = road.addComponent<onScreenConrols>();
    frames(1);
    sliders.onGUI();   // a drawing pass: outside a GUI frame the sliders keep their values
    EXPECT_EQ(std::vector<int>({gen.roadHardess, gen.hillsPercentage, gen.traffic, gen.spoilers, gen.sideProps}),
              std::vector<int>({25, 5, 10, 0, 80}));
    sliders.curvatureSliderValue = 12.5f;
    sliders.hillsSliderValue = 13.5f;
    sliders.trafficSliderValue = 99.6f;
    sliders.onGUI();
    EXPECT_EQ(gen.roadHardess, 12);
    EXPECT_EQ(gen.hillsPercentage, 14);
    EXPECT_EQ(gen.traffic, 100);
}

// The label positions are counted from the top of a screen 720 pixels high, so subtracting them
// from 720 gives the pointer's bottom-left origin: 300 from the top is 420.
TEST_F(RoadDemo, MenuPickOpensTheChosenSceneASecondLaterAndAMissNothing) {
    const struct {
        const char* what;
        eng::Vec2 pointer;   // pixels, bottom-left origin
        const char* opens;
    } rows[] = {{"the run's label", {213.0f, 720.0f - 300.0f}, "demo_curvatureControls"},
                {"the race's label", {853.0f, 720.0f - 360.0f}, "demo_countDown"},
                {"empty space", {640.0f, 720.0f - 600.0f}, "demo_Select"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs a fresh menu, as the row before may have left it for another scene.
        world.system<eng::SceneManager>().loadNow(0);
        frames(2);
        world.find("gameTypeSelect").component<gameTypeSelect>().pick(row.pointer);
        seconds(0.9f);
        EXPECT_EQ(scene(), "demo_Select");
        seconds(0.2f);
        EXPECT_EQ(scene(), row.opens);
    }
}

// The player car on a road tile: the input axes steer and drive it, and its dust follows the
// ground under the emitter.
class RoadDemoCar : public RoadDemo {
protected:
    void SetUp() override {
        RoadDemo::SetUp();
        world.instantiate(eng::Resources::instance().load("road_straight"), Vec3(0.0f, -0.5f, 0.0f), eng::identityRotation());
        car = &world.instantiate(eng::Resources::instance().load("democar"), Vec3(2.0f, 0.2f, 10.0f), eng::identityRotation());
        script = &car->component<vehiclePlayerScript>();
        dust = script->dustGenerator.get();
        frames(1);
    }
    eng::GameObject* car = nullptr;
    vehiclePlayerScript* script = nullptr;
    eng::ParticleSystem* dust = nullptr;
};

// Axle 0 steers without driving and axle 1 drives without steering, so each is checked for what it
// gets and for the zero it must keep.
TEST_F(RoadDemoCar, AxesSteerTheFrontAndDriveTheRear) {
    input.setAxis("Horizontal", -0.5f);
    input.setAxis("Vertical", 1.0f);
    steps(1);
    const AxleInfo& front = script->axleInfos[0];
    const AxleInfo& rear = script->axleInfos[1];
    EXPECT_FLOAT_EQ(front.leftWheel->steerAngle(), -0.5f * script->maxSteeringAngle);
    EXPECT_FLOAT_EQ(front.rightWheel->motorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(rear.leftWheel->motorTorque(), script->maxMotorTorque);
    EXPECT_FLOAT_EQ(rear.rightWheel->steerAngle(), 0.0f);
    seconds(3.0f);
    EXPECT_GT(glm::distance(car->transform().position(), Vec3(2.0f, 0.2f, 10.0f)), 5.0f);
}

// On grass the rate is half the speed in km/h: 10 m/s is 36 km/h and gives 18, 1/3 m/s is 1.2 km/h
// and gives 0.6. Asphalt only switches emission off and leaves the rate at 5. The first three rows
// start with emission opposite to the expected value, so the change must come from updateDust.
TEST_F(RoadDemoCar, DustOnGrassAtHalfTheSpeedOffOnAsphaltUnchangedWithNothingBelow) {
    ASSERT_NE(dust, nullptr);
    const struct {
        const char* what;
        Vec3 at;
        float speed;   // m/s
        bool startEmission;
        bool emission;
        float rate;
    } rows[] = {{"grass", {12.0f, 1.0f, 15.0f}, 10.0f, false, true, 18.0f},
                {"grass, speed read to a tenth of a km/h", {-12.0f, 1.0f, 15.0f}, 1.0f / 3.0f, false, true, 0.6f},
                {"asphalt", {1.0f, 1.0f, 15.0f}, 10.0f, true, false, 5.0f},
                {"nothing below", {500.0f, 1.0f, 15.0f}, 10.0f, true, true, 5.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Detached, so the emitter can stand over each surface while the car stays where it is.
        dust->transform().setParent(nullptr);
        dust->transform().setPosition(row.at);
        dust->emission = row.startEmission;
        dust->rate = 5.0f;
        script->updateDust(row.speed);
        EXPECT_EQ(dust->emission, row.emission);
        EXPECT_NEAR(dust->rate, row.rate, 1e-4f);
    }
}

}  // namespace

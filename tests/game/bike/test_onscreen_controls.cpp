// The ride's on-screen controls: the camera's handlers write the bound bike's inputs, the reset
// button lifts the bike once per cooldown, and the buttons of the riding scene reach the
// handlers through touches and the named input buttons of the keyboard bindings.
#include <gtest/gtest.h>

#include "tests/game/support/game_env.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/value.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/nappivari.h"
#include "game/game_types.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;
using eng::Vec3;

namespace {

constexpr int testBike = 7;

class OnscreenControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kaasu::testing::startSilentGame();
    }
    static void TearDownTestSuite() { kaasu::testing::stopSilentGame(); }
    void SetUp() override {
        kaasu::testing::prepareHeadlessWorld(world);
        input.setScreenSize(1280, 720);
        world.system<eng::InputSystem>().useInput(input);   // input before the UI reads it
        world.system<eng::UiSystem>();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    }
    void TearDown() override {
        world.clear();
        eng::setLogQuiet(false);
    }
    // A ride on a map without scenery, with the nitro part fitted; the camera binds after 2 s.
    void ride() {
        auto& p = eng::Preferences::instance();
        p.setInt("maa", 500);
        p.setInt("mopo", testBike);
        p.setInt(std::to_string(testBike) + "parts10", 2);
        p.setInt("tilting", 1);
        p.setInt("newplayer", 1);   // no first-ride help panel over the controls
        for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) p.setInt(k, 80);
        world.system<eng::SceneManager>().loadNow(0);
        seconds(2.2f);
        ASSERT_EQ(cam().bikeScript.get(), &bike());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::headlessFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    eng::GameObject& camObject() { return world.find("Main Camera"); }
    BikeCamera& cam() { return camObject().component<BikeCamera>(); }
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
    void call(const std::string& op, const eng::Value& arg = {}) {
        ASSERT_TRUE(world.sendMessage(camObject(), op, arg)) << op;
    }

    eng::Input input;
    eng::World world;
};

// The input each handler writes, read back as a number (a bool reads 0 or 1).
struct Handler {
    const char* operation;
    eng::Value press;
    eng::Value release;
    float pressed;   // the field's value while held; 0 after the release
    std::function<float(const BikeControl&)> field;
};

const Handler handlers[] = {
    {"BikeAccelForward", 1.0f, 0.0f, 1.0f, [](const BikeControl& b) { return b.accelFwd; }},
    {"BikeAccelBack", -1.0f, 0.0f, -1.0f, [](const BikeControl& b) { return b.accelBack; }},
    {"BikeSteer", -1.0f, 0.0f, -1.0f, [](const BikeControl& b) { return b.steerAmount; }},
    {"BikeSteer", 1.0f, 0.0f, 1.0f, [](const BikeControl& b) { return b.steerAmount; }},
    {"BikeSteer", 0.4f, 0.0f, 0.4f, [](const BikeControl& b) { return b.steerAmount; }},
    {"BikeHandBrake", true, false, 1.0f, [](const BikeControl& b) { return b.brake2 ? 1.0f : 0.0f; }},
    {"BikeShift", true, false, 1.0f, [](const BikeControl& b) { return b.shift ? 1.0f : 0.0f; }},
    {"BikeShift", true, false, 1.0f, [](const BikeControl& b) { return b.nojaataakse ? 1.0f : 0.0f; }},
    {"BikeShift2", true, false, 1.0f, [](const BikeControl& b) { return b.shift2 ? 1.0f : 0.0f; }},
    {"nitro", 1.0f, 0.0f, 1.0f, [](const BikeControl& b) { return b.nos; }},
};

TEST_F(OnscreenControls, EachHandlerWritesItsInputOnPressAndClearsItOnRelease) {
    ride();
    for (const Handler& h : handlers) {
        SCOPED_TRACE(std::string(h.operation) + " " + h.press.asString());
        EXPECT_EQ(h.field(bike()), 0.0f);
        call(h.operation, h.press);
        EXPECT_FLOAT_EQ(h.field(bike()), h.pressed);
        call(h.operation, h.release);
        EXPECT_EQ(h.field(bike()), 0.0f);
    }
}

TEST_F(OnscreenControls, GearHandlersShiftTheBike) {
    ride();
    BikeControl& b = bike();
    b.ismanual = 1;
    b.bikeSetting.automaticGear = false;
    b.currentGear = 2;
    b.NeutralGear = false;
    call("gearupp");
    EXPECT_EQ(b.currentGear, 3);
    seconds(0.6f);   // the gearbox takes no new shift for half a second
    call("geardownn");
    EXPECT_EQ(b.currentGear, 2);
}

// Without a bike the riding inputs run the opening routine again (it sets `ready` 2 s later);
// steering, hand brake, nitro, gears and reset do nothing, and no handler throws.
TEST_F(OnscreenControls, WithoutABikeSomeHandlersRestartTheOpeningRoutine) {
    struct Case {
        const char* operation;
        eng::Value argument;
        bool findparts;
    };
    const Case cases[] = {
        {"BikeAccelForward", 1.0f, true}, {"BikeAccelBack", -1.0f, true}, {"BikeShift", true, true},
        {"BikeShift2", true, true},       {"BikeStunt", {}, true},        {"BikeStuntnew", "3", true},
        {"BikeSteer", 1.0f, false},       {"BikeHandBrake", true, false}, {"nitro", 1.0f, false},
        {"gearupp", {}, false},           {"geardownn", {}, false},       {"BikeStunt2", {}, false},
        {"RestBike", {}, false},
    };
    auto& camera = world.createObject("Main Camera").addComponent<BikeCamera>();
    seconds(2.2f);   // the routine started by the camera itself is over
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        camera.ready = 0;
        call(c.operation, c.argument);
        seconds(2.2f);
        EXPECT_EQ(camera.ready, c.findparts ? 1 : 0);
        EXPECT_EQ(camera.restTime, 0.0f);
    }
}

TEST_F(OnscreenControls, ANewBikeStartsWithoutTheHeldThrottle) {
    ride();
    call("BikeAccelForward", 1.0f);
    world.find("bikespawn").component<bikespawn>().restartmopo();
    frames(1);
    call("BikeAccelForward", 1.0f);   // between the restart and the binding: reaches no bike
    seconds(2.2f);
    ASSERT_EQ(cam().bikeScript.get(), &bike());
    EXPECT_EQ(bike().accelFwd, 0.0f);
}

TEST_F(OnscreenControls, ResetLiftsTheBikeUprightToTheCameraHeadingOncePerCooldown) {
    ride();
    eng::Transform& b = world.find("mopo").transform();
    b.setEulerAngles(Vec3(30.0f, 10.0f, 40.0f));
    camObject().transform().setEulerAngles(Vec3(15.0f, 90.0f, 0.0f));
    call("RestBike");
    EXPECT_FLOAT_EQ(cam().restTime, BikeCamera::resetCooldown);
    const Vec3 e = b.eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.y, 90.0f, 0.01f);   // the camera's heading, not the bike's 10
    EXPECT_NEAR(e.z, 0.0f, 0.01f);

    // A second press within the cooldown neither turns nor lifts the bike again.
    b.setEulerAngles(Vec3(0.0f, 200.0f, 25.0f));
    call("RestBike");
    EXPECT_NEAR(b.eulerAngles().z, 25.0f, 0.01f);
    frames(3);
    const float lifted = world.find("mopo").component<eng::RigidBody>().velocity().y;
    EXPECT_GT(lifted, 5.0f);

    seconds(2.1f);   // the camera counts the cooldown down
    EXPECT_EQ(cam().restTime, 0.0f);
    call("RestBike");
    EXPECT_FLOAT_EQ(cam().restTime, BikeCamera::resetCooldown);
}

// The named input buttons of the desktop bindings press the scene's buttons, which call the
// handlers with the press value and the release value and tint through nappivari.
TEST_F(OnscreenControls, NamedButtonsOfTheSceneDriveTheBike) {
    struct Case {
        const char* button;
        float pressed;
        std::function<float(const BikeControl&)> field;
    };
    const Case cases[] = {
        {"throttle", 1.0f, [](const BikeControl& b) { return b.accelFwd; }},
        {"Brake", -1.0f, [](const BikeControl& b) { return b.accelBack; }},
        {"leanleft", -1.0f, [](const BikeControl& b) { return b.steerAmount; }},
        {"leanright", 1.0f, [](const BikeControl& b) { return b.steerAmount; }},
        {"leanback", 1.0f, [](const BikeControl& b) { return b.nojaataakse ? 1.0f : 0.0f; }},
        {"leanforward", 1.0f, [](const BikeControl& b) { return b.shift2 ? 1.0f : 0.0f; }},
        {"nitrobutton", 1.0f, [](const BikeControl& b) { return b.nos; }},
    };
    ride();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        input.setButtonDown(c.button, true);
        frames(1);
        EXPECT_FLOAT_EQ(c.field(bike()), c.pressed);
        input.setButtonDown(c.button, false);
        frames(1);
        EXPECT_EQ(c.field(bike()), 0.0f);
    }
    // The front brake's press state is read by the bike through nappivari on "Brake".
    input.setButtonDown("Brake", true);
    frames(1);
    EXPECT_EQ(world.find("Brake").component<nappivari>().pressed, 1);
    input.setButtonDown("Brake", false);
    frames(1);
    EXPECT_EQ(world.find("Brake").component<nappivari>().pressed, 0);

    input.setButtonDown("resetbike", true);
    frames(1);
    EXPECT_FLOAT_EQ(cam().restTime, BikeCamera::resetCooldown - 1.0f / 60.0f);
    input.setButtonDown("resetbike", false);
}

// Riding on a phone: one thumb on the throttle (right), the other on steering (left).
TEST_F(OnscreenControls, TwoThumbsHoldThrottleAndSteeringAtOnce) {
    ride();
    // Pixels from the bottom-left of a 1280 x 720 screen: the centres of the two buttons.
    input.setTouch(1, eng::TouchPhase::Began, eng::Vec2(1280.0f - 400.0f, 270.0f));
    input.setTouch(2, eng::TouchPhase::Began, eng::Vec2(100.0f, 130.0f));
    frames(1);
    EXPECT_EQ(bike().accelFwd, 1.0f);
    EXPECT_EQ(bike().steerAmount, -1.0f);
    input.setTouch(2, eng::TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(bike().steerAmount, 0.0f);
    EXPECT_EQ(bike().accelFwd, 1.0f);   // still held
    input.setTouch(1, eng::TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(bike().accelFwd, 0.0f);
}

// Every riding button is on screen, labelled, uncovered by anything else, and clear of the others,
// on every ride scene.
TEST_F(OnscreenControls, RidingButtonsAreLabelledAndUncoveredOnEveryScene) {
    const char* const names[] = {"throttle", "Brake", "leanleft", "leanright", "leanback",
                                 "leanforward", "nitrobutton", "resetbike"};
    for (const char* scene : {"scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json", "scenes/scene4.json"}) {
        SCOPED_TRACE(scene);
        world.clear();
        world.system<eng::SceneManager>().setSceneFiles({scene});
        ride();
        const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
        std::vector<eng::ScreenRect> placed;
        for (const char* name : names) {
            SCOPED_TRACE(name);
            eng::GameObject* object = &world.find(name);
            if (std::string(name) == "nitrobutton") object = &object->transform().child(0).gameObject();
            auto& button = object->component<eng::UiButton>();
            EXPECT_EQ(button.inputName(), name);   // the desktop bindings press it
            EXPECT_NE(object->tryComponent<nappivari>(), nullptr);
            ASSERT_NE(object->transform().tryChild(0), nullptr);
            EXPECT_FALSE(object->transform().child(0).gameObject().component<eng::UiText>().text.empty());
            const eng::UiNode* node = layout.tryNode(button);
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(node->onScreen);
            const eng::ScreenRect& r = node->bounds;
            EXPECT_GE(r.width, 110.0f);   // a thumb's width at the design size
            EXPECT_GE(r.height, 80.0f);
            EXPECT_EQ(layout.hitTest(eng::Vec2(r.x + r.width / 2, r.y + r.height / 2)).handler, &button);
            for (const eng::ScreenRect& o : placed)
                EXPECT_FALSE(r.x < o.right() && o.x < r.right() && r.y < o.top() && o.y < r.top())
                    << "overlaps a button placed before it";
            placed.push_back(r);
        }
    }
}

}  // namespace

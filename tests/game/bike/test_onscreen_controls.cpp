// The ride's on-screen controls: the camera's handlers write the bound bike's inputs, the reset
// button lifts the bike once per cooldown, and the buttons of the riding scene reach the
// handlers through touches and the named input buttons of the keyboard bindings.
#include <gtest/gtest.h>

#include "tests/game/support/game_env.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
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

class OnscreenControls : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        input.setScreenSize(1280, 720);
        world.system<eng::InputSystem>().useInput(input);   // input before the UI reads it
        world.system<eng::UiSystem>();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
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
    eng::GameObject& camObject() { return world.find("Main Camera"); }
    BikeCamera& cam() { return camObject().component<BikeCamera>(); }
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
    void call(const std::string& op, const eng::Value& arg = {}) {
        ASSERT_TRUE(world.sendMessage(camObject(), op, arg)) << op;
    }
    // The middle of a control on the screen, in pixels from the bottom-left.
    eng::Vec2 centreOf(const char* name) {
        const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
        const eng::UiNode* node = layout.tryNode(world.find(name).component<eng::UiButton>());
        return node ? node->bounds.center() : eng::Vec2(-1.0f);
    }
    // Every named control is on screen, large enough for a thumb, labelled by its child 0, pressed
    // by the binding of its name, reached by a touch at its middle and clear of all the others.
    void expectLaidOut(const std::vector<std::string>& names) {
        const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
        std::vector<std::pair<std::string, eng::ScreenRect>> placed;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            eng::GameObject* object = &world.find(name);
            if (!object->tryComponent<eng::UiButton>()) object = &object->transform().child(0).gameObject();
            auto& button = object->component<eng::UiButton>();
            EXPECT_EQ(button.inputName(), name);   // the desktop bindings press it
            ASSERT_NE(object->transform().tryChild(0), nullptr);
            EXPECT_FALSE(object->transform().child(0).gameObject().component<eng::UiText>().text.empty());
            const eng::UiNode* node = layout.tryNode(button);
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(node->onScreen);
            const eng::ScreenRect& r = node->bounds;
            EXPECT_GE(r.width / node->pixelsPerUnit, 79.5f);   // a thumb's width at the design size
            EXPECT_GE(r.height / node->pixelsPerUnit, 79.5f);
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.right(), layout.screenSize().x);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.top(), layout.screenSize().y);
            EXPECT_EQ(layout.hitTest(eng::Vec2(r.x + r.width / 2, r.y + r.height / 2)).handler, &button);
            for (const auto& [other, o] : placed)
                EXPECT_FALSE(r.x < o.right() && o.x < r.right() && r.y < o.top() && o.y < r.top())
                    << "overlaps " << other;
            placed.emplace_back(name, r);
        }
    }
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

// Between a restart and the binding the handlers reach no bike; the new bike starts with what
// is held when it comes, not with what was let go in between.
TEST_F(OnscreenControls, ANewBikeStartsWithTheControlsStillHeldOnly) {
    ride();
    call("BikeAccelForward", 1.0f);
    world.find("bikespawn").component<bikespawn>().restartmopo();
    frames(1);
    call("BikeAccelForward", 0.0f);   // let go before the new bike is bound
    call("BikeShift2", true);         // and lean forward held instead
    seconds(2.2f);
    ASSERT_EQ(cam().bikeScript.get(), &bike());
    EXPECT_EQ(bike().accelFwd, 0.0f);
    EXPECT_TRUE(bike().shift2);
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
    input.setTouch(1, eng::TouchPhase::Began, centreOf("throttle"));
    input.setTouch(2, eng::TouchPhase::Began, centreOf("leanleft"));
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
// on every ride scene, whichever way the player steers and shifts.
TEST_F(OnscreenControls, RidingButtonsAreLabelledAndUncoveredOnEveryScene) {
    const std::vector<std::string> always = {"throttle", "Brake", "leanback", "leanforward", "nitrobutton",
                                             "resetbike", "stunt", "handbrake", "stuntinfo", "cameraview"};
    struct Setting {
        int tilting;
        int manualGears;   // expert mode with the manual box: the gear buttons stay
    };
    for (const char* scene : {"scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json", "scenes/scene4.json"}) {
        for (const Setting setting : {Setting{1, 0}, Setting{1, 1}, Setting{0, 0}, Setting{0, 1}}) {
            SCOPED_TRACE(std::string(scene) + " tilting " + std::to_string(setting.tilting) + " manual " +
                         std::to_string(setting.manualGears));
            world.clear();
            world.system<eng::SceneManager>().setSceneFiles({scene});
            auto& p = eng::Preferences::instance();
            p.setInt("expertmode", setting.manualGears);
            p.setInt("gears", setting.manualGears);
            ride();
            p.setInt("tilting", setting.tilting);   // ride() chose button steering for the bike
            world.system<eng::SceneManager>().loadNow(0);
            seconds(2.2f);
            // What the bike shows in a wheelie: the front brake and the trick buttons.
            world.find("Brake2place").transform().child(0).gameObject().setActive(true);
            for (int i = 0; i <= 5; ++i) world.find("stuntplace3a").transform().child(i).gameObject().setActive(true);
            std::vector<std::string> names = always;
            if (setting.tilting != 0) names.insert(names.end(), {"leanleft", "leanright"});
            if (setting.manualGears != 0) names.insert(names.end(), {"gearup", "geardown"});
            names.push_back("frontbrake");
            for (int i = 0; i <= 5; ++i) names.push_back("trick" + std::to_string(i));
            expectLaidOut(names);
        }
    }
    eng::Preferences::instance().setInt("expertmode", 0);
    eng::Preferences::instance().setInt("gears", 0);
}

// On a 4:3 screen the corner buttons come nearer the middle, on a 21:9 one the rows come nearer
// each other: the buttons of a plain ride (either steering, automatic box) and those a wheelie
// adds still stay apart and on the screen, the trick digits and hand-brake button clear of the
// steering buttons and the brake.
TEST_F(OnscreenControls, PlainRideButtonsStayApartOnNarrowAndUltraWideScreens) {
    const std::vector<std::string> always = {"throttle", "Brake", "leanback", "leanforward", "nitrobutton",
                                             "resetbike", "stunt", "handbrake", "stuntinfo", "cameraview"};
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2560, 1080}})
    for (const char* scene : {"scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json", "scenes/scene4.json"}) {
        for (const int tilting : {1, 0}) {
            SCOPED_TRACE(std::string(scene) + " tilting " + std::to_string(tilting) + " at " + std::to_string(width));
            input.setScreenSize(width, height);
            world.clear();
            world.system<eng::SceneManager>().setSceneFiles({scene});
            ride();
            eng::Preferences::instance().setInt("tilting", tilting);
            world.system<eng::SceneManager>().loadNow(0);
            seconds(2.2f);
            // What the bike shows in a wheelie: the front brake and the trick buttons.
            world.find("Brake2place").transform().child(0).gameObject().setActive(true);
            for (int i = 0; i <= 5; ++i) world.find("stuntplace3a").transform().child(i).gameObject().setActive(true);
            std::vector<std::string> names = always;
            if (tilting != 0) names.insert(names.end(), {"leanleft", "leanright"});
            names.push_back("frontbrake");
            for (int i = 0; i <= 5; ++i) names.push_back("trick" + std::to_string(i));
            expectLaidOut(names);
        }
    }
    input.setScreenSize(1280, 720);
}

// The trick buttons enter their digit, the trick button opens the panel, and the rest of the new
// buttons reach their handlers with the press and release values.
TEST_F(OnscreenControls, TrickHandBrakeAndViewButtonsCallTheirHandlers) {
    ride();
    input.setButtonDown("handbrake", true);
    frames(1);
    EXPECT_TRUE(bike().brake2);
    input.setButtonDown("handbrake", false);
    frames(1);
    EXPECT_FALSE(bike().brake2);

    const int view = cam().Switch;
    input.setButtonDown("cameraview", true);
    frames(1);
    input.setButtonDown("cameraview", false);
    frames(1);
    EXPECT_EQ(cam().Switch, (view + 1) % 5);

    // Each trick button sends its own digit on to the bike and lights itself.
    for (int i = 0; i <= 5; ++i) world.find("stuntplace3a").transform().child(i).gameObject().setActive(true);
    for (int i = 0; i <= 5; ++i) {
        const std::string name = "trick" + std::to_string(i);
        const auto& calls = world.find(name).component<eng::UiButton>().onPointerDown.calls();
        ASSERT_EQ(calls.size(), 2u) << name;
        EXPECT_EQ(calls[0].operation, "BikeStuntnew");
        EXPECT_EQ(calls[0].argument.asString(), std::to_string(i));
        EXPECT_EQ(calls[1].operation, "clickmenow");
    }
    const auto& trick = world.find("stunt").component<eng::UiButton>().onPointerDown.calls();
    EXPECT_TRUE(std::any_of(trick.begin(), trick.end(), [](const eng::UiCall& c) { return c.operation == "BikeStunt"; }));
}

// The trick information panel stops the game and its sound until its close button is pressed.
TEST_F(OnscreenControls, TrickInfoPanelPausesTimeAndSoundUntilClosed) {
    ride();
    input.setButtonDown("stuntinfo", true);
    frames(1);
    input.setButtonDown("stuntinfo", false);   // the button opens the panel on its click
    frames(1);
    eng::GameObject* panel = world.tryFind("stuntinfoprefab(Clone)");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), &world.find("Canvas").transform());
    EXPECT_EQ(panel->transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);

    // Paused: no physics step runs and the riding buttons under the panel are not reached.
    const std::int64_t stepsBefore = world.time().stepCount;
    input.setTouch(1, eng::TouchPhase::Began, centreOf("throttle"));
    frames(10);
    EXPECT_EQ(world.time().stepCount, stepsBefore);
    EXPECT_EQ(bike().accelFwd, 0.0f);
    input.setTouch(1, eng::TouchPhase::Ended);
    frames(1);

    input.setButtonDown("stuntinfoclose", true);
    frames(1);
    input.setButtonDown("stuntinfoclose", false);
    frames(2);
    EXPECT_EQ(world.tryFind("stuntinfoprefab(Clone)"), nullptr);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    frames(3);
    EXPECT_GT(world.time().stepCount, stepsBefore);
}

}  // namespace

// A control held before the bike is ready, from the keyboard or pad (the named button) or by a
// finger resting on the button, takes effect as soon as there is a bike to drive: the ride has
// speed within a second of the bike becoming ready, at the start and again after a restart.
TEST_F(OnscreenControls, AThrottleHeldBeforeTheBikeIsReadyDrivesItOnceItIs) {
    auto& p = eng::Preferences::instance();
    p.setInt("maa", 500);
    p.setInt("mopo", testBike);
    p.setInt("tilting", 1);
    p.setInt("newplayer", 1);
    for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) p.setInt(k, 80);
    // Seconds from the bike's spawn until it has ridden off, with the throttle held throughout.
    auto secondsToSpeed = [&](const std::function<void()>& everyFrame) {
        float readyAt = -1.0f;
        for (int i = 0; i < 6 * 60; ++i) {
            everyFrame();
            frames(1);
            const float t = static_cast<float>(i + 1) / 60.0f;
            eng::GameObject* o = world.tryFind("mopo");
            BikeControl* b = o ? o->tryComponent<BikeControl>() : nullptr;
            if (!b) continue;
            if (readyAt < 0.0f && b->ready == 1) readyAt = t;
            if (readyAt >= 0.0f && b->speed > 3.0f) return t - readyAt;
        }
        return 99.0f;
    };
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "a finger on the throttle button" : "the throttle key");
        world.system<eng::SceneManager>().loadNow(0);
        bool down = false;
        auto hold = [&] {
            if (finger) {
                input.setTouch(5, down ? eng::TouchPhase::Stationary : eng::TouchPhase::Began, centreOf("throttle"));
            } else if (!down) {
                input.setButtonDown("throttle", true);
            }
            down = true;
        };
        EXPECT_LT(secondsToSpeed(hold), 1.0f) << "from the first frame";

        // A restart in place while the throttle stays held: the new bike rides off too.
        world.sendMessage(world.find("bikespawn"), "restartmopo");
        EXPECT_LT(secondsToSpeed(hold), 1.0f) << "after a restart";

        if (finger) input.setTouch(5, eng::TouchPhase::Ended);
        else input.setButtonDown("throttle", false);
        frames(2);
    }
}

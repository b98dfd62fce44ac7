// The developer overlays: the frame-time label, the grip sliders, the freeze and the delete-all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/wheel_collider.h"
#include "engine/render/camera_component.h"
#include "engine/render/material.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_toggle.h"
#include "game/ride/FPSDisplay.h"
#include "game/ride/SC_CursorTrail.h"
#include "game/ride/debugslider.h"
#include "game/ride/restart.h"
#include "game/ride/stopall.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

class DeveloperOverlays : public kaasu::testing::MenuFixture {
protected:
    FPSDisplay& label() { return object("FPSDisplay").addComponent<FPSDisplay>(); }
    std::string shown(float dt) {
        char buffer[96];
        return std::string(FPSDisplay::labelText(dt, buffer));
    }
};

TEST_F(DeveloperOverlays, LabelSettlesOnTheFrameTime) {
    FPSDisplay& fps = label();
    for (int i = 0; i < 44; ++i) world.frame(0.02f);
    EXPECT_NEAR(fps.deltaTime, 0.02f, 0.02f * 0.01f) << "within 1 % after 44 frames from 0";
    EXPECT_LT(fps.deltaTime, 0.02f);
    for (int i = 0; i < 300; ++i) world.frame(0.02f);
    EXPECT_EQ(shown(fps.deltaTime), "20.0 ms (50 fps)");

    // Headless frames of 1/60 s, through the drawing pass: the label the GUI drew says so.
    for (int i = 0; i < 300; ++i) world.frame(eng::Time::headlessFrame);
    const eng::ImmediateGui& gui = world.system<eng::UiSystem>().immediateGui();
    ASSERT_EQ(gui.labelCount(), 1);
    EXPECT_EQ(gui.labelText(0), "16.7 ms (60 fps)");
}

// Frozen from the start the frame time is 0 and there is no rate to show; tiny frame times give
// long numbers, never an integer overflow.
TEST_F(DeveloperOverlays, LabelTexts) {
    const std::pair<float, const char*> cases[] = {
        {0.02f, "20.0 ms (50 fps)"},   {1.0f / 60.0f, "16.7 ms (60 fps)"}, {0.0125f, "12.5 ms (80 fps)"},
        {0.00048828125f, "0.5 ms (2048 fps)"}, {0.0f, "0.0 ms (- fps)"},
        {0.03125f, "31.3 ms (32 fps)"},   // 31.25: the tenths round half away from zero
    };
    for (const auto& [dt, text] : cases) EXPECT_EQ(shown(dt), text) << dt;
    const std::string tiny = shown(1e-30f);
    EXPECT_EQ(tiny.rfind("0.0 ms (9999999", 0), 0u) << tiny;   // about 1e30: thirty digits
    EXPECT_EQ(tiny.size(), std::string("0.0 ms ( fps)").size() + 30) << tiny;

    world.time().timeScale = 0.0f;
    FPSDisplay& fps = label();
    for (int i = 0; i < 10; ++i) world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(fps.deltaTime, 0.0f);
    EXPECT_EQ(world.system<eng::UiSystem>().immediateGui().labelText(0), "0.0 ms (- fps)");
}

TEST_F(DeveloperOverlays, LabelRectAndFontFollowTheScreen) {
    struct Case {
        int w, h;
        eng::GuiRect rect;
        float font;
    };
    const Case cases[] = {
        {1280, 720, {0, 240, 1280, 14}, 36},
        {800, 600, {0, 200, 800, 12}, 30},
        {1921, 1079, {0, 359, 1921, 21}, 53},   // whole-number division drops the remainders
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const eng::GuiRect r = FPSDisplay::labelRect(c.w, c.h);
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
        EXPECT_EQ(FPSDisplay::fontSize(c.h), c.font);
    }
}

// The trail object it makes, and its head kept 5 m in front of the camera under the finger; a
// lifted finger leaves it where it was.
TEST_F(DeveloperOverlays, PointerTrailFollowsTheFingerInFrontOfTheCamera) {
    eng::GameObject& cam = object("Main Camera", nullptr, {0, 2, -6});
    const eng::Camera& camera = cam.addComponent<eng::Camera>();
    cam.addComponent<SC_CursorTrail>();
    frames(1);
    eng::GameObject& head = world.find("Mouse Trail");
    const auto& trail = head.component<eng::TrailRenderer>();
    EXPECT_FLOAT_EQ(trail.time, 0.24f);
    EXPECT_FLOAT_EQ(trail.startWidth, 0.1f);
    EXPECT_FLOAT_EQ(trail.endWidth, 0.0f);
    EXPECT_EQ(trail.numCapVertices, 2);
    ASSERT_TRUE(trail.material);
    EXPECT_EQ(trail.material->shader, eng::shaderFromName("Unlit/Color"));
    EXPECT_EQ(trail.material->color, (eng::Color{1.0f, 0.0f, 0.38f, 1.0f}));

    const auto near = [](eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b) < 1e-4f; };
    for (const eng::Vec2 at : {eng::Vec2(300, 200), eng::Vec2(900, 500)}) {
        input.setTouch(0, at.x == 300 ? eng::TouchPhase::Began : eng::TouchPhase::Moved, at);
        frames(1);
        const eng::Vec3 want = camera.screenToWorldPoint({at.x, at.y, 5.0f});
        EXPECT_TRUE(near(head.transform().position(), want)) << at.x;
        EXPECT_NEAR(glm::dot(want - cam.transform().position(), cam.transform().forward()), 5.0f, 1e-3f)
            << "5 m in front of the camera";
    }
    const eng::Vec3 last = head.transform().position();
    input.setTouch(0, eng::TouchPhase::Ended);
    frames(3);
    EXPECT_TRUE(near(head.transform().position(), last));
}

// Each slider takes the front wheel's sideways curve, changes its own value and gives the curve
// to both wheels: the rear wheel's own values are replaced.
TEST_F(DeveloperOverlays, GripSliderCopiesTheFrontCurveWithOneValueToBothWheels) {
    using Curve = eng::FrictionCurve;
    const Curve front{0.2f, 1.3f, 0.5f, 0.75f, 1.2f};
    const Curve rear{0.4f, 2.0f, 0.8f, 0.5f, 3.0f};
    struct Case {
        void (debugslider::*operation)();
        float Curve::*value;
    };
    const Case cases[] = {{&debugslider::saadanyt, &Curve::extremumValue},
                          {&debugslider::saadanyt2, &Curve::asymptoteSlip},
                          {&debugslider::saadanyt3, &Curve::asymptoteValue},
                          {&debugslider::saadanyt4, &Curve::stiffness}};
    for (const Case& c : cases) {
        world.clear();
        auto& f = object("WheelFrontWheelCollider").addComponent<eng::WheelCollider>();
        auto& b = object("WheelBackWheelCollider").addComponent<eng::WheelCollider>();
        f.setSidewaysFriction(front);
        b.setSidewaysFriction(rear);
        eng::GameObject& s = object("slider");
        auto& slider = s.addComponent<eng::UiSlider>();
        slider.setRange(0.0f, 5.0f);
        slider.setValueWithoutNotify(0.9f);
        auto& grip = s.addComponent<debugslider>();
        (grip.*c.operation)();
        Curve want = front;
        want.*c.value = 0.9f;
        for (const Curve& got : {f.sidewaysFriction(), b.sidewaysFriction(), grip.myWfc}) {
            EXPECT_EQ(got.extremumSlip, want.extremumSlip);
            EXPECT_EQ(got.extremumValue, want.extremumValue);
            EXPECT_EQ(got.asymptoteSlip, want.asymptoteSlip);
            EXPECT_EQ(got.asymptoteValue, want.asymptoteValue);
            EXPECT_EQ(got.stiffness, want.stiffness);
        }
    }
}

// A freeze in the scene stops the physics steps; the game stands still until the restart sets
// the time scale back to 1.
TEST_F(DeveloperOverlays, FreezeHoldsUntilARestart) {
    ride(1, 5, 3);
    object("freeze").addComponent<stopall>();
    frames(2);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    const auto stepsAtFreeze = world.time().stepCount;
    frames(60);
    EXPECT_EQ(world.time().stepCount, stepsAtFreeze);
    world.find("restart").component<restart>().restart2();
    frames(60);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_GT(world.time().stepCount, stepsAtFreeze + 40);
}

// Everything goes, the first-run marker too, so the next garage start writes the first-run values
// again (a drawn name, full tuning) but no coins.
TEST_F(DeveloperOverlays, DeleteAllWipesEverySavedKeyAndTheNextGarageStartsAfresh) {
    prefs().setInt("coins", 500);
    prefs().setInt("varit", 1);
    prefs().setFloat("3wheelamount", 1.5f);
    prefs().setString("myname", "rider");
    object("restart").addComponent<restart>().removeall();
    for (const char* key : {"coins", "varit", "3wheelamount", "myname"}) EXPECT_FALSE(prefs().hasKey(key)) << key;

    scenes().loadNow(0);
    frames(1);
    EXPECT_EQ(prefs().getInt("varit"), 1);
    EXPECT_EQ(prefs().getString("myname").rfind("Gamer", 0), 0u) << prefs().getString("myname");
    EXPECT_EQ(prefs().getFloat("3wheelamount"), 1.0f);
    EXPECT_FALSE(prefs().hasKey("coins"));
}

// Only the developer map may freeze the game or wipe the saves: no scene a player reaches places
// the freeze or gives a control the delete-all.
TEST_F(DeveloperOverlays, NoPlayersSceneFreezesOrDeletesSaves) {
    const auto bindsDeleteAll = [](const eng::OperationCalls& calls) {
        for (const eng::OperationCall& c : calls.calls())
            if (c.operation == "removeall") return true;
        return false;
    };
    int checked = 0;
    for (int i = 0; i < scenes().sceneCount(); ++i) {
        scenes().loadNow(i);
        if (scenes().activeSceneName() == "testmap") {
            EXPECT_NE(world.tryFind("deleteyes"), nullptr) << "the developer map keeps its confirm";
            continue;
        }
        SCOPED_TRACE(scenes().activeSceneName());
        ++checked;
        for (const auto& o : world.objects()) {
            if (!o) continue;
            EXPECT_EQ(o->tryComponent<stopall>(), nullptr) << o->name();
            if (auto* b = o->tryComponent<eng::UiButton>()) {
                EXPECT_FALSE(bindsDeleteAll(b->onClick) || bindsDeleteAll(b->onPointerDown) ||
                             bindsDeleteAll(b->onPointerUp))
                    << o->name();
            }
            if (auto* t = o->tryComponent<eng::UiToggle>()) {
                EXPECT_FALSE(bindsDeleteAll(t->onValueChanged)) << o->name();
            }
            if (auto* sl = o->tryComponent<eng::UiSlider>()) {
                EXPECT_FALSE(bindsDeleteAll(sl->onValueChanged)) << o->name();
            }
        }
    }
    EXPECT_GE(checked, 5) << "the garage and the four riding scenes at least";
}

}  // namespace

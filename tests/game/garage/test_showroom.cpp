// The garage scene's showroom: the first visit's defaults, the preview bike on its stand, the
// carousel that wraps round and parks the panels, the one-finger orbit in the lower left, the
// pinch zoom with its limits, and the balance text.
#include <gtest/gtest.h>

#include <string>

#include "content/generators/bike_table.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/showoptions2.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec2;
using eng::Vec3;

namespace {

class Showroom : public kaasu::testing::MenuFixture {
protected:
    // The garage with bike `bike` on show (a player who has been here before).
    rendercamera& garage(int bike) {
        returningGarage(bike);
        return showroom();
    }
    rendercamera& openGarage() {
        scenes().loadNow(0);
        frames(1);
        return showroom();
    }
    rendercamera& showroom() { return world.find("renderplace").component<rendercamera>(); }
    eng::Transform& pivot() { return world.find("camerapivot").transform(); }
    eng::Camera& camera() { return *showroom().camera; }
    int previews() {
        std::vector<eng::GameObject*> found;
        world.findAllWithTag("rendermopo", found);
        return static_cast<int>(found.size());
    }
    std::string text(const char* name) { return world.find(name).component<eng::UiText>().text; }
    // One finger down at `from`, then moved to each point in turn, a frame each.
    void drag(Vec2 from, std::initializer_list<Vec2> path) {
        input.setTouch(0, eng::TouchPhase::Began, from);
        frames(1);
        for (Vec2 p : path) {
            input.setTouch(0, eng::TouchPhase::Moved, p);
            frames(1);
        }
        input.setTouch(0, eng::TouchPhase::Ended);
        frames(2);
    }
    // Two fingers at `spread` pixels either side of the centre, then at `to`.
    void pinch(float spread, float to) {
        const Vec2 c(640.0f, 360.0f);
        input.setTouch(0, eng::TouchPhase::Began, c - Vec2(spread, 0.0f));
        input.setTouch(1, eng::TouchPhase::Began, c + Vec2(spread, 0.0f));
        frames(1);
        input.setTouch(0, eng::TouchPhase::Moved, c - Vec2(to, 0.0f));
        input.setTouch(1, eng::TouchPhase::Moved, c + Vec2(to, 0.0f));
        frames(1);
        input.setTouch(0, eng::TouchPhase::Ended);
        input.setTouch(1, eng::TouchPhase::Ended);
        frames(2);
    }
};

// A fresh install: bike 12 on show with its card computed, and the first-run values written;
// a second start writes none of them again.
TEST_F(Showroom, FirstVisitWritesItsDefaultsOnce) {
    rendercamera& r = openGarage();
    EXPECT_EQ(r.mopo, 12);
    for (auto [key, v] : {std::pair{"newplayergarages", 1}, {"mopo", 12}, {"Switch", 2}, {"unlocked12", 1}, {"shadow", 1},
                          {"newplayerchallenge", 1}, {"maxlevel", 100}})
        EXPECT_EQ(prefs().getInt(key), v) << key;
    const BikeRow& row = bikeRow(12);
    EXPECT_EQ(text("globalname"), row.name);
    auto& card = world.find("mopo33").component<rendertiedot>();
    EXPECT_EQ(card.mopo, 12);
    EXPECT_EQ(prefs().getInt("arvospeed"), card.totalspeed);
    EXPECT_EQ(card.totalspeed, 185);   // 140 * 1.32

    prefs().setInt("mopo", 3);
    prefs().setInt("Switch", 0);
    prefs().setInt("maxlevel", 140);
    prefs().setInt("unlocked12", 0);
    EXPECT_EQ(openGarage().mopo, 3);
    EXPECT_EQ(prefs().getInt("mopo"), 3);
    EXPECT_EQ(prefs().getInt("Switch"), 0);
    EXPECT_EQ(prefs().getInt("maxlevel"), 140);
    EXPECT_EQ(prefs().getInt("unlocked12"), 0);
}

// The carousel wraps round both ways, leaves the preference alone and keeps one preview, on the
// stand, turned side on, with the card of the bike shown; the panels are parked.
TEST_F(Showroom, CarouselWrapsRoundAndParksThePanels) {
    rendercamera& r = garage(20);
    world.find("paintmenu").transform().setLocalPosition(Vec3(0.0f));
    world.find("statspohja").transform().setLocalPosition(Vec3(0.0f));
    world.find("Main Camera").transform().child(0).gameObject().setActive(true);
    r.nextmopo();
    EXPECT_EQ(r.mopo, 0);
    frames(1);
    r.previousmopo();
    EXPECT_EQ(r.mopo, 20);
    frames(1);
    EXPECT_EQ(prefs().getInt("mopo"), 20);
    EXPECT_EQ(previews(), 1);
    eng::GameObject& shown = world.find("mopo33");
    EXPECT_EQ(shown.component<rendertiedot>().mopo, 20);
    EXPECT_EQ(text("globalname"), bikeRow(20).name);
    const Vec3 at = world.find("renderplace").transform().position() + Vec3(0.0f, 0.9f, 0.0f);
    EXPECT_NEAR(glm::length(shown.transform().position() - at), 0.0f, 1e-4f);
    const Vec3 turned = shown.transform().eulerAngles();
    EXPECT_NEAR(turned.x, 0.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 270.0f + 0.2f, 1e-3f);   // built at 270; the turntable has turned it one frame
    EXPECT_EQ(world.find("paintmenu").transform().localPosition(), Vec3(99990.0f, 150.0f, 0.0f));
    for (const char* panel : {"partsmenu", "partsmenu2", "sellmenu", "upgradeskehys", "statspohja", "kustompohja"})
        EXPECT_EQ(world.find(panel).transform().localPosition(), Vec3(9990.0f, 150.0f, 0.0f)) << panel;
    EXPECT_FALSE(world.find("Main Camera").transform().child(0).gameObject().activeSelf());
}

// A step taken with a side panel open closes the panel and gives the next bike the whole view:
// centred, with the one-finger orbit on. The rider panel stays open across a step and keeps its
// aside view.
TEST_F(Showroom, AStepWithASidePanelOpenCentresTheNextBike) {
    const Vec3 normal(0.13f, -4.429f, 40.31f);
    const Vec3 aside(-0.5f, -4.429f, 40.31f);
    struct Case {
        const char* button;
        int step;
        Vec3 pivotAfter;
    };
    for (const Case& c : {Case{"openupgradesmenu", 1, normal}, Case{"openupgradesmenu", -1, normal},
                          Case{"openpaintmenu", 1, normal}, Case{"openridermenu", 1, aside}}) {
        SCOPED_TRACE(c.button);
        rendercamera& r = garage(5);
        world.find(c.button).component<showoptions2>().showopti();
        ASSERT_NEAR(glm::length(pivot().position() - aside), 0.0f, 1e-4f);
        if (c.step > 0) r.nextmopo();
        else r.previousmopo();
        frames(1);
        EXPECT_NEAR(glm::length(pivot().position() - c.pivotAfter), 0.0f, 1e-4f);
        EXPECT_EQ(r.working, 1);
        EXPECT_EQ(world.find("upgradeskehys").transform().localPosition(), Vec3(9990.0f, 150.0f, 0.0f));
    }
}

// Tuning bike 4 and stepping on: bike 5's card sets the sliders without saving them for bike 5,
// and bike 4 keeps its own amounts.
TEST_F(Showroom, TuningStaysWithItsBikeAcrossACarouselStep) {
    rendercamera& r = garage(4);
    world.find("wheelslider").component<eng::UiSlider>().setValue(2.0f);
    world.find("airslider").component<eng::UiSlider>().setValue(1.5f);
    EXPECT_EQ(prefs().getFloat("4wheelamount"), 2.0f);
    EXPECT_EQ(prefs().getFloat("4airamount"), 1.5f);
    r.nextmopo();
    frames(1);
    EXPECT_EQ(prefs().getFloat("4wheelamount"), 2.0f);
    EXPECT_EQ(prefs().getFloat("4airamount"), 1.5f);
    EXPECT_EQ(prefs().getFloat("5wheelamount"), 1.0f);   // its first-run value, untouched
    EXPECT_EQ(prefs().getFloat("5airamount"), 1.0f);
    EXPECT_EQ(world.find("wheelslider").component<eng::UiSlider>().value(), 1.0f);
}

// A drag turns the pivot by 0.02 degrees per pixel of total drag in each frame it moves, once it
// is more than 30 pixels long, while the finger is in the lower left and no panel is open.
TEST_F(Showroom, OneFingerOrbitsFromTheLowerLeft) {
    garage(0);
    pivot().setLocalEulerAngles(Vec3(0.0f, 100.0f, 0.0f));
    // On the bike, clear of the buttons at the bottom.
    input.setTouch(0, eng::TouchPhase::Began, Vec2(400.0f, 250.0f));
    frames(1);
    input.setTouch(0, eng::TouchPhase::Moved, Vec2(431.0f, 250.0f));
    frames(1);
    EXPECT_NEAR(pivot().localEulerAngles().y, 100.62f, 1e-3f);
    input.setTouch(0, eng::TouchPhase::Moved, Vec2(440.0f, 250.0f));
    frames(1);
    EXPECT_NEAR(pivot().localEulerAngles().y, 101.42f, 1e-3f);
    input.setTouch(0, eng::TouchPhase::Ended);
    frames(2);

    struct Case {
        const char* what;
        Vec2 from, to;
        int working;
    };
    const Case still[] = {
        {"30 px", {400, 250}, {430, 250}, 1},
        {"upper half", {400, 360}, {460, 360}, 1},
        {"right third", {700, 250}, {860, 250}, 1},
        {"x at width / 1.5", {800, 250}, {853.3334f, 250}, 1},
        {"panel open", {400, 250}, {460, 250}, 0},
    };
    for (const Case& c : still) {
        SCOPED_TRACE(c.what);
        showroom().working = c.working;
        const Vec3 before = pivot().localEulerAngles();
        drag(c.from, {c.to});
        EXPECT_EQ(pivot().localEulerAngles(), before);
    }
    // Back in the lower left the same finger turns it again.
    showroom().working = 1;
    const float y = pivot().localEulerAngles().y;
    drag({300, 380}, {{460, 380}, {470, 340}});
    EXPECT_GT(pivot().localEulerAngles().y, y);
}

TEST_F(Showroom, PitchStaysWithinItsLimits) {
    garage(0);
    struct Case {
        float start, expected;   // a 50 px drag up adds 1 degree
    };
    const Case cases[] = {{24, 19}, {298, 19}, {299, 300}, {319, 320}, {324, 331}, {329, 330}, {10, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        pivot().setLocalEulerAngles(Vec3(c.start, 40.0f, 0.0f));
        drag({400, 200}, {{400, 250}});
        EXPECT_NEAR(pivot().localEulerAngles().x, c.expected, 1e-3f);
        EXPECT_NEAR(pivot().localEulerAngles().y, 40.0f, 1e-3f);
    }
}

// Two fingers zoom whatever `working` says: the field of view within 40 to 90 (parking the paint
// panel), the orthographic size at least 0.1.
TEST_F(Showroom, PinchZoomsWithinLimits) {
    garage(0);
    showroom().working = 0;
    camera().fieldOfView = 45.0f;
    world.find("paintmenu").transform().setLocalPosition(Vec3(0.0f));
    world.find("Main Camera").transform().child(0).gameObject().setActive(true);
    pinch(100.0f, 150.0f);   // apart by 100 px: 45 - 10 would be 35
    EXPECT_EQ(camera().fieldOfView, 40.0f);
    EXPECT_EQ(world.find("paintmenu").transform().localPosition(), Vec3(99990.0f, 150.0f, 0.0f));
    EXPECT_FALSE(world.find("Main Camera").transform().child(0).gameObject().activeSelf());
    camera().fieldOfView = 85.0f;
    pinch(150.0f, 100.0f);   // together by 100 px: 95
    EXPECT_EQ(camera().fieldOfView, 90.0f);
    camera().fieldOfView = 60.0f;
    pinch(150.0f, 125.0f);
    EXPECT_NEAR(camera().fieldOfView, 65.0f, 1e-4f);

    camera().orthographic = true;
    camera().orthographicSize = 3.0f;
    pinch(150.0f, 140.0f);   // together by 20 px
    EXPECT_NEAR(camera().orthographicSize, 13.0f, 1e-4f);
    pinch(100.0f, 200.0f);
    EXPECT_NEAR(camera().orthographicSize, 0.1f, 1e-6f);
}

// At a desktop: Left and Right press the arrows through the key bindings, the wheel zooms as a
// pinch would (up: in), and a left-button drag is the finger.
TEST_F(Showroom, KeysWheelAndMouseAtADesktop) {
    input.bindings().loadDesktopDefaults();
    rendercamera& r = garage(0);
    input.setKey(SDLK_LEFT, true);
    frames(1);
    input.setKey(SDLK_LEFT, false);
    frames(2);
    EXPECT_EQ(r.mopo, 20);
    input.setKey(SDLK_RIGHT, true);
    frames(1);
    input.setKey(SDLK_RIGHT, false);
    frames(2);
    EXPECT_EQ(r.mopo, 0);

    camera().fieldOfView = 60.0f;
    input.addWheel(2.0f);
    frames(1);
    EXPECT_NEAR(camera().fieldOfView, 60.0f - 2.0f * 24.0f * 0.1f, 1e-4f);
    frames(1);
    EXPECT_NEAR(camera().fieldOfView, 55.2f, 1e-4f) << "one zoom per wheel event";
    input.addWheel(-100.0f);
    frames(1);
    EXPECT_EQ(camera().fieldOfView, 90.0f);

    pivot().setLocalEulerAngles(Vec3(0.0f, 10.0f, 0.0f));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 400;
    e.button.y = 720 - 250;
    input.handleSdlEvent(e);
    frames(1);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 450;
    e.motion.y = 720 - 250;
    input.handleSdlEvent(e);
    frames(1);
    EXPECT_NEAR(pivot().localEulerAngles().y, 11.0f, 1e-3f);
}

// The balance shows a second after the garage opens, grouped up to 9 999 999.
TEST_F(Showroom, BalanceShowsASecondAfterOpening) {
    struct Case {
        int coins;
        const char* shown;
    };
    const Case cases[] = {{12345, "12 345"}, {999, "999"}, {0, "0"}, {9999999, "9 999 999"}, {12345678, "12345678"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        prefs().setInt("coins", c.coins);
        garage(0);
        setText(world.find("coins"), "-");
        seconds(0.9f);
        EXPECT_EQ(text("coins"), "-");
        seconds(0.2f);
        EXPECT_EQ(text("coins"), c.shown);
    }
}

}  // namespace

// The in-ride menu, the loading screen and the garage's ride buttons as the scenes lay them out and
// wire them: readable buttons on top of the riding controls, pressed by touch as a player would,
// from a ride to the garage and back to a ridable bike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "game/ride/levelloader.h"
#include "game/ride/restart.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec2;
using eng::Vec3;

namespace {

const char* const ridingScenes[] = {"scene1", "scene2", "scene3", "scene4"};
const char* const menuButtons[] = {"restartbutton", "garagebutton", "steeringbutton", "graphicsbutton", "gearsbutton",
                                   "resumebutton"};

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

bool inside(const eng::ScreenRect& inner, const eng::ScreenRect& outer) {
    return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y && inner.top() <= outer.top();
}

class RideMenuScenes : public kaasu::testing::MenuFixture {
protected:
    const eng::UiLayout& layout() { return world.system<eng::UiSystem>().relayout(); }
    const eng::UiNode* node(const char* name) {
        eng::GameObject& o = world.find(name);
        if (auto* b = o.tryComponent<eng::UiButton>()) return layout().tryNode(*b);
        return layout().tryNode(o.component<eng::UiRect>());
    }
    // A tap at the middle of the named button, as a finger would make it.
    void tap(const char* name) {
        const eng::UiNode* n = node(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(n->onScreen) << name;
        const Vec2 at(n->bounds.x + n->bounds.width / 2, n->bounds.y + n->bounds.height / 2);
        input.setTouch(1, eng::TouchPhase::Began, at);
        frames(1);
        input.setTouch(1, eng::TouchPhase::Ended);
        frames(1);
    }
    void showMenu() { world.find("gamemenu").transform().setLocalPosition(Vec3(0.0f)); }
    // Frames until a load replaces the scene that was marked with markHandMade().
    void untilSceneChanges() {
        for (int i = 0; i < 10 && stillHandMade(); ++i) frames(1);
    }
};

// Every riding scene: hidden the menu takes no touches; shown, its buttons are large, labelled,
// apart from each other and above everything else, and its texts sit clear of the buttons. On a
// 4:3 and a 21:9 screen the menu and its level pickers still fit uncut.
TEST_F(RideMenuScenes, MenuIsReadableAndOnTopOfTheRidingControls) {
    const Vec2 screens[] = {{1280.0f, 720.0f}, {1024.0f, 768.0f}, {2560.0f, 1080.0f}};
    for (const Vec2 screen : screens)
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(std::string(ridingScenes[s - 1]) + " at " + std::to_string(int(screen.x)) + "x" +
                     std::to_string(int(screen.y)));
        input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const eng::ScreenRect wholeScreen{0.0f, 0.0f, screen.x, screen.y};
        world.clear();
        prefs().setInt("tilting", 1);
        prefs().setInt("gears", 1);
        ride(s, 500, 7);
        eng::GameObject& menu = world.find("gamemenu");
        EXPECT_TRUE(menu.transform().child(0).gameObject().activeSelf());
        EXPECT_FALSE(menu.transform().child(3).gameObject().activeSelf());
        EXPECT_EQ(world.find("controlmodetext").component<eng::UiText>().text, "Steering:\nButton");
        EXPECT_EQ(world.find("gearstext").component<eng::UiText>().text, "Gears:\nManual");
        for (const char* name : menuButtons) EXPECT_FALSE(node(name)->onScreen) << name;

        showMenu();
        menu.transform().child(3).gameObject().setActive(true);   // the finished-level message too
        world.find("menuinfoa").component<eng::UiText>().text = "Congratulations!\n+2525 Coins";
        std::vector<eng::ScreenRect> placed;
        for (const char* name : menuButtons) {
            SCOPED_TRACE(name);
            const eng::UiNode* n = node(name);
            ASSERT_NE(n, nullptr);
            ASSERT_TRUE(n->onScreen);
            const eng::ScreenRect& r = n->bounds;
            EXPECT_TRUE(inside(r, wholeScreen));
            EXPECT_GE(r.width / n->pixelsPerUnit, 300.0f);   // design units: a thumb-sized target anywhere
            EXPECT_GE(r.height / n->pixelsPerUnit, 110.0f);
            auto& button = world.find(name).component<eng::UiButton>();
            EXPECT_EQ(layout().hitTest(Vec2(r.x + r.width / 2, r.y + r.height / 2)).handler, &button)
                << "something else takes the touch";
            for (const eng::ScreenRect& o : placed) EXPECT_FALSE(overlap(r, o)) << "overlaps another menu button";
            placed.push_back(r);
        }
        // The advert button shares the menu too: it covers no menu button and not the finished-level
        // message it shows beside.
        const eng::ScreenRect advert = node("rewardbutton")->bounds;
        EXPECT_TRUE(inside(advert, wholeScreen)) << "the advert button is cut at the screen's edge";
        for (const eng::ScreenRect& b : placed) EXPECT_FALSE(overlap(advert, b)) << "the advert covers a menu button";
        EXPECT_FALSE(overlap(advert, node("finished")->bounds)) << "the advert covers the finished-level message";
        // Labels: the restart label sits on its button; the two texts above stay clear of every button.
        EXPECT_TRUE(inside(node("menurestarttext")->bounds, node("restartbutton")->bounds));
        for (const eng::ScreenRect& b : placed) EXPECT_FALSE(overlap(node("menuinfoa")->bounds, b)) << "menuinfoa";
        // The finished or failed level's message shows after the ride has ended, with the setting row
        // hidden: it must read clear of what that menu shows (restart, garage, the advert's reward, the pickers).
        for (const char* shown : {"restartbutton", "garagebutton", "rewardbutton", "lavapicker", "driftpicker"})
            EXPECT_FALSE(overlap(node("finished")->bounds, node(shown)->bounds)) << "finished over " << shown;
        EXPECT_FALSE(overlap(node("menuinfoa")->bounds, node("finished")->bounds));
        // The lava and drift pickers share the paused menu: no button may hide under them.
        for (const char* picker : {"lavapicker", "driftpicker"}) {
            ASSERT_NE(node(picker), nullptr) << picker;
            EXPECT_TRUE(node(picker)->onScreen) << picker;
            EXPECT_TRUE(inside(node(picker)->bounds, wholeScreen)) << picker << " is cut at the screen's edge";
            for (const eng::ScreenRect& b : placed) EXPECT_FALSE(overlap(node(picker)->bounds, b)) << picker;
        }

        // The loading screen waits hidden; the loader and the restart are where callers look.
        auto& loader = world.find("levelloader").component<levelloader>();
        ASSERT_TRUE(loader.loadingScreen);
        EXPECT_FALSE(loader.loadingScreen->activeSelf());
        EXPECT_NE(loader.slider->tryComponent<eng::UiSlider>(), nullptr);
        EXPECT_NE(loader.progressText->tryComponent<eng::UiText>(), nullptr);
        EXPECT_NE(world.find("restart").tryComponent<restart>(), nullptr);
    }
}

// The paused menu of a ride on map 500, pressed by touch: the steering toggle writes its setting
// (no reload on this map), the restart puts a new bike in place and hides the menu.
TEST_F(RideMenuScenes, MenuButtonsReachTheirOperations) {
    prefs().setInt("tilting", 0);
    ride(1, 500, 7);
    showMenu();
    world.time().timeScale = 0.0f;
    tap("steeringbutton");
    EXPECT_EQ(prefs().getInt("tilting"), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    tap("gearsbutton");
    EXPECT_EQ(prefs().getInt("gears"), 1);

    eng::Ref<eng::GameObject> oldBike(&world.find("mopo"));
    world.time().timeScale = 0.0f;
    tap("restartbutton");
    EXPECT_EQ(oldBike.get(), nullptr);
    EXPECT_NE(world.tryFind("mopo"), nullptr);
    EXPECT_EQ(world.find("gamemenu").transform().localPosition(), Vec3(9990.0f, 0.0f, 0.0f));
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

// From a ride to the garage and back: the garage button leaves the ride, the garage shows the
// bike ridden last, its ride menu's town tile loads the town through the loading screen, and the
// bike rides.
TEST_F(RideMenuScenes, FromTheRideToTheGarageAndBackToARidableBike) {
    prefs().setInt("newplayergarages", 1);   // been in the garage before
    ride(1, 500, 7);
    showMenu();
    // A player who never saw a bike card: only the garage's card can hand the ratings over.
    for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) prefs().deleteKey(k);
    tap("garagebutton");
    ASSERT_EQ(loadedScene(), 0);
    frames(1);

    markHandMade();
    tap("gototestdrive2");
    tap("maptile1");
    eng::GameObject& screen = *world.find("levelloader").component<levelloader>().loadingScreen;
    EXPECT_TRUE(screen.activeSelf());
    const eng::UiNode* shown = layout().tryNode(screen.component<eng::UiRect>());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->onScreen);
    const std::string percent = world.find("progressText").component<eng::UiText>().text;
    EXPECT_EQ(percent.back(), '%');
    untilSceneChanges();
    ASSERT_EQ(loadedScene(), 1);
    EXPECT_EQ(prefs().getInt("maa"), 1);
    seconds(2.0f);   // the bike becomes ready a second after it spawns

    BikeControl& b = world.find("mopo").component<BikeControl>();
    EXPECT_EQ(b.mopo, 7);
    b.accelFwd = 1.0f;
    seconds(3.0f);
    EXPECT_GT(b.speed, 10.0f) << "the bike has no power: the ratings were not handed over";
}

// A new player's first ride of the first challenge level: the welcome guide, the level's wheelie
// hint and the line that counts a wheelie all show in the first seconds, and each must read
// clear of the others. A text may spill out of its rect (the hint has three lines in a rect of
// one), so texts are taken at the block their lines really fill.
TEST_F(RideMenuScenes, FirstRideGuideReadsClearOfTheLevelHint) {
    prefs().deleteKey("newplayer");
    prefs().setInt("maa", 100);
    prefs().setInt("mopo", 3);
    scenes().loadNow(1);
    frames(90);   // past the one-second "Drive to goal!", while the guide and the hint stay
    world.find("current wheelie").component<eng::UiText>().text = "Wheelie : 158 Meters.";

    eng::FontLibrary fonts;
    // The block a middle-aligned text fills, centred on its rect as the renderer puts it.
    auto textBlock = [&](const eng::GameObject& o) {
        const auto& t = o.component<eng::UiText>();
        const eng::UiNode& n = *layout().tryNode(o.component<eng::UiRect>());
        const eng::ScreenRect r = n.bounds;
        eng::FontAtlas& atlas =
            fonts.atlas(t.bold ? eng::FontStyle::Bold : eng::FontStyle::Regular, t.fontSize * n.pixelsPerUnit);
        const Vec2 size = eng::measureText(atlas, t.text, t.lineSpacing);
        return eng::ScreenRect{r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
    };
    const eng::GameObject* guide = nullptr;
    const eng::GameObject* hint = nullptr;
    eng::Transform& canvas = world.find("Canvas").transform();
    for (int i = 0; i < canvas.childCount(); ++i) {
        const eng::GameObject& c = canvas.child(i).gameObject();
        if (!c.activeInHierarchy()) continue;
        if (auto* t = c.tryComponent<eng::UiText>(); t && t->text.find("red area") != std::string::npos) hint = &c;
        if (c.name().find("newplayerhelper") != std::string::npos) guide = &c;
    }
    ASSERT_NE(guide, nullptr) << "no first-ride guide";
    ASSERT_NE(hint, nullptr) << "no wheelie hint on level 100";

    const eng::ScreenRect panel = node(guide->name().c_str())->bounds;
    const eng::ScreenRect guideText = textBlock(guide->transform().child(0).gameObject());
    const eng::ScreenRect hintText = textBlock(*hint);
    const eng::ScreenRect wheelieText = textBlock(world.find("current wheelie"));
    EXPECT_TRUE(inside(guideText, panel)) << "the guide's lines spill out of its panel";
    EXPECT_FALSE(overlap(panel, hintText)) << "the guide covers the level's hint";
    EXPECT_FALSE(overlap(panel, wheelieText)) << "the guide covers the wheelie count";
    EXPECT_FALSE(overlap(hintText, wheelieText));
}

// The first-ride guide stays on screen for nine seconds, while the ride's own texts and lights
// come and go: the level's "Drive to goal!" in the first second, the drag strip's start lights
// and run clock after "Go!", the block challenge's record, the boost gauge of a bike that has
// one, the trick buttons of a first wheelie, the gear buttons of a manual gearbox. It must hide
// none of them, nor any riding control, on any map and at either shape of screen. One thing
// does not fit a 4:3 screen at all: the centre hints of the numbered levels are wider than the
// room it leaves between the side controls (they cross the lean buttons there too), so at 4:3
// the guide is held clear of everything but those.
TEST_F(RideMenuScenes, FirstRideGuideCoversNothingElseOnTheScreen) {
    struct Moment {
        int maa;
        int mopo;
        float seconds;      // into the first ride
        bool manualGears = false;
        bool tiltSteering = false;
        bool trickPanel = false;   // shown as a wheelie shows it
    };
    const Moment moments[] = {
        {100, 10, 0.5f},   // "Drive to goal!", the level hint, the boost gauge
        {102, 3, 0.5f},    // the level's endo hint, its widest
        {9, 3, 6.5f},      // the drag strip just after "Go!": three green lamps, the run clock
        {0, 3, 2.0f},      // the block challenge's record
        {1, 10, 2.0f, true, false, true},
        {1, 3, 2.0f, true, true},   // the town map; the gear and lean buttons where tilt steering puts them
        {1, 3, 2.0f, false, true},  // the front brake in the gear-up button's place
        {13, 20, 2.0f},
        {400, 3, 2.0f},    // a timed level's countdown
    };
    eng::FontLibrary fonts;
    for (const eng::Vec2 screen : {eng::Vec2(1280, 720), eng::Vec2(1024, 768)}) {
        const bool wide = screen.x / screen.y > 1.5f;
        for (const Moment& m : moments) {
            SCOPED_TRACE("map " + std::to_string(m.maa) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            world.clear();
            input.setScreenSize(int(screen.x), int(screen.y));
            prefs().deleteKey("newplayer");
            prefs().setInt("maa", m.maa);
            prefs().setInt("mopo", m.mopo);
            prefs().setInt("gears", m.manualGears ? 1 : 0);
            prefs().setInt("tilting", m.tiltSteering ? 0 : 1);
            scenes().loadNow(1);
            seconds(m.seconds);
            if (m.trickPanel) {
                eng::Transform& panel = world.find("stuntplace3a").transform();
                for (const int k : {0, 1, 2, 3, 4, 5, 7}) panel.child(k).gameObject().setActive(true);
            }
            const eng::UiLayout& l = layout();
            const std::vector<eng::UiNode>& nodes = l.nodes();
            int guide = -1;
            for (int i = 0; i < int(nodes.size()); ++i)
                if (nodes[i].object->name().find("newplayerhelper") != std::string::npos) guide = i;
            ASSERT_GE(guide, 0) << "no first-ride guide";
            const eng::ScreenRect panel = nodes[guide].bounds;
            auto insideGuide = [&](int i) {
                for (; i >= 0; i = nodes[i].parent)
                    if (i == guide) return true;
                return false;
            };
            for (int i = 0; i < int(nodes.size()); ++i) {
                const eng::UiNode& n = nodes[i];
                if (!n.onScreen || !n.graphic || insideGuide(i) || n.graphic->color.a <= 0.0f) continue;
                eng::ScreenRect shown = n.bounds;
                if (const auto* t = n.object->tryComponent<eng::UiText>()) {
                    if (t->text.empty()) continue;
                    if (!wide && t->text.find(" area!") != std::string::npos) continue;
                    // A text is seen where its lines are, which may be less or more than its rect.
                    eng::FontAtlas& atlas =
                        fonts.atlas(t->bold ? eng::FontStyle::Bold : eng::FontStyle::Regular, t->fontSize * n.pixelsPerUnit);
                    const Vec2 size = eng::measureText(atlas, t->text, t->lineSpacing);
                    shown = {shown.x + (shown.width - size.x) * 0.5f, shown.y + (shown.height - size.y) * 0.5f, size.x, size.y};
                }
                EXPECT_FALSE(overlap(panel, shown)) << "the guide covers " << n.object->name();
            }
        }
    }
    input.setScreenSize(1280, 720);
    prefs().deleteKey("gears");
    prefs().deleteKey("tilting");
}

// Each ride button of the garage's ride menu, tapped, starts its ride in the riding scene.
TEST_F(RideMenuScenes, GarageButtonsStartTheirRides) {
    struct Case {
        const char* button;
        int maa;
        int mopo;
    };
    const Case cases[] = {{"maptile1", 1, 5}, {"freeridebutton", 999, 5}, {"testdrivebutton", 3000, 14}, {"challengebutton", 100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        world.clear();
        prefs().setInt("mopo", 5);
        prefs().setInt("newplayergarages", 1);
        scenes().loadNow(0);
        frames(1);
        markHandMade();
        tap("gototestdrive2");
        tap(c.button);
        untilSceneChanges();
        EXPECT_EQ(loadedScene(), 1);
        EXPECT_EQ(prefs().getInt("maa"), c.maa);
        EXPECT_EQ(prefs().getInt("mopo"), c.mopo);
    }
}

}  // namespace

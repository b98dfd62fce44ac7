// The garage's graphics toggle and its one-time hint, in the real garage scene: the level a
// fresh install gets, the flip of a stored value, the 0.2 s delay in scaled time, quick presses
// that each apply their own reading, and the hint that stays away once closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/light_component.h"
#include "engine/ui/ui_text.h"
#include "game/garage/garageshadow.h"
#include "game/garage/move.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

class GarageGraphics : public kaasu::testing::MenuFixture {
protected:
    void garage() {
        scenes().loadNow(0);
        frames(1);
    }
    garageshadow& toggle() { return world.find("garagegraphics").component<garageshadow>(); }
    std::string text() { return world.find("graphicstext").component<eng::UiText>().text; }
    eng::Light& sun() { return world.find("Directional Light").component<eng::Light>(); }
    bool firstChildOn(const char* name) { return world.find(name).transform().child(0).gameObject().activeSelf(); }
    // Shadows, the sun's extra light and the reflections: all on (High) or all off (Low).
    void expectLook(bool high) {
        EXPECT_EQ(sun().shadows, high ? eng::ShadowType::Soft : eng::ShadowType::None);
        EXPECT_EQ(firstChildOn("Directional Light"), high);
        EXPECT_EQ(firstChildOn("reflectparent"), high);
        EXPECT_EQ(text(), high ? "Graphics: High" : "Graphics: Low");
    }
    eng::Vec3 hintAt() { return world.find("hintpanel").transform().position(); }
};

TEST_F(GarageGraphics, AFreshInstallIsWrittenHighAndAppliesItAfterAFifthOfASecond) {
    prefs().deleteAll();
    garage();
    EXPECT_EQ(prefs().getInt("shadow2"), 1);
    seconds(0.1f);
    EXPECT_EQ(sun().shadows, eng::ShadowType::None) << "the scene's own look until the routine runs";
    EXPECT_FALSE(firstChildOn("reflectparent"));
    seconds(0.15f);
    expectLook(true);
    EXPECT_EQ(sun().shadowResolution, eng::ShadowResolution::Medium);
    EXPECT_EQ(toggle().shadowison, 1);
}

TEST_F(GarageGraphics, AStoredLevelShowsByIsHighAndOnePressFlipsIt) {
    struct Case {
        int stored;
        bool high;
    };
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world.clear();
        prefs().setInt("shadow2", c.stored);
        garage();
        seconds(0.25f);
        expectLook(c.high);
        toggle().change();
        EXPECT_EQ(prefs().getInt("shadow2"), c.high ? 0 : 1);
        seconds(0.25f);
        expectLook(!c.high);
    }
}

TEST_F(GarageGraphics, APressShowsItsTextAtOnceAndTheLookFollowsInScaledTime) {
    prefs().setInt("shadow2", 1);
    garage();
    seconds(0.25f);
    world.time().timeScale = 0.5f;   // 0.2 s of game time take 0.4 s
    toggle().change();
    EXPECT_EQ(text(), "Graphics: Low");
    seconds(0.3f);
    EXPECT_EQ(sun().shadows, eng::ShadowType::Soft) << "still High after 0.15 s of game time";
    EXPECT_TRUE(firstChildOn("reflectparent"));
    seconds(0.15f);
    expectLook(false);
}

TEST_F(GarageGraphics, TwoQuickPressesApplyTwiceEachFromItsOwnReading) {
    prefs().setInt("shadow2", 1);
    garage();
    seconds(0.25f);
    toggle().change();   // Low
    seconds(0.1f);
    toggle().change();   // High again, 0.1 s later
    seconds(0.12f);      // the first routine reads the preference now: High
    expectLook(true);
    prefs().setInt("shadow2", 0);
    seconds(0.1f);       // the second reads it 0.2 s after its own press
    EXPECT_EQ(sun().shadows, eng::ShadowType::None);
    EXPECT_FALSE(firstChildOn("reflectparent"));
    EXPECT_EQ(toggle().shadowison, 0);
}

TEST_F(GarageGraphics, LowLeavesTheShadowResolutionAsItWas) {
    prefs().setInt("shadow2", 0);
    garage();
    sun().shadowResolution = eng::ShadowResolution::VeryHigh;
    seconds(0.25f);
    expectLook(false);
    EXPECT_EQ(sun().shadowResolution, eng::ShadowResolution::VeryHigh);
}

TEST_F(GarageGraphics, TheHintShowsOnAFreshInstallAndStaysAwayOnceClosed) {
    prefs().deleteAll();
    garage();
    const eng::Vec3 shown = hintAt();
    EXPECT_LT(shown.x, 5000.0f);
    world.find("hintpanel").component<move>().clickme();
    EXPECT_EQ(prefs().getInt("showed"), 1);
    EXPECT_FLOAT_EQ(hintAt().x, 9999.0f);
    for (int visit = 0; visit < 2; ++visit) {
        world.clear();
        garage();
        EXPECT_FLOAT_EQ(hintAt().x, 9999.0f) << "visit " << visit;
        EXPECT_FLOAT_EQ(hintAt().y, 9999.0f);
    }
    prefs().deleteAll();
    world.clear();
    garage();
    EXPECT_EQ(hintAt(), shown);
}

}  // namespace

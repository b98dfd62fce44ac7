// The in-ride graphics levels: the button's cycle and its preference, a stored level outside the
// four, what each level sets on the sun and the camera, and Ultra's lights by map.
#include <gtest/gtest.h>

#include "tests/game/support/scene_ride_fixture.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/ride/bikespawn.h"
#include "game/ride/shadowsettings.h"

using namespace kaasu;

namespace {

// Each test saves a `shadow` level, starts a ride and lets a little over one second run, because
// the levels reach the scene from a delayed routine. It then looks at the sun, the camera, the
// light sets and the bike, all found by their scene names. Some tests send `findparts` to start
// that routine a second time, after changing the map or the fitted parts under a running ride. The
// label, the level field and the saved preference change at the press itself, so they are read
// without running a frame.
class ShadowSettingsTest : public kaasu::testing::SceneRideTest {
protected:
    // This one-argument form hides the base's `ride(map, bike)`, so the base call has to be
    // qualified. Bike 3 is used throughout.
    void ride(int map) { SceneRideTest::ride(map, 3); }
    shadowsettings& settings() { return world.find("graphicssettings").component<shadowsettings>(); }
    std::string text() { return world.find("graphicstext").component<eng::UiText>().text; }
    eng::Light& sun() { return world.find("Directional Light").component<eng::Light>(); }
    float farClip() { return world.find("Main Camera").component<eng::Camera>().farClipPlane; }
    bool firstChildOn(const char* name) { return world.find(name).transform().child(0).gameObject().activeSelf(); }
    // Reads the light on child 4 whether or not that child is switched on, so a level written to a
    // dark lamp still shows.
    float frontLight() {
        return world.find("etuvalot").transform().child(4).gameObject().component<eng::Light>().intensity;
    }
    // Runs the apply routine again once the ride's own 1 s passes are over, with the given fitted
    // neon and front-light levels and every decorative light off.
    void applyAgain(int map, int neon, int front) {
        seconds(1.1f);
        bikespawn& spawn = world.find("bikespawn").component<bikespawn>();
        spawn.paidparts[17] = neon;
        spawn.paidparts[18] = front;
        // Everything is put out by hand first, so whatever is lit afterwards was lit by the second
        // pass and not left by the ride's own.
        for (const char* set : {"neonvalot", "etuvalot"}) {
            eng::Transform& t = world.find(set).transform();
            for (int i = 0; i < t.childCount(); ++i) t.child(i).gameObject().setActive(false);
        }
        world.find("etuvalot").transform().child(4).gameObject().component<eng::Light>().intensity = 0.0f;
        // The map number changes only after the scene has loaded: the ride keeps its map 5 set-up,
        // and just the routine started below sees the new number.
        prefs().setInt("maa", map);
        world.sendMessage(world.find("graphicssettings"), "findparts");
        seconds(1.05f);
    }
};

TEST_F(ShadowSettingsTest, FourPressesFromMediumComeBackToMedium) {
    prefs().setInt("shadow", 0);
    ride(5);
    seconds(1.05f);
    EXPECT_EQ(text(), "Graphics:\nMedium");
    const std::pair<int, const char*> expected[] = {
        {1, "Graphics:\nHigh"}, {2, "Graphics:\nLow"}, {3, "Graphics:\nUltra"}, {0, "Graphics:\nMedium"}};
    // The cycle runs 0, 1, 2, 3 and back to 0, which is not the order of view distance: High (1)
    // is followed by Low (2).
    for (const auto& [level, label] : expected) {
        settings().change();
        EXPECT_EQ(settings().shadowison, level);
        EXPECT_EQ(text(), label);
        EXPECT_EQ(prefs().getInt("shadow"), level);
    }
    seconds(1.05f);
    EXPECT_EQ(world.find("mopo").component<BikeControl>().shadow, 0);
    EXPECT_FLOAT_EQ(farClip(), 150.0f);
}

TEST_F(ShadowSettingsTest, AStoredLevelOutsideTheFourAppliesNothingButReachesTheBike) {
    prefs().setInt("shadow", 7);
    ride(5);
    // Both values are taken before the routine's second has passed, so the comparison below shows
    // that the pass changed neither.
    const float clip = farClip();
    const std::string label = text();
    seconds(1.05f);
    EXPECT_EQ(world.find("mopo").component<BikeControl>().shadow, 7);
    EXPECT_FLOAT_EQ(farClip(), clip);
    EXPECT_EQ(text(), label);
    // A press from 7 lands on 0, so a level outside the cycle returns to it at the first press.
    settings().change();
    EXPECT_EQ(prefs().getInt("shadow"), 0);
    EXPECT_EQ(text(), "Graphics:\nMedium");
}

TEST_F(ShadowSettingsTest, AMissingLevelIsWrittenAsMedium) {
    prefs().deleteKey("shadow");
    ride(5);
    // The key itself is checked as well as its value, so a fallback returned by `getInt` cannot
    // pass for a stored 0.
    EXPECT_TRUE(prefs().hasKey("shadow"));
    EXPECT_EQ(prefs().getInt("shadow"), 0);
}

TEST_F(ShadowSettingsTest, EachLevelSetsTheViewDistanceAndTheSunsShadows) {
    struct Case {
        int level;
        float farClip;
        eng::ShadowType shadows;
        eng::ShadowResolution resolution;   // VeryHigh: left as the test set it
        float sun;
        bool lights;
    };
    const Case cases[] = {
        {0, 150.0f, eng::ShadowType::None, eng::ShadowResolution::VeryHigh, 2.0f, false},
        {1, 500.0f, eng::ShadowType::Hard, eng::ShadowResolution::Low, 2.0f, false},
        {2, 80.0f, eng::ShadowType::None, eng::ShadowResolution::VeryHigh, 2.0f, false},
        {3, 1400.0f, eng::ShadowType::Soft, eng::ShadowResolution::High, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        prefs().setInt("shadow", c.level);
        ride(5);
        // No level in the table sets VeryHigh, so finding it again means the resolution was not
        // touched. It is set after the load, which brings in a new sun, and before the routine
        // wakes.
        sun().shadowResolution = eng::ShadowResolution::VeryHigh;
        seconds(1.05f);
        EXPECT_FLOAT_EQ(farClip(), c.farClip);
        EXPECT_EQ(sun().shadows, c.shadows);
        EXPECT_EQ(sun().shadowResolution, c.resolution);
        EXPECT_FLOAT_EQ(sun().intensity, c.sun);
        EXPECT_EQ(firstChildOn("Directional Light"), c.lights);
        EXPECT_EQ(firstChildOn("spawnplace"), c.lights);
        EXPECT_EQ(firstChildOn("Components"), c.lights);
        EXPECT_EQ(world.find("mopo").component<BikeControl>().shadow, c.level);
        world.clear();
    }
}

TEST_F(ShadowSettingsTest, UltraLightsByMap) {
    struct Case {
        int map;
        int neon;
        int front;
        std::vector<int> neonLit;
        std::vector<int> frontLit;
        float frontLight;
    };
    // With neon shown, part n lights child n - 2: 2 gives 0, 3 gives 1 and 5 gives 3, while 1
    // gives none. On map 10, front part 5 lights children 0 and 4, and part 4 lights 0 and 3. On
    // map 12 the same front part 5 lights nothing.
    const Case cases[] = {
        {5, 3, 1, {1}, {}, 0.0f},
        {101, 3, 5, {}, {}, 0.0f},     // the numbered levels: only the spawn and brake lights
        {10, 1, 5, {}, {0, 4}, 10.0f},
        {10, 2, 4, {0}, {0, 3}, 5.0f},
        {12, 5, 5, {3}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        prefs().setInt("shadow", 3);
        ride(5);
        applyAgain(c.map, c.neon, c.front);
        EXPECT_EQ(lit("neonvalot"), c.neonLit);
        EXPECT_EQ(lit("etuvalot"), c.frontLit);
        // Front part 4 leaves child 4 off but still sets its light to 5, half the 10 that part 5
        // gives.
        EXPECT_FLOAT_EQ(frontLight(), c.frontLight);
        EXPECT_TRUE(firstChildOn("spawnplace"));
        EXPECT_TRUE(firstChildOn("Components"));
        world.clear();
    }
}

TEST_F(ShadowSettingsTest, UltraOnANumberedLevelLeavesTheSunAsTheSceneHasIt) {
    prefs().setInt("shadow", 3);
    ride(5);
    seconds(1.1f);
    // 0.7 is neither the 2.0 nor the 1.0 that the levels give the sun, so a write by the second
    // pass would show. The child is switched off for the same reason, as Ultra on map 5 has just
    // switched it on.
    sun().intensity = 0.7f;
    world.find("Directional Light").transform().child(0).gameObject().setActive(false);
    prefs().setInt("maa", 101);
    world.sendMessage(world.find("graphicssettings"), "findparts");
    seconds(1.05f);
    EXPECT_FLOAT_EQ(sun().intensity, 0.7f);
    EXPECT_FALSE(firstChildOn("Directional Light"));
}

TEST_F(ShadowSettingsTest, UltraBeforeThePartsAreFittedSwitchesNoBikeLightAndFailsNothing) {
    prefs().setInt("shadow", 3);
    ride(5);
    eng::LogCapture log;
    bikespawn& spawn = world.find("bikespawn").component<bikespawn>();
    spawn.paidparts = {};
    world.sendMessage(world.find("graphicssettings"), "findparts");
    // The wait is split in two so that the parts can be reset again shortly before the routine's
    // second is up. Together the halves still last longer than one second.
    seconds(0.5f);
    spawn.paidparts = {};   // still empty when the routine wakes
    seconds(0.55f);
    EXPECT_FALSE(log.contains("shadowsettings"));
    EXPECT_TRUE(lit("neonvalot").empty());
    EXPECT_TRUE(lit("etuvalot").empty());
    EXPECT_TRUE(firstChildOn("spawnplace"));
    EXPECT_TRUE(firstChildOn("Components"));
}

TEST_F(ShadowSettingsTest, ABikeWithoutItsLightSetsStillGetsItsLevel) {
    prefs().setInt("shadow", 2);
    ride(5);
    for (const char* set : {"neonvalot", "etuvalot", "Components"}) world.destroy(world.find(set));
    // One frame runs so that the three sets are gone before the routine looks for them.
    world.frame(eng::Time::headlessFrame);
    seconds(1.05f);
    EXPECT_EQ(world.find("mopo").component<BikeControl>().shadow, 2);
    EXPECT_FLOAT_EQ(farClip(), 80.0f);
}

}  // namespace

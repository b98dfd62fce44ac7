// The restart: a reload of the endless maps' scenes, the restart in place everywhere else (the
// menu put back as during a ride and hidden, a new bike), and the ride counter.
#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/ride/gamemenu.h"
#include "game/ride/restart.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class Restart : public kaasu::testing::MenuFixture {
protected:
    restart& restarter() { return object("restart").addComponent<restart>(); }
};

TEST_F(Restart, EndlessMapsReloadTheirScene) {
    const std::pair<int, int> cases[] = {{11, 3}, {12, 4}};
    for (const auto& [map, scene] : cases) {
        SCOPED_TRACE("map " + std::to_string(map));
        world.clear();
        prefs().setInt("maa", map);
        bike(12, 5000.0f);
        restart& r = restarter();
        world.time().timeScale = 0.0f;
        r.restart2();
        EXPECT_FLOAT_EQ(prefs().getFloat("odometer12"), 5000.0f);
        EXPECT_EQ(world.time().timeScale, 1.0f);
        world.frame(eng::Time::headlessFrame);
        EXPECT_EQ(loadedScene(), scene);
        EXPECT_EQ(prefs().getInt("maa"), map);
    }
}

// On the riding scene itself: the menu shows the end of a finished level, as the finish leaves
// it, and the restart puts a new bike at the start with the menu as it is during a ride.
TEST_F(Restart, OtherMapsRestartInPlaceWithTheMenuResetAndHidden) {
    ride(1, 5, 3);
    eng::GameObject& menu = world.find("gamemenu");
    eng::Ref<eng::GameObject> oldBike(&world.find("mopo"));
    oldBike->component<BikeControl>().odometer = 321.0f;
    menu.transform().setLocalPosition(Vec3(0.0f));
    menu.transform().child(0).gameObject().setActive(false);
    menu.transform().child(3).gameObject().setActive(true);
    world.find("menurestarttext").component<eng::UiText>().text = "Next\nlevel";
    world.time().timeScale = 0.0f;

    world.find("restart").component<restart>().restart2();
    EXPECT_EQ(world.find("menurestarttext").component<eng::UiText>().text, "Restart");
    EXPECT_TRUE(menu.transform().child(0).gameObject().activeSelf());
    EXPECT_FALSE(menu.transform().child(3).gameObject().activeSelf());
    EXPECT_FLOAT_EQ(prefs().getFloat("odometer3"), 321.0f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(menu.transform().localPosition(), Vec3(9990.0f, 0.0f, 0.0f));
    EXPECT_EQ(prefs().getInt("maa"), 5);   // a raised level number would stay raised

    world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(oldBike.get(), nullptr);       // the spawn step replaced the bike
    EXPECT_NE(world.tryFind("mopo"), nullptr);
    EXPECT_EQ(loadedScene(), 1);             // no scene load: the same scene goes on
    EXPECT_EQ(countNamed("gamemenu"), 1);
}

TEST_F(Restart, RideCounter) {
    restart& r = restarter();
    r.howmany = 4;
    r.plusone();
    EXPECT_EQ(prefs().getInt("howmany"), 5);
    EXPECT_EQ(r.howmany, 4);   // nothing reads the counter back
    r.minusone();
    EXPECT_EQ(prefs().getInt("howmany"), 4);   // written as it is, not counted down

    object("gasbutton", nullptr, Vec3(9990.0f, 0.0f, 0.0f));
    object("refillwindow", nullptr, Vec3(0.0f));
    r.gasposition = Vec3(-300.0f, 40.0f, 0.0f);
    r.fill5();
    EXPECT_EQ(r.howmany, 10);
    EXPECT_EQ(world.find("gasbutton").transform().localPosition(), Vec3(-300.0f, 40.0f, 0.0f));
    EXPECT_EQ(world.find("refillwindow").transform().localPosition(), Vec3(9999.0f, -20.0f, 0.0f));

    r.isold();
    EXPECT_EQ(r.isoldnow, 1);
    r.fill5();
    EXPECT_EQ(r.howmany, 5);   // an old player's refill is smaller
}

}  // namespace

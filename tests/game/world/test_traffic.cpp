// Traffic: the spawn triggers and way-point cars, the lane cars and the decorative cars, in small
// worlds of their own (a stand-in bike that counts close passes, way points, templates).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/registry.h"
#include "game/world/animcar.h"
#include "game/world/car.h"
#include "game/world/car2.h"
#include "game/world/car2b.h"
#include "game/world/enemyspawner.h"
#include "game/world/normalcar.h"
#include "game/world/tunneliin.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Stands in for the bike: counts the close passes it is told of.
class PassCounter : public eng::Component {
public:
    int passes = 0;
    void lahellanyt() { ++passes; }
};

// Fixture for the traffic. The cars find their bike and way points in the world, so a test builds
// routes and a bike before it runs frames. Way points are named from 1 but indexed from 0, so
// index 7 stands for "carpointa8".
class Traffic : public kaasu::testing::GameWorldTest {
protected:
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        // The registry outlives the suite, so the flag stops a second registration when the set-up
        // runs again.
        static bool registered = false;
        if (!registered)
            eng::Registry::instance().component<PassCounter>("trafficpasscounter").operation("lahellanyt",
                                                                                        &PassCounter::lahellanyt);
        registered = true;
    }

    eng::GameObject& bike(Vec3 at = Vec3(0.0f)) {
        eng::GameObject& b = world.createObject("mopo");
        b.addComponent<PassCounter>();
        b.transform().setPosition(at);
        return b;
    }
    // Finds the bike by name and needs it to exist, so it is of use only in tests that have called
    // `bike()`.
    int passes() { return world.find("mopo").component<PassCounter>().passes; }

    // Way points "<prefix>1".."<prefix>n", 10 apart along z at x = column.
    void route(const char* prefix, int n, float column) {
        for (int i = 1; i <= n; ++i)
            world.createObject(prefix + std::to_string(i)).transform().setPosition(Vec3(column, 0.0f, 10.0f * i));
    }
    void allRoutes() {
        // The columns are 100 apart, so a car placed near a point of one route is nowhere near a
        // point of another.
        route("carpointa", 25, 0.0f);
        route("carpointb", 17, 100.0f);
        route("carpointc", 17, 200.0f);
    }
    // `autoluku` picks the route: 0 leads to the "carpointa" points, 2 to "carpointb" and 3 to
    // "carpointc". `monesko` is the start index. Both are set before the first frame, which the
    // caller has to run.
    normalcar& placedCar(int autoluku, int monesko) {
        auto& c = world.createObject("normalcar").addComponent<normalcar>();
        c.autoluku = autoluku;
        c.monesko = monesko;
        return c;
    }
    // Drives the car onto each next way point in turn and returns the index it then heads for.
    int reach(normalcar& c, int times) {
        for (int i = 0; i < times; ++i) {
            // The car is put 2.9 short of touching the point, which still counts as reached.
            // `kohde` must already be set, so the car needs a frame before the first call. One
            // frame per point moves the index on by one.
            c.transform().setPosition(c.kohde->transform().position() + Vec3(0.0f, 0.0f, 2.9f));
            frames(1);
        }
        return c.monesko;
    }

    // The spawner with its spawn point 40 off the origin and a car template of each kind.
    enemyspawner& spawner(int tiet2, int moneskonumero) {
        eng::GameObject& s = world.createObject("spawner");
        s.setTag("enemyspawner");
        // The spawn point is child 0 of the spawner, and `setPosition` gives it a world position,
        // which is what the made car is compared with.
        world.createObject("spawnpoint", &s.transform()).transform().setPosition(Vec3(40.0f, 0.0f, 5.0f));
        auto& e = s.addComponent<enemyspawner>();
        // Two templates for the two draws that make a car: 0 and 1. A draw of 2 makes none.
        e.normalcar = templateCar("carkind1", 0);
        e.normalcar2 = templateCar("carkind2", 0);
        e.tiet2 = tiet2;
        e.moneskonumero = moneskonumero;
        return e;
    }
    eng::GameObject& templateCar(const char* name, int autoluku) {
        eng::GameObject& t = templates.createObject(name);
        // The template cars live in the `templates` world, so they do not drive in `world` or
        // count in `carsNamed()`.
        t.addComponent<normalcar>().autoluku = autoluku;
        return t;
    }
    // Seeds the world's draw so that the next spawner draw gives `value`.
    void drawNext(int value) {
        // Seeds are tried on a separate generator until its first draw is `value`, then the world
        // gets that seed. The spawn must follow directly, before anything else draws. `value` has
        // to be 0, 1 or 2, or the loop does not end.
        for (std::uint64_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.range(0, 3) == value) {
                world.random().seed(seed);
                return;
            }
        }
    }
    int carsNamed(const char* name) {
        int n = 0;
        // A car marked for destruction no longer counts, even if it is still in the list.
        for (const auto& o : world.objects()) n += o->name() == name && !o->destroyPending();
        return n;
    }

    eng::World templates;
};

TEST_F(Traffic, ASpawnerDrawingTwoMakesNothingAndStaysArmed) {
    enemyspawner& s = spawner(0, 4);
    frames(1);
    drawNext(2);
    s.spawnnow();
    // `calculate` stays 0 after the empty draw, so the second call below works at once, without a
    // single step of cooling down.
    EXPECT_EQ(s.calculate, 0);
    EXPECT_EQ(world.tryFind("normalcar"), nullptr);
    drawNext(0);
    s.spawnnow();
    EXPECT_EQ(s.calculate, 1);
    ASSERT_NE(world.tryFind("normalcar"), nullptr);
}

TEST_F(Traffic, ASpawnedCarStartsAtChildZeroOnItsWayPointAndTheSpawnerCoolsDown3000Steps) {
    allRoutes();
    bike();
    enemyspawner& s = spawner(0, 7);
    frames(1);
    drawNext(0);
    s.spawnnow();
    eng::GameObject* made = world.tryFind("normalcar");
    ASSERT_NE(made, nullptr);
    // Checked before any frame runs, because the car starts to drive afterwards.
    EXPECT_EQ(made->transform().position(), Vec3(40.0f, 0.0f, 5.0f));
    frames(1);
    normalcar& c = made->component<normalcar>();
    EXPECT_EQ(c.monesko, 7);
    EXPECT_EQ(c.alkumonesko, 7);
    EXPECT_EQ(c.kohde.get(), world.tryFind("carpointa8"));

    // `mytimer` already holds the steps of the frame above. Taking them off 2999 stops the count
    // one short of 3000.
    steps(2999 - static_cast<int>(s.mytimer));
    s.spawnnow();   // still cooling down: even a draw of 0 makes nothing
    EXPECT_EQ(carsNamed("normalcar"), 1);
    // Step 3000 still leaves the spawner cooling down; it is armed again in the one after.
    steps(1);
    EXPECT_EQ(s.calculate, 1);
    steps(1);
    EXPECT_EQ(s.calculate, 0);
    // A draw of 1 uses the second template, and the car made from it carries the same name, so
    // both are counted together.
    drawNext(1);
    s.spawnnow();
    EXPECT_EQ(carsNamed("normalcar"), 2);
}

TEST_F(Traffic, RoutesAreChosenByTheSpawnerOrTheCarAndWrapAfterTheirLastPoint) {
    allRoutes();
    bike();
    // A `tiet2` of 1 sends the car to the "carpointb" route, though its template has `autoluku` 0:
    // the made car ends up with 2.
    enemyspawner& s = spawner(1, 15);
    frames(1);
    drawNext(0);
    s.spawnnow();
    frames(1);
    // The spawned car is looked up before `placedCar()` adds others, which have the same name.
    normalcar& b = world.find("normalcar").component<normalcar>();
    EXPECT_EQ(b.autoluku, 2);
    ASSERT_EQ(b.kohteet.size(), 17u);
    EXPECT_EQ(b.kohde.get(), world.tryFind("carpointb16"));
    // The start index is 15, so the first point reached gives 16, the last of 17. The next one
    // goes back to 0.
    EXPECT_EQ(reach(b, 1), 16);
    EXPECT_EQ(reach(b, 1), 0);   // after "carpointb17" comes "carpointb1"
    EXPECT_EQ(b.pointsPassed, 2);

    normalcar& a = placedCar(0, 23);
    normalcar& c = placedCar(3, 16);
    frames(1);
    ASSERT_EQ(a.kohteet.size(), 25u);
    EXPECT_EQ(a.kohteet[24].get(), world.tryFind("carpointa25"));
    // Route a has 25 points, so 23 goes to 24 and then to 0. Route c has 17, so 16 goes to 0 in
    // one move.
    EXPECT_EQ(reach(a, 1), 24);
    EXPECT_EQ(reach(a, 1), 0);
    EXPECT_EQ(c.kohteet[0].get(), world.tryFind("carpointc1"));
    EXPECT_EQ(reach(c, 1), 0);
}

TEST_F(Traffic, AStartIndexOutsideTheRouteWrapsIntoIt) {
    allRoutes();
    // 30 - 25 = 5 on the long route, and -1 + 17 = 16 on the short one. A bare remainder would not
    // do for the second: in C++ -1 % 17 is -1.
    normalcar& past = placedCar(0, 30);
    normalcar& before = placedCar(2, -1);
    frames(1);
    EXPECT_EQ(past.monesko, 5);
    EXPECT_EQ(past.kohde.get(), world.tryFind("carpointa6"));
    EXPECT_EQ(before.monesko, 16);
    EXPECT_EQ(before.kohde.get(), world.tryFind("carpointb17"));
}

TEST_F(Traffic, AWayPointCarIsRemovedOnlyWhenTheBikeIsBeyond550) {
    allRoutes();
    bike();
    normalcar& at = placedCar(0, 0);
    normalcar& beyond = placedCar(0, 0);
    // Both cars come with the same name. The new names let each be looked up by itself after one
    // of them has gone.
    at.gameObject().setName("at");
    beyond.gameObject().setName("beyond");
    // The bike is at the origin, so x is the distance. Exactly 550 keeps the car and 550.01
    // removes it.
    at.transform().setPosition(Vec3(550.0f, 0.0f, 0.0f));
    beyond.transform().setPosition(Vec3(550.01f, 0.0f, 0.0f));
    seconds(2.1f);
    EXPECT_NE(world.tryFind("at"), nullptr);
    EXPECT_EQ(world.tryFind("beyond"), nullptr);
    EXPECT_FLOAT_EQ(at.distance, 550.0f);
}

TEST_F(Traffic, AWayPointCarTurnsItsWheelsBackwardsFiveDegreesAStep) {
    allRoutes();
    normalcar& c = placedCar(0, 0);
    // Five children: child 0 is the body, which must not turn, and child 2 is one of the wheels.
    for (int i = 0; i < 5; ++i) world.createObject("part", &c.transform());
    frames(1);
    const eng::Quat before = c.transform().child(2).localRotation();
    steps(2);
    // The turn is measured from the rotation taken before the two steps, so what the first frame
    // added drops out: 2 * -5 = -10 degrees about z.
    const Vec3 turned = glm::degrees(glm::eulerAngles(glm::inverse(before) * c.transform().child(2).localRotation()));
    EXPECT_NEAR(turned.z, -10.0f, 1e-3f);
    EXPECT_EQ(c.transform().child(0).localRotation(), eng::identityRotation());   // the body stays
}

TEST_F(Traffic, TheOncomingCarTellsTheBikeOfOneClosePassPerPassAndRecyclesAheadOfIt) {
    bike();
    auto& c = world.createObject("car").addComponent<car>();
    c.transform().setPosition(Vec3(100.0f, 0.0f, 0.0f));
    // The car is not ready in its first second, so the close passes are set up after it.
    seconds(1.1f);
    ASSERT_EQ(c.ready, 1);
    eng::Transform& b = world.find("mopo").transform();
    // The bike is put back beside the moving car in each frame. Ten close frames still make one
    // pass, because `sent` stays set until the car is recycled.
    for (int i = 0; i < 10; ++i) {
        b.setPosition(c.transform().position() + Vec3(0.0f, 0.0f, 3.0f));
        frames(1);
    }
    EXPECT_EQ(passes(), 1);

    b.setPosition(c.transform().position() + Vec3(20.0f, 0.0f, 3.0f));
    // `update()` is called by hand so that no other movement comes between placing the bike and
    // the check. A lead of exactly 20 does not recycle the car; 20.01 does.
    c.update();
    EXPECT_EQ(c.recycled, 0);
    b.setPosition(c.transform().position() + Vec3(20.01f, 0.0f, 3.0f));
    const float bikeX = b.position().x;
    c.update();
    EXPECT_EQ(c.recycled, 1);
    // The tolerance of 1 leaves room for the distance the car drives in the same update.
    EXPECT_NEAR(c.transform().position().x, bikeX + 350.0f, 1.0f);
    // Recycling clears `sent`, which is why the next close frame counts as a second pass.
    EXPECT_EQ(c.sent, 0);
    b.setPosition(c.transform().position() + Vec3(0.0f, 0.0f, 3.0f));
    frames(1);
    EXPECT_EQ(passes(), 2);
}

TEST_F(Traffic, TheOncomingCarDrives25UnitsASecondAlongItsOwnX) {
    // The bike is far away on the -x side. The car is recycled when the bike leads it towards +x,
    // so neither that nor a close pass can disturb the measured distance.
    bike(Vec3(-1000.0f, 0.0f, 0.0f));
    auto& c = world.createObject("car").addComponent<car>();
    c.transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    seconds(1.0f);
    const Vec3 from = c.transform().position();
    seconds(2.0f);
    // Turned by 180 degrees about y, the car's own x points along world -x: 25 * 2 = 50 units that
    // way, with the sideways position unchanged.
    EXPECT_NEAR(c.transform().position().x - from.x, -50.0f, 0.5f);
    EXPECT_NEAR(c.transform().position().z, 0.0f, 1e-3f);
}

TEST_F(Traffic, LaneCarsWithTheBikeMoveBySelectedBike) {
    struct Case {
        int bike;
        float step;
    };
    // The cases sit on the edges of the three groups: 0 to 4 move by 0.3 a step, 5 to 14 by 0.6,
    // and 15 and up by 0.8.
    for (const Case k : {Case{0, -0.3f}, Case{4, -0.3f}, Case{5, -0.6f}, Case{14, -0.6f}, Case{15, -0.8f}, Case{20, -0.8f}})
        EXPECT_FLOAT_EQ(laneStep(k.bike), k.step) << "bike " << k.bike;

    // This "mopo" is the number of the selected bike in the preferences; the object of the same
    // name is the bike in the world.
    eng::Preferences::instance().setInt("mopo", 15);
    bike(Vec3(0.0f, 0.0f, 0.0f));
    auto& c = world.createObject("car2").addComponent<car2>();
    eng::GameObject& body = world.createObject("body", &c.transform());
    for (int i = 0; i < 5; ++i) world.createObject("wheel", &body.transform());
    seconds(1.1f);
    const float x = c.transform().position().x;
    // Ten steps at -0.8 for bike 15 make -8.
    steps(10);
    EXPECT_NEAR(c.transform().position().x - x, -8.0f, 1e-3f);
    const Vec3 turned = glm::degrees(glm::eulerAngles(body.transform().child(1).localRotation()));
    // Just the sign is checked, because Euler angles wrap and would not give the full turn back.
    EXPECT_LT(turned.x, 0.0f);
}

TEST_F(Traffic, LaneCarsWithTheBikeRecycleOnlyBeyond50) {
    bike();
    auto& behind = world.createObject("car2").addComponent<car2>();
    auto& ahead = world.createObject("car2b").addComponent<car2b>();
    eng::Preferences::instance().setInt("mopo", 0);
    seconds(1.1f);
    eng::Transform& b = world.find("mopo").transform();
    // car2: recycled behind the bike once the bike is more than 50 behind the car.
    behind.transform().setPosition(Vec3(50.0f, 0.0f, 0.0f));
    b.setPosition(Vec3(0.0f));
    // `Updateposition()` is called directly, so the car does not drive between being placed and
    // being checked, and the limit can be tested to a hundredth.
    behind.Updateposition();
    EXPECT_EQ(behind.recycled, 0);
    behind.transform().setPosition(Vec3(50.01f, 0.0f, 0.0f));
    behind.Updateposition();
    EXPECT_EQ(behind.recycled, 1);
    // The bike is at 0, so the new place is 0 - 350. The other car mirrors this with +350.
    EXPECT_FLOAT_EQ(behind.transform().position().x, -350.0f);
    // car2b: recycled ahead once the bike is more than 50 past the car.
    ahead.transform().setPosition(Vec3(-50.0f, 0.0f, 0.0f));
    ahead.Updateposition();
    EXPECT_EQ(ahead.recycled, 0);
    ahead.transform().setPosition(Vec3(-50.01f, 0.0f, 0.0f));
    ahead.Updateposition();
    EXPECT_EQ(ahead.recycled, 1);
    EXPECT_FLOAT_EQ(ahead.transform().position().x, 350.0f);
}

// A restart in place replaces the bike: the lane cars find the new one and recycle round it.
TEST_F(Traffic, LaneCarsFindANewBikeAndRecycleAgain) {
    bike();
    auto& oncoming = world.createObject("car").addComponent<car>();
    auto& ahead = world.createObject("car2b").addComponent<car2b>();
    seconds(1.1f);
    world.destroy(world.find("mopo"));
    // The frame completes the removal, so the name "mopo" belongs to the new bike alone when the
    // cars look for it again.
    frames(1);
    bike(Vec3(1000.0f, 0.0f, 0.0f));
    // With both cars at 0 and the bike at 1000, each is far past its limit (20 for `car`, 50 for
    // `car2b`), so both are due as soon as they have found the new bike.
    oncoming.transform().setPosition(Vec3(0.0f));
    ahead.transform().setPosition(Vec3(0.0f));
    // The time covers the search for the bike and the recycling. The cars drive on meanwhile, so
    // the checks ask for a place ahead of the bike and not for an exact one.
    seconds(3.5f);
    EXPECT_GE(oncoming.recycled, 1);
    EXPECT_GE(ahead.recycled, 1);
    EXPECT_GT(oncoming.transform().position().x, 1000.0f);
    EXPECT_GT(ahead.transform().position().x, 1000.0f);
}

TEST_F(Traffic, AnAnimatedCarSleepsFrom150AndPausesAfterABikeSpawn) {
    bike();
    auto& near = world.createObject("near").addComponent<animcar>();
    auto& far = world.createObject("far").addComponent<animcar>();
    near.gameObject().addComponent<eng::Animator>();
    far.gameObject().addComponent<eng::Animator>();
    // The limit itself belongs to the sleeping side: at 149.9 the animator stays on, at 150 it is
    // off.
    near.transform().setPosition(Vec3(149.9f, 0.0f, 0.0f));
    far.transform().setPosition(Vec3(150.0f, 0.0f, 0.0f));
    seconds(2.1f);
    EXPECT_TRUE(near.animator->enabled);
    EXPECT_FALSE(far.animator->enabled);

    // The message clears `ready2` at once. It is still 0 after 1.6 s and back to 1 after 1.6 + 0.2
    // = 1.8 s.
    world.sendMessage(near.gameObject(), "findparts2");
    EXPECT_EQ(near.ready2, 0);
    seconds(1.6f);
    EXPECT_EQ(near.ready2, 0);
    seconds(0.2f);
    EXPECT_EQ(near.ready2, 1);
}

TEST_F(Traffic, TheTunnelPlacesOneCarGroupAtCarplace) {
    world.createObject("carplace").transform().setPosition(Vec3(5.0f, 1.0f, -7.0f));
    auto& t = world.createObject("tunnel").addComponent<tunneliin>();
    // The template is in the other world under another name, so the "cars" found below is the copy
    // that the tunnel made.
    t.autot = templates.createObject("cargroup");
    t.hitnow();
    // The second hit must add nothing, so the count stays at one group.
    t.hitnow();
    frames(1);
    EXPECT_EQ(carsNamed("cars"), 1);
    EXPECT_EQ(world.find("cars").transform().position(), Vec3(5.0f, 1.0f, -7.0f));
}

}  // namespace

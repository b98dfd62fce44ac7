// Police: the day cars from the spawn triggers, the night hunt's catch, getaway time, wanted
// level and light bar, the siren and the explosion, in small worlds of their own (a stand-in
// rider that counts its falls, a bike object, police cars built from bare parts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/world/explosion.h"
#include "game/world/police_log.h"
#include "game/world/police_parts.h"
#include "game/world/policecar.h"
#include "game/world/policecarnight.h"
#include "game/world/policespawner.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Stands in for the rider: counts the falls it is told of.
class FallCounter : public eng::Component {
public:
    int falls = 0;
    void kaatuunytt() { ++falls; }
};

// Cars, bike and rider are bare objects tied together by the names the police code looks up, such
// as "mopo" and "Player". Tests place a car at a chosen distance from a bike at the origin, run
// frames or physics steps, and read the outcome from the fall count, the siren volume, the car's
// survival and the police log.
class Police : public kaasu::testing::GameWorldTest {
protected:
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        // The registry outlives the suite, and gtest can run a suite's set-up again in the same
        // process when tests are repeated. The flag keeps the type from being registered twice.
        static bool registered = false;
        if (!registered)
            eng::Registry::instance().component<FallCounter>("policefallcounter").operation("kaatuunytt",
                                                                                           &FallCounter::kaatuunytt);
        registered = true;
    }

    // The bike "mopo" at `at` (its controller switched off: only its speed is read) and the rider.
    eng::GameObject& bike(Vec3 at = Vec3(0.0f), float speed = 0.0f) {
        eng::GameObject& b = world.createObject("mopo");
        b.transform().setPosition(at);
        BikeControl& control = b.addComponent<BikeControl>();   // without its model it only holds `speed`
        control.enabled = false;
        control.speed = speed;
        b.addComponent<eng::NavObstacle>();
        // The rider is made once and kept when a test replaces the bike, so the fall count carries
        // over. `falls()` needs a `bike()` call before it.
        if (!world.tryFind("Player")) world.createObject("Player").addComponent<FallCounter>();
        return b;
    }
    int falls() { return world.find("Player").component<FallCounter>().falls; }

    // A police car's body: the model in child 0 with the body, four wheels and two light-bar halves.
    static void model(eng::World& in, eng::GameObject& car) {
        eng::GameObject& m = in.createObject("model", &car.transform());
        // The order matters: the light-bar halves end up as children 5 and 6, which is where the
        // light-bar test reads them.
        for (const char* part : {"body", "wheel fl", "wheel fr", "wheel rl", "wheel rr", "lightbar red", "lightbar blue"})
            in.createObject(part, &m.transform());
        auto& siren = car.addComponent<eng::AudioSource>();
        siren.loop = true;
        siren.playOnAwake = false;
        siren.volume = 0.0f;
    }
    policecar& dayCar(Vec3 at) {
        eng::GameObject& c = world.createObject("objecttospawn");
        c.transform().setPosition(at);
        model(world, c);
        return c.addComponent<policecar>();
    }
    // Lead 1 gives the car both the "policecarnight" name and the lead flag. The flag is set
    // before a frame runs, so the car has its role from its first update.
    policecarnight& nightCar(Vec3 at, int lead = 0) {
        eng::GameObject& c = world.createObject(lead == 1 ? "policecarnight" : "night car");
        c.transform().setPosition(at);
        model(world, c);
        auto& n = c.addComponent<policecarnight>();
        n.onkojohtopoliisi = lead;
        return n;
    }
    bool alive(const char* name) {
        eng::GameObject* o = world.tryFind(name);
        // An object waiting to be destroyed counts as gone, even while the world can still find it
        // by name.
        return o && !o->destroyPending();
    }
    int catches() {
        int n = 0;
        for (const auto& c : world.system<PoliceLog>().catches()) n += c.calls;
        return n;
    }
    float siren(const char* name) { return world.find(name).component<eng::AudioSource>().volume; }

    // Holds the car that spawners copy from. Frames run only on `world`, so the template never
    // drives, catches the bike or turns up in a lookup by name.
    eng::World templates;
};

TEST_F(Police, TheSirenGrowsLouderCloserInAndHoldsOnceHalfWay) {
    EXPECT_FLOAT_EQ(sirenVolume(0.0f, 10.0f), 0.4f);
    // The raw formula drops below zero at a distance, whereas the car's audio source is expected
    // to sit at exactly 0, as checked further down.
    EXPECT_LT(sirenVolume(0.0f, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(sirenVolume(0.5f, 200.0f), 0.5f);

    // Through a day car: 60 away it is silent; 10 away, 0.4; once at 0.5 it stays there.
    bike();
    policecar& c = dayCar(Vec3(60.0f, 0.0f, 0.0f));
    frames(2);
    EXPECT_EQ(siren("objecttospawn"), 0.0f);
    c.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_FLOAT_EQ(siren("objecttospawn"), 0.4f);

    // A night car on a fast bike, which it cannot catch: at the bike the siren reaches 0.5 and
    // then stays there however far the bike gets.
    world.find("mopo").component<BikeControl>().speed = 80.0f;
    policecarnight& n = nightCar(Vec3(0.0f, 0.0f, 0.0f));
    // The night car needs more than two seconds to find its bike, so a shorter wait would leave
    // the siren without a distance to work from.
    seconds(2.2f);
    EXPECT_FLOAT_EQ(siren("night car"), 0.5f);
    n.transform().setPosition(Vec3(300.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_FLOAT_EQ(siren("night car"), 0.5f);
    EXPECT_EQ(falls(), 0);
}

TEST_F(Police, ADayCarCatchesBelowThreeAndIsRemovedAt750) {
    struct Case {
        float distance;
        int falls;
        bool stays;
    } cases[] = {{3.0f, 0, true}, {2.99f, 1, false}, {749.9f, 0, true}, {750.0f, 0, false}};
    // The limits are tried from both sides: 3.0 is no catch and 2.99 is one, 749.9 keeps the car
    // and 750.0 removes it without a fall. The first frame brings the catch, and the second shows
    // the removal and that no further fall is counted.
    for (const Case& k : cases) {
        world.clear();
        world.system<PoliceLog>();
        bike();
        dayCar(Vec3(k.distance, 0.0f, 0.0f));
        frames(1);
        EXPECT_EQ(falls(), k.falls) << k.distance;
        frames(1);
        EXPECT_EQ(alive("objecttospawn"), k.stays) << k.distance;
        EXPECT_EQ(falls(), k.falls) << k.distance << ": a catch happens once";
    }
}

TEST_F(Police, FastBikesSlowTheDayCarToFour) {
    for (const auto& [bikeNumber, speed] : {std::pair{7, 11.0f}, std::pair{8, 4.0f}, std::pair{20, 4.0f}}) {
        world.clear();
        eng::Preferences::instance().setInt("mopo", bikeNumber);
        bike();
        policecar& c = dayCar(Vec3(100.0f, 0.0f, 0.0f));
        // The agent gets its 11 before the car's first frame, so bike 7 shows the speed left alone
        // while bikes 8 and 20 show it lowered to 4.
        c.gameObject().addComponent<eng::NavAgent>().speed = 11.0f;
        frames(1);
        EXPECT_EQ(c.gameObject().component<eng::NavAgent>().speed, speed) << "bike " << bikeNumber;
    }
}

TEST_F(Police, EveryDayCarIsGoneTheFrameAfterTheBikeIsReplaced) {
    eng::GameObject& old = bike();
    dayCar(Vec3(100.0f, 0.0f, 0.0f));
    dayCar(Vec3(0.0f, 0.0f, 200.0f)).gameObject().setName("second");
    frames(2);
    world.destroy(old);
    // The new bike takes the same name before another frame runs, so the cars find a "mopo" in the
    // world, but not the one they were following. They must go without a catch.
    bike();
    frames(1);
    EXPECT_FALSE(alive("objecttospawn"));
    EXPECT_FALSE(alive("second"));
    EXPECT_EQ(falls(), 0);
}

TEST_F(Police, ANightCarCatchesASlowBikeInEveryFrameAndStays) {
    bike(Vec3(0.0f), 29.9f);
    nightCar(Vec3(2.4f, 0.0f, 0.0f));
    policecarnight& c = world.find("night car").component<policecarnight>();
    seconds(2.0f);   // searching: no bike yet
    EXPECT_EQ(falls(), 0);
    while (!c.kohde) frames(1);
    // The frame in which the car finds its bike may or may not already count a fall. The count is
    // therefore taken here, and the later checks are relative to it.
    const int first = falls();
    EXPECT_LE(first, 1);
    frames(10);
    EXPECT_EQ(falls(), first + 10);
    EXPECT_TRUE(alive("night car"));
    // Falls repeat in every frame, yet the log keeps them under a single entry while the same
    // catch goes on.
    ASSERT_EQ(world.system<PoliceLog>().catches().size(), 1u) << "one catch going on";

    // The speed limit is exclusive: 29.9 was caught in every frame, while exactly 30 adds no fall
    // over the next ten.
    world.find("mopo").component<BikeControl>().speed = 30.0f;
    frames(10);
    EXPECT_EQ(falls(), first + 10);
}

TEST_F(Police, ANightCarSearchesAgainForAReplacedBike) {
    eng::GameObject& old = bike(Vec3(0.0f), 0.0f);
    policecarnight& c = nightCar(Vec3(2.0f, 0.0f, 0.0f));
    seconds(2.2f);
    EXPECT_EQ(c.kohde.get(), &old);
    world.destroy(old);
    eng::GameObject& fresh = bike(Vec3(0.0f), 0.0f);
    frames(1);
    // Losing the bike sets the distance to a fixed value at once, although a new "mopo" already
    // stands in the world. The new one becomes the target only after another search of over two
    // seconds.
    EXPECT_EQ(c.distance, policecarnight::lostDistance);
    seconds(2.2f);
    EXPECT_EQ(c.kohde.get(), &fresh);
    EXPECT_TRUE(alive("night car"));
}

TEST_F(Police, TheGetawayTextShowsWholeSecondsAfterTheColon) {
    // The time is rounded to whole seconds and a zero is left out altogether: 0.4 leaves only a
    // space after the colon, and 12.5 becomes 13.
    EXPECT_EQ(policecarnight::getawayText(0.4f), "Getaway timer: S.");
    EXPECT_EQ(policecarnight::getawayText(12.5f), "Getaway timer:13 S.");
    EXPECT_EQ(policecarnight::getawayText(52.0f), "Getaway timer:52 S.");

    // The lead car counts 0.02 a step and shows it; another car counts nothing.
    eng::GameObject& text = world.createObject("getaway");
    text.addComponent<eng::UiText>();
    policecarnight& lead = nightCar(Vec3(500.0f, 0.0f, 0.0f), 1);
    lead.getawaytimer = text;
    policecarnight& other = nightCar(Vec3(500.0f, 0.0f, 0.0f));
    steps(20);
    EXPECT_FLOAT_EQ(lead.timeria, 0.4f);
    EXPECT_EQ(text.component<eng::UiText>().text, "Getaway timer: S.");
    // 20 + 605 steps of 0.02 make 12.5 s, which the text shows as 13.
    steps(605);
    EXPECT_EQ(text.component<eng::UiText>().text, "Getaway timer:13 S.");
    EXPECT_EQ(other.timeria, 0.0f);
}

TEST_F(Police, TheWantedLevelFollowsTheGetawayTimeAtEachCall) {
    eng::GameObject& stars = world.createObject("stars");
    for (int i = 0; i < 5; ++i) world.createObject("star", &stars.transform()).addComponent<eng::UiImage>();
    eng::GameObject& groups = world.createObject("poliisijutut");
    for (int i = 0; i < 6; ++i) world.createObject("group", &groups.transform()).setActive(false);
    policecarnight& lead = nightCar(Vec3(500.0f, 0.0f, 0.0f), 1);
    lead.tahdetobjekti = stars;
    lead.tahtikirkas = "star lit";
    lead.tahtihimmee = "star dim";
    auto& agent = lead.gameObject().addComponent<eng::NavAgent>();
    agent.speed = 20.0f;
    // Lets the car start with its agent and star objects in place. After this the test sets the
    // time and calls the update directly, so no frames add to the timer.
    frames(1);

    auto lit = [&] {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += stars.transform().child(i).gameObject().component<eng::UiImage>().sprite == "star lit";
        return n;
    };
    auto on = [&] {
        std::vector<int> g;
        for (int i = 0; i < 6; ++i)
            if (groups.transform().child(i).gameObject().activeSelf()) g.push_back(i);
        return g;
    };
    struct Case {
        float time;
        int stars;
        float speed;
        // Each time is one second past a limit. The speed does not simply rise with the stars: one
        // star gives 30, two give 25, and three or more give 45.
        std::vector<int> groups;
    } cases[] = {{41.0f, 1, 30.0f, {}},
                 {61.0f, 2, 25.0f, {}},
                 {121.0f, 3, 45.0f, {}},
                 {201.0f, 4, 45.0f, {0, 1}},
                 {301.0f, 5, 45.0f, {0, 1, 2, 3, 4, 5}}};   // groups switched on stay on
    for (const Case& k : cases) {
        lead.timeria = k.time;
        lead.Updatedifficult();
        EXPECT_EQ(lit(), k.stars) << k.time;
        EXPECT_EQ(agent.speed, k.speed) << k.time;
        EXPECT_EQ(on(), k.groups) << k.time;
    }

    // The level changes only at a call: a time passing 40 between calls lights the star at the next.
    lead.timeria = 39.0f;
    lead.Updatedifficult();
    EXPECT_EQ(lit(), 0);
    // The agent was at 45 after the last row, so 25 shows that a call with no star lit also sets
    // the speed.
    EXPECT_EQ(agent.speed, 25.0f);
    lead.timeria = 40.5f;
    EXPECT_EQ(lit(), 0);
    lead.Updatedifficult();
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(lead.starsLit, 1);
}

TEST_F(Police, TheLightBarHalvesSwapEvery21stStep) {
    policecarnight& c = nightCar(Vec3(500.0f, 0.0f, 0.0f));
    eng::Transform& m = c.transform().child(0);
    auto halves = [&] { return std::pair{m.child(5).gameObject().activeSelf(), m.child(6).gameObject().activeSelf()}; };
    steps(20);
    EXPECT_EQ(halves(), std::pair(true, true)) << "nothing swapped yet";
    // Steps 1 to 20 leave both halves on. Step 21 puts out child 6, the state holds through step
    // 41, and step 42 swaps the halves.
    steps(1);
    EXPECT_EQ(halves(), std::pair(true, false));
    steps(20);
    EXPECT_EQ(halves(), std::pair(true, false));
    steps(1);
    EXPECT_EQ(halves(), std::pair(false, true));
}

TEST_F(Police, AOneTimeSpawnerRemovesItselfAndAReArmableOneCoolsDown) {
    eng::GameObject& b = bike();
    eng::GameObject& car = templates.createObject("police template");
    model(templates, car);
    car.addComponent<policecar>();
    auto makeSpawner = [&](const char* name, int once, Vec3 point) -> policespawner& {
        eng::GameObject& s = world.createObject(name);
        s.setTag("enemyspawner2");
        // The child's position decides where the car appears, not the spawner's own.
        world.createObject("spawnpoint", &s.transform()).transform().setPosition(point);
        auto& p = s.addComponent<policespawner>();
        p.objecttospawn = car;
        p.spawnonlyonetime = once;
        return p;
    };
    auto& obstacle = b.component<eng::NavObstacle>();

    policespawner& once = makeSpawner("once", 1, Vec3(100.0f, 0.0f, 0.0f));
    frames(1);
    once.spawnnow();
    ASSERT_TRUE(alive("objecttospawn"));
    EXPECT_EQ(world.find("objecttospawn").transform().position(), Vec3(100.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_FALSE(alive("once"));
    // The one-time spawner leaves the bike's obstacle on. The re-armable one below switches it off
    // when it spawns.
    EXPECT_TRUE(obstacle.enabled);

    policespawner& again = makeSpawner("again", 0, Vec3(0.0f, 0.0f, 200.0f));
    frames(1);
    again.spawnnow();
    EXPECT_TRUE(alive("objecttospawn2"));
    EXPECT_FALSE(obstacle.enabled);
    // Steps are counted from the spawner's own timer, which may have moved during earlier frames.
    // At 2990 it is still cooling down, so the next call must add no car and the log keeps two
    // names.
    steps(2990 - static_cast<int>(again.mytimer));
    again.spawnnow();
    frames(1);
    EXPECT_EQ(world.system<PoliceLog>().spawnedCars(), (std::vector<std::string>{"objecttospawn", "objecttospawn2"}));
    // Carries the timer to 3001, where `calculate` is back at 0 and a call spawns the third car.
    steps(3001 - static_cast<int>(again.mytimer));
    EXPECT_EQ(again.calculate, 0);
    again.spawnnow();
    EXPECT_EQ(world.system<PoliceLog>().spawnedCars().size(), 3u);
}

TEST_F(Police, AnExplosionGoesInIts201stStep) {
    eng::GameObject& e = world.createObject("explosion");
    e.addComponent<explosion>();
    frames(1);
    // A 1/60 s frame may or may not contain a physics step, so the steps already counted are
    // subtracted. The explosion then stands at exactly 200 and one more step removes it.
    steps(200 - static_cast<int>(e.component<explosion>().mytimer));
    EXPECT_FALSE(e.destroyPending());
    steps(1);
    EXPECT_FALSE(alive("explosion"));
}

}  // namespace

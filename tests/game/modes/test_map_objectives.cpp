// The map objectives: hidden helmets (found once for ever, spinning by the bike's distance),
// breakable crates, the town's roaming goal and the town block that wakes when the bike rides in.
// Helmets and crates are tried on the stunt park of the real riding scene (map 0 holds items 13
// and 14 and three crates); the goal and the block on small worlds of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/modes/citymaali.h"
#include "game/modes/cityparent.h"
#include "game/modes/crate.h"
#include "game/modes/hiddenitem.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }

class ParkObjectives : public kaasu::testing::GameWorldTest {
protected:
    void load() {
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
        prefs().setInt("maa", 0);
        prefs().setInt("mopo", 3);
        prefs().setInt("newplayer", 1);
        world.system<eng::SceneManager>().loadNow(0);
        world.frame(eng::Time::headlessFrame);
        bike = &world.find("mopo").component<BikeControl>();
    }
    int count(const std::string& name) {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->name() == name) ++n;
        return n;
    }
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        const eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)") out.push_back(*shownText(canvas.child(i).gameObject()));
        return out;
    }
    // The bike rides into a trigger: the contact dispatch runs as the physics would call it.
    void enter(eng::GameObject& trigger) { bike->onTriggerEnter(trigger.component<eng::Collider>()); }
    BikeControl* bike = nullptr;
};

TEST_F(ParkObjectives, AHelmetFoundInAnEarlierRideIsGoneWhenTheMapStarts) {
    prefs().setInt("hiddenfound13", 1);
    load();
    frames(2);
    EXPECT_EQ(count("hiddenitem13"), 0);
    EXPECT_EQ(count("hiddenitem14"), 1);
}

TEST_F(ParkObjectives, APickupIsRememberedCountedOnceAndShown) {
    prefs().setInt("howmanyhiddenfound", 4);
    load();
    eng::GameObject& item = world.find("hiddenitem13");
    enter(item);
    enter(item);   // a second entry in the same step
    EXPECT_EQ(prefs().getInt("hiddenfound13"), 1);
    EXPECT_EQ(prefs().getInt("howmanyhiddenfound"), 5);
    EXPECT_EQ(item.component<hiddenitem>().howmanyfound, 5);
    EXPECT_EQ(popups(), std::vector<std::string>{"Hidden item!"});
    frames(1);
    EXPECT_EQ(count("hiddenitem13"), 0);

    // Another item that carries the same number opens nothing more.
    eng::GameObject& twin = world.find("hiddenitem14");
    twin.component<hiddenitem>().itemnumber = 13;
    enter(twin);
    EXPECT_EQ(prefs().getInt("howmanyhiddenfound"), 5);
    EXPECT_EQ(prefs().getInt("hiddenfound14"), 0);
}

TEST_F(ParkObjectives, ACrateBurstsIntoPlanksPaysOnceAndGoes) {
    prefs().setInt("coins", 50);
    load();
    eng::GameObject& box = world.find("crate1");
    EXPECT_EQ(box.tag(), "crate");
    EXPECT_TRUE(box.component<eng::Collider>().isTrigger);   // ridden through, nothing solid
    const eng::Vec3 at = box.transform().position();
    const int before = bike->roundcoins;
    enter(box);
    EXPECT_EQ(bike->roundcoins, before + 100);
    enter(box);   // a second entry before it goes
    EXPECT_EQ(prefs().getInt("coins"), 150);
    EXPECT_EQ(popups(), std::vector<std::string>{"+100 Crate destroyed!"});
    ASSERT_EQ(count("brokenwood(Clone)"), 1);
    const eng::Vec3 debris = world.find("brokenwood(Clone)").transform().position();
    EXPECT_NEAR(glm::length(debris - at), 0.0f, 1e-3f);
    frames(1);
    EXPECT_EQ(count("crate1"), 0);
    // The planks lie about for 200 steps and go in the next.
    steps(198);
    EXPECT_EQ(count("brokenwood(Clone)"), 1);
    steps(3);
    EXPECT_EQ(count("brokenwood(Clone)"), 0);
}

// ---- spinning ------------------------------------------------------------------------------

class Helmets : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        bikeObject = &world.createObject("mopo");
    }
    hiddenitem& item(int number) {
        eng::GameObject& o = world.createObject("hiddenitem" + std::to_string(number));
        auto& h = o.addComponent<hiddenitem>();
        h.itemnumber = number;
        return h;
    }
    eng::GameObject* bikeObject = nullptr;
};

TEST_F(Helmets, SpinByNumberAndByTheBikesDistanceAtEachCheck) {
    struct Case {
        int number;
        bool atStart, near700, far900;
    };
    const Case cases[] = {{0, true, true, true}, {5, false, true, false}, {12, true, true, false}, {9, false, true, false},
                          {10, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.number));
        hiddenitem& h = item(c.number);
        frames(1);
        EXPECT_EQ(h.pyorii == 1, c.atStart);
        h.mopo = bikeObject;
        bikeObject->transform().setPosition(eng::Vec3(700.0f, 0.0f, 0.0f));
        h.checkifgo();
        EXPECT_EQ(h.pyorii == 1, c.near700);
        EXPECT_FLOAT_EQ(h.distance, 700.0f);
        bikeObject->transform().setPosition(eng::Vec3(0.0f, 0.0f, 900.0f));
        h.checkifgo();
        EXPECT_EQ(h.pyorii == 1, c.far900);
    }
}

TEST_F(Helmets, ASpinningHelmetTurnsADegreeAStepAndChecksEveryTenSeconds) {
    hiddenitem& h = item(12);
    bikeObject->transform().setPosition(eng::Vec3(2000.0f, 0.0f, 0.0f));
    steps(50);
    EXPECT_NEAR(h.transform().eulerAngles().y, 50.0f, 0.05f);
    seconds(8.0f);
    EXPECT_EQ(h.pyorii, 1);   // no check yet
    seconds(2.5f);
    EXPECT_EQ(h.pyorii, 0);   // the first check, at 10 s, found the bike 2000 m away
    EXPECT_FLOAT_EQ(h.distance, 2000.0f);
    const float still = h.transform().eulerAngles().y;
    steps(10);
    EXPECT_FLOAT_EQ(h.transform().eulerAngles().y, still);
}

// ---- the town's goal -------------------------------------------------------------------------

class TownGoal : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& spot = world.createObject("spot" + std::to_string(i));
            spot.transform().setPosition(eng::Vec3(100.0f * i, 0.5f, -20.0f * i));
            spots.push_back(&spot);
        }
    }
    citymaali& goal() {
        eng::GameObject& o = world.createObject("maali");
        auto& g = o.addComponent<citymaali>();
        for (eng::GameObject* s : spots) g.kohteet.emplace_back(s);
        return g;
    }
    std::vector<eng::GameObject*> spots;
};

TEST_F(TownGoal, TheFirstPlacementPaysNothingEveryReachAfterItPaysFiveThousand) {
    prefs().setInt("coins", 7);
    eng::Random::Script script;
    script.draws = {3.0f, 1.0f, 1.0f};
    world.random().useScript(&script);
    citymaali& g = goal();
    frames(1);   // the start places it
    EXPECT_EQ(g.firsttime, 0);
    EXPECT_EQ(prefs().getInt("coins"), 7);
    EXPECT_EQ(prefs().getInt("citymaali"), 0);
    EXPECT_EQ(g.random, 3);
    const eng::Vec3 at = g.transform().position();
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, 1.5f);   // raised by 1 over its spot
    EXPECT_FLOAT_EQ(at.z, -60.0f);
    g.newtarget();
    EXPECT_EQ(prefs().getInt("coins"), 5007);
    EXPECT_EQ(prefs().getInt("citymaali"), 1);
    EXPECT_EQ(g.maara, 1);
    EXPECT_EQ(g.target.get(), spots[1]);
    g.newtarget();   // the same spot may come again, and still pays
    EXPECT_EQ(prefs().getInt("citymaali"), 2);
    world.random().useScript(nullptr);
    // Drawn over the four spots there are.
    for (const auto& [a, b] : script.asked) {
        EXPECT_EQ(a, 0.0f);
        EXPECT_EQ(b, 4.0f);
    }
}

// ---- the town block --------------------------------------------------------------------------

class TownBlock : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        bikeObject = &world.createObject("mopo");
    }
    cityparent& block(const std::string& name) {
        eng::GameObject& o = world.createObject(name);
        o.addComponent<eng::BoxCollider>().isTrigger = true;
        world.createObject("market", &o.transform()).setActive(false);
        return o.addComponent<cityparent>();
    }
    bool awake(cityparent& b) { return b.transform().child(0).gameObject().activeSelf(); }
    eng::GameObject* bikeObject = nullptr;
};

TEST_F(TownBlock, WakesOnEntryAndSleepsOnceTheBikeIsOverAThousandMetresAway) {
    cityparent& b = block("cityparent1");
    b.activenow();
    EXPECT_TRUE(awake(b));
    struct Case {
        float distance;
        bool awakeAfter;
    };
    const Case cases[] = {{999.0f, true}, {1000.0f, true}, {1001.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        bikeObject->transform().setPosition(eng::Vec3(0.0f, 0.0f, c.distance));
        b.checkifgo();
        EXPECT_EQ(awake(b), c.awakeAfter);
    }
    world.destroy(*bikeObject);
    frames(1);
    b.transform().child(0).gameObject().setActive(true);
    b.checkifgo();   // no bike: nothing changes
    EXPECT_TRUE(awake(b));
}

TEST_F(TownBlock, ASecondEntryStartsTheWaitAgainRatherThanAddingACheck) {
    cityparent& b = block("cityparent1");
    bikeObject->transform().setPosition(eng::Vec3(0.0f, 0.0f, 5000.0f));
    b.activenow();
    seconds(2.0f);
    b.activenow();
    seconds(9.0f);   // 11 s after the first entry: a check armed by it alone would have run at 10 s
    EXPECT_TRUE(awake(b));
    seconds(1.5f);   // 10 s after the second entry
    EXPECT_FALSE(awake(b));
}

TEST_F(TownBlock, OnlyTheTriggerNamedCityparent1WakesABlock) {
    eng::GameObject& mopo = *bikeObject;
    mopo.addComponent<eng::RigidBody>().setKinematic(true);
    auto& control = mopo.addComponent<BikeControl>();
    control.enabled = false;
    cityparent& other = block("cityparent2");
    cityparent& first = block("cityparent1");
    control.onTriggerEnter(other.gameObject().component<eng::Collider>());
    EXPECT_FALSE(awake(other));
    control.onTriggerEnter(first.gameObject().component<eng::Collider>());
    EXPECT_TRUE(awake(first));
}

}  // namespace

// The chase of the dirt ground: the survival clock, the release of queued chasers from the four
// templates and markers in turn, the boost of late chasers, the queue growth after a breakdown
// and the record of the first catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/modes/survival.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

// Stands in for the chaser's drive: counts the "boost" messages its copy receives.
struct BoostProbe : eng::Component {
    int boosts = 0;
    void boost() { ++boosts; }
};

class Survival : public kaasu::testing::GameWorldTest {
protected:
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        eng::Registry::instance().component<BoostProbe>("BoostProbe").operation("boost", &BoostProbe::boost);
    }
    void SetUp() override {
        GameWorldTest::SetUp();
        world.createObject("timetogold").addComponent<eng::UiText>();
        world.createObject("Canvas");
        // The set stands off the origin, so a copy that goes to the world position of its marker
        // rather than its local one shows.
        eng::GameObject& set = world.createObject("challenge");
        set.transform().setPosition(eng::Vec3(2.0f, 0.0f, 0.0f));
        for (int i = 1; i <= 4; ++i) {
            eng::GameObject& place = world.createObject("enemyplace" + std::to_string(i), &set.transform());
            place.transform().setLocalPosition(eng::Vec3(10.0f * i, 0.0f, 100.0f));
            eng::GameObject& templ = world.createObject("car" + std::to_string(i));
            templ.addComponent<BoostProbe>();
            templ.transform().setPosition(eng::Vec3(0.0f, -50.0f, 0.0f));
            templates.push_back(&templ);
        }
    }
    survival& chase(int queue) {
        auto& s = world.createObject("survival").addComponent<survival>();
        s.tyhmaauto1 = templates[0];
        s.tyhmaauto2 = templates[1];
        s.tyhmaauto3 = templates[2];
        s.tyhmaauto4 = templates[3];
        s.autotjonos = queue;
        return s;
    }
    std::vector<eng::GameObject*> chasers() {
        std::vector<eng::GameObject*> out;
        for (const auto& o : world.objects())
            if (o && o->name() == "tyhmaauto") out.push_back(o.get());
        return out;
    }
    std::string clock() { return *shownText(world.find("timetogold")); }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    std::vector<eng::GameObject*> templates;
};

TEST_F(Survival, AQueuedChaserLeavesInStepFiftyOneFromTheNextTemplateAndMarker) {
    for (int i = 0; i < 4; ++i) templates[static_cast<std::size_t>(i)]->layer = i + 1;   // tells the copies apart
    survival& s = chase(1);
    steps(50);
    EXPECT_TRUE(chasers().empty());
    steps(1);
    ASSERT_EQ(chasers().size(), 1u);
    EXPECT_EQ(chasers()[0]->layer, 1);
    EXPECT_FLOAT_EQ(chasers()[0]->transform().position().x, 40.0f);   // marker 4
    EXPECT_EQ(s.autotjonos, 0);
    steps(200);
    EXPECT_EQ(chasers().size(), 1u);   // the queue is empty

    // Then the templates and markers go round: 1 at marker 4, 2 at 3, 3 at 2, 4 at 1, 1 at 4.
    struct Release {
        int templ;
        int marker;
    };
    const Release expected[] = {{2, 3}, {3, 2}, {4, 1}, {1, 4}};
    for (const Release& r : expected) {
        const std::size_t before = chasers().size();
        s.teeauto();
        const auto all = chasers();
        ASSERT_EQ(all.size(), before + 1);
        eng::GameObject& car = *all.back();
        SCOPED_TRACE("release " + std::to_string(s.moneskoauto));
        const eng::Vec3 at = car.transform().position();
        EXPECT_FLOAT_EQ(at.x, 10.0f * r.marker);   // the marker's local position
        EXPECT_FLOAT_EQ(at.z, 100.0f);
        EXPECT_EQ(car.layer, r.templ);
    }
    EXPECT_EQ(s.moneskoauto, 5);
    EXPECT_EQ(s.randomm, 1);
}

TEST_F(Survival, TheClockCountsWholeSecondsAndChasersAfterAHundredSecondsAreBoosted) {
    survival& s = chase(0);
    steps(1);
    EXPECT_EQ(clock(), " S.");   // under half a second: no digits
    steps(75);
    EXPECT_EQ(clock(), "2 S.");   // 1.52 s
    steps(4925 - 76);
    s.autotjonos = 1;
    steps(51);   // released in step 4976, at 99.5 s
    ASSERT_EQ(chasers().size(), 1u);
    EXPECT_EQ(chasers().back()->component<BoostProbe>().boosts, 0);
    s.autotjonos = 1;
    steps(51);   // step 5027, after 100 s
    ASSERT_EQ(chasers().size(), 2u);
    EXPECT_EQ(chasers().back()->component<BoostProbe>().boosts, 1);
    EXPECT_EQ(clock(), "101 S.");
}

TEST_F(Survival, ABreakdownGrowsTheQueueTheMoreTheLongerTheChaseHasRun) {
    struct Case {
        int released;
        int growth;
    };
    const Case cases[] = {{0, 1}, {20, 1}, {21, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {500, 4}};
    survival& s = chase(0);
    for (const Case& c : cases) {
        EXPECT_EQ(survival::queueGrowth(c.released), c.growth) << c.released;
        s.moneskoauto = c.released;
        s.autotjonos = 2;
        s.hajoo();
        EXPECT_EQ(s.autotjonos, 2 + c.growth) << c.released;
    }
}

TEST_F(Survival, OnlyTheFirstCatchCountsAndStopsTheClockAndTheReleases) {
    prefs().setFloat("survival", 25.0f);
    survival& s = chase(0);
    steps(1500);   // 30 s
    s.autotjonos = 2;
    s.kuolee();
    EXPECT_NEAR(prefs().getFloat("survival"), 30.0f, 0.01f);
    EXPECT_EQ(clock(), "30 S.");
    steps(500);   // 40 s later the clock still reads the catch and nobody was released
    EXPECT_EQ(clock(), "30 S.");
    EXPECT_TRUE(chasers().empty());
    s.kuolee();
    EXPECT_NEAR(prefs().getFloat("survival"), 30.0f, 0.01f);
}

TEST_F(Survival, ACatchShorterThanTheRecordKeepsTheRecord) {
    prefs().setFloat("survival", 25.0f);
    survival& s = chase(0);
    steps(1000);   // 20 s
    s.kuolee();
    EXPECT_FLOAT_EQ(prefs().getFloat("survival"), 25.0f);
    EXPECT_FLOAT_EQ(s.ennatys, 25.0f);
}

// The dirt ground carries the chase: three in the queue, four templates, four markers.
TEST_F(Survival, TheDirtGroundStartsTheChaseWithThreeQueued) {
    world.clear();
    world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    prefs().setInt("maa", 3);
    prefs().setInt("mopo", 3);
    prefs().setInt("newplayer", 1);
    world.system<eng::SceneManager>().loadNow(0);
    world.frame(eng::Time::headlessFrame);
    auto& s = world.find("survival").component<survival>();
    EXPECT_EQ(s.autotjonos + s.moneskoauto, 3);
    const eng::Vec3 spawn = world.find("spawnplace").transform().position();
    for (int i = 1; i <= 4; ++i) {
        eng::GameObject& place = world.find("enemyplace" + std::to_string(i));
        EXPECT_EQ(place.transform().parent(), &world.find("challenge").transform());
        const float d = glm::length(place.transform().localPosition() - spawn);
        EXPECT_GT(d, 150.0f) << i;
        EXPECT_LT(d, 250.0f) << i;
    }
    steps(160);
    const auto all = chasers();
    ASSERT_EQ(all.size(), 3u);
    for (eng::GameObject* car : all) EXPECT_EQ(car->tag(), "palikka");
}

}  // namespace

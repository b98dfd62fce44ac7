// The wheelie run of the stunt park: the leg clock and its texts, the time-out on the first and
// a later leg, the payment and record of a point, the draw of the next point, and the beacon's
// arrival check. Rides map 0 of the real riding scene, so the beacon, its points, the arrow under
// the camera and the popups are the game's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/modes/wheeliearrival.h"
#include "game/modes/wheeliechallenge.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

class WheelieChallenge : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
        prefs().setInt("maa", 0);
        prefs().setInt("mopo", 3);
        prefs().setInt("newplayer", 1);
        world.system<eng::SceneManager>().loadNow(0);
        world.frame(eng::Time::headlessFrame);
        marker = &world.find("wheeliemarker");
        run = &marker->component<wheeliechallenge>();
        start = marker->transform().position();
    }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    std::string clock() { return *shownText(world.find("timeattacktext")); }
    bool arrowShown() { return world.find("Main Camera").transform().child(0).gameObject().activeSelf(); }
    eng::Vec3 at() { return marker->transform().position(); }
    eng::Vec3 pointAt(int i) { return run->points[static_cast<std::size_t>(i)]->transform().position(); }
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        const eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)") out.push_back(*shownText(canvas.child(i).gameObject()));
        return out;
    }
    // The first leg, then `reached` points with draws that never repeat the point the beacon is on.
    void reach(int reached) {
        run->hitnow();
        for (int i = 0; i < reached; ++i) run->hitnow();
    }
    eng::GameObject* marker = nullptr;
    wheeliechallenge* run = nullptr;
    eng::Vec3 start{0.0f};
};

void expectAt(eng::Vec3 got, eng::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(WheelieChallenge, TheParkHasTheBeaconSixtyMetresOutAndFivePointsFarApart) {
    const eng::Vec3 spawn = world.find("spawnplace").transform().position();
    EXPECT_NEAR(glm::length(start - spawn), 60.0f, 1.0f);
    ASSERT_EQ(run->points.size(), 5u);
    std::vector<eng::Vec3> all = {world.find("challengepoint1").transform().position()};
    for (int i = 0; i < 5; ++i) all.push_back(pointAt(i));
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t k = i + 1; k < all.size(); ++k) EXPECT_GT(glm::length(all[i] - all[k]), 80.0f) << i << " " << k;
    EXPECT_FALSE(arrowShown());
    EXPECT_EQ(run->isgoal, 0);
}

TEST_F(WheelieChallenge, TheFirstLegShowsItsHintThenTheClockAndTimesOutBackToTheStart) {
    run->hitnow();
    EXPECT_TRUE(arrowShown());
    expectAt(at(), world.find("challengepoint1").transform().position());
    struct Seen {
        int step;
        std::string text;
    };
    const Seen expected[] = {{1, "Wheelie to the next point."}, {149, "Wheelie to the next point."},
                             {150, "Time left: 57 S."},         {2999, "Time left: "},
                             {3000, "Wheelie starting point"}};
    int done = 0;
    for (const Seen& s : expected) {
        steps(s.step - done);
        done = s.step;
        SCOPED_TRACE("step " + std::to_string(s.step));
        if (s.step == 2999) {
            EXPECT_EQ(run->iscounting, 1);
            EXPECT_EQ(clock().rfind("Time left: ", 0), 0u);   // under half a second left: no digits
        } else {
            EXPECT_EQ(clock(), s.text);
        }
    }
    EXPECT_EQ(run->iscounting, 0);
    EXPECT_EQ(run->isgoal, 0);
    EXPECT_FLOAT_EQ(run->mytime, 60.0f);
    expectAt(at(), start);
    EXPECT_FALSE(arrowShown());
    steps(49);
    EXPECT_EQ(clock(), "Wheelie starting point");
    steps(2);
    EXPECT_EQ(clock(), "");
}

TEST_F(WheelieChallenge, ATimeOutOnALaterLegEmptiesTheTextAtOnce) {
    reach(1);
    steps(10);
    EXPECT_EQ(clock(), "Time left: 60 S.");
    steps(2990);
    EXPECT_EQ(run->isgoal, 0);
    EXPECT_EQ(clock(), "");
    expectAt(at(), start);
}

TEST_F(WheelieChallenge, APointPaysTwoHundredAndKeepsTheRecord) {
    prefs().setInt("coins", 1000);
    run->hitnow();
    EXPECT_TRUE(popups().empty());   // the start pays nothing
    steps(500);
    run->hitnow();
    EXPECT_EQ(run->isgoal, 2);
    EXPECT_EQ(prefs().getInt("coins"), 1200);
    EXPECT_EQ(*shownText(world.find("coins")), "1200");   // the ride's counter has no group spaces
    EXPECT_EQ(popups(), std::vector<std::string>{"+200 Coins"});
    EXPECT_EQ(prefs().getInt("challengerecord"), 2);
    EXPECT_FLOAT_EQ(run->mytime, 60.0f);
    expectAt(at(), pointAt(run->vanhapoint));
    // A later run that reaches less keeps the record; one that reaches more raises it.
    run->crash();
    reach(1);
    EXPECT_EQ(prefs().getInt("challengerecord"), 2);
    run->hitnow();
    EXPECT_EQ(prefs().getInt("challengerecord"), 3);
}

TEST_F(WheelieChallenge, TheNextPointIsDrawnOverThePointsThereAreNeverTheSameOne) {
    struct Case {
        int old;
        int draw;
        int count;
        int next;
    };
    const Case cases[] = {{4, 4, 5, 0}, {2, 2, 5, 3}, {1, 3, 5, 3}, {0, 0, 5, 1}, {2, 2, 3, 0}, {0, 0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(wheeliechallenge::nextPoint(c.old, c.draw, c.count), c.next) << c.old << " " << c.draw << " " << c.count;

    // Through the run: the draw asks for 0 to 5 (five points), and a repeat moves on.
    eng::Random::Script script;
    script.draws = {4.0f, 4.0f, 2.0f};
    world.random().useScript(&script);
    reach(3);
    world.random().useScript(nullptr);
    ASSERT_EQ(script.asked.size(), 3u);
    for (const auto& [a, b] : script.asked) {
        EXPECT_EQ(a, 0.0f);
        EXPECT_EQ(b, 5.0f);
    }
    EXPECT_EQ(run->vanhapoint, 2);
    expectAt(at(), pointAt(2));

    // A beacon with fewer points draws over those.
    run->points.resize(2);
    script = {};
    script.draws = {1.0f};
    world.random().useScript(&script);
    run->hitnow();
    world.random().useScript(nullptr);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].second, 2.0f);
    EXPECT_EQ(run->vanhapoint, 1);
}

TEST_F(WheelieChallenge, TheArrivalCountsAnyArrivalAtTheStartAndOnlyAWheelieAtAPoint) {
    eng::GameObject& bike = world.find("mopo");
    auto& control = bike.component<BikeControl>();
    const eng::Collider& body = bike.component<eng::Collider>();
    auto& arrival = marker->component<wheeliearrival>();
    // At the start spot: any arrival starts the run, and only once in a step.
    control.Wheelie = 0.0f;
    arrival.fixedUpdate();
    arrival.onTriggerEnter(body);
    arrival.onTriggerStay(body);
    EXPECT_EQ(run->isgoal, 1);
    // At a point: nothing on both wheels, one call on the back wheel however often it is told.
    struct Case {
        float wheelie;
        int isgoal;
    };
    const Case cases[] = {{0.0f, 1}, {0.99f, 1}, {1.0f, 2}, {25.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wheelie " + std::to_string(c.wheelie));
        control.Wheelie = c.wheelie;
        arrival.fixedUpdate();
        arrival.onTriggerEnter(body);
        arrival.onTriggerStay(body);
        arrival.onTriggerStay(body);
        EXPECT_EQ(run->isgoal, c.isgoal);
    }
}

}  // namespace

// The block chain: which template comes next, where it goes and what the markers are called
// after, the record per map and its texts, a passed block's removal, and the lane cars' steps,
// stops and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_text.h"
#include "game/modes/challenge.h"
#include "game/modes/challengecar.h"
#include "game/modes/challengecar2.h"
#include "game/modes/challengecube.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// From a template's origin to its end marker, along its own z.
constexpr float blockLength = 10.0f;

// The templates live in a world of their own, so blocks() and named() see the placed copies and
// not the originals. A test calls chain() first, then script() if the draws matter, then
// teepalikka() once for a block.
class BlockChallenge : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.createObject("timetogold").addComponent<eng::UiText>();
        // The end that the first block takes. It lies off the origin and is turned, so a placement
        // that dropped the height or the turn would show.
        eng::GameObject& end = world.createObject("uudenpaikka");
        end.transform().setPosition(Vec3(5.0f, 6.0f, 20.0f));
        end.transform().setRotation(eng::eulerToQuat(Vec3(0.0f, 30.0f, 0.0f)));
    }
    void TearDown() override {
        // The random source was given a pointer to `rolls`, a member of this fixture, so it must
        // let go before the fixture is destroyed.
        world.random().useScript(nullptr);
        GameWorldTest::TearDown();
    }
    // Ten templates "blk1" ... "blk10", each a block with its end marker 10 m ahead.
    challenge& chain(int map, int islava, int istraffic = 0) {
        // Set before the component starts, as the map decides which record it uses.
        eng::Preferences::instance().setInt("maa", map);
        eng::GameObject& set = world.createObject("challenge");
        auto& c = set.addComponent<challenge>();
        c.islava = islava;
        c.istraffic = istraffic;
        eng::Ref<eng::GameObject>* slots[] = {&c.palikka1, &c.palikka2, &c.palikka3, &c.palikka4, &c.palikka5,
                                              &c.palikka6, &c.palikka7, &c.palikka8, &c.palikka9, &c.palikka10};
        for (int i = 0; i < 10; ++i) {
            eng::GameObject& t = templates.createObject("blk" + std::to_string(i + 1));
            t.addComponent<challengecube>();
            // The marker's name ends in a double "a" on the template. On a placed copy it becomes
            // "uudenpaikka", and the end used before it becomes "uudenpaikkavanha".
            templates.createObject("uudenpaikkaa", &t.transform()).transform().setLocalPosition(Vec3(0, 0, blockLength));
            *slots[i] = &t;
        }
        // The fields are set by now, and this frame lets the component start with them.
        frames(1);
        return c;
    }
    void script(std::vector<float> draws) {
        rolls = {};
        rolls.draws = std::move(draws);
        world.random().useScript(&rolls);
    }
    // The copies made so far, oldest first.
    std::vector<eng::GameObject*> blocks() {
        std::vector<eng::GameObject*> out;
        for (const auto& o : world.objects())
            if (o->name().starts_with("blk")) out.push_back(o.get());
        return out;
    }
    int named(std::string_view name) {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name() == name;
        return n;
    }
    std::string text() { return world.find("timetogold").component<eng::UiText>().text; }

    eng::World templates;
    eng::Random::Script rolls;
};

TEST_F(BlockChallenge, TheLavaChainAlternatesTheStraightBlockAndTheCityChainDrawsEveryTime) {
    struct Case {
        int islava;
        std::vector<float> draws;
        std::vector<std::string> placed;
    };
    // A draw counts from 0 and the templates from 1, so 3 picks blk4 and 7 picks blk8. The lava
    // chain lays blk1 first and third without drawing, so four blocks need two draws, while the
    // city chain needs four.
    const Case cases[] = {
        {1, {3, 7}, {"blk1(Clone)", "blk4(Clone)", "blk1(Clone)", "blk8(Clone)"}},
        {0, {3, 7, 0, 9}, {"blk4(Clone)", "blk8(Clone)", "blk1(Clone)", "blk10(Clone)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("islava " + std::to_string(k.islava));
        world.clear();
        // clear() took away the text and the end marker, so SetUp() is run again by hand.
        SetUp();
        challenge& c = chain(0, k.islava);
        script(k.draws);
        for (int i = 0; i < 4; ++i) c.teepalikka();
        std::vector<std::string> names;
        for (eng::GameObject* b : blocks()) names.push_back(b->name());
        EXPECT_EQ(names, k.placed);
        EXPECT_EQ(rolls.used, k.draws.size());
        for (const auto& [a, b] : rolls.asked) EXPECT_EQ(std::pair(a, b), std::pair(0.0f, 10.0f));
    }
}

TEST_F(BlockChallenge, EachBlockGoesOnThePreviousEndAndTheMarkersAreRenamed) {
    challenge& c = chain(0, 1);
    script({0, 0});
    for (int i = 0; i < 3; ++i) c.teepalikka();
    // Three blocks leave one live end. The marker from SetUp() and those of the first two blocks
    // are the three old ones.
    EXPECT_EQ(named("uudenpaikka"), 1);
    EXPECT_EQ(named("uudenpaikkavanha"), 3);
    EXPECT_EQ(named("uudenpaikkaa"), 0);
    const eng::Quat turn = eng::eulerToQuat(Vec3(0.0f, 30.0f, 0.0f));
    Vec3 at(5.0f, 6.0f, 20.0f);
    for (eng::GameObject* b : blocks()) {
        EXPECT_LT(glm::length(b->transform().position() - at), 1e-4f) << b->name();
        // A quaternion and its negative are the same turn, so the sign of the dot product is
        // dropped.
        EXPECT_GT(std::abs(glm::dot(b->transform().rotation(), turn)), 1.0f - 1e-5f) << b->name();
        // Steps to the next expected end: 30 degrees about y turns 10 m of z into 5 of x and 8.66
        // of z, so (5, 6, 20) is followed by (10, 6, 28.66).
        at += turn * Vec3(0.0f, 0.0f, blockLength);
    }
    EXPECT_LT(glm::length(world.find("uudenpaikka").transform().position() - at), 1e-4f);
}

TEST_F(BlockChallenge, ABlockWithoutAnEndMarkerKeepsTheChainsEnd) {
    challenge& c = chain(0, 0);
    eng::GameObject& broken = templates.createObject("blkbroken");
    c.palikka5 = &broken;
    // Draw 4 picks palikka5, the template with no marker, and draw 0 then picks a whole one.
    script({4, 0});
    c.teepalikka();
    EXPECT_EQ(named("uudenpaikka"), 1);
    EXPECT_EQ(named("uudenpaikkavanha"), 0);
    c.teepalikka();
    EXPECT_EQ(blocks().back()->transform().position(), Vec3(5.0f, 6.0f, 20.0f)) << "the next block takes the same end";
    EXPECT_EQ(named("uudenpaikkavanha"), 1);
}

TEST_F(BlockChallenge, RecordsArePerMapWithTheirTexts) {
    auto& prefs = eng::Preferences::instance();
    struct Case {
        int map;
        const char* key;
        const char* other;
    };
    const Case cases[] = {{0, "challengerecord", "lavachallengerecord"},
                          {7, "lavachallengerecord", "challengerecord"},
                          {8, "lavachallengerecord", "challengerecord"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.map);
        world.clear();
        prefs.deleteAll();
        SetUp();
        prefs.setInt(k.key, 5);
        // `islava` is 0 for all three maps, so the record's key follows "maa" and not that field.
        challenge& c = chain(k.map, 0);
        EXPECT_EQ(text(), "Record: 5");
        c.teepalikka();
        EXPECT_EQ(text(), "Record: 5\n current: 1");
        // One block is already made and five more give 6, the first count above the stored 5.
        for (int i = 0; i < 5; ++i) c.teepalikka();
        EXPECT_EQ(text(), "Record: 6\n current: 6");
        EXPECT_EQ(prefs.getInt(k.key), 6);
        EXPECT_FALSE(prefs.hasKey(k.other));
    }
}

TEST_F(BlockChallenge, ATrafficChainShowsNothingAndStoresNothing) {
    challenge& c = chain(0, 0, 1);
    // Written after the component's start, so a change seen at the end would come from
    // teepalikka().
    world.find("timetogold").component<eng::UiText>().text = "before";
    for (int i = 0; i < 3; ++i) c.teepalikka();
    EXPECT_EQ(text(), "before");
    EXPECT_FALSE(eng::Preferences::instance().hasKey("challengerecord"));
    EXPECT_EQ(named("uudenpaikka"), 1) << "the chain is built all the same";
}

TEST_F(BlockChallenge, APassedBlockGoesInItsStep4501) {
    eng::GameObject& block = world.createObject("block");
    auto& cube = block.addComponent<challengecube>();
    // The reference turns false once the object is destroyed, so it can be tested after the
    // removal.
    const eng::Ref<eng::GameObject> ref = &block;
    steps(100);
    EXPECT_EQ(cube.mytimer, 0.0f) << "not passed yet";
    // The 100 steps before this do not count. The timer starts here, so the block outlives 4500
    // more steps and goes in the next.
    cube.destroynow = 1;
    steps(4500);
    ASSERT_TRUE(ref);
    steps(1);
    EXPECT_FALSE(ref);
}

// ---- the lane cars --------------------------------------------------------------------------------

class ChallengeCars : public kaasu::testing::GameWorldTest {
protected:
    // A car facing down the chain (its -x along world -z), with its model at child 0 holding a
    // body and four wheels, in a block it leaves when it starts.
    template <class Car>
    Car& car(int map, Vec3 at = Vec3(0.0f, 6.0f, 50.0f)) {
        eng::Preferences::instance().setInt("maa", map);
        eng::GameObject& block = world.createObject("block");
        eng::GameObject& o = world.createObject("car", &block.transform());
        o.transform().setPosition(at);
        // Turning by -90 degrees takes local -x to world -z, so driving forward lowers z and the
        // expected steps are negative.
        o.transform().setRotation(eng::eulerToQuat(Vec3(0.0f, -90.0f, 0.0f)));
        eng::GameObject& model = world.createObject("model", &o.transform());
        // Child 0 is the body and 1 to 4 are the wheels, the numbers that wheel() takes.
        for (int i = 0; i < 5; ++i) world.createObject(i ? "wheel" : "body", &model.transform());
        return o.addComponent<Car>();
    }
    eng::GameObject& bike(float z) {
        eng::GameObject& b = world.createObject("mopo");
        b.transform().setPosition(Vec3(0.0f, 6.0f, z));
        return b;
    }
    eng::Quat wheel(const eng::Component& c, int i) { return c.transform().child(0).child(i).localRotation(); }
    // Metres along world z in one physics step.
    float oneStep(const eng::Component& c) {
        const float z = c.transform().position().z;
        steps(1);
        return c.transform().position().z - z;
    }
};

TEST_F(ChallengeCars, EachLaneKeepsItsPaceAndTheSlowCarItsOwn) {
    struct Case {
        int map;
        int lane;
        float step;
    };
    // The pace depends on both map and lane: lane 0 does 0.5 m a step on map 8 but 0.7 on map 0.
    const Case cases[] = {{8, 0, -0.5f}, {8, 2, -0.2f}, {0, 1, -0.45f}, {0, 0, -0.7f}, {7, 2, -0.4f}};
    for (const Case& k : cases) {
        SCOPED_TRACE("map " + std::to_string(k.map) + " lane " + std::to_string(k.lane));
        world.clear();
        bike(0.0f);
        challengecar& c = car<challengecar>(k.map);
        c.kaista = k.lane;
        frames(1);
        EXPECT_EQ(c.transform().parent(), nullptr) << "the car leaves its block";
        EXPECT_FLOAT_EQ(oneStep(c), 0.0f) << "not ready before a second";
        seconds(1.1f);
        EXPECT_EQ(c.ready, 1);
        const eng::Quat before = wheel(c, 4);
        EXPECT_NEAR(oneStep(c), k.step, 1e-4f);
        EXPECT_NE(wheel(c, 4), before);
        EXPECT_EQ(wheel(c, 0), eng::identityRotation()) << "the body does not turn";
    }
    world.clear();
    bike(0.0f);
    challengecar2& slow = car<challengecar2>(8);
    frames(1);
    const eng::Quat before = wheel(slow, 1);
    EXPECT_FLOAT_EQ(oneStep(slow), 0.0f);
    EXPECT_NE(wheel(slow, 1), before) << "its wheels turn while it waits";
    seconds(1.1f);
    EXPECT_NEAR(oneStep(slow), -0.3f, 1e-4f);
}

// In the game a car has a kinematic body and moves through the physics step: the same pace.
TEST_F(ChallengeCars, ACarWithABodyKeepsItsPace) {
    bike(0.0f);
    challengecar& c = car<challengecar>(0);
    auto& body = c.gameObject().addComponent<eng::RigidBody>();
    body.setKinematic(true);
    c.gameObject().addComponent<eng::BoxCollider>().setSize(Vec3(4.4f, 1.6f, 1.9f));
    seconds(1.2f);
    ASSERT_EQ(c.ready, 1);
    const float z = c.transform().position().z;
    steps(10);
    // Ten steps of 0.7 m make 7. The tolerance is wider than for one step because rounding adds
    // up.
    EXPECT_NEAR(c.transform().position().z - z, -7.0f, 1e-3f);
}

TEST_F(ChallengeCars, ATouchFromTheBikeOrFromFurtherUpTheChainStopsTheCarForASecond) {
    struct Case {
        const char* name;
        const char* tag;
        float dz;   // the other object's z from the car's
        bool stops;
    };
    // The car drives towards -z, so a negative dz is ahead of it and a positive one further up the
    // chain. The bike stops it from ahead, where a crate does not, and the "Street" object does
    // not stop it even from behind.
    const Case cases[] = {{"mopo", "Untagged", -5.0f, true},
                          {"crate", "Untagged", 3.0f, true},
                          {"crate", "Untagged", -3.0f, false},
                          {"deck", "Street", 3.0f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(k.dz));
        world.clear();
        eng::GameObject& b = bike(0.0f);
        challengecar& c = car<challengecar>(0);
        seconds(1.2f);
        ASSERT_EQ(c.ready, 1);
        // The bike is already in the world under this name, so it is used instead of making a
        // second "mopo".
        eng::GameObject& other = std::string(k.name) == "mopo" ? b : world.createObject(k.name);
        other.setTag(k.tag);
        other.transform().setPosition(Vec3(0.0f, 6.0f, c.transform().position().z + k.dz));
        // Filled in by hand with just the other object, so the rule is tested without a real
        // contact.
        eng::Collision hit;
        hit.gameObject = &other;
        c.onCollisionEnter(hit);
        EXPECT_EQ(c.ready, k.stops ? 0 : 1);
        seconds(1.1f);
        EXPECT_EQ(c.ready, 1) << "moving again a second later";
    }
}

TEST_F(ChallengeCars, ACarGoesAtTheFirstCheckAfterTheBikeIsTenPastIt) {
    eng::GameObject& b = bike(0.0f);
    challengecar& c = car<challengecar>(0, Vec3(0.0f, 6.0f, 20.0f));
    c.minus = 0.7f;   // cancels lane 0's pace: the car stands, so only the bike moves
    const eng::Ref<eng::GameObject> ref = &c.gameObject();
    seconds(1.5f);
    // At z 30 the bike is exactly 10 past the car at 20, which must not count, while 30.5 does.
    b.transform().setPosition(Vec3(0.0f, 6.0f, 30.0f));
    seconds(1.0f);
    ASSERT_TRUE(ref) << "10 m is not beyond 10 m";
    b.transform().setPosition(Vec3(0.0f, 6.0f, 30.5f));
    seconds(1.0f);
    EXPECT_FALSE(ref);
}

}  // namespace

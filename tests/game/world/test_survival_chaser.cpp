// The survival chaser: its two kinds of driver and the boost, backing off in "takaosa" volumes,
// breaking up on "este" obstacles (the queue's growth, the explosion, the removal), touching the
// rider and the record it leaves, in small worlds: a chaser on a bare rigid body, the survival
// mode, a stand-in rider that notes its falls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_text.h"
#include "game/modes/survival.h"
#include "game/world/explosion.h"
#include "game/world/survival_log.h"
#include "game/world/tyhmapoliisi.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Stands in for the rider: notes each fall and whether the mode had heard of the catch first.
class RiderProbe : public eng::Component {
public:
    std::vector<int> caughtAtFall;   // the mode's `caught` at each fall
    // Reads `caught` at the moment of the call, so an entry of 1 proves that the mode was told
    // before the fall. An entry of -1 means there was no survival object at all.
    void kaatuunytt() {
        eng::GameObject* s = world().tryFind("survival");
        caughtAtFall.push_back(s ? s->component<survival>().caught : -1);
    }
};

// Fixture for the chaser. Contacts are handed straight to its handlers, so a test picks the exact
// step and state in which one happens, while `steps()` and `seconds()` run the counters in
// between.
class SurvivalChaser : public kaasu::testing::GameWorldTest {
protected:
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        // The registry is a singleton that outlives the suite, so the flag keeps a repeated suite
        // set-up from registering the probe twice.
        static bool registered = false;
        if (!registered)
            eng::Registry::instance().component<RiderProbe>("survivalriderprobe").operation("kaatuunytt",
                                                                                           &RiderProbe::kaatuunytt);
        registered = true;
    }

    void SetUp() override {
        GameWorldTest::SetUp();
        world.createObject("timetogold").addComponent<eng::UiText>();
        mode = &world.createObject("survival").addComponent<survival>();
        // The helmet is straight ahead of a car that faces +z at x = 0, so a fresh chaser has no
        // reason to turn until a test moves the helmet.
        world.createObject("helmet").transform().setPosition(Vec3(0.0f, 1.0f, 50.0f));
        rider = &world.createObject("Player").addComponent<RiderProbe>();
        // The template is made in a world of its own, so it is neither stepped with `world` nor
        // found by `alive()`.
        explosionTemplate = &templates.createObject("burst");
        explosionTemplate->addComponent<explosion>();
    }

    // Seeds the world's draw so that the car's kind comes out as `kind`.
    void nextKind(int kind) {
        // Tries seeds on a separate generator until one gives `kind` first, then seeds the world
        // with it. This holds only if the car's draw is the next one the world makes. The loop has
        // no other end, so `kind` must be 0 or 1.
        for (std::uint64_t seed = 1;; ++seed) {
            eng::Random r(seed);
            if (r.range(0, 2) == kind) {
                world.random().seed(seed);
                return;
            }
        }
    }
    // A chaser standing on no ground (gravity off), facing +z, chasing once its second is up.
    tyhmapoliisi& chaser(int kind = 1, bool chasing = true) {
        // Nothing may draw from the world between this call and the car's own draw, so it comes
        // directly before the car is made.
        nextKind(kind);
        eng::GameObject& car = world.createObject("tyhmaauto");
        auto& body = car.addComponent<eng::RigidBody>();
        body.setUseGravity(false);
        car.addComponent<eng::BoxCollider>();
        auto& c = car.addComponent<tyhmapoliisi>();
        // The template is set before the first frame and long before a contact can need it.
        c.explosion = *explosionTemplate;
        frames(1);
        // The wait is one second; 1.1 leaves a margin for the step length. With `chasing` false
        // the car is returned still waiting, with `ready` at 0.
        if (chasing) seconds(1.1f);
        return c;
    }
    // Only `gameObject` is filled in. It is a pointer to the caller's object, so that object has
    // to outlive the call.
    eng::Collision touching(eng::GameObject& other) {
        eng::Collision c;
        c.gameObject = &other;
        return c;
    }
    // Name and tag are the same text. There is no collider, so physics cannot report this object
    // and contacts come from the direct calls alone.
    eng::GameObject& obstacle(const char* tag) {
        eng::GameObject& o = world.createObject(tag);
        o.setTag(tag);
        return o;
    }
    int alive(const char* name) {
        // Objects already marked for destruction are left out, so the count is right even before a
        // frame has cleared them away.
        int n = 0;
        for (const auto& o : world.objects()) n += o->name() == name && !o->destroyPending();
        return n;
    }

    eng::World templates;
    survival* mode = nullptr;
    RiderProbe* rider = nullptr;
    eng::GameObject* explosionTemplate = nullptr;
};

TEST_F(SurvivalChaser, EachKindOfDriverPushesTurnsAndBoostsItsOwnWay) {
    struct Case {
        int kind, push;
        float turn;
        int boosted;
    } cases[] = {{1, 30, 0.14f, 35}, {0, 35, 0.1f, 40}};
    for (const Case& k : cases) {
        // The car of the case before is destroyed first. The frame inside `chaser()` then runs
        // with the new car in place.
        if (eng::GameObject* old = world.tryFind("tyhmaauto")) world.destroy(*old);
        tyhmapoliisi& c = chaser(k.kind, false);
        EXPECT_EQ(c.speedrandom, k.kind);
        EXPECT_EQ(c.speed, k.push) << "kind " << k.kind;
        EXPECT_FLOAT_EQ(tyhmapoliisi::turnRate(k.kind), k.turn);
        world.sendMessage(c.gameObject(), "boost");
        // The boost is delayed: after 0.9 s the push is unchanged, and after 0.9 + 0.2 = 1.1 s it
        // has risen.
        seconds(0.9f);
        EXPECT_EQ(c.speed, k.push) << "not before a second";
        seconds(0.2f);
        EXPECT_EQ(c.speed, k.boosted) << "kind " << k.kind;
        world.sendMessage(c.gameObject(), "boost");
        // 1.2 s is longer than the delay, so a boost that added up would show as 40 or 45 by now.
        seconds(1.2f);
        EXPECT_EQ(c.speed, k.boosted) << "a second boost changes nothing";
    }
}

TEST_F(SurvivalChaser, TheTurnFollowsTheHelmetAtTheCarsOwnHeight) {
    tyhmapoliisi& c = chaser(1);
    // Helmet 5 m up and off to the side: the car yaws towards it but never pitches or rolls.
    world.find("helmet").transform().setPosition(Vec3(40.0f, 5.0f, 0.0f));
    const float before = c.transform().eulerAngles().y;
    steps(5);
    const Vec3 e = c.transform().eulerAngles();
    EXPECT_NE(e.y, before);
    // `deltaAngle` measures from 0 round the circle, so a tiny negative pitch read back as 359.999
    // still counts as level. An aim at the helmet's real height would pitch the car.
    EXPECT_NEAR(std::abs(eng::deltaAngle(0.0f, e.x)), 0.0f, 1e-3f);
    EXPECT_NEAR(std::abs(eng::deltaAngle(0.0f, e.z)), 0.0f, 1e-3f);
}

TEST_F(SurvivalChaser, BackingOffEndsAfter51StepsCountedAcrossVolumes) {
    tyhmapoliisi& c = chaser(1);
    eng::GameObject& first = obstacle("takaosa");
    auto& firstVolume = first.addComponent<eng::BoxCollider>();
    eng::GameObject& second = obstacle("takaosa");
    auto& secondVolume = second.addComponent<eng::BoxCollider>();

    c.onTriggerEnter(firstVolume);
    steps(30);
    EXPECT_EQ(c.ajaa, 0);
    // Leaving the volume puts `ajaa` back to 1 at once, but the 30 steps already counted are kept.
    c.onTriggerExit(firstVolume);
    EXPECT_EQ(c.ajaa, 1);
    c.onTriggerEnter(secondVolume);
    // 30 + 20 = 50 steps in both volumes together. If the count began again in the second volume,
    // the car would still be backing off after the next step.
    steps(20);
    EXPECT_EQ(c.ajaa, 0) << "still backing off after 50 steps in all";
    steps(1);
    EXPECT_EQ(c.ajaa, 1) << "forward again in the 51st, still inside the volume";
    // The counter returns to 0 at the end, so the next time it backs off it has the full 51 steps
    // again.
    EXPECT_EQ(c.pakkilaskin, 0.0f);
}

TEST_F(SurvivalChaser, ABreakUpGrowsTheQueueByHowManyCarsCameBefore) {
    struct Case {
        int released, growth;
    } cases[] = {{20, 1}, {21, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}};
    for (const Case& k : cases) {
        tyhmapoliisi& c = chaser(1);
        // Both numbers are written after `chaser()` has run its frames, directly before the hit,
        // so the queue read afterwards is the growth alone.
        mode->moneskoauto = k.released;
        mode->autotjonos = 0;
        eng::GameObject& barrier = obstacle("este");
        c.onCollisionEnter(touching(barrier));
        c.onCollisionEnter(touching(barrier));   // a wreck breaks up only once
        EXPECT_EQ(mode->autotjonos, k.growth) << k.released << " released";
        EXPECT_EQ(c.ready, 2);
        world.destroy(c.gameObject());
        world.destroy(barrier);
        // The frame lets both destructions take effect before the next case builds its own car and
        // barrier.
        frames(1);
    }
}

TEST_F(SurvivalChaser, AnObstacleHitWhileWaitingBreaksNothing) {
    tyhmapoliisi& c = chaser(1, false);
    // The car is still in its first second. The hit must leave no trace: no change of state, no
    // growth of the queue and no explosion.
    ASSERT_EQ(c.ready, 0);
    c.onCollisionEnter(touching(obstacle("este")));
    EXPECT_EQ(c.ready, 0);
    EXPECT_EQ(mode->autotjonos, 0);
    EXPECT_EQ(alive("burst(Clone)"), 0);
}

TEST_F(SurvivalChaser, AWreckIsGone201StepsLaterWithOneExplosionAtIt) {
    tyhmapoliisi& c = chaser(1);
    // No step runs between this line and the hit, so the explosion can be compared with the exact
    // position.
    c.transform().setPosition(Vec3(12.0f, 0.0f, 30.0f));
    c.onCollisionEnter(touching(obstacle("este")));
    ASSERT_EQ(alive("burst(Clone)"), 1);
    eng::GameObject& burst = world.find("burst(Clone)");
    EXPECT_EQ(burst.transform().position(), Vec3(12.0f, 0.0f, 30.0f));
    EXPECT_EQ(burst.transform().localEulerAngles(), Vec3(0.0f));
    // The wreck is still there after 200 steps and gone in the next one; the log then holds one
    // wreck.
    steps(200);
    EXPECT_EQ(alive("tyhmaauto"), 1);
    steps(1);
    EXPECT_EQ(alive("tyhmaauto"), 0);
    EXPECT_EQ(world.system<SurvivalLog>().wreckedCount(), 1);
}

TEST_F(SurvivalChaser, TouchingTheRiderInAnyStateCallsTheModeThenTheFall) {
    eng::GameObject& player = world.find("Player");
    tyhmapoliisi& waiting = chaser(1, false);
    waiting.onCollisionEnter(touching(player));
    tyhmapoliisi& chasing = chaser(0);
    chasing.onCollisionEnter(touching(player));
    // This wrecks the car and is not a touch of the rider, so it adds no fall. It puts the car in
    // its third state for the contact that follows.
    chasing.onCollisionEnter(touching(obstacle("este")));
    chasing.onCollisionEnter(touching(player));   // wrecked
    // The bike that carries the rider, and a limb of the thrown rider, count as the rider.
    eng::GameObject& bike = world.createObject("mopo");
    // Neither the frame nor the pelvis is the rider object itself. Each counts through its parent,
    // here "mopo" and "Player".
    eng::GameObject& frame = world.createObject("MainBody", &bike.transform());
    chasing.onCollisionEnter(touching(frame));
    chasing.onCollisionEnter(touching(world.createObject("pelvis", &player.transform())));
    chasing.onCollisionEnter(touching(obstacle("Street")));
    // Five of the seven contacts count: waiting, chasing, wrecked, bike frame and limb. The "este"
    // and "Street" objects add nothing, and each 1 shows the mode was called first.
    EXPECT_EQ(rider->caughtAtFall, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(world.system<SurvivalLog>().catches().size(), 5u);
}

TEST_F(SurvivalChaser, TheRecordIsTheTimeOfTheFirstCatch) {
    tyhmapoliisi& c = chaser(1);
    mode->mytimer = 30.0f;
    c.onCollisionEnter(touching(world.find("Player")));
    // 40 is the longer time, so a rule that kept the best time would store it as well. The 30 that
    // is expected shows that the first catch decides, though the rider falls both times.
    mode->mytimer = 40.0f;
    c.onCollisionEnter(touching(world.find("Player")));
    EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("survival"), 30.0f);
    EXPECT_EQ(rider->caughtAtFall.size(), 2u);
}

}  // namespace

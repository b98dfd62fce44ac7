// The people and animals of the maps: when they wake, when the bike knocks them over, what that
// pays and where their ragdolls go; the ragdolls' kick, spin, fall and removal; the thrown
// passenger; the farmyard's pig herd and its gate.
#include <gtest/gtest.h>

#include "tests/game/support/game_env.h"

#include <string>

#include "content/generators/world_people.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/bike/sound1.h"
#include "game/ride/bikespawn.h"
#include "game/world/hahmoragdoll.h"
#include "game/world/kyytilainen.h"
#include "game/world/sikalaan.h"
#include "game/world/walker.h"
#include "game/world/world_log.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// One row for each walker class, used by the tests that loop over classes. The limits are strict:
// a distance equal to the limit does not count as below it.
struct ClassCase {
    const char* kind;
    float knock;   // knocked over below this distance
    float wake;    // awake below this distance
};
const ClassCase classes[] = {
    {"kavelija", 1.6f, 200.0f},
    {"kissakavelija", 1.6f, 150.0f},
    {"polkija", 1.6f, 100.0f},
    {"seisovakissa", 1.6f, 150.0f},
    {"seisovapossu", 2.0f, 150.0f},
};

// A riding scene reduced to what walkers use: the bike "mopo" (a controller that never starts),
// "Canvas" for popups, the sound player "sound1" and the ride set-up "bikespawn".
class WalkerTest : public kaasu::testing::GameWorldTest {
protected:
    // Also called by the tests themselves after world.clear(), which takes the old scene with it.
    // bike and control are set anew here, so a loop that clears the world must call this before
    // touching them.
    void SetUp() override {
        GameWorldTest::SetUp();
        bike = &world.createObject("mopo");
        control = &bike->addComponent<BikeControl>();
        control->enabled = false;
        world.createObject("Canvas");
        eng::GameObject& s = world.createObject("sound1");
        s.addComponent<eng::AudioSource>();
        s.addComponent<sound1>();
        eng::GameObject& setup = world.createObject("bikespawn");
        auto& spawn = setup.addComponent<bikespawn>();
        spawn.enabled = false;
        spawn.coinprefab = &eng::Resources::instance().load("popuptext");
        // A known balance for each run: a reward of 200 shows as 1200, no reward as 1000. The
        // "bowlings" count is not reset here, so tests compare it with its earlier value.
        eng::Preferences::instance().setInt("coins", 1000);
    }
    // The walker is placed and turned before any frame runs on it. Yaw 0 faces +z and yaw 90 faces
    // +x.
    eng::GameObject& walkerAt(const std::string& kind, Vec3 at, float yaw = 0.0f) {
        eng::GameObject& w = world.instantiate(eng::Resources::instance().load("hahmo_" + kind));
        w.transform().setPosition(at);
        w.transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        return w;
    }
    // Needs the walker to be the first component of the object; the cast is not checked, so
    // another order in the prefab would dereference null.
    walker& of(eng::GameObject& o) { return *dynamic_cast<walker*>(o.components().front().get()); }
    void bikeAt(Vec3 p) { bike->transform().setPosition(p); }
    int knockovers() {
        // Asks without creating the log: before anything has been logged there may be none, which
        // counts as zero. The total runs across the worlds of a test, so loops subtract a value
        // taken beforehand.
        const WorldLog* log = world.trySystem<WorldLog>();
        return log ? static_cast<int>(log->knockovers().size()) : 0;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->name() == name) ++n;
        return n;
    }
    std::string lastPopup() const {
        const eng::Transform& canvas = world.find("Canvas").transform();
        if (canvas.childCount() == 0) return "";
        // The last child of the canvas is the newest popup. An empty canvas or a popup without
        // text gives an empty string, so a failed expectation shows what was missing instead of
        // crashing.
        auto* text = canvas.child(canvas.childCount() - 1).gameObject().tryComponentInChildren<eng::UiText>(true);
        return text ? text->text : "";
    }

    eng::GameObject* bike = nullptr;
    BikeControl* control = nullptr;
};

// Tests both sides of the strict limit: at 1.59 a pedestrian is knocked over, at exactly 1.6 it is
// not.
TEST_F(WalkerTest, EveryClassIsKnockedOverJustInsideItsDistanceAndNotOnIt) {
    for (const ClassCase& c : classes) {
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(std::string(c.kind) + (inside ? " inside" : " on the limit"));
            world.clear();
            SetUp();
            // Beside the walker, square to its way, so walking only takes it further.
            const float d = inside ? c.knock - 0.01f : c.knock;
            bikeAt(Vec3(d, 0.0f, 0.0f));
            eng::GameObject& w = walkerAt(c.kind, Vec3(0.0f));
            if (!inside) {
                // Held in place so the distance stays exactly on the limit.
                of(w).ready2 = 1;
            }
            // A Ref turns null when its object is destroyed, while the plain reference w would
            // dangle. The inside case ends with the walker gone, so its survival can be asked only
            // through this.
            const eng::Ref<eng::GameObject> ref = &w;
            const int before = knockovers();   // the log lives on through world.clear()
            // Five seconds reach past the first check at 1 s, which has to wake the walker before
            // its distance is tested. The limit case spends no time here, as it is stepped by hand
            // below.
            seconds(inside ? 5.0f : 0.0f);
            if (!inside) {
                seconds(1.2f);   // the first check wakes it
                // Without this the limit case could pass for the wrong reason: a sleeping walker
                // is not knocked over at any distance.
                ASSERT_EQ(of(w).ready, 1);
                // Steppers move away from the limit; put them back on it every frame.
                for (int f = 0; f < 60; ++f) {
                    w.transform().setPosition(Vec3(0.0f));
                    frames(1);
                }
            }
            EXPECT_EQ(ref.get() == nullptr, inside);
            EXPECT_EQ(knockovers() - before, inside ? 1 : 0);
        }
    }
}

TEST_F(WalkerTest, AKnockOverPaysTheBowlingRewardOnceForEveryClass) {
    for (const ClassCase& c : classes) {
        SCOPED_TRACE(c.kind);
        world.clear();
        SetUp();
        // 500 up, far out of reach, so the two calls below are the sole cause of the knock-over.
        bikeAt(Vec3(0.0f, 500.0f, 0.0f));
        eng::GameObject& w = walkerAt(c.kind, Vec3(0.0f));
        frames(1);
        auto& prefs = eng::Preferences::instance();
        const int bowlings = prefs.getInt("bowlings");
        const int before = knockovers();
        // Twice in one frame, as a bike that stays close does before the object is gone.
        world.call(of(w), "touchme");
        world.call(of(w), "touchme");
        // 1000 + 200. The second call finds the walker already hit and adds nothing, neither coins
        // nor a bowling.
        EXPECT_EQ(prefs.getInt("coins"), 1200);
        EXPECT_EQ(prefs.getInt("bowlings"), bowlings + 1);
        EXPECT_EQ(control->roundcoins, 200);
        EXPECT_EQ(lastPopup(), "+200  Bowling Coins!");
        // Time for the object to be removed, and for any late second payment to show up.
        frames(30);
        EXPECT_EQ(prefs.getInt("coins"), 1200);
        EXPECT_EQ(knockovers() - before, 1);
        EXPECT_EQ(count(c.kind + std::string("(Clone)")) + count(c.kind), 0);
    }
}

TEST_F(WalkerTest, APedestrianFacingZLeavesItsRagdollTwoMetresBehindAndOneUp) {
    bikeAt(Vec3(0.0f, 0.0f, 1.7f));   // ahead of it, out of reach: turning to the bike keeps it facing +z
    eng::GameObject& w = walkerAt("kavelija", Vec3(0.0f));
    seconds(1.2f);
    world.call(of(w), "touchme");
    eng::GameObject& doll = world.find("ragdoll_kavelija(Clone)");
    // One up and two against its +z facing: (0, 1, -2). The tight tolerance on z also fails if the
    // pedestrian walked during the 1.2 seconds before the hit.
    const Vec3 p = doll.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -2.0f, 1e-4f);
}

TEST_F(WalkerTest, MissingSceneObjectsSkipTheirStepOnly) {
    for (const char* gone : {"sound1", "Canvas", "bikespawn"}) {
        SCOPED_TRACE(gone);
        world.clear();
        SetUp();
        world.destroy(world.find(gone));
        // Lets the destruction take effect before the walker is made, so its lookup really finds
        // nothing.
        frames(1);
        // One metre is within the cat's 1.6, so it is knocked over as soon as the first check has
        // woken it.
        bikeAt(Vec3(0.0f, 0.0f, 1.0f));
        eng::GameObject& w = walkerAt("seisovakissa", Vec3(0.0f));
        const eng::Ref<eng::GameObject> ref = &w;
        eng::LogCapture log;
        seconds(1.2f);
        frames(2);
        EXPECT_TRUE(log.contains(std::string("no object \"") + gone + "\"")) << gone;
        EXPECT_EQ(ref.get(), nullptr) << "destroyed all the same";
        // The reward's own popup needs "Canvas": without it the set-up pays nothing.
        const bool paid = std::string(gone) == "sound1";
        EXPECT_EQ(eng::Preferences::instance().getInt("coins"), paid ? 1200 : 1000);
        EXPECT_EQ(count("ragdoll_kissa(Clone)"), std::string(gone) == "Canvas" ? 0 : 1);
    }
}

TEST_F(WalkerTest, WakingIsDecidedAtTheChecksByStrictDistances) {
    struct Case {
        const char* kind;
        float distance;
        bool awake;
        bool removed;
    };
    // Pairs just inside and exactly on the limit. On it, a cat or a cyclist merely sleeps, but a
    // pedestrian is removed from the world, without a reward.
    const Case cases[] = {
        {"seisovakissa", 149.99f, true, false}, {"seisovakissa", 150.0f, false, false},
        {"polkija", 99.99f, true, false},       {"polkija", 100.0f, false, false},
        {"kavelija", 199.99f, true, false},     {"kavelija", 200.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.distance));
        world.clear();
        SetUp();
        bikeAt(Vec3(0.0f, c.distance, 0.0f));   // straight up: walking does not change it
        eng::GameObject& w = walkerAt(c.kind, Vec3(0.0f));
        const eng::Ref<eng::GameObject> ref = &w;
        seconds(1.5f);   // findparts and the first check (on the stand-in distance 0) ...
        // ... and the first check that measures, at 4 s, with the walker back on its spot.
        for (int f = 0; f < 160; ++f) {
            // The first check takes the distance as 0 and wakes the walker whatever the case, so
            // it may step away before the check at 4 s. Even a small drift would spoil a margin of
            // 0.01. The Ref is asked first because a removed pedestrian leaves w dangling.
            if (ref) w.transform().setPosition(Vec3(0.0f));
            frames(1);
        }
        if (c.removed) {
            EXPECT_EQ(ref.get(), nullptr);
            EXPECT_EQ(eng::Preferences::instance().getInt("coins"), 1000) << "no payment";
            continue;
        }
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_EQ(of(w).ready, c.awake ? 1 : 0);
    }
}

// Checks come three seconds apart. The bike is half a metre away from 4.5 s to 5.5 s, between the
// checks at 4 s and 7 s, so the cat sleeps through a distance that would knock it over if awake.
TEST_F(WalkerTest, ASleepingWalkerReachedBetweenChecksIsPassedBy) {
    bikeAt(Vec3(500.0f, 0.0f, 0.0f));
    eng::GameObject& cat = walkerAt("seisovakissa", Vec3(0.0f));
    seconds(4.5f);   // checks at 1 s and 4 s: asleep
    ASSERT_EQ(of(cat).ready, 0);
    bikeAt(Vec3(0.5f, 0.0f, 0.0f));
    seconds(1.0f);
    bikeAt(Vec3(500.0f, 0.0f, 0.0f));
    seconds(2.0f);   // the check at 7 s finds it far again
    EXPECT_EQ(knockovers(), 0);
    EXPECT_EQ(of(cat).ready, 0);
}

// The distance counts height too. Straight above, the bike is 0 away on the ground plane but 2 in
// space, more than the cat's 1.6.
TEST_F(WalkerTest, ABikeHigherThanTheLimitPassesOverACat) {
    bikeAt(Vec3(0.0f, 2.0f, 0.0f));
    eng::GameObject& cat = walkerAt("seisovakissa", Vec3(0.0f));
    seconds(6.0f);
    // Shows that the cat was awake and testing, so the missing knock-over comes from the distance
    // and not from sleep.
    EXPECT_EQ(of(cat).ready, 1);
    EXPECT_EQ(knockovers(), 0);
}

TEST_F(WalkerTest, ForASecondAfterASpawnNothingWakesTestsOrWalks) {
    bikeAt(Vec3(0.0f, 50.0f, 0.0f));
    eng::GameObject& cat = walkerAt("kissakavelija", Vec3(0.0f));
    seconds(4.5f);
    ASSERT_EQ(of(cat).ready, 1);
    // Sends what a spawn sends to the walkers by their tag. It holds an awake walker still for a
    // second, even with the bike on top of it.
    world.broadcastToTag("seisoja", "findparts2");
    const Vec3 before = cat.transform().position();
    // Half a metre is well within reach, so the cat would be hit at once if the pause did not
    // hold.
    bikeAt(before + Vec3(0.0f, 0.5f, 0.0f));
    seconds(0.9f);
    EXPECT_EQ(cat.transform().position(), before) << "no walking";
    EXPECT_EQ(knockovers(), 0) << "no test";
    // 1.2 seconds since the broadcast: the pause is over and the bike, still close, knocks the cat
    // over.
    seconds(0.3f);
    EXPECT_EQ(knockovers(), 1);
}

TEST_F(WalkerTest, TheWalkingCatMovesAHundredthAStepOnlyWhileAwake) {
    bikeAt(Vec3(0.0f, 500.0f, 0.0f));
    eng::GameObject& cat = walkerAt("kissakavelija", Vec3(0.0f), 90.0f);
    seconds(4.5f);
    ASSERT_EQ(of(cat).ready, 0);
    const Vec3 asleep = cat.transform().position();
    // Walking is done in fixed steps, so the tests count steps rather than frames. Asleep, the
    // position must stay exactly equal, without a tolerance.
    steps(10);
    EXPECT_EQ(cat.transform().position(), asleep);
    // 100 up is below the cat's 150, so the check at 7 s wakes it, yet far too high to knock it
    // over.
    bikeAt(Vec3(0.0f, 100.0f, 0.0f));
    seconds(3.0f);   // the next check wakes it
    ASSERT_EQ(of(cat).ready, 1);
    const Vec3 from = cat.transform().position();
    steps(10);
    // Ten steps of 0.01 make 0.1. Yaw 90 turns forward to +x, so z must not change.
    EXPECT_NEAR(cat.transform().position().x - from.x, 0.1f, 1e-4f) << "along its own forward axis, +x";
    EXPECT_NEAR(cat.transform().position().z, from.z, 1e-4f);
}

// Two pig prefabs differ in their randomsika and so in clip speed, 0.2 and 0.4. Each pig is woken,
// put to sleep and woken again, by the checks at 4, 7 and 10 s.
TEST_F(WalkerTest, APigsClipSpeedIsSetByItsRandomsikaAtEveryWake) {
    for (const auto& [resource, speed] : {std::pair{"seisovapossu", 0.2f}, std::pair{"seisovapossu2", 0.4f}}) {
        SCOPED_TRACE(resource);
        world.clear();
        SetUp();
        bikeAt(Vec3(0.0f, 100.0f, 0.0f));
        eng::GameObject& pig = walkerAt(resource, Vec3(0.0f));
        auto& clips = pig.component<eng::ClipPlayer>();
        seconds(4.5f);
        ASSERT_EQ(of(pig).ready, 1);
        EXPECT_FLOAT_EQ(clips.speed(walker::pigClip), speed);
        bikeAt(Vec3(0.0f, 500.0f, 0.0f));
        seconds(3.0f);
        ASSERT_EQ(of(pig).ready, 0);
        // Overwrites the speed while the pig sleeps. If it were set just at the first wake, the
        // last check would read 1 instead of the pig's own speed.
        clips.setSpeed(walker::pigClip, 1.0f);
        bikeAt(Vec3(0.0f, 100.0f, 0.0f));
        seconds(3.0f);
        ASSERT_EQ(of(pig).ready, 1);
        EXPECT_FLOAT_EQ(clips.speed(walker::pigClip), speed);
    }
}

// ---- ragdolls -------------------------------------------------------------------------------------

class RagdollTest : public WalkerTest {
protected:
    // The speed is set on the bike before the doll is made, so the kick sees this hit's speed
    // whenever the doll reads it. The doll is moved up before any step runs.
    eng::GameObject& ragdoll(const char* kind, float bikeSpeed) {
        control->speed = bikeSpeed;
        eng::GameObject& doll = world.instantiate(eng::Resources::instance().load(std::string("ragdoll_") + kind));
        doll.transform().setPosition(Vec3(0.0f, 50.0f, 0.0f));   // in the air: nothing but the kick moves it
        return doll;
    }
    // i runs from 0 to boneCount - 1. The body is dereferenced unchecked, so each of these bones
    // must have one.
    static eng::RigidBody& bone(eng::GameObject& doll, int i) { return *hahmoragdoll::boneBody(doll.transform(), i); }
};

TEST_F(RagdollTest, APedestrianHitAtFiftyIsKickedDownItsPelvisWithTwoHundredAndFifty) {
    eng::GameObject& doll = ragdoll("kavelija", 50.0f);
    steps(1);
    Vec3 momentum(0.0f);
    // The kick starts at the pelvis and the joints spread it within the same step. Forces between
    // the bones cancel in the sum, so the total momentum still equals the kick, while the speed of
    // a single bone would not.
    for (int i = 0; i < hahmoragdoll::boneCount; ++i) momentum += bone(doll, i).mass() * bone(doll, i).velocity();
    EXPECT_NEAR(momentum.y, -250.0f, 2.5f) << "along the pelvis's local -y, the root upright";
    EXPECT_NEAR(momentum.x, 0.0f, 1.0f);
    EXPECT_NEAR(momentum.z, 0.0f, 1.0f);
}

TEST_F(RagdollTest, AtSpeedZeroAPedestrianIsNotKickedAndFallsAfterAFifthOfASecond) {
    eng::GameObject& doll = ragdoll("kavelija", 0.0f);
    // Nine steps stay just short of the fifth of a second, and three more go past it, which leaves
    // room for the exact step on which gravity comes on.
    steps(9);
    for (int i = 0; i < hahmoragdoll::boneCount; ++i) {
        EXPECT_FALSE(bone(doll, i).useGravity()) << i;
        EXPECT_NEAR(glm::length(bone(doll, i).velocity()), 0.0f, 1e-3f) << i;
    }
    steps(3);
    for (int i = 0; i < hahmoragdoll::boneCount; ++i) EXPECT_TRUE(bone(doll, i).useGravity()) << i;
    // The bound is loose: it asks whether the doll falls, not how fast.
    steps(10);
    EXPECT_LT(bone(doll, 0).velocity().y, -0.5f) << "falling";
}

TEST_F(RagdollTest, AnimalsSpinEvenAtSpeedZeroWithinTheirBodysCap) {
    for (const char* kind : {"kissa", "possu"}) {
        SCOPED_TRACE(kind);
        eng::GameObject& doll = ragdoll(kind, 0.0f);
        auto& body = doll.component<eng::RigidBody>();
        steps(2);
        // The animals' spin is read from the body on the root object, unlike the pedestrian's
        // bones. The cap gets a tolerance of a thousandth for rounding in the physics.
        const float spin = glm::length(body.angularVelocity());
        EXPECT_GT(spin, 1.0f);
        EXPECT_LE(spin, body.maxAngularVelocity() * 1.001f);
        world.destroy(doll);
        frames(1);
    }
}

TEST_F(RagdollTest, ARagdollLivesTwoHundredStepsAndTheCyclistsBicycleStays) {
    for (const char* kind : {"kissa", "kavelija", "polkija", "possu"}) {
        SCOPED_TRACE(kind);
        world.clear();
        SetUp();
        eng::GameObject& doll = ragdoll(kind, 10.0f);
        const eng::Ref<eng::GameObject> ref = &doll;
        const std::int64_t made = world.time().stepCount;   // made between steps: counts from the next
        // Quarter-step frames: never two steps in one frame, so the count stops exactly.
        while (world.time().stepCount < made + 200) world.frame(eng::Time::fixedDeltaTime * 0.25f);
        EXPECT_NE(ref.get(), nullptr) << "alive after 200 steps";
        while (world.time().stepCount < made + 201) world.frame(eng::Time::fixedDeltaTime * 0.25f);
        EXPECT_EQ(ref.get(), nullptr) << "gone in the 201st";
        const bool cyclist = std::string(kind) == "polkija";
        // The frame and the two wheels of the bicycle must outlive the doll. Having no parent is
        // what saves them, since a child would go with it. For the other kinds the names must not
        // exist at all.
        for (const char* part : {"runko", "etupyora", "takapyora"}) {
            eng::GameObject* p = world.tryFind(part);
            EXPECT_EQ(p != nullptr, cyclist) << part;
            if (p) {
                EXPECT_EQ(p->transform().parent(), nullptr);
            }
        }
    }
}

// ---- the passenger and the herd ---------------------------------------------------------------------

class PassengerTest : public WalkerTest {
protected:
    // Swaps the 3D bike for a 2D one with the passenger hung on it by two joints. bike and control
    // refer to the destroyed object from here on, so these tests must not use them.
    void SetUp() override {
        WalkerTest::SetUp();
        world.destroy(*bike);
        // The old "mopo" has to be gone before the new one is made, or a lookup by name could
        // return the wrong one.
        frames(1);
        eng::GameObject& mopo2d = world.createObject("mopo");
        mopo2d.addComponent<eng::RigidBody2D>();
        passenger = &world.createObject("katumies2");
        auto& body = passenger->addComponent<eng::RigidBody2D>();
        passenger->transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
        mopo2d.addComponent<eng::SpringJoint2D>().connectedBody = &body;
        mopo2d.addComponent<eng::HingeJoint2D>().connectedBody = &body;
        rider = &passenger->addComponent<kyytilainen>();
        eng::GameObject& wheel = world.createObject("takarengas");
        wheel.addComponent<eng::RigidBody2D>();
        // The joints and the rear wheel are in place before these frames, so the passenger starts
        // in a complete scene.
        frames(2);
    }
    // Counts both joint kinds on the bike: 2 while the passenger is held, 0 once thrown.
    int joints() const {
        int n = 0;
        for (const auto& c : world.find("mopo").components())
            if (dynamic_cast<eng::SpringJoint2D*>(c.get()) || dynamic_cast<eng::HingeJoint2D*>(c.get())) ++n;
        return n;
    }
    eng::GameObject* passenger = nullptr;
    kyytilainen* rider = nullptr;
};

TEST_F(PassengerTest, TheFirstContactThrowsThePassengerUnderBottom2AndASecondChangesNothing) {
    // Has to exist before the contact, as the thrown passenger is moved under it.
    world.createObject("Bottom2");
    ASSERT_EQ(joints(), 2);
    eng::Collision2D hit;
    rider->onCollisionEnter2D(hit);
    steps(1);
    EXPECT_EQ(joints(), 0);
    EXPECT_EQ(passenger->transform().parent(), &world.find("Bottom2").transform());
    EXPECT_FLOAT_EQ(passenger->component<eng::RigidBody2D>().gravityScale, 3.0f);
    EXPECT_FLOAT_EQ(passenger->component<eng::RigidBody2D>().mass, 3.0f);
    EXPECT_FLOAT_EQ(world.find("takarengas").component<eng::RigidBody2D>().mass, 3.0f);
    const eng::Ref<eng::GameObject> ref = passenger;
    steps(48);
    // This is 49 steps after the first contact. If it restarted the count, the passenger would
    // live to about step 150 and the last check would fail.
    rider->onCollisionEnter2D(hit);   // does not restart the count
    steps(51);
    EXPECT_NE(ref.get(), nullptr) << "alive 100 steps after the contact";
    steps(1);
    EXPECT_EQ(ref.get(), nullptr) << "gone in the 101st";
}

// The gate sees three bodies come through one after another but must place a single herd, so the
// herd count is checked as well as the objects.
TEST_F(WalkerTest, TheFarmGateBringsOutOneHerdForABikeOfThreeBodies) {
    eng::ContentLoader loader(world, &eng::Resources::instance());
    loader.loadObject(farmyardJson({-20.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f), "farm");
    // The 3D bike from SetUp has the same name and no bodies; it is removed so that "mopo" means
    // the one built here.
    world.destroy(*bike);
    frames(1);
    eng::GameObject& mopo = world.createObject("mopo");
    mopo.transform().setPosition(Vec3(0.0f, 1.0f, -5.0f));
    for (int b = 0; b < 3; ++b) {
        eng::GameObject& part = world.createObject("body" + std::to_string(b), &mopo.transform());
        // Bodies at z -5, -4.3 and -3.6 moving at 5 a second pass z = 0 after about 1, 0.86 and
        // 0.72 s, well within the three seconds below. The spacing of 0.7 keeps boxes 0.4 wide
        // from touching.
        part.transform().setLocalPosition(Vec3(0.0f, 0.0f, 0.7f * static_cast<float>(b)));
        auto& rb = part.addComponent<eng::RigidBody>();
        // Keeps them at the height of the gate, as there is no ground to ride on.
        rb.setUseGravity(false);
        rb.setVelocity(Vec3(0.0f, 0.0f, 5.0f));
        part.addComponent<eng::BoxCollider>().setSize(Vec3(0.4f));
    }
    seconds(3.0f);
    EXPECT_EQ(count("pigs"), 1);
    EXPECT_EQ(world.system<WorldLog>().herds(), 1);
    const Vec3 herd = world.find("pigs").transform().position();
    EXPECT_NEAR(herd.x, -20.0f, 1e-3f);
    // Calls the handler once more by hand, after the herd is out, to show that it is guarded
    // itself and not just by how the bodies arrive.
    world.call(world.find("farmyard").component<sikalaan>(), "hitnow");
    frames(1);
    EXPECT_EQ(count("pigs"), 1) << "hitnow twice places one herd";
}

}  // namespace

// The rider on a real bike model on the test map: seating, the animator's inputs, the IK targets,
// the head-on probe, the crash and its ragdoll, the end of the ride with its payments, and the
// back-key pause.
#include "tests/game/support/ride_fixture.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/angles.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/ragdoll.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeAnimation.h"

using namespace kaasu;
using eng::Vec3;
using kaasu::testing::RideFixture;

namespace {

class BikeAnimationTest : public RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        world.system<eng::InputSystem>();
    }
    void TearDown() override {
        eng::Input::instance().setKey(SDLK_ESCAPE, false);
        RideFixture::TearDown();
    }

    // A bike standing at the spawn point with its set-up routine done.
    BikeControl& ready(int bike = 0) {
        BikeControl& b = spawn(bike);
        seconds(1.5f);
        return b;
    }
    // The bike and its rider (which a crash takes off the bike) are gone at the end of the frame.
    void removeBike() {
        world.destroy(world.find("mopo"));
        if (eng::GameObject* p = world.tryFind("Player")) world.destroy(*p);
        frames(1);
    }
    BikeAnimation& rider() { return world.find("Player").component<BikeAnimation>(); }
    eng::Transform& riderTransform() { return world.find("Player").transform(); }
    eng::RigidBody& pelvis() { return world.find(eng::bones::pelvis).component<eng::RigidBody>(); }
    eng::Transform& bone(std::string_view name) { return world.find(name).transform(); }
    std::string text(std::string_view object) { return world.find(object).component<eng::UiText>().text; }
    void setText(std::string_view object, const std::string& t) { world.find(object).component<eng::UiText>().text = t; }
    eng::AudioSource& source(std::string_view object) { return world.find(object).component<eng::AudioSource>(); }
    Vec3 menuPosition() { return world.find("gamemenu").transform().localPosition(); }
    // The chase camera stays a few metres from the bike; keeping it by the rider keeps the flown
    // rider at its own weight.
    void cameraByRider() {
        world.find("Main Camera").transform().setPosition(world.find("helmet").transform().position() + Vec3(0, 1, -2));
    }
    // A wall across the road whose near face stands `gap` metres ahead of the head-on probe.
    eng::GameObject& wallAhead(float gap, float height = 3.0f) {
        const eng::Transform& probe = world.find("eventPoint").transform();
        eng::GameObject& wall = world.createObject("wall");
        constexpr float depth = 1.0f;
        wall.transform().setPosition(Vec3(0.0f, 0.5f * height, probe.position().z + gap + 0.5f * depth));
        wall.addComponent<eng::BoxCollider>().setSize(Vec3(12.0f, height, depth));
        return wall;
    }
    // A small part of the bike itself just ahead of the probe.
    eng::GameObject& bikePartAhead(BikeControl& b) {
        const eng::Transform& probe = world.find("eventPoint").transform();
        eng::GameObject& part = world.createObject("bumper", &b.transform());
        part.transform().setPosition(probe.position() + probe.forward() * 0.1f);
        part.addComponent<eng::BoxCollider>().setSize(Vec3(0.2f, 0.2f, 0.1f));
        return part;
    }
    void pressBack() {
        eng::Input::instance().setKey(SDLK_ESCAPE, true);
        frames(1);
        eng::Input::instance().setKey(SDLK_ESCAPE, false);
        frames(1);
    }
};

// ---- riding ------------------------------------------------------------------------------------

TEST_F(BikeAnimationTest, EveryBikeSeatsItsRiderWithTheRagdollOffAndTheProbeClearOfTheBike) {
    for (int bike = 0; bike < 21; ++bike) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        BikeControl& b = ready(bike);
        BikeAnimation& r = rider();
        EXPECT_EQ(riderTransform().parent(), &b.bikeSetting.MainBody->transform());
        EXPECT_EQ(riderTransform().localPosition(), r.myPosition);
        EXPECT_EQ(r.BikeScript.get(), &b);
        EXPECT_EQ(b.transform().child(0).gameObject().name(), "sounds") << "the pause silences the bike's first child";
        EXPECT_NE(world.tryFind("helmet"), nullptr);
        EXPECT_NE(world.tryFind("Skin_Mesh"), nullptr);
        // The ragdoll's root body is the first child of the first child of the rider.
        eng::Ragdoll& ragdoll = world.find("Player").component<eng::Ragdoll>();
        EXPECT_EQ(ragdoll.bodyCount(), 12);
        EXPECT_EQ(riderTransform().child(0).child(0).gameObject().tryComponent<eng::RigidBody>(), &pelvis());
        EXPECT_FALSE(ragdoll.isRagdoll());
        std::vector<eng::Collider*> colliders;
        world.find("Player").componentsInChildren(colliders, true);
        EXPECT_TRUE(std::none_of(colliders.begin(), colliders.end(), [](const eng::Collider* c) { return c->enabled; }));
        // Nothing of the bike, its wheels' crash colliders included, lies on or around the probe.
        for (const char* wheel : {"WheelFront", "WheelBack"}) world.find(wheel).component<eng::Collider>().enabled = true;
        steps(1);
        const eng::Transform& probe = world.find("eventPoint").transform();
        auto& physics = world.system<eng::PhysicsSystem>();
        // Cast back at the probe from ahead: a collider holding the probe would be hit on its way.
        EXPECT_FALSE(physics.raycast(probe.position() + probe.forward() * 2.0f, -probe.forward(), 2.0f).has_value());
        removeBike();
    }
}

TEST_F(BikeAnimationTest, AnimatorSpeedIsNegativeOnlyBelowGearSlotOneWhileRollingBackwards) {
    BikeControl& b = ready();
    b.enabled = false;   // holds the controller's values for the frame
    struct Case {
        int gear;
        bool backward;
        float expected;
    };
    const Case cases[] = {{0, true, -12.0f}, {1, true, 12.0f}, {0, false, 12.0f}, {3, false, 12.0f}, {-1, true, -12.0f}};
    for (const Case& c : cases) {
        b.currentGear = c.gear;
        b.Backward = c.backward;
        b.speed = 12.0f;
        frames(1);
        EXPECT_EQ(rider().speed, c.expected) << c.gear << " " << c.backward;
        EXPECT_EQ(rider().animator->getFloat("speed"), c.expected);
    }
}

TEST_F(BikeAnimationTest, GroundContactOutlastsTheWheelsByAFifthOfASecondAndLeanFollowsOnlyFastOnTheGround) {
    BikeControl& b = ready();
    b.enabled = false;
    BikeAnimation& r = rider();
    b.speed = 60.0f;
    b.steer = 0.8f;
    frames(1);
    EXPECT_FLOAT_EQ(r.steer, 0.8f);
    EXPECT_FLOAT_EQ(r.animator->getFloat("right"), 0.8f);
    b.grounded = false;
    frames(11);   // 0.18 s
    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(r.animator->getBool("grounded"));
    frames(2);    // 0.22 s
    EXPECT_FALSE(r.grounded);
    EXPECT_FALSE(r.animator->getBool("grounded"));
    // In the air the lean eases back at 10 per second, however the bars turn.
    const float leaning = r.steer;
    frames(3);
    EXPECT_NEAR(r.steer, std::max(0.0f, leaning - 0.5f), 1e-5f);
    b.grounded = true;
    b.speed = 50.0f;   // not above 50
    frames(1);
    EXPECT_TRUE(r.grounded);
    EXPECT_LT(r.steer, 0.8f);
}

TEST_F(BikeAnimationTest, ADriftPoseLeavesTheGroundContactToTheDriftUntilItEnds) {
    BikeControl& b = ready();
    b.enabled = false;
    BikeAnimation& r = rider();
    world.sendMessage(world.find("Player"), "driftaany");
    frames(3);
    EXPECT_EQ(r.drifting, 1);
    EXPECT_TRUE(r.grounded);
    EXPECT_FALSE(r.animator->getBool("grounded"));
    world.sendMessage(world.find("Player"), "eidriftaa");
    frames(1);
    EXPECT_TRUE(r.animator->getBool("grounded"));
}

// Hands and feet on the grips and footrests by speed: reversing keeps only the left hand, and
// the left foot waits for speed above 30. A goal left alone keeps the animation's hand or foot.
TEST_F(BikeAnimationTest, HandsAndFeetGoToTheirTargetsBySpeed) {
    BikeControl& b = ready();
    b.enabled = false;
    struct Case {
        float speed;
        bool backward;
        bool rightHand;
        bool rightFoot;
        bool leftFoot;
    };
    const Case cases[] = {
        {40.0f, false, true, true, true},
        {20.0f, false, true, true, false},
        {0.5f, true, true, true, false},    // rolling back slower than 1: still holding on
        {3.0f, true, false, false, false},  // reversing: only the left hand
    };
    eng::Animator& animator = *rider().animator;
    const auto expectOn = [&](eng::IkGoal goal, std::string_view target, bool on) {
        const eng::Transform& t = world.find(target).transform();
        const eng::IkGoalState& g = animator.ikGoal(goal);
        EXPECT_EQ(g.positionWeight, 1.0f) << target;
        EXPECT_EQ(g.rotationWeight, 1.0f) << target;
        EXPECT_EQ(g.position == t.position(), on) << target;
        if (on) {
            EXPECT_LT(eng::angleBetween(g.rotation, t.rotation()), 0.01f) << target;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.backward ? " backwards" : ""));
        b.speed = c.speed;
        b.Backward = c.backward;
        b.currentGear = 0;
        frames(20);   // past the animator's pose blends
        expectOn(eng::IkGoal::LeftHand, "Lefthandle", true);
        expectOn(eng::IkGoal::RightHand, "Righthandle", c.rightHand);
        expectOn(eng::IkGoal::RightFoot, "Rightfootrest", c.rightFoot);
        expectOn(eng::IkGoal::LeftFoot, "Leftfootrest", c.leftFoot);
    }
    // Riding along, hands and feet are where their targets are.
    b.speed = 40.0f;
    b.Backward = false;
    frames(60);   // out of the reverse pose, through the idle one, into riding
    for (auto [boneName, target] : {std::pair{eng::bones::leftHand, "Lefthandle"}, {eng::bones::rightHand, "Righthandle"},
                                    {eng::bones::leftFoot, "Leftfootrest"}, {eng::bones::rightFoot, "Rightfootrest"}})
        EXPECT_LT(glm::distance(bone(boneName).position(), world.find(target).transform().position()), 0.02f) << boneName;
    // Without IK only the right hand lets go; the other weights stay as they were.
    rider().ikActive = false;
    frames(1);
    EXPECT_EQ(animator.ikGoal(eng::IkGoal::RightHand).positionWeight, 0.0f);
    EXPECT_EQ(animator.ikGoal(eng::IkGoal::RightHand).rotationWeight, 0.0f);
    EXPECT_EQ(animator.ikGoal(eng::IkGoal::LeftHand).positionWeight, 1.0f);
}

// ---- the head-on probe -------------------------------------------------------------------------

TEST_F(BikeAnimationTest, ProbeThrowsTheRiderOnlyAboveSpeedFiveAndNeverForTheBikeItself) {
    BikeControl& b = ready();
    b.enabled = false;   // the speed stays what the case says
    BikeAnimation& r = rider();
    // A part of the bike just ahead of the probe.
    eng::GameObject& own = bikePartAhead(b);
    steps(1);
    b.speed = 80.0f;
    frames(2);
    EXPECT_EQ(r.timer, 0.0f);
    EXPECT_FALSE(b.crash);
    world.destroy(own);
    eng::GameObject& wall = wallAhead(0.05f);
    steps(1);
    b.speed = 5.0f;
    frames(2);
    EXPECT_EQ(r.timer, 0.0f) << "exactly 5 does not crash";
    EXPECT_NE(riderTransform().parent(), nullptr);
    b.speed = 5.5f;
    eng::LogCapture log;
    frames(1);
    EXPECT_TRUE(b.crash);
    EXPECT_EQ(r.timer, 5.0f);
    EXPECT_EQ(riderTransform().parent(), nullptr);
    EXPECT_TRUE(r.crashSound->isPlaying());
    EXPECT_FALSE(r.animator->enabled);
    EXPECT_EQ(r.time, 1);
    EXPECT_TRUE(log.contains("\"wall\""));
    (void)wall;
}

// ---- the crash ---------------------------------------------------------------------------------

TEST_F(BikeAnimationTest, SecondCrashPlaysNoSoundRestartsTheRestAndPushesAgainButPaysAndTellsOnce) {
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("maa", 101);
    prefs.setInt("coins", 100);
    BikeControl& b = ready();
    b.enabled = false;
    b.speed = 40.0f;
    BikeAnimation& r = rider();
    r.isgoal = BikeAnimation::levelDone;
    cameraByRider();
    eng::AudioSource& cheer = source("sound1");
    int falls = 0;
    r.fallListener = [&] { ++falls; };
    r.kaatuunytt();
    EXPECT_EQ(falls, 1);
    EXPECT_TRUE(cheer.isPlaying());
    EXPECT_FALSE(r.crashSound->isPlaying());
    EXPECT_EQ(prefs.getInt("coins"), 100 + 2020);
    const Vec3 forward = world.find("Main Camera").transform().forward();
    const float before = glm::dot(pelvis().velocity(), forward);
    steps(1);
    const float afterFirst = glm::dot(pelvis().velocity(), forward);
    EXPECT_GT(afterFirst - before, 2.0f) << "thrown along the camera's view";
    for (int i = 0; i < 30; ++i) {
        cameraByRider();
        frames(1);
    }
    EXPECT_LT(r.timer, 5.0f);
    cheer.stop();
    r.crashSound->stop();
    const float beforeSecond = glm::dot(pelvis().velocity(), forward);
    r.kaatuunytt();
    EXPECT_FALSE(cheer.isPlaying());
    EXPECT_FALSE(r.crashSound->isPlaying());
    EXPECT_EQ(r.timer, 5.0f);
    EXPECT_EQ(falls, 1) << "the rider was not seated";
    steps(1);
    EXPECT_GT(glm::dot(pelvis().velocity(), forward) - beforeSecond, 2.0f);
    EXPECT_EQ(prefs.getInt("coins"), 100 + 2020);
    EXPECT_EQ(r.coins, 2120);
}

// The finish payments by ride-end kind and map, with the menu's texts and the shared sound.
TEST_F(BikeAnimationTest, RideEndKindsPayShowAndSoundAsTheirTableSays) {
    auto& prefs = eng::Preferences::instance();
    struct Case {
        int kind;
        int maa;
        int paid;
        const char* button;
        const char* info;
        bool menu;
        bool cheer;
    };
    const Case cases[] = {
        {1, 101, 2020, "Next\nlevel", "Good!\n+2020 Coins", true, true},
        {3, 101, 2525, "Next\nlevel", "Congratulations!\n+2525 Coins", true, true},
        {1, 998, 19960, "Next\nlevel", "Good!\n+19960 Coins", true, true},
        {1, 999, 1998, "Next\nlevel", "Good!\n+1998 Coins", true, true},
        {3, 3000, 6000, "Next\nlevel", "Congratulations!\n+6000 Coins", true, true},
        {2, 5, 20000, "Restart", "Nice Lap!\n+20000 Coins", true, true},
        {0, 101, 0, "before", "before", true, false},
        {7, 101, 0, "before", "before", false, true},
        {-1, 101, 0, "before", "before", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " on map " + std::to_string(c.maa));
        prefs.setInt("maa", c.maa);
        prefs.setInt("coins", 500);
        setText("menurestarttext", "before");
        setText("menuinfoa", "before");
        world.find("gamemenu").transform().setLocalPosition(Vec3(9990, 0, 0));
        BikeControl& b = ready();
        b.enabled = false;
        BikeAnimation& r = rider();
        source("sound1").stop();
        source("sound1").volume = 1.0f;
        r.isgoal = c.kind;
        r.kaatuunytt();
        EXPECT_EQ(prefs.getInt("coins"), 500 + c.paid);
        EXPECT_EQ(text("menurestarttext"), c.button);
        EXPECT_EQ(text("menuinfoa"), c.info);
        EXPECT_EQ(menuPosition() == Vec3(0.0f), c.menu);
        EXPECT_EQ(source("sound1").isPlaying(), c.cheer);
        EXPECT_EQ(r.crashSound->isPlaying(), !c.cheer);
        EXPECT_EQ(source("sound1").volume, c.kind == 0 ? 0.0f : 1.0f) << "only a plain fall mutes the shared player";
        // Every end of the ride: the running ride's menu part goes, the engine falls silent.
        EXPECT_FALSE(world.find("gamemenu").transform().child(0).gameObject().activeSelf());
        EXPECT_EQ(b.ready, 0);
        EXPECT_EQ(source("Low").volume, 0.0f);
        EXPECT_EQ(source("High").volume, 0.0f);
        EXPECT_EQ(r.kaatui, 1);
        removeBike();
    }
}

TEST_F(BikeAnimationTest, OnMapOneTheRestartPointFollowsTheFallUnlessAnObstacleSaidNo) {
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("maa", 1);
    eng::Transform& spawnplace = world.find("spawnplace").transform();
    const Vec3 start = spawnplace.position();
    for (int siirra : {0, 1}) {
        SCOPED_TRACE("siirra " + std::to_string(siirra));
        BikeControl& b = ready();
        b.transform().setPosition(Vec3(4.0f, 0.2f, 30.0f));
        rider().siirra = siirra;
        rider().kaatuunytt();
        EXPECT_EQ(spawnplace.position(), siirra == 1 ? b.transform().position() + Vec3(0, 1, 0) : start);
        removeBike();
    }
}

// ---- the pause ---------------------------------------------------------------------------------

TEST_F(BikeAnimationTest, BackKeyPausesTheRideAlsoWhileTheMenuShows) {
    BikeControl& b = ready();
    b.accelFwd = 1.0f;
    seconds(1.0f);
    BikeAnimation& r = rider();
    for (bool menuShown : {false, true}) {
        SCOPED_TRACE(menuShown ? "menu shown" : "riding");
        if (menuShown) {
            world.time().timeScale = 1.0f;
            b.enabled = true;
            b.ready = 1;
            b.accelFwd = 1.0f;
            b.gameObject().component<eng::RigidBody>().setKinematic(false);
            b.transform().child(0).gameObject().setActive(true);
            source("sound1").volume = 1.0f;
            r.kaatuunytt();
            ASSERT_EQ(menuPosition(), Vec3(0.0f));
        }
        pressBack();
        EXPECT_EQ(world.time().timeScale, 0.0f);
        EXPECT_EQ(menuPosition(), Vec3(0.0f));
        EXPECT_TRUE(b.gameObject().component<eng::RigidBody>().isKinematic());
        EXPECT_FALSE(b.enabled);
        EXPECT_EQ(b.ready, 0);
        EXPECT_EQ(b.olipaussil, 1);
        EXPECT_EQ(b.accelFwd, 0.0f);
        EXPECT_EQ(b.wheelieoli, b.Wheelie);
        EXPECT_FALSE(b.transform().child(0).gameObject().activeSelf()) << "the engine sounds fall silent";
        EXPECT_TRUE(world.find("MainBody").activeInHierarchy()) << "the bike stays in view";
        EXPECT_EQ(source("sound1").volume, 0.0f);
    }
    // Time stands still: the rest timer does not run down.
    const float rest = r.timer;
    frames(30);
    EXPECT_EQ(r.timer, rest);
}

// ---- a ride into an obstacle -------------------------------------------------------------------

TEST_F(BikeAnimationTest, RideIntoALowWallThrowsTheRiderOverItAndSeatsItAgainAfterTheRest) {
    eng::Preferences::instance().setInt("maa", 3);
    BikeControl& b = ready();
    world.find("current wheelie").addComponent<eng::UiText>();
    b.accelFwd = 1.0f;
    while (b.speed < 60.0f) steps(1);
    // The probe looks 0.1 m ahead once a frame: the wall's face lands inside that reach after
    // the next step.
    const float metresPerStep = glm::length(b.gameObject().component<eng::RigidBody>().velocity()) * 0.02f;
    eng::GameObject& wall = wallAhead(metresPerStep + 0.05f, 0.8f);
    const float wallFar = wall.transform().position().z + 0.5f;
    steps(1);
    BikeAnimation& r = rider();
    ASSERT_TRUE(b.crash);
    EXPECT_EQ(riderTransform().parent(), nullptr);
    EXPECT_FALSE(pelvis().isKinematic());
    EXPECT_EQ(eng::Preferences::instance().getFloat("odometer0"), b.odometer);
    EXPECT_GT(b.odometer, 0.0f);
    EXPECT_EQ(menuPosition(), Vec3(0.0f));
    b.accelFwd = 0.0f;

    float farthest = -1000.0f;
    float lowest = 1000.0f;
    while (r.timer > 0.0f) {
        frames(1);
        if (r.timer == 0.0f) break;
        farthest = std::max(farthest, pelvis().transform().position().z);
        lowest = std::min(lowest, pelvis().transform().position().y);
    }
    EXPECT_GT(farthest, wallFar + 1.0f) << "over the wall, along the camera's view";
    // A landing may press the pelvis into the road for a step; it never goes through.
    EXPECT_GT(lowest, -0.1f) << "the rider lands on the road";
    EXPECT_EQ(pelvis().mass(), 99000.0f) << "far from the camera the rider is pinned";
    const std::string fly = text("current wheelie");
    EXPECT_TRUE(fly.rfind("Fly distance: ", 0) == 0 && fly.size() > 17 && fly.compare(fly.size() - 3, 3, " M.") == 0) << fly;

    // Rest over: seated again, the bike upright on the rider's heading, the menu still up.
    EXPECT_EQ(riderTransform().parent(), &b.bikeSetting.MainBody->transform());
    EXPECT_EQ(riderTransform().localPosition(), r.myPosition);
    EXPECT_TRUE(pelvis().isKinematic());
    EXPECT_FALSE(b.crash);
    EXPECT_GT(b.transform().up().y, 0.999f);
    EXPECT_EQ(b.ready, 0);
    EXPECT_EQ(menuPosition(), Vec3(0.0f));
    frames(2);
    EXPECT_EQ(riderTransform().parent(), &b.bikeSetting.MainBody->transform());
    EXPECT_FALSE(world.find("Player").component<eng::Ragdoll>().isRagdoll());
}

TEST_F(BikeAnimationTest, DisableRagdollSwitchesEveryBodyAndColliderUnderTheRider) {
    ready();
    BikeAnimation& r = rider();
    std::vector<eng::RigidBody*> bodies;
    std::vector<eng::Collider*> colliders;
    world.find("Player").componentsInChildren(bodies, true);
    world.find("Player").componentsInChildren(colliders, true);
    ASSERT_EQ(bodies.size(), 12u);
    ASSERT_EQ(colliders.size(), 12u);
    for (bool on : {true, false}) {
        r.DisableRagdoll(on);
        for (const eng::RigidBody* body : bodies) EXPECT_EQ(body->isKinematic(), !on);
        for (const eng::Collider* c : colliders) EXPECT_EQ(c->enabled, on);
    }
}

}  // namespace

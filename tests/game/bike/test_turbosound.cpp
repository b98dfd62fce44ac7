// The turbo whistle and boost gauge: boost built by the throttle with the engine turning, the
// whistle's pitch and volume and the needle that follow it, the blow-off on release, a bike
// replaced under it, the removal without a turbo, and the pause and ride end that stop it.
#include "tests/game/support/ride_fixture.h"

#include <SDL2/SDL_keycode.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/angles.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/turbosound.h"

using namespace kaasu;

namespace {

// Counts the blow-offs asked of "sound1".
struct BlowOffProbe : eng::Component {
    // Adds up over a whole test, so a test that runs several releases sets it back to 0 between
    // them.
    int blowoffs = 0;
    void soitablowoff() { ++blowoffs; }
};

// The needle's angle in degrees about z with no boost; each step of boost turns it 2.5 degrees
// down from here.
constexpr float needleRest = 30.0f;

// Builds by hand the few named objects the turbo looks up, so boost can be counted step by step
// without loading a scene.
class TurboSound : public kaasu::testing::GameWorldTest {
protected:
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        // The probe has to be registered under the operation's name, because the blow-off reaches
        // "sound1" by that name and not through a typed call.
        eng::Registry::instance().component<BlowOffProbe>("BlowOffProbe").operation("soitablowoff",
                                                                                    &BlowOffProbe::soitablowoff);
    }
    void SetUp() override {
        GameWorldTest::SetUp();
        bike = &newBike();
        eng::GameObject& s4 = world.createObject("sound4");
        source = &s4.addComponent<eng::AudioSource>();
        source->clip = "turbo_whistle";
        source->loop = true;
        // Kept silent at first, so that a playing source later proves the fitting started it.
        source->playOnAwake = false;
        turbo = &s4.addComponent<turbosound>();
        probe = &world.createObject("sound1").addComponent<BlowOffProbe>();
        eng::GameObject& gauge = world.createObject("boostmittari");
        // The needle hangs under the gauge as it does in the riding scenes, and its local z angle
        // is what needle() reads back.
        world.createObject("boostneedle", &gauge.transform())
            .transform()
            .setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, needleRest));
    }
    // A stand-in for the bike: only its throttle and engine speed are read.
    BikeControl& newBike() {
        BikeControl& b = world.createObject("mopo").addComponent<BikeControl>();
        // Switched off before any step runs, so the component's own updates can't overwrite the
        // throttle and engine speed a test writes.
        b.enabled = false;
        return b;
    }
    // The turbo is fitted and finds the bike a second later.
    void fit() {
        // The loop below has no step limit: it ends only when the turbo's delayed lookup sets
        // `ready`, so a "mopo" should exist before this is called.
        turbo->toimiinyt();
        while (turbo->ready != 1) steps(1);
    }
    void throttle(float accel, float rpm) {
        bike->accelFwd = accel;
        bike->motorRPM = rpm;
    }
    // Normalised because a transform may return the same direction as another number: -216 and 144
    // degrees are one angle.
    float needle() const { return eng::normalizeDegrees(world.find("boostneedle").transform().localEulerAngles().z); }

    // These pointers own nothing; the world owns the components. After a test destroys the bike,
    // this one must be set to the new bike before throttle() is used again.
    BikeControl* bike = nullptr;
    eng::AudioSource* source = nullptr;
    turbosound* turbo = nullptr;
    BlowOffProbe* probe = nullptr;
};

TEST_F(TurboSound, FittingStartsTheWhistleAndFindsTheBikeASecondLater) {
    turbo->toimiinyt();
    EXPECT_EQ(turbo->toimii, 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(turbo->turboneedle.get(), &world.find("boostneedle"));
    EXPECT_EQ(turbo->sound3.get(), &world.find("sound1"));
    // The lookup falls due about 50 steps after the fitting, so the checks sit at 49 and 51 and
    // leave one step of slack on either side.
    steps(49);
    EXPECT_EQ(turbo->ready, 0);
    EXPECT_EQ(turbo->kaasupolin.get(), nullptr);
    steps(2);
    EXPECT_EQ(turbo->ready, 1);
    EXPECT_EQ(turbo->kaasupolin.get(), &bike->gameObject());
}

TEST_F(TurboSound, HeldThrottleBuildsFullBoostInAHundredStepsAndPinsTheNeedleFromTheNinetyEighth) {
    fit();
    throttle(1.0f, 3000.0f);
    std::vector<float> needles;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The entry at index n - 1 belongs to step n, so needles[96] is step 97.
        needles.push_back(turbo->needleAngle);
    }
    // The angle is 30 - 2.5 * laskuri: 27.5 after one step and 30 - 242.5 = -212.5 after 97. Step
    // 98 would give -215, but from there the needle is pinned at -216.
    EXPECT_EQ(needles[0], 27.5f);
    EXPECT_EQ(needles[96], -212.5f);   // step 97
    for (int step = 98; step <= 100; ++step) EXPECT_EQ(needles[static_cast<std::size_t>(step - 1)], -216.0f) << step;
    EXPECT_EQ(turbo->laskuri, 100);
    EXPECT_FLOAT_EQ(turbo->pitch, 1.0f);
    EXPECT_FLOAT_EQ(turbo->volume, 0.8f);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_NEAR(needle(), eng::normalizeDegrees(-216.0f), 1e-3f);
    steps(20);
    EXPECT_EQ(turbo->laskuri, 100);   // no higher
    EXPECT_EQ(probe->blowoffs, 0);
}

TEST_F(TurboSound, ClosingTheThrottleDumpsTheBoostAndBlowsOffFromTwoSteps) {
    struct Case {
        int built;
        int blowoffs;
    };
    // One step of boost is let go silently and two are enough for a blow-off; 60 shows that a
    // larger boost still gives just one.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{60, 1}}) {
        SCOPED_TRACE(c.built);
        // The cases share one turbo, so the boost and both counters start again from 0. The
        // throttle is still closed from the case before, so the steps inside fit() add no boost.
        turbo->laskuri = 0;
        probe->blowoffs = 0;
        turbo->blowoffs = 0;
        fit();
        throttle(1.0f, 3000.0f);
        steps(c.built);
        ASSERT_EQ(turbo->laskuri, c.built);
        throttle(0.0f, 3000.0f);
        steps(1);
        EXPECT_EQ(turbo->laskuri, 0);
        EXPECT_EQ(probe->blowoffs, c.blowoffs);
        // The turbo's own count and the probe's must agree: one says the blow-off was asked for,
        // the other that it arrived.
        EXPECT_EQ(turbo->blowoffs, c.blowoffs);
        EXPECT_FLOAT_EQ(turbo->pitch, 0.5f);
        EXPECT_FLOAT_EQ(turbo->volume, 0.2f);
        EXPECT_EQ(turbo->needleAngle, needleRest);
        steps(5);
        EXPECT_EQ(probe->blowoffs, c.blowoffs);   // once per release
    }
}

TEST_F(TurboSound, AnEngineAtTenRevsOrLessCollapsesTheBoostWithTheThrottleHeld) {
    fit();
    throttle(1.0f, 3000.0f);
    steps(40);
    // The limit itself counts as too slow: 10.0 drops the boost from 40 to 0, while 10.5 below
    // builds it again by one a step.
    throttle(1.0f, 10.0f);
    steps(1);
    EXPECT_EQ(turbo->laskuri, 0);
    EXPECT_EQ(probe->blowoffs, 1);
    throttle(1.0f, 10.5f);
    steps(3);
    EXPECT_EQ(turbo->laskuri, 3);
}

TEST_F(TurboSound, NothingMovesBeforeTheBikeIsFoundOrWithoutTheTurbo) {
    throttle(1.0f, 3000.0f);
    turbo->ready = 1;   // found, but not fitted
    turbo->kaasupolin = &bike->gameObject();
    steps(20);
    EXPECT_EQ(turbo->laskuri, 0);
    // No boost would read as a pitch of 0.5 once the turbo runs, so 0 shows that these steps never
    // wrote the pitch at all.
    EXPECT_EQ(turbo->pitch, 0.0f);
    EXPECT_NEAR(needle(), needleRest, 1e-3f);

    turbo->ready = 0;
    turbo->toimiinyt();   // fitted; the bike is looked up a second from now
    turbo->ready = 0;
    // Twenty steps end well before the lookup at about 50, so `ready` stays 0 throughout.
    steps(20);
    EXPECT_EQ(turbo->laskuri, 0);
    EXPECT_NEAR(needle(), needleRest, 1e-3f);
}

TEST_F(TurboSound, ABikeReplacedByARestartHoldsTheBoostUntilTheNextFindparts) {
    fit();
    throttle(1.0f, 3000.0f);
    steps(40);
    world.destroy(bike->gameObject());
    steps(1);   // gone at the end of this frame
    // Read after the destroying step instead of assumed to be 40, since that step may still have
    // added boost.
    const int held = turbo->laskuri;
    const float heldPitch = turbo->pitch;
    steps(30);   // the old bike reads as none: no more boost, and no blow-off either
    EXPECT_EQ(turbo->laskuri, held);
    EXPECT_EQ(turbo->pitch, heldPitch);
    EXPECT_EQ(probe->blowoffs, 0);

    bike = &newBike();   // the restart's new bike, throttle closed
    // The held boost survives the new wait as well. Once the new bike is found, its closed
    // throttle releases that boost, which gives the single blow-off checked at the end.
    turbo->resettt();
    EXPECT_EQ(turbo->ready, 0);
    steps(10);
    EXPECT_EQ(turbo->laskuri, held);
    while (turbo->ready != 1) steps(1);
    steps(1);
    EXPECT_EQ(turbo->laskuri, 0);
    EXPECT_EQ(probe->blowoffs, 1);
}

TEST_F(TurboSound, WithoutATurboTheGaugeAndTheWhistleGo) {
    turbo->toimiinyt2();
    // Destroyed objects go at the end of the frame, so one frame must pass before the names can be
    // looked up as missing.
    frames(1);
    EXPECT_EQ(world.tryFind("boostmittari"), nullptr);
    EXPECT_EQ(world.tryFind("boostneedle"), nullptr);
    EXPECT_EQ(world.tryFind("sound4"), nullptr);
}

// The back-key pause and the end of a ride on the test map, with and without a turbo there.
class TurboStops : public kaasu::testing::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        world.system<eng::InputSystem>();
    }
    void TearDown() override {
        // The key state lives in a shared instance that outlasts the world, so a test that stops
        // halfway must not leave the key down for the next one.
        eng::Input::instance().setKey(SDLK_ESCAPE, false);
        RideFixture::TearDown();
    }
    turbosound* addTurbo() {
        eng::GameObject& s4 = world.createObject("sound4");
        // Starts above zero, so the 0 checked after a stop must have been written by it.
        s4.addComponent<eng::AudioSource>().volume = 0.6f;
        turbosound& t = s4.addComponent<turbosound>();
        // Set directly to skip the fitting and its one-second wait.
        t.toimii = 1;
        t.ready = 1;
        return &t;
    }
};

TEST_F(TurboStops, ThePauseAndTheEndOfARideStopTheTurboAndNeedNone) {
    for (bool withTurbo : {true, false}) {
        for (bool pause : {true, false}) {
            SCOPED_TRACE(std::string(withTurbo ? "turbo" : "no turbo") + (pause ? ", pause" : ", ride end"));
            world.clear();
            world.system<eng::SceneManager>().loadNow(0);
            // A pause in the preceding case may have left time stopped, and the ride below needs
            // it running.
            world.time().timeScale = 1.0f;
            turbosound* t = withTurbo ? addTurbo() : nullptr;
            BikeControl& b = spawn(0);
            seconds(1.5f);
            if (pause) {
                eng::Input::instance().setKey(SDLK_ESCAPE, true);
                frames(1);
                eng::Input::instance().setKey(SDLK_ESCAPE, false);
                frames(1);
            } else {
                world.find("Player").component<BikeAnimation>().kaatuunytt();
            }
            EXPECT_EQ(b.ready, 0);   // the rest of the pause or the ride end went ahead
            if (t) {
                EXPECT_EQ(t->ready, 0);
                EXPECT_EQ(t->gameObject().component<eng::AudioSource>().volume, 0.0f);
            }
        }
    }
}

TEST_F(TurboStops, EveryRidingSceneHasTheWhistleAndAGaugeAtRest) {
    for (const char* scene : {"scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json", "scenes/scene4.json"}) {
        SCOPED_TRACE(scene);
        world.clear();
        // With a single file in the list, index 0 is the scene under test.
        world.system<eng::SceneManager>().setSceneFiles({scene});
        world.system<eng::SceneManager>().loadNow(0);
        eng::GameObject& s4 = world.find("sound4");
        ASSERT_NE(s4.tryComponent<turbosound>(), nullptr);
        const auto& src = s4.component<eng::AudioSource>();
        // The clip, loop flag, parent and rest angle match what the TurboSound fixture builds by
        // hand; change them in both places together.
        EXPECT_EQ(src.clip, "turbo_whistle");
        EXPECT_TRUE(src.loop);
        EXPECT_FALSE(src.playOnAwake);   // silent until the turbo is fitted
        eng::GameObject& needle = world.find("boostneedle");
        EXPECT_EQ(needle.transform().parent(), &world.find("boostmittari").transform());
        EXPECT_NEAR(needle.transform().localEulerAngles().z, needleRest, 1e-3f);
    }
}

}  // namespace

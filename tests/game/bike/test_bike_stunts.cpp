// Stunt scoring: wheelies, tail scratches, endos, flips, drifts with their multiplier and donuts,
// the upshift bonus, the near miss and the fastest wheelie speed, with their payments, popups,
// cheers and saved records.
//
// Most cases put the bike back into a chosen pose before every step, so that the pose alone
// decides which wheels touch the ground, and set its velocity, so that the controller measures
// a known speed and covers speed × 0.005 m per step.
#include "tests/game/support/ride_fixture.h"

#include <functional>
#include <vector>

#include "engine/core/angles.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/ui_text.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

// Counts the effects asked of "sound1".
struct SoundProbe : eng::Component {
    int cheers = 0;
    int tyre = 0;
    int scrapes = 0;
    void soitaennatys() { ++cheers; }
    void soitarengas() { ++tyre; }
    void soitalicence2() { ++scrapes; }
};

// Counts the rider's end-of-drift calls.
struct RiderProbe : eng::Component {
    int driftEnds = 0;
    void eidriftaa() { ++driftEnds; }
};

class BikeStunts : public RideFixture {
protected:
    static void SetUpTestSuite() {
        RideFixture::SetUpTestSuite();
        auto& r = eng::Registry::instance();
        r.component<SoundProbe>("SoundProbe")
            .operation("soitaennatys", &SoundProbe::soitaennatys)
            .operation("soitarengas", &SoundProbe::soitarengas)
            .operation("soitalicence2", &SoundProbe::soitalicence2);
        r.component<RiderProbe>("RiderProbe").operation("eidriftaa", &RiderProbe::eidriftaa);
    }
    void SetUp() override {
        RideFixture::SetUp();
        // The test map has no ride set-up: its "bikespawn" gets one for the popups (without a
        // ride camera it builds nothing), and the two texts get something to show.
        world.find("bikespawn").addComponent<bikespawn>().coinprefab = &eng::Resources::instance().load("popuptext");
        world.find("current wheelie").addComponent<eng::UiText>();
        world.find("coins").addComponent<eng::UiText>();
        sounds = &world.find("sound1").addComponent<SoundProbe>();
    }

    BikeControl& ready(int bike = 12, bool manual = false) {
        eng::Preferences::instance().setInt("gears", manual ? 1 : 0);
        BikeControl& b = spawn(bike);
        seconds(1.5f);
        base = b.transform().position();
        return b;
    }
    // The pose the bike is put back into before every step: at the settled spot raised by
    // `lift`, pitched (positive: nose down) and turned.
    void hold(BikeControl& b, float pitch = 0.0f, float lift = 0.0f, float yaw = 0.0f) {
        pose = eng::Vec3(pitch, yaw, lift);
        place(b);
    }
    void place(BikeControl& b) {
        b.transform().setPosition(base + eng::Vec3(0.0f, pose.z, 0.0f));
        b.transform().setRotation(eng::eulerToQuat(eng::Vec3(pose.x, pose.y, 0.0f)));
        b.myRigidbody->setAngularVelocity(eng::Vec3(0.0f));
    }
    // n physics steps at a measured `speed`, the bike back in its pose before each; `each` runs
    // first.
    void rideAt(BikeControl& b, float speed, int n, const std::function<void(int)>& each = {}) {
        for (int i = 0; i < n; ++i) {
            if (each) each(i);
            place(b);
            b.myRigidbody->setVelocity(b.transform().forward() * (speed / 2.7f));
            steps(1);
        }
    }
    // Both wheels down on the flat: the step after the contacts have been seen.
    void land(BikeControl& b, float speed = 0.0f) {
        hold(b);
        rideAt(b, speed, 2);
    }
    // A wheelie held at `angle` for n steps at `speed`, then dropped in one step.
    void wheelie(BikeControl& b, float angle, float speed, int n) {
        b.keulii = 1;   // holds the angle against the frame handler's decay
        rideAt(b, speed, n, [&](int) { b.Wheelie = angle; });
        b.Wheelie = 0.0f;
        rideAt(b, speed, 1);
        b.keulii = 0;
    }

    int popupCount() const {
        int n = 0;
        eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)") ++n;
        return n;
    }
    std::string lastPopup() const {
        eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = canvas.childCount() - 1; i >= 0; --i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)")
                return canvas.child(i).gameObject().component<eng::UiText>().text;
        return "(no popup)";
    }
    std::string stuntText() const { return world.find("current wheelie").component<eng::UiText>().text; }
    static int coinPref() { return eng::Preferences::instance().getInt("coins"); }
    static float floatPref(const char* key) { return eng::Preferences::instance().getFloat(key); }
    static int intPref(const char* key) { return eng::Preferences::instance().getInt(key); }

    SoundProbe* sounds = nullptr;
    eng::Vec3 base{0.0f};
    eng::Vec3 pose{0.0f};   // pitch, yaw, lift
};

TEST_F(BikeStunts, AWheeliePaysByTheMetreWhenItEnds) {
    auto& p = eng::Preferences::instance();
    p.setFloat("totalwheelies", 2.0f);
    BikeControl& b = ready();
    p.setInt("coins", 1000);   // another payer added coins since the bike read its balance
    std::vector<std::pair<int, std::string>> heard;
    b.paymentListener = [&](int n) { heard.emplace_back(n, lastPopup()); };
    hold(b);
    rideAt(b, 0.0f, 1);

    b.keulii = 1;
    rideAt(b, 60.0f, 35, [&](int) { b.Wheelie = 20.0f; });   // 0.3 m a step
    EXPECT_NEAR(b.mytime, 10.5f, 1e-4f);
    EXPECT_EQ(stuntText(), "Wheelie : 11 Meters.");
    EXPECT_EQ(coinPref(), 1000);   // nothing is paid while the front is up

    b.Wheelie = 0.0f;
    rideAt(b, 60.0f, 1);
    EXPECT_EQ(coinPref(), 1041);   // 40.95 rounded
    EXPECT_EQ(b.coins, 1041);
    EXPECT_EQ(b.roundcoins, 41);
    EXPECT_EQ(world.find("coins").component<eng::UiText>().text, "1041");
    EXPECT_EQ(lastPopup(), "+41 Coins");
    EXPECT_NEAR(floatPref("totalwheelies"), 2.0105f, 1e-5f);
    EXPECT_EQ(b.mytime, 0.0f);
    EXPECT_EQ(b.eturengasoliylhaal, 0);
    EXPECT_EQ(stuntText(), "");
    EXPECT_EQ(sounds->tyre, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(41, std::string("+41 Coins")));   // told once its popup is up

    rideAt(b, 60.0f, 5);
    EXPECT_EQ(b.roundcoins, 41);   // paid once
}

TEST_F(BikeStunts, EachRecordBeatenCheersOnceAndAShorterWheelieLaterLeavesThemAlone) {
    struct Case {
        float daily;
        float best;
        int cheers;
        float dailyAfter;
        float bestAfter;
    };
    const Case cases[] = {
        {5.0f, 8.0f, 2, 10.5f, 10.5f},
        {5.0f, 20.0f, 1, 10.5f, 20.0f},
        {12.0f, 20.0f, 0, 12.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("daily " + std::to_string(c.daily) + " best " + std::to_string(c.best));
        auto& p = eng::Preferences::instance();
        p.setFloat("dailyrecord", c.daily);
        p.setFloat("myrecord", c.best);
        BikeControl& b = ready();
        hold(b);
        rideAt(b, 0.0f, 1);
        sounds->cheers = 0;
        wheelie(b, 20.0f, 60.0f, 35);   // 10.5 m
        EXPECT_EQ(sounds->cheers, c.cheers);
        EXPECT_NEAR(floatPref("dailyrecord"), c.dailyAfter, 1e-4f);
        EXPECT_NEAR(floatPref("myrecord"), c.bestAfter, 1e-4f);

        wheelie(b, 20.0f, 60.0f, 30);   // 9 m: beats what was read at start, not what was just set
        EXPECT_EQ(sounds->cheers, c.cheers);
        EXPECT_NEAR(floatPref("dailyrecord"), c.dailyAfter, 1e-4f);
        EXPECT_NEAR(floatPref("myrecord"), c.bestAfter, 1e-4f);
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeStunts, ATailScratchPaysTenCoinsAMetreWhenTheWheelieDropsTo80) {
    BikeControl& b = ready();
    ASSERT_GE(b.bikeSetting.maxWheelie, 81.0f);
    hold(b);
    rideAt(b, 0.0f, 1);
    b.keulii = 1;
    rideAt(b, 54.0f, 10, [&](int) { b.Wheelie = 81.0f; });   // 0.27 m a step
    EXPECT_EQ(b.tailtoground, 1);
    EXPECT_EQ(stuntText(), "Tail scratch : 3 Meters.");
    EXPECT_EQ(sounds->scrapes, 10);   // asked every step; the player keeps one scrape going
    EXPECT_EQ(b.roundcoins, 0);

    rideAt(b, 54.0f, 1, [&](int) { b.Wheelie = 80.0f; });
    EXPECT_EQ(b.roundcoins, 27);
    EXPECT_EQ(lastPopup(), "27+ Tail to ground!");
    EXPECT_EQ(b.tailtoground, 0);
    EXPECT_EQ(b.mytimetail, 0.0f);
    EXPECT_EQ(stuntText(), "Wheelie : 3 Meters.");   // the wheelie under it goes on
    EXPECT_EQ(sounds->scrapes, 10);
}

TEST_F(BikeStunts, PaymentsRoundHalvesToTheEvenCoin) {
    BikeControl& b = ready();
    hold(b);
    const std::pair<float, int> cases[] = {{0.25f, 2}, {2.25f, 22}, {2.75f, 28}, {2.3f, 23}};
    for (auto [metres, coins] : cases) {
        const int before = b.roundcoins;
        b.tailtoground = 1;   // a tail scratch of `metres` just came down
        b.mytimetail = metres;
        b.Wheelie = 0.0f;
        rideAt(b, 0.0f, 1);
        EXPECT_EQ(b.roundcoins - before, coins) << metres;
    }
}

TEST_F(BikeStunts, AnEndoPaysOnlyBeyondFiveMetresAndAShortOneCarriesOver) {
    auto& p = eng::Preferences::instance();
    p.setFloat("myrecord2", 6.0f);
    BikeControl& b = ready();
    hold(b, 20.0f, 0.2f);   // nose down: the front wheel alone on the ground
    rideAt(b, 0.0f, 1);
    ASSERT_TRUE(b.wheels[0].collider->isGrounded());
    ASSERT_FALSE(b.wheels[1].collider->isGrounded());

    rideAt(b, 40.0f, 20);   // 0.2 m a step: 4 m
    EXPECT_NEAR(b.mytime2, 4.0f, 1e-4f);
    EXPECT_EQ(b.takaengasoliylhaal, 0);
    land(b);
    EXPECT_EQ(b.roundcoins, 0);
    EXPECT_NEAR(b.mytime2, 4.0f, 1e-4f);

    hold(b, 20.0f, 0.2f);
    rideAt(b, 0.0f, 1);
    rideAt(b, 40.0f, 15);   // 3 m more
    EXPECT_EQ(b.takaengasoliylhaal, 1);
    EXPECT_EQ(stuntText(), "Endo : 7 Meters.");
    sounds->cheers = 0;
    land(b);
    EXPECT_EQ(b.roundcoins, 97);   // 7 m × 13.9 = 97.3
    EXPECT_EQ(lastPopup(), "+97 Coins");
    EXPECT_EQ(b.mytime2, 0.0f);
    EXPECT_EQ(stuntText(), "");
    EXPECT_EQ(sounds->cheers, 1);
    EXPECT_NEAR(floatPref("myrecord2"), 7.0f, 1e-4f);

    hold(b, 20.0f, 0.2f);   // a 6 m endo after the 7 m one: paid, but no record
    rideAt(b, 0.0f, 1);
    rideAt(b, 40.0f, 30);
    land(b);
    EXPECT_EQ(b.roundcoins, 97 + 83);   // 6 m × 13.9 = 83.4
    EXPECT_EQ(sounds->cheers, 1);
    EXPECT_NEAR(floatPref("myrecord2"), 7.0f, 1e-4f);
}

TEST_F(BikeStunts, FlipsCountInTheAirAndArePaidOnLanding) {
    struct Case {
        int flips;
        int paid;
        const char* landingPopup;
        int cheers;
    };
    const Case cases[] = {{1, 200, "+200 Flip Coins", 0}, {3, 600, "3 Flips 600+ Coins", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flips) + " flips");
        eng::Preferences::instance().setInt("fliprecord", 4);
        BikeControl& b = ready();
        b.shift = b.nojaataakse = true;   // leaning back in the air
        hold(b, 0.0f, 6.0f);
        rideAt(b, 30.0f, 12);
        ASSERT_GT(b.ilmalaskurii, 10.0f);
        sounds->cheers = 0;
        std::vector<std::string> midair;
        for (int f = 0; f < c.flips; ++f)
            for (float pitch : {0.0f, -45.0f, -85.0f, -135.0f, -180.0f, -225.0f, -270.0f, -315.0f}) {
                hold(b, pitch, 6.0f);
                const int before = popupCount();
                rideAt(b, 30.0f, 1);
                if (popupCount() > before) midair.push_back(lastPopup());
            }
        EXPECT_EQ(b.flips, c.flips);
        EXPECT_EQ(b.roundcoins, 0);
        EXPECT_EQ(sounds->cheers, c.cheers);
        const std::vector<std::string> expected =
            c.flips == 3 ? std::vector<std::string>{"2 Flips", "3 Flips"} : std::vector<std::string>{};
        EXPECT_EQ(midair, expected);

        b.shift = b.nojaataakse = false;
        land(b);
        EXPECT_EQ(b.roundcoins, c.paid);
        EXPECT_EQ(lastPopup(), c.landingPopup);
        EXPECT_EQ(intPref("fliprecord"), 4 + c.flips);
        EXPECT_EQ(b.flips, 0);
        EXPECT_EQ(b.ilmalaskurii, 0.0f);
        rideAt(b, 0.0f, 3);
        EXPECT_EQ(b.roundcoins, c.paid);   // a landing pays once
        EXPECT_EQ(intPref("fliprecord"), 4 + c.flips);
        world.destroy(b.gameObject());
        frames(1);
    }
}

class BikeDrift : public BikeStunts {
protected:
    // Lean forward with the throttle at 50 speed (0.25 m a step): the drift starts in the first
    // step and collects points from the second on.
    BikeControl& drifting(int multiplier = 1) {
        BikeControl& b = ready();
        world.find("Player").addComponent<RiderProbe>();
        hold(b);
        rideAt(b, 0.0f, 1);
        b.driftauskerroin = multiplier;
        b.shift2 = true;
        b.accelFwd = 1.0f;
        rideAt(b, 50.0f, 1);
        b.shift2 = false;
        EXPECT_EQ(b.suttaa, 1);
        return b;
    }
    int driftEnds() { return world.find("Player").component<RiderProbe>().driftEnds; }
};

TEST_F(BikeDrift, OffTheThrottleADriftEndsInThe21stStepAndPaysItsPoints) {
    eng::Preferences::instance().setInt("driftmeter", 20);
    BikeControl& b = drifting(3);
    rideAt(b, 50.0f, 79);   // 79 steps of points on the throttle
    EXPECT_EQ(stuntText(), "Drifting! 3X :20 M.");
    b.accelFwd = 0.0f;
    rideAt(b, 50.0f, 20);   // both wheels down: the end counter grows by 2 a step
    EXPECT_EQ(b.suttaa, 1);
    EXPECT_EQ(b.roundcoins, 0);
    sounds->cheers = 0;

    rideAt(b, 50.0f, 1);   // the 100th step of points
    EXPECT_EQ(b.suttaa, 0);
    EXPECT_EQ(b.suttas, 0);
    EXPECT_EQ(b.roundcoins, 120);   // 100 × 3 × 0.1 points × 4
    EXPECT_EQ(lastPopup(), "+120 Coins");
    EXPECT_EQ(intPref("driftmeter"), 25);
    EXPECT_EQ(b.driftausmeterrecord, 25);
    EXPECT_EQ(sounds->cheers, 1);
    EXPECT_EQ(b.driftauskerroin, 1);
    EXPECT_EQ(b.suttauslaskuri, 0.0f);
    EXPECT_EQ(b.suttauslaskuri2, 0.0f);
    EXPECT_EQ(driftEnds(), 1);
    EXPECT_EQ(stuntText(), "");
}

TEST_F(BikeDrift, TheBrakeKeepsADriftGoingOffTheThrottle) {
    BikeControl& b = drifting();
    b.accelFwd = 0.0f;
    b.accelBack = -1.0f;
    rideAt(b, 50.0f, 60);
    EXPECT_EQ(b.suttaa, 1);
    EXPECT_EQ(b.suttauslopetuslaskuri, 0.0f);
    b.accelBack = 0.0f;
    rideAt(b, 50.0f, 20);
    EXPECT_EQ(b.suttaa, 1);
    rideAt(b, 50.0f, 1);
    EXPECT_EQ(b.suttaa, 0);
    EXPECT_EQ(b.roundcoins, 32);            // 81 steps of 0.1 points × 4 = 32.4
    EXPECT_EQ(intPref("driftmeter"), 20);   // 81 steps × 0.25 m = 20.25
}

TEST_F(BikeDrift, ASlowDriftStopsAndIsPaidAtOnce) {
    BikeControl& b = drifting();
    rideAt(b, 50.0f, 9);   // 9 steps of points
    rideAt(b, 9.0f, 1);    // below 10 speed
    EXPECT_EQ(b.suttaa, 0);
    EXPECT_EQ(b.roundcoins, 4);   // 10 × 0.1 points × 4
}

TEST_F(BikeDrift, TheMultiplierRisesOncePerLeftTiltAndReArmsOnARightTilt) {
    BikeControl& b = drifting();
    struct Tilt {
        float tilt;
        int multiplier;
    };
    const Tilt tilts[] = {{-1.0f, 2}, {-1.0f, 2}, {-0.3f, 2}, {1.0f, 2}, {-1.0f, 3}, {0.3f, 3}, {-1.0f, 3},
                          {0.5f, 3},  {-0.5f, 4}, {1.0f, 4},  {-1.0f, 5}, {1.0f, 5},  {-1.0f, 5}};
    for (const auto& t : tilts) {
        b.steerAmount = t.tilt;   // button steering: the tilt of the step
        rideAt(b, 50.0f, 3);
        EXPECT_EQ(b.driftauskerroin, t.multiplier) << "tilt " << t.tilt;
    }
    EXPECT_EQ(stuntText().rfind("Drifting! 5X :", 0), 0u) << stuntText();
}

TEST_F(BikeDrift, ADonutIsAFullTurnAndLaterDonutsShowTheirCount) {
    eng::Preferences::instance().setInt("donutsrecord", 10);
    BikeControl& b = drifting();
    float yaw = 0.0f;
    auto turn = [&](float degrees, float by) {
        for (float done = 0.0f; done < std::fabs(degrees) - 1e-3f; done += by) {
            yaw += degrees > 0.0f ? by : -by;
            hold(b, 0.0f, 0.0f, yaw);
            rideAt(b, 50.0f, 1);
        }
    };
    rideAt(b, 50.0f, 1);   // the heading the donut is counted from: 0
    turn(170.0f, 10.0f);   // most of a half turn and back: nothing
    turn(-170.0f, 10.0f);
    turn(350.0f, 10.0f);
    EXPECT_EQ(b.donitsit, 0);   // 350 degrees are short of a donut
    EXPECT_EQ(b.roundcoins, 0);
    turn(10.0f, 10.0f);
    EXPECT_EQ(b.donitsit, 1);
    EXPECT_EQ(b.roundcoins, 100);
    EXPECT_EQ(lastPopup(), "+100 Donuts Coins");
    // The next donut counts from the heading of the step after the last one (370 here).
    turn(360.0f, 10.0f);
    EXPECT_EQ(b.donitsit, 1);
    turn(10.0f, 10.0f);
    EXPECT_EQ(b.donitsit, 2);
    EXPECT_EQ(b.roundcoins, 200);
    EXPECT_EQ(lastPopup(), "2x Donuts +100 Coins");

    rideAt(b, 5.0f, 1);   // too slow: the drift ends
    EXPECT_EQ(intPref("donutsrecord"), 12);
    EXPECT_EQ(b.donitsit, 0);
}

TEST_F(BikeStunts, TheUpshiftBonusPaysInTheManualBoxWithTheFrontUp) {
    struct Case {
        bool manual;
        float wheelie;
        int paid;
        float after;
    };
    const Case cases[] = {{true, 35.0f, 100, 25.0f}, {true, 20.0f, 100, 20.0f}, {true, 10.0f, 0, 10.0f},
                          {false, 35.0f, 0, 35.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.manual ? "manual " : "automatic ") + std::to_string(c.wheelie));
        BikeControl& b = ready(12, c.manual);
        b.currentGear = 2;
        b.NeutralGear = false;
        b.Wheelie = c.wheelie;
        b.ShiftUp();
        EXPECT_EQ(b.currentGear, 3);
        EXPECT_EQ(b.roundcoins, c.paid);
        EXPECT_EQ(b.Wheelie, c.after);
        if (c.paid) {
            EXPECT_EQ(lastPopup(), "+100 Wheelie Shift bonus!");
        }
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeStunts, ANearMissPaysOnlyFastAndInAWheelie) {
    BikeControl& b = ready();
    struct Case {
        float speed;
        float wheelie;
        int paid;
    };
    const Case cases[] = {{100.0f, 21.0f, 0}, {100.1f, 21.0f, 200}, {100.1f, 20.0f, 0}, {180.0f, 35.0f, 200}};
    for (const auto& c : cases) {
        const int before = b.roundcoins;
        b.speed = c.speed;
        b.Wheelie = c.wheelie;
        ASSERT_TRUE(world.sendMessage(b.gameObject(), "lahellanyt"));
        EXPECT_EQ(b.roundcoins - before, c.paid) << c.speed << " " << c.wheelie;
        if (c.paid) {
            EXPECT_EQ(lastPopup(), "+200 Near wheelie Coins");
        }
    }
}

TEST_F(BikeStunts, TheFastestSteepWheelieIsSavedInWholeNumbersWithHalvesUp) {
    BikeControl& b = ready();
    struct Case {
        int record;
        float speed;
        float wheelie;
        int after;
    };
    const Case cases[] = {{0, 120.5f, 31.0f, 121}, {0, 120.4f, 31.0f, 120}, {0, 130.0f, 30.0f, 0},
                          {125, 124.9f, 40.0f, 125}, {125, 125.6f, 40.0f, 126}};
    for (const auto& c : cases) {
        eng::Preferences::instance().setInt("fastest", c.record);
        b.fastestspeed = c.record;
        b.speed = c.speed;
        b.Wheelie = c.wheelie;
        b.keulii = 1;
        b.shifting = false;
        world.time().deltaTime = 1.0f / 60.0f;
        b.update();
        EXPECT_EQ(b.fastestspeed, c.after) << c.speed;
        EXPECT_EQ(intPref("fastest"), c.after) << c.speed;
    }
}

}  // namespace

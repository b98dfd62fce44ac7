// Every bike ridden on the flat test map: full throttle, braking, parking and a full-lock turn.
// The figures printed here are the ride table in docs/bikes.md.
#include "tests/game/support/ride_fixture.h"

#include <cmath>
#include <cstdio>

#include "content/generators/bike_table.h"
#include "engine/core/angles.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "game/garage/performance_model.h"

using namespace kaasu;
using kaasu::testing::RideFixture;

namespace {

class BikeRides : public RideFixture {
protected:
    // The ratings a stock bike hands to the ride. The speed, stop and turn figures are taken at the
    // wheelie rating 50, where no bike leans back by itself; the wheelie rides use the bike's own.
    BikeControl& spawnStock(int bike, int brakingOverride = -1, bool ownWheelie = false) {
        const BikeRow& row = bikeRow(bike);
        std::array<int, 20> parts{};
        parts.fill(1);
        const RideRatings r = computeRideRatings(
            BaseRatings{row.card[0], row.card[1], row.card[2], row.card[3], row.card[4], row.card[5], row.card[6]}, parts, {});
        return spawn(bike, r.totalspeed, r.totalacc, brakingOverride >= 0 ? brakingOverride : r.totalbraking,
                     ownWheelie ? r.totalwheelie : 50);
    }
    static bool upright(const BikeControl& b) { return b.transform().up().y > 0.9f; }
    static bool onWheels(const BikeControl& b) {
        return b.wheels[0].collider->isGrounded() && b.wheels[1].collider->isGrounded();
    }
    eng::Vec3 flatPosition(const BikeControl& b) const {
        eng::Vec3 p = b.transform().position();
        p.y = 0.0f;
        return p;
    }
    // Metres covered from the brake until the bike stands.
    float brakeToStop(BikeControl& b) {
        b.accelFwd = 0.0f;
        b.accelBack = -1.0f;
        const eng::Vec3 from = flatPosition(b);
        for (int i = 0; i < 60 * 30 && b.speed > 1.0f; ++i) frames(1);
        b.accelBack = 0.0f;
        return glm::length(flatPosition(b) - from);
    }
};

TEST_F(BikeRides, BrakingDistanceShrinksAsTheBrakingRatingGrows) {
    // Starts huge so the first distance passes; each later one must be strictly shorter.
    float last = 1e9f;
    for (int braking : {20, 60, 120}) {
        BikeControl& b = spawnStock(7, braking);
        seconds(1.5f);
        b.accelFwd = 1.0f;
        while (b.speed < 100.0f) frames(1);
        const float d = brakeToStop(b);
        EXPECT_LT(d, last) << "braking " << braking;
        last = d;
        world.destroy(b.gameObject());
        frames(1);
    }
}

TEST_F(BikeRides, EveryBikeReachesItsSpeedStopsParksAndTurns) {
    std::printf("| bike | name | limit | speed after 15 s | top gear | stop from top (m) | parked drift (cm) | turn radius (m) |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int bike = 0; bike <= 20; ++bike) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        BikeControl& b = spawnStock(bike);
        seconds(1.5f);
        ASSERT_EQ(b.ready, 1);

        // Parked with no input: it stands still.
        const eng::Vec3 parked = b.transform().position();
        seconds(10.0f);
        const float drift = glm::length(b.transform().position() - parked);
        EXPECT_LT(drift, 0.05f);

        // Full throttle for 15 s.
        b.accelFwd = 1.0f;
        float top = 0.0f;
        int topGear = 0;
        for (int i = 0; i < 15 * 60; ++i) {
            frames(1);
            top = std::max(top, b.speed);
            topGear = std::max(topGear, b.currentGear);
            ASSERT_TRUE(upright(b)) << "at " << i / 60.0f << " s";
        }
        const float limit = b.bikeSetting.LimitForwardSpeed;
        EXPECT_GE(top, 0.9f * limit);
        EXPECT_TRUE(onWheels(b));
        // Bikes limited to 120 or less need not reach top gear. Gear 0 is neutral and reverse, so
        // a list of 7 makes the top gear 6.
        if (limit > 120.0f) {
            EXPECT_EQ(topGear, static_cast<int>(b.bikeSetting.gears.size()) - 1);
        }

        const float stop = brakeToStop(b);
        EXPECT_TRUE(upright(b));
        EXPECT_LT(b.speed, 1.0f);

        // Full lock at 40: throttle below 40, brake above it (letting go would coast on), 20 s.
        b.steerAmount = 1.0f;
        eng::Vec3 centre(0.0f);
        std::vector<eng::Vec3> path;
        float turned = 0.0f;
        float lastHeading = b.transform().eulerAngles().y;
        for (int i = 0; i < 20 * 60; ++i) {
            // Between 40 and 42 neither pedal is pressed, which keeps throttle and brake from
            // alternating every frame.
            b.accelFwd = b.speed < 40.0f ? 1.0f : 0.0f;
            b.accelBack = b.speed > 42.0f ? -1.0f : 0.0f;
            frames(1);
            ASSERT_TRUE(upright(b));
            const float heading = b.transform().eulerAngles().y;
            // The first 4 s are left out while the bike settles into the turn. After that every
            // sixth frame gives a point, 160 in all.
            if (i >= 4 * 60) {
                // The sum is signed, so turning back would subtract. The angle difference carries
                // it over the heading's wrap: 350 to 10 adds 20.
                turned += eng::deltaAngle(lastHeading, heading);
                if (i % 6 == 0) path.push_back(flatPosition(b));
            }
            lastHeading = heading;
        }
        // The average of the points stands in for the circle's centre; the printed radius is
        // midway between the nearest and farthest point.
        for (const auto& p : path) centre += p / static_cast<float>(path.size());
        float rMin = 1e9f, rMax = 0.0f;
        for (const auto& p : path) {
            const float r = glm::length(p - centre);
            rMin = std::min(rMin, r);
            rMax = std::max(rMax, r);
        }
        // Holding a circle: it keeps turning the one way, round and round, inside a bounded area.
        EXPECT_GT(turned, 360.0f);
        EXPECT_LT(rMax, 60.0f);
        b.steerAmount = 0.0f;
        b.accelFwd = 0.0f;
        b.accelBack = 0.0f;

        std::printf("| %d | %s | %.0f | %.1f | %d | %.1f | %.2f | %.1f |\n", bike, bikeRow(bike).name.c_str(), limit, top,
                    topGear, stop, drift * 100.0f, (rMin + rMax) * 0.5f);
        world.destroy(b.gameObject());
        frames(1);
    }
}

}  // namespace

// A new rider holding only the throttle rides every bike away; leaning back as well is what takes
// a stunt bike to the tail scratch (above 80) and, past 100, over backwards.
TEST_F(BikeRides, ThrottleAloneNeverThrowsTheRiderAndLeaningBackReachesTheStuntLimits) {
    struct Ride {
        float firstFall = -1.0f;      // seconds of throttle until the rider is thrown, -1 for none
        float firstScratch = -1.0f;   // seconds until the wheelie passes 80
        float highest = 0.0f;
    };
    auto ride = [&](int bike, float leanBackFrom, float forSeconds) {
        reloadMap();
        BikeControl& b = spawnStock(bike, -1, true);
        seconds(1.5f);
        EXPECT_EQ(b.ready, 1);
        Ride r;
        b.accelFwd = 1.0f;
        for (int i = 0; i < static_cast<int>(forSeconds * 60.0f); ++i) {
            const float t = static_cast<float>(i) / 60.0f;
            if (leanBackFrom >= 0.0f && t >= leanBackFrom && !b.nojaataakse) b.shift = b.nojaataakse = true;
            frames(1);
            r.highest = std::max(r.highest, b.Wheelie);
            if (r.firstScratch < 0.0f && b.Wheelie > 80.0f) r.firstScratch = t;
            if (r.firstFall < 0.0f && b.crash) r.firstFall = t;
        }
        world.destroy(b.gameObject());
        frames(1);
        return r;
    };
    std::printf("| bike | maxWheelie | speedWheelie | highest in 6 s of throttle | highest leaning back | scratch at (s) | over at (s) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (int bike = 0; bike <= 20; ++bike) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        const float maxWheelie = bikeRow(bike).setting.at("maxWheelie").get<float>();
        const Ride gasOnly = ride(bike, -1.0f, 6.0f);
        EXPECT_LT(gasOnly.firstFall, 0.0f) << "thrown after " << gasOnly.firstFall << " s of throttle";
        const Ride leaning = ride(bike, 2.0f, 10.0f);
        if (maxWheelie > 80.0f) {
            EXPECT_GE(leaning.firstScratch, 0.0f) << "highest wheelie " << leaning.highest;
        }
        if (maxWheelie > 100.0f) {
            EXPECT_GE(leaning.firstFall, 0.0f) << "highest wheelie " << leaning.highest;
        }
        auto at = [](float s) { return s < 0.0f ? std::string("-") : std::to_string(s).substr(0, 4); };
        std::printf("| %d | %.0f | %.0f | %.1f | %.1f | %s | %s |\n", bike, maxWheelie, bikeRow(bike).setting.at("speedWheelie").get<float>(),
                    gasOnly.highest, leaning.highest, at(leaning.firstScratch).c_str(), at(leaning.firstFall).c_str());
    }
}

// The test map reaches far past any scripted ride, and a low wall at its rim keeps a bike ridden
// into it on the map instead of falling for ever off its edge.
TEST_F(BikeRides, TheTestMapHoldsAFlatOutRideAndItsRimWallStopsTheBike) {
    BikeControl& b = spawnStock(18);   // the fastest bike
    seconds(1.5f);
    b.accelFwd = 1.0f;
    seconds(60.0f);
    EXPECT_GT(b.transform().position().y, -1.0f) << "a minute flat out ends on the ground";
    EXPECT_GT(b.transform().position().z, 3000.0f);

    // Put down near the rim, heading straight at it.
    b.myRigidbody->setVelocity(eng::Vec3(0.0f));
    b.transform().setPosition(eng::Vec3(0.0f, 0.1f, 5900.0f));
    b.transform().setEulerAngles(eng::Vec3(0.0f));
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        // The bike's origin sits behind its nose: against the wall's face at 6000 it stays within a metre.
        ASSERT_LT(b.transform().position().z, 6001.0f) << "through the rim at " << i / 60.0f << " s";
    }
    EXPECT_GT(b.transform().position().z, 5990.0f) << "stopped at the wall";
    EXPECT_GT(b.transform().position().y, -1.0f);
}

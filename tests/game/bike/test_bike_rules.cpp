// The bike's fixed rules: steering shape, rev limiter, efficiency index, odometer text.
#include <gtest/gtest.h>

#include "game/bike/BikeControl.h"
#include "game/bike/bike_rules.h"

using namespace kaasu;

// Calls the rule functions directly with plain numbers, so no world, frames or spawned bike are
// needed. Most cases are tables of input and expected result, with many inputs chosen on or beside
// a threshold, so a moved boundary or a changed comparison shows up at once.
TEST(BikeRules, SteeringShapeHasADeadZoneALinearBandADoubledBandAndFullLock) {
    const std::pair<float, float> cases[] = {
        {0.03f, 0.0f}, {-0.03f, 0.0f}, {0.031f, 0.031f}, {0.2f, 0.2f}, {0.3f, 0.6f},
        {0.4f, 0.8f},  {0.41f, 1.0f},  {-0.3f, -0.6f},   {-0.5f, -1.0f}, {1.0f, 1.0f},
    };
    for (auto [input, shaped] : cases) EXPECT_FLOAT_EQ(shapeSteering(input), shaped) << input;
}

TEST(BikeRules, EngineSpeedAboveTheLimiterBouncesTo5200) {
    // Above 5500 the result drops to 5200 rather than to the limit, while exactly 5500 is kept.
    EXPECT_EQ(clampEngineSpeed(5600.0f), 5200.0f);
    EXPECT_EQ(clampEngineSpeed(5500.0f), 5500.0f);
    EXPECT_EQ(clampEngineSpeed(3000.0f), 3000.0f);
}

TEST(BikeRules, EfficiencyIndexTruncatesAndClamps) {
    // 5300 / 250 is 21.2 and gives 21; 1999 / 250 is just under 8 and still gives 7.
    EXPECT_EQ(efficiencyIndex(5300.0f, 250.0f), 21);
    EXPECT_EQ(efficiencyIndex(0.0f, 250.0f), 0);
    EXPECT_EQ(efficiencyIndex(1999.0f, 250.0f), 7);
    EXPECT_EQ(efficiencyIndex(-100.0f, 250.0f), 0);
    EXPECT_FLOAT_EQ(defaultEfficiencyTable[21], 0.05f);
    EXPECT_FLOAT_EQ(defaultEfficiencyTable[0], 0.6f);
}

TEST(BikeRules, PerBikeConstants) {
    const std::pair<int, float> coasting[] = {{0, 19000}, {1, 19000}, {3, 19000}, {10, 14000}, {2, 16000}, {20, 16000}};
    for (auto [bike, force] : coasting) EXPECT_EQ(coastingForce(bike), force) << bike;
    // Bike 18 has a factor of exactly 0, so callers must not divide by it.
    const std::pair<int, float> pitch[] = {{1, 0.7f}, {4, 0.7f}, {5, 0.7f}, {7, 1.6f}, {13, 0.8f},
                                           {15, 0.8f}, {17, 1.4f}, {18, 0.0f}, {0, 1.0f}, {19, 1.0f}};
    for (auto [bike, factor] : pitch) EXPECT_FLOAT_EQ(enginePitchFactor(bike), factor) << bike;
}

TEST(BikeRules, OdometerTextKeepsOneDecimalAndALeadingZero) {
    // Rounding to a tenth comes first and a zero decimal is then dropped: 0.97 becomes 1.0 and
    // shows as "1".
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"}, {0.04f, "0"}, {0.4f, "0.4"}, {0.5f, "0.5"}, {0.97f, "1"}, {3.0f, "3"}, {12.5f, "12.5"}, {12.46f, "12.5"},
    };
    for (auto [km, text] : cases) EXPECT_EQ(BikeControl::odometerText(km), text) << km;
}

TEST(BikeRules, DriveAssistByGearboxAndBike) {
    struct Case {
        bool manual;
        int gear;
        float rpm;
        int bike;
        bool applies;
    };
    // Only a manual box at high revs below top gear, here 6, loses the assist, and bike 18 is
    // exempt even then.
    const Case cases[] = {
        {false, 2, 3000, 5, true},    // automatic box, ordinary bike
        {true, 2, 4500, 5, false},    // manual, high revs, not top gear
        {true, 2, 3500, 5, true},     // manual, below 4000
        {true, 6, 4500, 5, true},     // manual, top gear
        {true, 2, 4500, 18, true},    // bike 18 in every gear and box
        {false, 1, 5000, 18, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveAssistApplies(c.manual, c.gear, 6, c.rpm, c.bike), c.applies) << c.manual << c.gear << c.bike;
}

TEST(BikeRules, BrakePushIsHarderPerPointFromHundred) {
    // The factor applies to the whole rating, so the push jumps from -29700 at 99 to -50000 at
    // 100.
    EXPECT_FLOAT_EQ(brakePushForward(99), 99.0f * -300.0f);
    EXPECT_FLOAT_EQ(brakePushForward(100), 100.0f * -500.0f);
}

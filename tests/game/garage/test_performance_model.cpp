// The ride ratings: stock bikes keep their base ratings (speed times 1.32), part variants shift
// the sums, tuning amounts scale them in single precision with halves rounded to even.
#include <gtest/gtest.h>

#include "game/garage/performance_model.h"

using namespace kaasu;

namespace {

// Fits variant 1 in all twenty slots. Slots are numbered from 1 in the test names but from 0 in
// the array, so slot seven is `parts[6]`.
std::array<int, 20> stock() {
    std::array<int, 20> p{};
    p.fill(1);
    return p;
}

TEST(PerformanceModel, StockBikeKeepsItsBaseRatingsAndRidesFasterBy132Percent) {
    const BaseRatings base;   // 60, 50, 50, 100, 30, 80, 30
    const RideRatings r = computeRideRatings(base, stock(), {});
    EXPECT_EQ(r.totalspeed, 79);   // 79.2
    EXPECT_EQ(r.totalacc, 50);
    EXPECT_EQ(r.totalwheelie, 50);
    EXPECT_EQ(r.totalgrip, 100);
    EXPECT_EQ(r.totalbraking, 30);
    EXPECT_EQ(r.totalturning, 80);
    EXPECT_EQ(r.totalstability, 30);
}

// Against the stock bike the variant moves acceleration and wheelie from 50 to 110 and grip from
// 100 to 40, and adds 4 to the speed.
TEST(PerformanceModel, VariantFiveInSlotSevenShiftsFourSums) {
    auto parts = stock();
    parts[6] = 5;
    const BaseRatings base;
    const RideRatings r = computeRideRatings(base, parts, {});
    const RideRatings s = computeRideRatings(base, stock(), {});
    // The 4 must join the base before the speed factor: 64 * 1.32 = 84.48 gives 84, while adding
    // it afterwards, 79.2 + 4 = 83.2, would give 83.
    EXPECT_EQ(r.totalspeed, computeRideRatings(BaseRatings{64, 50, 50, 100, 30, 80, 30}, stock(), {}).totalspeed);
    EXPECT_EQ(r.totalacc, 110);
    EXPECT_EQ(r.totalwheelie, 110);
    EXPECT_EQ(r.totalgrip, 40);
    EXPECT_EQ(r.totalbraking, s.totalbraking);
    EXPECT_EQ(r.totalturning, s.totalturning);
    EXPECT_EQ(r.totalstability, s.totalstability);
}

TEST(PerformanceModel, TuningAmountsScaleInSinglePrecisionWithHalvesToEven) {
    struct Case {
        TuningAmounts amounts;
        int speed, acc, wheelie, grip;
    };
    // The amounts stand in the order wheel, camshaft, air. Grip is divided by the camshaft amount
    // (100 / 0.5 = 200, 100 / 2 = 50) and, in the second row, twice by the air amount with a
    // rounding after each division.
    const Case cases[] = {
        {{2.0f, 1.0f, 1.0f}, 158, 18, 50, 100},    // 158.4; 50 / 2.8 = 17.857
        {{1.0f, 1.0f, 1.5f}, 83, 50, 50, 45},      // grip: R(66.67) = 67, then R(44.67) = 45, not 44
        {{1.0f, 0.5f, 1.0f}, 73, 50, 25, 200},     // 72.6; camshaft below 1: no 1.2 factor on the wheelie
        {{1.0f, 2.0f, 1.0f}, 92, 50, 120, 50},     // above 1: 2 * 1.2 * 50
        {{0.5f, 1.0f, 1.0f}, 40, 100, 50, 100},    // 39.6; W at or below 1 divides the acceleration by W
    };
    for (const auto& c : cases) {
        const RideRatings r = computeRideRatings(BaseRatings{}, stock(), c.amounts);
        EXPECT_EQ(r.totalspeed, c.speed) << c.amounts.wheel << " " << c.amounts.camshaft << " " << c.amounts.air;
        EXPECT_EQ(r.totalacc, c.acc);
        EXPECT_EQ(r.totalwheelie, c.wheelie);
        EXPECT_EQ(r.totalgrip, c.grip);
    }
}

// The three slots are indices 9, 17 and 18. Giving them variant 5 must leave the compared ratings
// equal to those of the stock bike.
TEST(PerformanceModel, SlotsTenEighteenAndNineteenDoNotCount) {
    auto parts = stock();
    parts[9] = parts[17] = parts[18] = 5;
    const RideRatings a = computeRideRatings(BaseRatings{}, parts, {});
    const RideRatings b = computeRideRatings(BaseRatings{}, stock(), {});
    EXPECT_EQ(a.totalspeed, b.totalspeed);
    EXPECT_EQ(a.totalacc, b.totalacc);
    EXPECT_EQ(a.totalgrip, b.totalgrip);
}

}  // namespace

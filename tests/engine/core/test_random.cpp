/*
 * Checks the random generator on three levels: that its raw stream depends only on the seed, that
 * ranges keep to their bounds, and that draws spread evenly. Evenness is measured by sorting draws
 * into ten buckets and passing the counts to a chi-square sum. The generators have fixed seeds, so
 * a statistical check gives the same answer on each run and cannot fail by chance now and then.
 * The last tests cover the shared global generator, which is seeded back to 1 afterwards, and a
 * script that replaces draws and records the bounds asked for.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Advances the caller's generator by count draws, so a second call on the same generator continues
// the stream instead of repeating it.
std::vector<uint32_t> firstOutputs(eng::Random& random, int count) {
    std::vector<uint32_t> outputs;
    for (int i = 0; i < count; ++i) outputs.push_back(random.next());
    return outputs;
}

TEST(Random, SameSeedGivesSameSequence) {
    eng::Random a(42);
    eng::Random b(42);
    EXPECT_EQ(firstOutputs(a, 64), firstOutputs(b, 64));

    eng::Random other(43);
    // a and b have already moved on 64 draws, so a new generator with seed 42 is needed to compare
    // both streams from their start.
    eng::Random again(42);
    EXPECT_NE(firstOutputs(other, 64), firstOutputs(again, 64));

    // Without a seed the generator must behave as if seeded with 1.
    eng::Random defaulted;
    eng::Random one(1);
    EXPECT_EQ(firstOutputs(defaulted, 16), firstOutputs(one, 16));
}

TEST(Random, ReseedRestartsAndCopyContinues) {
    eng::Random random(7);
    const std::vector<uint32_t> fresh = firstOutputs(random, 16);
    // These draws move the state away from where the first 16 outputs left it, so the equality
    // below can only come from the new seed.
    random.range(0, 100);
    random.value();
    random.seed(7);
    EXPECT_EQ(firstOutputs(random, 16), fresh);

    // The copy takes over the current state, not the seed. The two then advance separately, which
    // is why both give the same next 16 outputs.
    eng::Random copy = random;
    EXPECT_EQ(firstOutputs(copy, 16), firstOutputs(random, 16));
}

// A generator whose state starts at zero may get stuck there, so the seed 0 has to lead to a
// moving stream.
TEST(Random, SeedZeroIsUsable) {
    eng::Random random(0);
    const std::vector<uint32_t> outputs = firstOutputs(random, 64);
    int distinct = 0;
    // Counts neighbours that differ. 64 outputs make 63 pairs, so at most two pairs may be equal.
    for (std::size_t i = 1; i < outputs.size(); ++i) distinct += outputs[i] != outputs[i - 1] ? 1 : 0;
    EXPECT_GT(distinct, 60);
}

TEST(Random, StreamOfSeedOneIsStable) {
    // Recorded headless runs replay from their seed, so this stream must not change by accident.
    eng::Random random(1);
    const std::vector<uint32_t> expected = {1695105466u, 1423115009u, 634581793u,  1068227753u,
                                           716759206u,  4186505319u, 3777694425u, 2710820970u};
    EXPECT_EQ(firstOutputs(random, static_cast<int>(expected.size())), expected);
}

struct IntRangeCase {
    int a = 0;
    int b = 0;
    int low = 0;   // smallest possible result
    int high = 0;  // largest possible result
};

// The first bound can come out and the second cannot, in either direction: range(-1, -3) gives -1
// or -2. The widest case has ten possible values, so 2000 draws are ample to meet both ends.
TEST(Random, IntRangeStaysInsideAndReachesBothEnds) {
    const std::vector<IntRangeCase> cases = {
        {3, 3, 3, 3},      // empty range: a itself
        {0, 1, 0, 0},      // b excluded
        {-5, 5, -5, 4},    // a included, b excluded
        {5, -5, -4, 5},    // reversed: a included, b excluded
        {-1, -3, -2, -1},
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    // One generator serves all cases, so adding or reordering cases changes the draws of those
    // that follow.
    eng::Random random(11);
    for (const IntRangeCase& c : cases) {
        bool sawLow = false;
        bool sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int r = random.range(c.a, c.b);
            ASSERT_GE(r, c.low) << c.a << ".." << c.b;
            ASSERT_LE(r, c.high) << c.a << ".." << c.b;
            sawLow = sawLow || r == c.low;
            sawHigh = sawHigh || r == c.high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << c.a << ".." << c.b;
    }
}

// The distance from INT_MIN to INT_MAX is 2^32 - 1, which does not fit in int, so a width computed
// in int would overflow.
TEST(Random, IntRangeOverWholeIntSpanStaysInside) {
    eng::Random random(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int up = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(up, INT_MAX);
        const int down = random.range(INT_MAX, INT_MIN);
        EXPECT_GT(down, INT_MIN);
        sawNegative = sawNegative || up < 0;
        sawPositive = sawPositive || up > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// Pearson chi-square of bucket counts against an even spread.
double chiSquare(const std::vector<int>& counts, int draws) {
    // With 100000 draws in 10 buckets each should hold 10000. A bucket with 10100 adds 100 * 100 /
    // 10000 = 1 to the sum.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
    return sum;
}

TEST(Random, IntRangeIsRoughlyUniform) {
    eng::Random random(2024);
    std::vector<int> counts(10, 0);
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 10))];
    // 9 degrees of freedom: 27.9 is the 0.1% tail.
    EXPECT_LT(chiSquare(counts, draws), 27.9);

    // Reversed ranges are as even: range(10, 0) covers 1..10.
    std::vector<int> reversed(10, 0);
    for (int i = 0; i < draws; ++i) ++reversed[static_cast<std::size_t>(random.range(10, 0) - 1)];
    EXPECT_LT(chiSquare(reversed, draws), 27.9);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // Over a range a few float steps wide, both ends come out often enough to be seen.
    const float low = 1.0f;
    // Three float steps above 1 leave just four possible results, ends included. Unlike the int
    // form, both bounds can be drawn here.
    const float high = std::nextafter(std::nextafter(std::nextafter(low, 2.0f), 2.0f), 2.0f);
    struct Case {
        float a = 0.0f;
        float b = 0.0f;
    };
    eng::Random random(3);
    for (const Case c : {Case{low, high}, Case{high, low}}) {
        bool sawLow = false;
        bool sawHigh = false;
        for (int i = 0; i < 1000; ++i) {
            const float r = random.range(c.a, c.b);
            ASSERT_GE(r, low);
            ASSERT_LE(r, high);
            sawLow = sawLow || r == low;
            sawHigh = sawHigh || r == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << c.a << " to " << c.b;
    }
    // An empty range gives back its bound exactly.
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeStaysInsideAndIsRoughlyUniform) {
    struct Case {
        float a = 0.0f;
        float b = 0.0f;
    };
    eng::Random random(99);
    // The cases cover a reversed range, bounds that binary floats cannot hold exactly, and a width
    // of 2e38, which still fits in a float.
    for (const Case c : {Case{-3.0f, 7.0f}, Case{7.0f, -3.0f}, Case{0.1f, 0.7f}, Case{-1e38f, 1e38f}}) {
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        std::vector<int> counts(10, 0);
        const int draws = 50000;
        for (int i = 0; i < draws; ++i) {
            const float r = random.range(c.a, c.b);
            ASSERT_GE(r, low) << c.a << " to " << c.b;
            ASSERT_LE(r, high) << c.a << " to " << c.b;
            // Computed in double so that rounding in the test does not push draws into a
            // neighbouring bucket.
            const double at = (static_cast<double>(r) - low) / (static_cast<double>(high) - low);
            // The upper end may be drawn: 7 in the range -3 to 7 gives at = 1 and index 10, which
            // the limit puts into the last bucket.
            ++counts[std::min<std::size_t>(9, static_cast<std::size_t>(at * 10.0))];
        }
        EXPECT_LT(chiSquare(counts, draws), 27.9) << c.a << " to " << c.b;
    }
}

TEST(Random, ValueIsInUnitRangeWithEvenSpread) {
    eng::Random random(8);
    std::vector<int> counts(10, 0);
    const int draws = 100000;
    double sum = 0.0;
    for (int i = 0; i < draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // A value of 1 is allowed and would give index 10, hence the limit of 9.
        ++counts[std::min<std::size_t>(9, static_cast<std::size_t>(v * 10.0f))];
    }
    // The mean of 100000 even draws strays by about 0.0009, so 0.005 leaves more than five times
    // that.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    EXPECT_LT(chiSquare(counts, draws), 27.9);
}

TEST(Random, GlobalInstanceIsOneReseedableSource) {
    eng::Random& global = eng::globalRandom();
    EXPECT_EQ(&global, &eng::globalRandom());

    // Seeded through the stored reference but drawn through a new call, so both must reach the
    // same state.
    global.seed(1234);
    eng::Random local(1234);
    EXPECT_EQ(firstOutputs(eng::globalRandom(), 16), firstOutputs(local, 16));
    global.seed(1);  // leave it as a fresh start would
}

TEST(Random, ScriptSteersDrawsAndNotesTheirBoundsThenHandsBack) {
    eng::Random r(5);
    eng::Random fresh(5);
    eng::Random::Script script;
    script.draws = {3.0f, 0.75f};
    // The generator gets only a pointer and writes into the script, so the script must stay alive
    // until it is detached.
    r.useScript(&script);
    EXPECT_EQ(r.range(0, 10), 3);
    EXPECT_FLOAT_EQ(r.range(0.7f, 1.2f), 0.75f);
    // Past the script the generator carries on from where it was: no draw was spent on the script.
    EXPECT_EQ(r.range(40, 80), fresh.range(40, 80));
    // The third draw came from the generator, yet its bounds were noted too: recording goes on
    // after the scripted values run out.
    ASSERT_EQ(script.asked.size(), 3u);
    // Int bounds are recorded as floats, so one list holds both kinds of range.
    EXPECT_EQ(script.asked[0], std::make_pair(0.0f, 10.0f));
    EXPECT_EQ(script.asked[1], std::make_pair(0.7f, 1.2f));
    EXPECT_EQ(script.asked[2], std::make_pair(40.0f, 80.0f));
    r.useScript(nullptr);
    // Still equal to fresh, so detaching the script leaves the stream alone, and the unchanged
    // count below shows that nothing is recorded any more.
    EXPECT_EQ(r.range(0, 1000), fresh.range(0, 1000));
    EXPECT_EQ(script.asked.size(), 3u);
}

}  // namespace

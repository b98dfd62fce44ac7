// The headless ride script: good lines parse in time order, bad ones name their line.
#include <gtest/gtest.h>

#include "app/ride_script.h"

using namespace kaasu;

// Checks parseRideScript, which turns script text into events sorted by time and throws a
// std::runtime_error at a bad line. Its second argument, "f" here, is the name that opens each
// message. The good script gives the times 3.5, 0 and 9, so the events come out as throttle,
// steer, shift up; the comments and the blank line add none.
TEST(RideScript, ParsesControlsCommentsAndSortsByTime) {
    const auto events = parseRideScript("# warm-up\n3.5 steer -0.6\n0.0 throttle 1   # go\n\n9 shiftup\n", "f");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].control, RideControl::Throttle);
    EXPECT_EQ(events[1].control, RideControl::Steer);
    EXPECT_FLOAT_EQ(events[1].value, -0.6f);
    EXPECT_EQ(events[2].control, RideControl::ShiftUp);
    EXPECT_FLOAT_EQ(events[2].seconds, 9.0f);
}

TEST(RideScript, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 throttle 1\nsoon brake 1\n", "f: line 2: expected a time in seconds, got \"soon\""},
        {"1 wheelie 1\n", "f: line 1: unknown control \"wheelie\" (throttle, brake, steer, leanback, leanforward, nitro, shiftup, shiftdown)"},
        {"1 throttle\n", "f: line 1: throttle needs a value"},
        {"1 throttle 2\n", "f: line 1: throttle takes a value from 0 to 1"},
        {"1 steer -1.5\n", "f: line 1: steer takes a value from -1 to 1"},
        {"1 shiftup 3\n", "f: line 1: unexpected \"3\" at the end of the line"},
        {"-1 brake 1\n", "f: line 1: expected a time in seconds, got \"-1\""},
    };
    for (const auto& c : cases) {
        try {
            parseRideScript(c.text, "f");
            // Reached when a bad line was accepted; without it, a parser that never threw would
            // pass.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

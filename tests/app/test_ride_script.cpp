// The headless ride script: good lines parse in time order, bad ones name their line.
#include <gtest/gtest.h>

#include "app/ride_script.h"

using namespace kaasu;

// Runs small scripts through parseRideScript, which takes the text and a source name, here f, and
// returns the events as a vector sorted by time. Each control fills only some fields of an event,
// so the tests look at those that its line sets. A bad line makes the parser throw a
// std::runtime_error whose text starts with the source name and the line number, counted from 1.
// The tables compare that text in full, so the wording and the list of controls are part of what
// is kept.
TEST(RideScript, ParsesControlsCommentsAndSortsByTime) {
    // The line for 3.5 s is written before the one for 0.0 s and must come out second. A # starts
    // a comment on a line of its own or after a value, and the blank line yields no event, which
    // leaves three.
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
    // The first case has a good line ahead of the bad one: a single bad line fails the whole
    // script, and the count must reach 2. Throttle is held to 0 to 1 and steer to -1 to 1; values
    // outside are refused, not clamped.
    const Case cases[] = {
        {"0 throttle 1\nsoon brake 1\n", "f: line 2: expected a time in seconds, got \"soon\""},
        {"1 wheelie 1\n", "f: line 1: unknown control \"wheelie\" (throttle, brake, steer, leanback, leanforward, nitro, shiftup, shiftdown, press, tap, key, slide, send, warp)"},
        {"1 throttle\n", "f: line 1: throttle needs a value"},
        {"1 throttle 2\n", "f: line 1: throttle takes a value from 0 to 1"},
        {"1 steer -1.5\n", "f: line 1: steer takes a value from -1 to 1"},
        {"1 shiftup 3\n", "f: line 1: unexpected \"3\" at the end of the line"},
        {"-1 brake 1\n", "f: line 1: expected a time in seconds, got \"-1\""},
    };
    for (const auto& c : cases) {
        try {
            parseRideScript(c.text, "f");
            // Reached only when the parser accepted the text, so a missing exception counts as a
            // failure.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(RideScript, SceneLinesReadNamesPointsKeysAndArguments) {
    // The literals join into one script, one event to a line. Four lines share 3 s and must keep
    // their written order, or the indices below would point at the wrong events.
    const auto events = parseRideScript(
        "1 press ridebutton\n"
        "1.5 tap 640 360.5\n"
        "2 key Escape\n"
        "2.5 slide volume 0.25\n"
        "3 send Player kaatuunytt\n"
        "3 send \"current wheelie\" setText \"two words\"  # a comment\n"
        "3 send mopo createstuntnew 3\n"
        "3 send mopo setSpeed 2.5e1\n"
        "4 warp brokenwood(Clone)\n"
        "4 warp crate1 8.5\n",
        "f");
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].control, RideControl::Press);
    EXPECT_EQ(events[0].name, "ridebutton");
    EXPECT_EQ(events[0].line, 1);
    EXPECT_EQ(events[1].control, RideControl::Tap);
    // A tap has two numbers: x goes into value and y into its own field.
    EXPECT_FLOAT_EQ(events[1].value, 640.0f);
    EXPECT_FLOAT_EQ(events[1].y, 360.5f);
    EXPECT_EQ(events[2].key, SDLK_ESCAPE);
    EXPECT_EQ(events[3].name, "volume");
    EXPECT_FLOAT_EQ(events[3].value, 0.25f);
    EXPECT_EQ(events[4].operation, "kaatuunytt");
    // A send without a third word leaves the argument empty rather than 0 or an empty text.
    EXPECT_TRUE(events[4].argument.empty());
    EXPECT_EQ(events[5].name, "current wheelie");
    EXPECT_EQ(events[5].argument.asString(), "two words");
    // The argument's type follows its spelling, as with --set: 3 is held as an int, while 2.5e1 is
    // held as a float and reads 25. The variant is checked first because the value alone would not
    // show which type was stored.
    ASSERT_TRUE(std::holds_alternative<int>(events[6].argument.v));
    EXPECT_EQ(events[6].argument.asInt(), 3);
    ASSERT_TRUE(std::holds_alternative<float>(events[7].argument.v));
    EXPECT_FLOAT_EQ(events[7].argument.asFloat(), 25.0f);
    EXPECT_EQ(events[8].control, RideControl::Warp);
    EXPECT_EQ(events[8].name, "brokenwood(Clone)");
    // The number after a warp's name is optional and reads 0 when left out.
    EXPECT_FLOAT_EQ(events[8].value, 0.0f);
    EXPECT_EQ(events[9].name, "crate1");
    EXPECT_FLOAT_EQ(events[9].value, 8.5f);
}

TEST(RideScript, BadSceneLinesAndNumbersNameTheirLine) {
    struct Case {
        // A std::string rather than a C string, because the last case holds a NUL byte that would
        // cut a C string short. That case passes its length, 14, for the same reason.
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"1 press\n", "f: line 1: press needs an object name"},
        {"1 press a b\n", "f: line 1: unexpected \"b\" at the end of the line"},
        {"1 press \"current wheelie\n", "f: line 1: a quoted name has no closing \""},
        {"1 press \"\"\n", "f: line 1: expected a name between the quotes"},
        {"1 press \"a\"b\n", "f: line 1: expected a space after the quoted name"},
        {"1 press a\"b\"\n", "f: line 1: a quote inside a name"},
        {"1 tap 10\n", "f: line 1: tap needs x and y in pixels"},
        {"1 tap 10 up\n", "f: line 1: expected a number, got \"up\""},
        {"1 key Hyper\n", "f: line 1: unknown key \"Hyper\" (key names such as Up, Space, LeftShift, Escape, W)"},
        {"1 slide volume\n", "f: line 1: slide needs a value"},
        {"1 send Player\n", "f: line 1: send needs an operation after the object name"},
        {"1 send Player op 1 2\n", "f: line 1: unexpected \"2\" at the end of the line"},
        {"1 warp\n", "f: line 1: warp needs an object name"},
        {"1 warp crate1 far\n", "f: line 1: expected a number, got \"far\""},
        {"1 warp crate1 2 3\n", "f: line 1: unexpected \"3\" at the end of the line"},
        // Numbers are read one way: decimal with an optional exponent.
        {"0x10 throttle 1\n", "f: line 1: expected a time in seconds, got \"0x10\""},
        {"inf throttle 1\n", "f: line 1: expected a time in seconds, got \"inf\""},
        {"nan throttle 1\n", "f: line 1: expected a time in seconds, got \"nan\""},
        {"1e99 throttle 1\n", "f: line 1: expected a time in seconds, got \"1e99\""},
        {"1 throttle 0x1\n", "f: line 1: expected a number, got \"0x1\""},
        {std::string("1 thr\0ottle 1\n", 14), "f: line 1: the line holds a NUL byte"},
    };
    for (const auto& c : cases) {
        try {
            parseRideScript(c.text, "f");
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.text;
        }
    }
    // The counterpart to the refused 1e99: an exponent is allowed as long as the result fits, so
    // 1.5e1 is 15 s.
    EXPECT_FLOAT_EQ(parseRideScript("1.5e1 throttle 1\n", "f")[0].seconds, 15.0f);
}

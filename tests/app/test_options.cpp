// The command line: good flags parse, every bad one is one clear message.
#include <gtest/gtest.h>

#include "app/options.h"

using kaasu::parseOptions;

// Feeds argument lists straight to parseOptions, without the program's name in front and without
// starting a process. The result carries an error text and the parsed options, and an empty error
// means success, so the good cases check it before they read any option. The bad cases sit in
// tables that pair a list with its exact message, so a reworded message must be changed here too.
// Flags that may be repeated, --set and --count, gather into vectors in the order given.
TEST(Options, HeadlessRunParses) {
    auto r = parseOptions({"--headless", "--scene", "1", "--seconds", "2.5", "--report", "--seed", "7"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    // The scene stays text because the flag takes a number or a name.
    EXPECT_EQ(r.options.scene, "1");
    EXPECT_FLOAT_EQ(r.options.seconds, 2.5f);
    EXPECT_TRUE(r.options.report);
    EXPECT_EQ(r.options.seed, 7u);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A flag standing where a value belongs is not swallowed as that value, as --scene followed by
    // --seconds shows. Numbers that are too large get the same message as words: 1e40 is beyond a
    // float's 3.4e38. The path cases rely on the disk: /no/such must not exist and /tmp must be a
    // folder.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--headless"}, "--headless needs --seconds"},
        {{"--headless", "--seconds"}, "--seconds needs a number of seconds above 0"},
        {{"--headless", "--seconds", "abc"}, "--seconds needs a number of seconds above 0"},
        {{"--headless", "--seconds", "-1"}, "--seconds needs a number of seconds above 0"},
        {{"--scene", "--seconds", "1"}, "--scene needs a scene number or name"},
        {{"--bike", "21"}, "--bike needs a bike number from 0 to 20"},
        {{"--prefs", "--report"}, "--prefs needs a file path"},
        {{"--prefs", "/no/such/dir/p.db"}, "--prefs: no folder /no/such/dir"},
        {{"--input", "/no/such/file.json"}, "--input: cannot read /no/such/file.json"},
        {{"--screenshot", "a.png"}, "--screenshot needs --seconds"},
        {{"--nav-probe", "150"}, "--nav-probe needs a point X,Z"},
        {{"--bake-nav"}, "--bake-nav needs a folder"},
        {{"--nav-probe", "150,x"}, "--nav-probe needs a point X,Z"},
        {{"--seconds", "1", "--screenshot", "/no/such/dir/a.png"}, "--screenshot: no folder /no/such/dir"},
        {{"--seconds", "1", "--screenshot", "/tmp"}, "--screenshot: /tmp is a folder"},
        {{"--map", "99999999999999999999"}, "--map needs a map number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--width", "1e9"}, "--width needs a size in pixels"},
        {{"--seconds", "1e40"}, "--seconds needs a number of seconds above 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args[0];
}

// The spelling of the value picks its type: plain digits with an optional minus give Int, a
// decimal point or exponent gives Float, and the rest stays String.
TEST(Options, SetValuesAreTypedByHowTheyAreWritten) {
    struct Case {
        const char* arg;
        eng::PrefType type;
        int i;
        float f;
        const char* s;
    };
    // tune=1e3 is a Float although 1000 is whole. The key ends at the first equals sign, so
    // myname=a=b keeps a=b, and an empty value is a valid String. The fields that a type does not
    // use are expected at 0 or empty.
    const Case cases[] = {
        {"coins=777", eng::PrefType::Int, 777, 0.0f, ""},
        {"coins=-5", eng::PrefType::Int, -5, 0.0f, ""},
        {"tune=2.0", eng::PrefType::Float, 0, 2.0f, ""},
        {"tune=1e3", eng::PrefType::Float, 0, 1000.0f, ""},
        {"tune=-.5", eng::PrefType::Float, 0, -0.5f, ""},
        {"myname=Ville", eng::PrefType::String, 0, 0.0f, "Ville"},
        {"myname=", eng::PrefType::String, 0, 0.0f, ""},
        {"myname=a=b", eng::PrefType::String, 0, 0.0f, "a=b"},
        {"myname=0x10", eng::PrefType::String, 0, 0.0f, "0x10"},
        {"myname=1.2.3", eng::PrefType::String, 0, 0.0f, "1.2.3"},
        {"myname=nan", eng::PrefType::String, 0, 0.0f, "nan"},
    };
    for (const Case& c : cases) {
        // The second --set shows that a later one is added rather than replacing the first, which
        // stays at index 0.
        auto r = parseOptions({"--set", c.arg, "--set", "other=1"});
        ASSERT_EQ(r.error, "") << c.arg;
        ASSERT_EQ(r.options.sets.size(), 2u);
        const kaasu::PrefSetting& s = r.options.sets[0];
        EXPECT_EQ(s.value.type, c.type) << c.arg;
        EXPECT_EQ(s.value.i, c.i) << c.arg;
        // Exact comparison works because 2, 1000 and -0.5 have exact float forms.
        EXPECT_EQ(s.value.f, c.f) << c.arg;
        EXPECT_EQ(s.value.s, c.s) << c.arg;
    }
}

TEST(Options, BadSetsAndCountsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An empty key is refused, though an empty value is not. A number out of range is an error and
    // does not fall back to another type: 99999999999 is above the 2147483647 of a 32-bit int, yet
    // it becomes neither Float nor String.
    const Case cases[] = {
        {{"--set", "coins"}, "--set needs KEY=VALUE, got \"coins\""},
        {{"--set", "=5"}, "--set needs KEY=VALUE, got \"=5\""},
        {{"--set"}, "--set needs KEY=VALUE"},
        {{"--set", "coins=99999999999"}, "--set coins: 99999999999 is outside the whole numbers a preference holds"},
        {{"--set", "tune=1e99"}, "--set tune: 1e99 is not a finite number"},
        {{"--count"}, "--count needs an object name"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args.back();
}

TEST(Options, CountsKeepTheirOrder) {
    auto r = parseOptions({"--count", "mopo", "--count", "brokenwood(Clone)"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.counts, (std::vector<std::string>{"mopo", "brokenwood(Clone)"}));
}

// The command line: good flags parse, every bad one is one clear message.
#include <gtest/gtest.h>

#include "app/options.h"

using kaasu::parseOptions;

// Checks the command-line parser without starting the program. parseOptions takes the arguments
// and returns the parsed options together with an error text, which is empty on success. The first
// test reads back the fields of a good line; the second runs a table of bad lines and compares the
// whole message, so rewording a message means changing its row here.
TEST(Options, HeadlessRunParses) {
    auto r = parseOptions({"--headless", "--scene", "1", "--seconds", "2.5", "--report", "--seed", "7"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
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
    // An option name is not taken as another option's value: "--scene --seconds 1" is reported as
    // a missing scene.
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
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args[0];
}

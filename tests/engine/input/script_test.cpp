// Input scripts: playback against the world's unscaled time, and clear errors for bad files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"

using namespace eng;

namespace {

// Joins a world, an Input and a parsed script, so that a test only has to step frames and read the
// input.
struct ScriptedWorld {
    World world;
    Input input;
    // Members are initialised in the order they are declared, so world has to stand above this
    // reference, which is obtained from it.
    InputSystem& system = world.system<InputSystem>();

    explicit ScriptedWorld(std::string_view script) {
        system.useInput(input);
        system.setScript(InputScript::parse(script, "test.jsonl"));
    }
    void frame() { world.frame(Time::headlessFrame); }
};

TEST(ScriptPlayback, KeysAndButtonsChangeInTheFirstFrameThatReachesTheirTime) {
    ScriptedWorld w(R"([
        {"t": 0.1, "key": "Up", "down": true},
        {"t": 0.2, "button": "throttle", "down": true},
        {"t": 0.25, "key": "Up", "down": false},
        {"t": 0.25, "button": "throttle", "down": false}
    ])");
    // Up is also bound to a button, to show that a scripted key passes through the binding table
    // as a real one does.
    w.input.bindings().bind(SDLK_UP, "leanforward");
    // With a scale of 0, scaled time stands still; a script that followed it would never get past
    // time 0 and none of these events would play.
    w.world.time().timeScale = 0.0f;   // a paused game still takes input

    // Recording the frame numbers checks two things at once: that each edge comes in the right
    // frame, and that it comes only once.
    std::vector<int> upPressed, upReleased, throttlePressed, throttleReleased, leanPressed;
    for (int frame = 1; frame <= 20; ++frame) {
        w.frame();
        if (w.input.keyPressed(SDLK_UP)) upPressed.push_back(frame);
        if (w.input.keyReleased(SDLK_UP)) upReleased.push_back(frame);
        if (w.input.buttonPressedThisFrame("throttle")) throttlePressed.push_back(frame);
        if (w.input.buttonReleasedThisFrame("throttle")) throttleReleased.push_back(frame);
        if (w.input.buttonPressedThisFrame("leanforward")) leanPressed.push_back(frame);
    }
    // At about 1/60 s a frame, 0.1 s is reached in frame 6, 0.2 s in frame 12 and 0.25 s in frame
    // 15.
    EXPECT_EQ(upPressed, std::vector<int>{6});
    EXPECT_EQ(upReleased, std::vector<int>{15});
    EXPECT_EQ(throttlePressed, std::vector<int>{12});
    EXPECT_EQ(throttleReleased, std::vector<int>{15});
    EXPECT_EQ(leanPressed, std::vector<int>{6}) << "scripted keys press their bound buttons";
    EXPECT_TRUE(w.system.scriptFinished());
}

// This script has one object per line with a # comment between them, where the test above uses a
// JSON array. The sort by time has to be stable: Space goes down and up at the same time 0, and
// swapping the two would leave the key held.
TEST(ScriptPlayback, EventsOfOneTimePlayInFileOrderAndUnsortedFilesAreSorted) {
    ScriptedWorld w(R"(
        {"t": 0.5, "accel": null}
        # the accelerometer is held for a while
        {"t": 0, "accel": [0.3, -0.7, -0.7]}
        {"t": 0, "key": "Space", "down": true}
        {"t": 0, "key": "Space", "down": false}
    )");
    w.frame();
    // Both key changes fall due in the first frame, but the press and the release are still read
    // in separate frames.
    EXPECT_TRUE(w.input.keyPressed(SDLK_SPACE));
    EXPECT_EQ(w.input.acceleration(), Vec3(0.3f, -0.7f, -0.7f));
    w.frame();
    EXPECT_TRUE(w.input.keyReleased(SDLK_SPACE));
    // With the two frames above this makes 32, about 0.53 s, which is past the null entry at 0.5
    // s. That entry clears the set acceleration, and as no sensor is registered the source falls
    // back to Desktop.
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_EQ(w.input.accelerationSource(), AccelerationSource::Desktop);
}

TEST(ScriptPlayback, TimesCountFromWhenTheScriptIsSet) {
    World world;
    Input input;
    InputSystem& system = world.system<InputSystem>();
    system.useInput(input);
    // Puts the world's clock at about 1.67 s, far beyond the script's 0.05 s. If times counted
    // from the start of the world, the key would go down in the first frame after setScript, not
    // the third.
    for (int i = 0; i < 100; ++i) world.frame(Time::headlessFrame);
    system.setScript(InputScript::parse(R"({"t": 0.05, "key": "Up", "down": true})", "late.jsonl"));
    world.frame(Time::headlessFrame);
    world.frame(Time::headlessFrame);
    EXPECT_FALSE(input.keyHeld(SDLK_UP));
    world.frame(Time::headlessFrame);
    EXPECT_TRUE(input.keyPressed(SDLK_UP));
}

struct BadScript {
    const char* name;
    const char* text;
    std::vector<std::string> fragments;   // each must be in the message
};
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class BadScriptFile : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptFile, NamesTheFileTheEntryAndWhatWasExpected) {
    const BadScript& c = GetParam();
    // The case name is part of the file name, so cases running side by side do not write to the
    // same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kaasu-input-" + std::string(c.name) + ".jsonl")).string();
    {
        // Binary mode writes each \n unchanged on every platform. The inner scope closes the
        // stream, which flushes it, before loadScript opens the file.
        std::ofstream out(path, std::ios::binary);
        out << c.text;
    }
    World world;
    InputSystem& system = world.system<InputSystem>();
    try {
        system.loadScript(path);
        // Unlike FAIL this does not return, so the temporary file is still removed at the end.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with(path + ": ")) << message;
        for (const std::string& f : c.fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
    }
    // A refused file must not leave a partly read script installed.
    EXPECT_FALSE(system.hasScript());
    std::remove(path.c_str());
}

// A valid first event, so that a later event for finger 0 finds it already down.
constexpr const char* kGoodTouch = R"({"t": 0, "touch": 0, "phase": "began", "x": 1, "y": 2})";

INSTANTIATE_TEST_SUITE_P(Scripts, BadScriptFile, ::testing::Values(
    BadScript{"UnknownKey", "{\"t\": 0, \"key\": \"Up\", \"down\": true}\n\n{\"t\": 1, \"key\": \"Upp\", \"down\": true}\n",
              {"line 3: /key: ", "expected a key name", "\"Upp\""}},
    BadScript{"MissingDown", R"({"t": 0, "key": "Up"})", {"line 1: /down: missing"}},
    BadScript{"DownNotBool", R"({"t": 0, "button": "throttle", "down": 1})", {"/down: expected true or false; got 1"}},
    BadScript{"Misspelt", R"({"t": 0, "key": "Up", "donw": true})", {"line 1: /donw: unexpected member", "t, key, down"}},
    BadScript{"NoTime", R"({"key": "Up", "down": true})", {"/t: missing"}},
    BadScript{"NegativeTime", R"({"t": -1, "key": "Up", "down": true})", {"/t: expected a time of 0 or more"}},
    BadScript{"TwoKinds", R"({"t": 0, "key": "Up", "button": "x", "down": true})", {"line 1: expected exactly one of"}},
    BadScript{"NoKind", R"({"t": 0, "down": true})", {"line 1: expected exactly one of \"key\", \"touch\""}},
    BadScript{"BadPhase", R"({"t": 0, "touch": 0, "phase": "start", "x": 1, "y": 2})",
              {"/phase: expected began, moved, ended or canceled; got \"start\""}},
    BadScript{"FingerOutOfRange", R"({"t": 0, "touch": 12, "phase": "began", "x": 1, "y": 2})",
              {"/touch: expected a finger id from 0 to 9"}},
    BadScript{"HalfAPosition", R"({"t": 0, "touch": 0, "phase": "began", "x": 1})", {"\"y\" is missing"}},
    BadScript{"MovedBeforeBegan", R"({"t": 1, "touch": 2, "phase": "moved", "x": 1, "y": 2})",
              {"line 1: /phase: touch 2 is not down; expected began first"}},
    BadScript{"BeganTwice", "{\"t\": 0, \"touch\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 2}\n{\"t\": 0.5, \"touch\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 2}",
              {"line 2: /phase: touch 0 is already down"}},
    BadScript{"AccelTooShort", R"({"t": 0, "accel": [0.3, -0.7]})", {"/accel: expected [x, y, z] in g, or null"}},
    BadScript{"LineSyntax", "{\"t\": 0, \"key\": \"Up\", \"down\": true}\n{\"t\": 1, \"key\": \"Up\" \"down\": false}",
              {"line 2: not valid JSON"}},
    BadScript{"ArrayEntry", "[\n  {\"t\": 0, \"key\": \"Up\", \"down\": true},\n  {\"t\": 1, \"kee\": \"Up\", \"down\": false}\n]",
              {": /1: expected exactly one of"}},
    BadScript{"ArrayNotObject", "[1]", {": /0: expected an event object; got 1"}},
    BadScript{"ArraySyntax", "[\n {\"t\": 0,\n \"key\": }\n]", {"not valid JSON", "line 3"}},
    BadScript{"GoodTouchThenBad", "{\"t\": 0, \"touch\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 2}\n{\"t\": 1, \"touch\": 0, \"phase\": \"ended\", \"x\": \"far\", \"y\": 2}",
              {"line 2: /x: expected a number; got \"far\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFile, AMissingFileIsNamed) {
    World world;
    try {
        world.system<InputSystem>().loadScript("/nonexistent/ride.jsonl");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // Compares the whole message, so nothing may come before the path or after the reason.
        EXPECT_STREQ(e.what(), "/nonexistent/ride.jsonl: cannot be read");
    }
}

TEST(ScriptFile, ATouchMayEndWithoutAPosition) {
    const InputScript script = InputScript::parse(
        std::string(kGoodTouch) + "\n" + R"({"t": 1, "touch": 0, "phase": "ended"})", "lift.jsonl");
    // Fatal on a wrong count, because the next line indexes the second event.
    ASSERT_EQ(script.events().size(), 2u);
    // An ended touch may leave out both x and y, and the event then records that it has no
    // position. The duration is the time of the last event, here 1.0.
    EXPECT_FALSE(script.events()[1].hasPosition);
    EXPECT_DOUBLE_EQ(script.duration(), 1.0);
}

}  // namespace

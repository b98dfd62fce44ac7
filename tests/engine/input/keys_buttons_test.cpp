// Keys, the back key, and the binding table that turns keys and pad buttons into presses and
// releases of named on-screen buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/input/input.h"
#include "tests/engine/input/input_test_events.h"

using namespace eng;
using namespace input_test;

namespace {

// What a key or button read in one frame: 'P' pressed, 'R' released, 'H' held, '.' up;
// pressed and released in one frame would read '!'.
char keyFrame(const Input& input, SDL_Keycode key) {
    // The double case is tested first; below it, a key that was both pressed and released would
    // come back as 'P' and hide the release.
    if (input.keyPressed(key) && input.keyReleased(key)) return '!';
    if (input.keyPressed(key)) return 'P';
    if (input.keyReleased(key)) return 'R';
    return input.keyHeld(key) ? 'H' : '.';
}

char buttonFrame(const Input& input, std::string_view name) {
    if (input.buttonPressedThisFrame(name) && input.buttonReleasedThisFrame(name)) return '!';
    if (input.buttonPressedThisFrame(name)) return 'P';
    if (input.buttonReleasedThisFrame(name)) return 'R';
    return input.buttonHeld(name) ? 'H' : '.';
}

// Key changes to send before each frame: "d" down, "u" up, "" nothing, "du" both in one frame.
struct KeyCase {
    // GoogleTest uses this as the test's name suffix, so it must be unique within the table and
    // made of letters and digits.
    const char* name;
    std::vector<std::string> beforeFrame;
    std::string expected;   // one keyFrame character per frame
};
// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTiming : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTiming, PressAndReleaseReadOnceEachInOrder) {
    const KeyCase& c = GetParam();
    Input input;
    std::string seen;
    for (const std::string& changes : c.beforeFrame) {
        // Only 'd' means down; any other letter is sent as up. The whole entry goes in before one
        // beginFrame, so several changes of the key compete for the same frame.
        for (char ch : changes) input.handleSdlEvent(keyEvent(SDLK_UP, ch == 'd'));
        input.beginFrame();
        seen += keyFrame(input, SDLK_UP);
    }
    EXPECT_EQ(seen, c.expected);
}

// Changes that arrive together are spread out, one per frame. With "dudu" everything is sent
// before the first frame, yet the four frames read P, R, P, R. In the third case "ud" gives R in
// its own frame and P in the next one, where no event arrives; the last "u" then gives R.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTiming, ::testing::Values(
    KeyCase{"Hold", {"d", "", "", "u", ""}, "PHHR."},
    KeyCase{"TapWithinOneFrame", {"du", "", ""}, "PR."},
    KeyCase{"ReleaseAndPressWithinOneFrame", {"d", "", "ud", "", "u"}, "PHRPR"},
    KeyCase{"StutterWithinOneFrame", {"dudu", "", "", ""}, "PRPR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, KeyRepeatsDoNotPressAgain) {
    Input input;
    input.handleSdlEvent(keyEvent(SDLK_SPACE, true));
    input.beginFrame();
    // The third argument marks the event as an auto-repeat. The key stays held from the first
    // event, so the repeat must change nothing.
    input.handleSdlEvent(keyEvent(SDLK_SPACE, true, true));
    input.beginFrame();
    EXPECT_FALSE(input.keyPressed(SDLK_SPACE));
    EXPECT_TRUE(input.keyHeld(SDLK_SPACE));
}

TEST(Keys, EscapeAndThePhonesBackButtonAreTheBackKeyForOneFrame) {
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Input input;
        input.handleSdlEvent(keyEvent(SDLK_BACKSPACE, true));
        input.beginFrame();
        EXPECT_FALSE(input.backPressed()) << "only the back keys";
        input.handleSdlEvent(keyEvent(back, true));
        input.beginFrame();
        EXPECT_TRUE(input.backPressed()) << keyName(back);
        input.beginFrame();
        EXPECT_FALSE(input.backPressed()) << "held is not pressed again";
        input.handleSdlEvent(keyEvent(back, false));
        input.beginFrame();
        EXPECT_FALSE(input.backPressed());
    }
}

TEST(Keys, APadsStartButtonIsTheBackKeyToo) {
    Input input;
    input.handleSdlEvent(padButton(SDL_CONTROLLER_BUTTON_A, true));
    input.beginFrame();
    EXPECT_FALSE(input.backPressed());
    input.handleSdlEvent(padButton(SDL_CONTROLLER_BUTTON_START, true));
    input.beginFrame();
    EXPECT_TRUE(input.backPressed());
    input.beginFrame();
    EXPECT_FALSE(input.backPressed()) << "held is not pressed again";
}

TEST(Keys, EveryNameInTheTableRoundTrips) {
    for (const char* name : {"Up", "Space", "LeftShift", "W", "7", "F12", "Escape", "PageDown"}) {
        const auto key = keyFromName(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(keyName(*key), name);
    }
    // SDL's key codes for letters are the lower-case ones, while the table spells the names in
    // upper case; hence W gives SDLK_w and a lower-case name gives no value.
    EXPECT_EQ(keyFromName("W"), SDLK_w);
    EXPECT_FALSE(keyFromName("w").has_value()) << "names are exact";
    EXPECT_FALSE(keyFromName("").has_value());
    EXPECT_EQ(padButtonFromName("RightTrigger"), PadButton::RightTrigger);
}

TEST(BoundButtons, AKeyPressesAndReleasesItsButtonOnceEach) {
    Input input;
    input.bindings().bind(SDLK_UP, "throttle");
    input.bindings().bind(SDLK_w, "throttle");
    input.bindings().bind(SDLK_UP, "headlight");

    // Up down; W joins while Up is held; Up lets go while W still holds; W lets go.
    const std::vector<std::vector<SDL_Event>> frames = {
        {keyEvent(SDLK_UP, true)}, {}, {keyEvent(SDLK_w, true)}, {keyEvent(SDLK_UP, false)},
        {keyEvent(SDLK_w, false)}, {}};
    std::string throttle;
    std::string headlight;
    for (const auto& events : frames) {
        for (const SDL_Event& e : events) input.handleSdlEvent(e);
        input.beginFrame();
        throttle += buttonFrame(input, "throttle");
        headlight += buttonFrame(input, "headlight");
    }
    // A button is held while at least one of its keys is. In the fourth frame Up lets go, so
    // headlight reads R, but throttle stays H because W is down until the fifth.
    EXPECT_EQ(throttle, "PHHHR.");
    EXPECT_EQ(headlight, "PHHR..");
    EXPECT_EQ(buttonFrame(input, "nosuchbutton"), '.');
}

TEST(BoundButtons, PadButtonsAndTriggersPressButtons) {
    Input input;
    input.bindings().bind(PadButton::A, "Brake");
    input.bindings().bind(PadButton::RightTrigger, "throttle");

    input.handleSdlEvent(padButton(SDL_CONTROLLER_BUTTON_A, true));
    // SDL triggers run from 0 to 32767, so 30000 is about 0.92 of the travel, the later 14000
    // about 0.43 and 1000 about 0.03. The release point therefore lies between the last two.
    input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    input.beginFrame();
    EXPECT_TRUE(input.buttonPressedThisFrame("Brake"));
    EXPECT_TRUE(input.buttonPressedThisFrame("throttle"));

    input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000));   // eased off a little
    input.beginFrame();
    EXPECT_TRUE(input.buttonHeld("throttle")) << "a trigger lets go only well below its press point";
    input.handleSdlEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
    input.handleSdlEvent(padButton(SDL_CONTROLLER_BUTTON_A, false));
    input.beginFrame();
    EXPECT_TRUE(input.buttonReleasedThisFrame("throttle"));
    EXPECT_TRUE(input.buttonReleasedThisFrame("Brake"));
}

TEST(BoundButtons, ScriptedButtonsAndBindingsChangedMidRunWork) {
    Input input;
    // A scripted button goes down and up by explicit calls, and each change shows as a press or
    // release at the next beginFrame.
    input.setButtonDown("nitrobutton", true);
    input.beginFrame();
    EXPECT_TRUE(input.buttonPressedThisFrame("nitrobutton"));
    input.setButtonDown("nitrobutton", false);
    input.beginFrame();
    EXPECT_TRUE(input.buttonReleasedThisFrame("nitrobutton"));

    input.handleSdlEvent(keyEvent(SDLK_n, true));
    input.beginFrame();
    EXPECT_FALSE(input.buttonHeld("nitrobutton"));
    // The key has been down since before the binding existed. The press comes from the held state,
    // so no new key event is needed.
    input.bindings().bind(SDLK_n, "nitrobutton");
    input.beginFrame();
    EXPECT_TRUE(input.buttonPressedThisFrame("nitrobutton")) << "a new binding counts from the next frame";
    // The key is still down here, so removing its binding has to release the button; otherwise it
    // would stay held with nothing left to let it go.
    input.bindings().clear();
    input.beginFrame();
    EXPECT_TRUE(input.buttonReleasedThisFrame("nitrobutton"));
}

// The UI walks every known button each frame.
TEST(BoundButtons, TheButtonListNamesEveryBoundButtonWithItsState) {
    Input input;
    input.bindings().loadDesktopDefaults();
    input.handleSdlEvent(keyEvent(SDLK_SPACE, true));
    input.beginFrame();
    std::vector<std::string> pressed;
    bool sawThrottle = false;
    for (const ButtonState& b : input.buttons()) {
        if (b.pressed) pressed.push_back(b.name);
        // Space does not drive the throttle, so finding it here shows that buttons at rest are
        // listed too.
        sawThrottle = sawThrottle || b.name == "throttle";
    }
    EXPECT_EQ(pressed, std::vector<std::string>{"leanback"});
    EXPECT_TRUE(sawThrottle);
}

TEST(BindingTable, DesktopDefaultsBindTheArrowsToButtonsAndTilt) {
    Bindings b;
    b.loadDesktopDefaults();
    const auto pressesButton = [&](InputCode input, const std::string& name) {
        for (const ButtonBinding& x : b.buttons())
            if (x.input == input && x.button == name) return true;
        return false;
    };
    const auto tiltOf = [&](SDL_Keycode key) {
        for (const TiltBinding& t : b.tilts())
            if (t.input == InputCode::key(key)) return t.direction;
        // No tilt bound reads as 0, which fails both direction checks below, so a missing row
        // cannot pass unnoticed.
        return 0.0f;
    };
    EXPECT_TRUE(pressesButton(InputCode::key(SDLK_UP), "throttle"));
    EXPECT_TRUE(pressesButton(InputCode::key(SDLK_w), "throttle"));
    EXPECT_TRUE(pressesButton(InputCode::key(SDLK_SPACE), "leanback"));
    EXPECT_TRUE(pressesButton(InputCode::key(SDLK_DOWN), "Brake"));
    EXPECT_TRUE(pressesButton(InputCode::pad(PadButton::RightTrigger), "throttle"));
    EXPECT_EQ(tiltOf(SDLK_LEFT), -1.0f);
    EXPECT_EQ(tiltOf(SDLK_d), 1.0f);
}

struct BadTable {
    const char* name;
    const char* text;
    std::vector<std::string> fragments;   // each must be in the message
};
void PrintTo(const BadTable& c, std::ostream* os) { *os << c.name; }

class BadBindingTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadBindingTable, IsRefusedWithTheFileThePlaceAndWhatWasExpected) {
    const BadTable& c = GetParam();
    Bindings b;
    // This binding is there before the load, so the checks after the catch can tell an untouched
    // table from one that was emptied or partly filled.
    b.bind(SDLK_UP, "throttle");
    try {
        b.loadJson(c.text, "content/input/desktop.json");
        // FAIL returns from the test at once, so the checks on the table run only after a refusal.
        // Only ContentError is caught here, so another exception type fails the test.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with("content/input/desktop.json: ")) << message;
        for (const std::string& f : c.fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
    }
    ASSERT_EQ(b.buttons().size(), 1u) << "a bad file leaves the table as it was";
    EXPECT_EQ(b.buttons()[0].button, "throttle");
}

// The places are JSON paths with indexes from 0, so /1/key is the key member of the second row. In
// that case the first row is valid, and a loader that bound rows as it read them would leave it
// behind and fail the checks on the table.
INSTANTIATE_TEST_SUITE_P(Bindings, BadBindingTable, ::testing::Values(
    BadTable{"NotAnArray", R"({"key": "Up"})", {"expected an array"}},
    BadTable{"Syntax", "[{\"key\": \"Up\",\n \"button\" \"throttle\"}]", {"not valid JSON", "line 2"}},
    BadTable{"UnknownKey", R"([{"key": "Up", "button": "a"}, {"key": "Upp", "button": "b"}])",
             {"/1/key", "expected a key name", "\"Upp\""}},
    BadTable{"UnknownPad", R"([{"pad": "Trigger", "button": "a"}])", {"/0/pad", "expected a pad button name"}},
    BadTable{"KeyAndPad", R"([{"key": "Up", "pad": "A", "button": "a"}])", {"/0: ", "exactly one of \"key\" or \"pad\""}},
    BadTable{"NoEffect", R"([{"key": "Up"}])", {"/0: ", "exactly one of \"button\" or \"tilt\""}},
    BadTable{"TiltTooFar", R"([{"key": "A", "tilt": -2}])", {"/0/tilt", "from -1 to 1"}},
    BadTable{"Misspelt", R"([{"key": "Up", "buton": "a"}])", {"/0/buton", "unexpected member"}},
    BadTable{"EmptyName", R"([{"key": "Up", "button": ""}])", {"/0/button", "expected a button name"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The two named axes: arrow keys or WASD, the pad's stick for steering, and a script's held value,
// summed and kept within -1..1; opposite keys cancel.
TEST(Axes, KeysStickAndScriptAddUpWithinOne) {
    // Each row gives the inputs first and the expected axes last. For the clamp, a key at 1 plus a
    // stick at 0.7 makes 1.7 and reads 1; for opposite keys, Left and D give -1 + 1 = 0, so an
    // arrow and a letter count on the same axis.
    const struct {
        const char* what;
        std::vector<SDL_Keycode> keys;
        float stick;
        float scriptedH, scriptedV;
        float horizontal, vertical;
    } rows[] = {
        {"nothing", {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"arrows", {SDLK_RIGHT, SDLK_UP}, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"letters", {SDLK_a, SDLK_s}, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f},
        {"opposite keys cancel", {SDLK_LEFT, SDLK_d, SDLK_w, SDLK_DOWN}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"stick", {}, -0.4f, 0.0f, 0.0f, -0.4f, 0.0f},
        {"key and stick clamp", {SDLK_RIGHT}, 0.7f, 0.0f, 0.0f, 1.0f, 0.0f},
        {"script", {}, 0.0f, 0.25f, -1.0f, 0.25f, -1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh Input per row keeps held keys and scripted values from leaking into the next
        // sum.
        Input input;
        for (SDL_Keycode k : row.keys) input.setKey(k, true);
        input.setPadStick(row.stick);
        input.setAxis("Horizontal", row.scriptedH);
        input.setAxis("Vertical", row.scriptedV);
        input.beginFrame();
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), row.horizontal);
        EXPECT_FLOAT_EQ(input.axis("Vertical"), row.vertical);
        EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    }
}

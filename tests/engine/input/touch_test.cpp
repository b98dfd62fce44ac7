// Touches: phases that advance once per frame, deltas, finger ids, the bottom-left origin, the
// mouse as touch 0 and the desktop pinch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "tests/engine/input/input_test_events.h"

using namespace eng;
using namespace input_test;

namespace {

// One touch copied out of Input, with the frame it was read in. Tests collect these across several
// frames and check them afterwards, when the live touches have already moved on to another phase
// or gone.
struct Seen {
    int frame = 0;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};
};

std::string show(const Seen& s) {
    return "frame " + std::to_string(s.frame) + " finger " + std::to_string(s.fingerId) + " " +
           std::string(touchPhaseName(s.phase)) + " at (" + std::to_string(s.position.x) + ", " +
           std::to_string(s.position.y) + ") delta (" + std::to_string(s.delta.x) + ", " +
           std::to_string(s.delta.y) + ")";
}

// Entries keep the order of Input's own list. The frame number comes from the caller's counter and
// is only a label, so it has to match the frames advanced so far.
std::vector<Seen> touchesOf(const Input& input, int frame) {
    std::vector<Seen> out;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.touch(i);
        out.push_back(Seen{frame, t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return out;
}

// The finger id is not compared here, so tests that care about it check it themselves. Every
// failure prints the whole touch through show(), because one wrong float says little without its
// frame and phase.
void expectSeen(const Seen& actual, int frame, TouchPhase phase, Vec2 position, Vec2 delta) {
    EXPECT_EQ(actual.frame, frame) << show(actual);
    EXPECT_EQ(actual.phase, phase) << show(actual);
    EXPECT_FLOAT_EQ(actual.position.x, position.x) << show(actual);
    EXPECT_FLOAT_EQ(actual.position.y, position.y) << show(actual);
    EXPECT_FLOAT_EQ(actual.delta.x, delta.x) << show(actual);
    EXPECT_FLOAT_EQ(actual.delta.y, delta.y) << show(actual);
}

TEST(ScriptedTouch, DragReadsBeganMovedEndedWithDeltasInTheFramesTheScriptNames) {
    World world;
    Input input;
    InputSystem& system = world.system<InputSystem>();
    // The system feeds this local Input, so the touches made by the script can be read from it
    // straight after world.frame().
    system.useInput(input);
    // Times are in seconds and positions are already in the game's bottom-left space: y 200 is
    // expected back as 200, so no screen size has to be set.
    system.setScript(InputScript::parse(R"(
        {"t": 0,    "touch": 0, "phase": "began", "x": 100, "y": 200}
        {"t": 0.05, "touch": 0, "phase": "moved", "x": 130, "y": 180}
        {"t": 0.1,  "touch": 0, "phase": "moved", "x": 160, "y": 180}
        {"t": 0.15, "touch": 0, "phase": "ended", "x": 170, "y": 190}
    )", "drag.jsonl"));

    // Frames of 1/60 s: the events fall due in frames 1, 3, 6 and 9.
    std::vector<Seen> changes;
    // The last event falls due in frame 9 (0.15 s * 60), which leaves frames 10 to 12 to show that
    // the ended touch does not linger.
    for (int frame = 1; frame <= 12; ++frame) {
        world.frame(Time::headlessFrame);
        ASSERT_LE(input.touchCount(), 1) << "frame " << frame;
        for (const Seen& s : touchesOf(input, frame)) {
            EXPECT_EQ(s.fingerId, 0);
            // Frames between two events read Stationary. They are checked on the spot and kept out
            // of the list, so that changes holds one entry per script line.
            if (s.phase != TouchPhase::Stationary) {
                changes.push_back(s);
            } else {
                EXPECT_EQ(s.delta, Vec2(0.0f)) << show(s);
                // Guards the back() below: a touch must not read Stationary before its Began has
                // been seen.
                ASSERT_FALSE(changes.empty());
                EXPECT_EQ(s.position, changes.back().position) << show(s);
            }
        }
        if (frame >= 10) {
            EXPECT_EQ(input.touchCount(), 0) << "an ended touch is gone after one frame";
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    expectSeen(changes[0], 1, TouchPhase::Began, {100, 200}, {0, 0});
    // The delta is measured from the previous position: 130 - 100 = 30 and 180 - 200 = -20.
    expectSeen(changes[1], 3, TouchPhase::Moved, {130, 180}, {30, -20});
    expectSeen(changes[2], 6, TouchPhase::Moved, {160, 180}, {30, 0});
    // The ending event brings its own movement, from (160, 180) to (170, 190). It is reported as
    // the delta of the Ended frame, with no extra Moved frame before it.
    expectSeen(changes[3], 9, TouchPhase::Ended, {170, 190}, {10, 10});
    EXPECT_TRUE(system.scriptFinished());
}

// SDL gives window pixels from the top-left; the game reads them from the bottom-left.
TEST(SdlTouch, MouseAndFingersReadWithTheOriginBottomLeft) {
    Input input;
    input.setScreenSize(800, 600);

    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, true, 10, 20));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0) << "the mouse is touch 0";
    // The flip is height - 1 - y, so 600 - 1 - 20 = 579. Row 0 becomes 599 and row 599 becomes 0,
    // which keeps results inside the window.
    EXPECT_EQ(input.touch(0).position, Vec2(10, 579));

    input.handleSdlEvent(mouseMotion(40, 0));   // up to the top row
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).position, Vec2(40, 599));
    // Measured after the flip: y goes from 579 to 599, so a falling SDL y gives a positive delta.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(30, 20)) << "moving up the window is +y";
    EXPECT_EQ(input.mousePosition(), Vec2(40, 599));

    // Three events arrive before one beginFrame(). The release and the finger's Began can share
    // that frame because they belong to different touches, while the finger's motion has to wait,
    // as its touch shows one phase per frame.
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, false, 40, 0));
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 77, 0.25f, 0.0f));   // top edge
    input.handleSdlEvent(finger(SDL_FINGERMOTION, 77, 0.25f, 1.0f));   // bottom edge, next frame
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(1).fingerId, 1) << "id 0 is still ending this frame";
    // SDL finger coordinates run from 0 to 1 and are scaled by size - 1, so that 1.0 lands on the
    // last pixel: 0.25 * 799 = 199.75.
    EXPECT_FLOAT_EQ(input.touch(1).position.x, 0.25f * 799.0f);
    EXPECT_FLOAT_EQ(input.touch(1).position.y, 599.0f);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // The mouse touch has left the list, so the finger has slid from index 1 to index 0. An index
    // is good for one frame; fingerId is what follows a contact.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.touch(0).position.y, 0.0f);
    EXPECT_FLOAT_EQ(input.touch(0).deltaPosition.y, -599.0f);
}

TEST(SdlTouch, WindowResizeChangesTheFlip) {
    Input input;
    input.setScreenSize(800, 600);
    // The event alone must update the height used by the flip: 768 - 1 - 0 = 767, where the old
    // height would give 599.
    input.handleSdlEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, true, 0, 0));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, Vec2(0, 767));
}

// SDL copies touches into mouse events and (when asked) the mouse into touches; each physical
// contact must still be one touch.
TEST(SdlTouch, SdlsSynthesisedCopiesAreNotCountedTwice) {
    Input input;
    input.setScreenSize(800, 600);
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger, and SDL_MOUSE_TOUCHID
    // below marks the reverse. Of the four presses, the first and third are real, so two touches
    // must remain.
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, true, 400, 300, SDL_TOUCH_MOUSEID));
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 0, 0.125f, 0.1f, SDL_MOUSE_TOUCHID));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST(TouchPhases, ATapShorterThanAFrameStillReadsBeganThenEnded) {
    Input input;
    // setTouch() takes game coordinates directly, so nothing is flipped. All three phases are set
    // before the first frame begins.
    input.setTouch(0, TouchPhase::Began, Vec2(50, 60));
    input.setTouch(0, TouchPhase::Moved, Vec2(55, 60));
    input.setTouch(0, TouchPhase::Ended, Vec2(58, 61));

    std::vector<Seen> seen;
    for (int frame = 1; frame <= 3; ++frame) {
        input.beginFrame();
        for (const Seen& s : touchesOf(input, frame)) seen.push_back(s);
    }
    ASSERT_EQ(seen.size(), 2u);
    expectSeen(seen[0], 1, TouchPhase::Began, {50, 60}, {0, 0});
    // The move to (55, 60) never gets a frame of its own. It is folded into the Ended frame, whose
    // delta runs from the position last shown: 58 - 50 = 8 and 61 - 60 = 1.
    expectSeen(seen[1], 2, TouchPhase::Ended, {58, 61}, {8, 1});
}

// Lifting and touching again with the same id within one frame: the new touch waits a frame so
// an id is never listed twice, and both touches are seen whole.
TEST(TouchPhases, AReusedFingerIdWaitsForTheOldTouchToEnd) {
    Input input;
    input.setTouch(3, TouchPhase::Began, Vec2(10, 10));
    input.beginFrame();
    // With no position given, the touch ends where it last was, hence (10, 10) and a zero delta
    // below.
    input.setTouch(3, TouchPhase::Ended);
    input.setTouch(3, TouchPhase::Began, Vec2(90, 90));

    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    expectSeen(touchesOf(input, 2)[0], 2, TouchPhase::Ended, {10, 10}, {0, 0});
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 3);
    // The delta is zero, not (80, 80): the new touch starts from its own position and inherits
    // nothing from the old one with the same id.
    expectSeen(touchesOf(input, 3)[0], 3, TouchPhase::Began, {90, 90}, {0, 0});
}

// SDL's finger ids (1001 and up) are mapped to small ids starting at 0. The list stays in the
// order of going down, so after the reuse the older finger with id 1 comes before the newer one
// with id 0.
TEST(TouchPhases, FingersKeepTheirIdsInTheOrderTheyWentDown) {
    Input input;
    input.setScreenSize(100, 100);
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f));
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 1002, 0.2f, 0.2f));
    input.beginFrame();
    input.handleSdlEvent(finger(SDL_FINGERUP, 1001, 0.1f, 0.1f));
    input.beginFrame();
    // Id 0 is still taken during the frame that shows Ended, so one more frame must pass before
    // the next finger can get it.
    input.beginFrame();   // the first finger is gone
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 1003, 0.3f, 0.3f));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(1).fingerId, 0) << "a freed id is given out again";
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST(TouchPhases, LosingFocusCancelsEveryTouch) {
    Input input;
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, true, 10, 10));
    input.handleSdlEvent(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    input.beginFrame();
    input.handleSdlEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
    // The touch was already closed by the cancel, so this release must neither bring it back nor
    // add an Ended frame.
    input.handleSdlEvent(mouseButton(SDL_BUTTON_LEFT, false, 10, 10));   // arrives late
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// Measures along x alone and reads touches 0 and 1, so two touches must be present.
float spread(const Input& input) {
    return std::abs(input.touch(1).position.x - input.touch(0).position.x);
}

TEST(DesktopPinch, CtrlAndTheWheelGiveTwoFingersMovingApartAndTogether) {
    Input input;
    input.setScreenSize(800, 600);
    // Places the pinch centre before the pinch starts: 600 - 1 - 299 = 300.
    input.handleSdlEvent(mouseMotion(400, 299));   // (400, 300) from the bottom-left
    input.handleSdlEvent(mouseWheel(2.0f));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0) << "no pinch without Ctrl";

    input.handleSdlEvent(keyEvent(SDLK_LCTRL, true));
    input.handleSdlEvent(mouseWheel(1.0f));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
    EXPECT_NE(input.touch(0).fingerId, input.touch(1).fingerId);
    // The fingers lie evenly on both sides of the pointer, so their midpoint is the pointer
    // position.
    const Vec2 centre = (input.touch(0).position + input.touch(1).position) * 0.5f;
    EXPECT_EQ(centre, Vec2(400, 300));
    const float start = spread(input);

    input.handleSdlEvent(mouseWheel(3.0f));
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_GT(spread(input), start) << "wheel up spreads the fingers";
    const float wide = spread(input);

    input.handleSdlEvent(mouseWheel(-2.0f));
    input.beginFrame();
    EXPECT_LT(spread(input), wide) << "wheel down pinches them";

    // Letting go of Ctrl ends a wheel pinch, and both fingers still get their Ended frame.
    input.handleSdlEvent(keyEvent(SDLK_LCTRL, false));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
}

TEST(DesktopPinch, CtrlAndARightDragPinchesUntilTheButtonIsReleased) {
    Input input;
    input.setScreenSize(800, 600);
    input.handleSdlEvent(keyEvent(SDLK_RCTRL, true));
    input.handleSdlEvent(mouseButton(SDL_BUTTON_RIGHT, true, 400, 300));
    input.beginFrame();
    // Exactly two touches: the right button starts the pair without adding a touch of its own, and
    // no wheel movement is needed.
    ASSERT_EQ(input.touchCount(), 2);
    const float start = spread(input);

    input.handleSdlEvent(mouseMotion(360, 300));   // drag left: together
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_LT(spread(input), start);
    input.handleSdlEvent(mouseMotion(0, 300));     // far left: the fingers stop short of meeting
    input.beginFrame();
    EXPECT_LT(input.touch(0).position.x, input.touch(1).position.x) << "they never cross";
    // minSpread is the least distance of one finger from the centre, so the gap between the two is
    // twice that.
    EXPECT_FLOAT_EQ(spread(input), 2.0f * MouseTouches::minSpread);

    // Ctrl is still down here, so it is the button release that ends this kind of pinch.
    input.handleSdlEvent(mouseButton(SDL_BUTTON_RIGHT, false, 0, 300));
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace

// Touches and named input buttons reach the operations bound to on-screen buttons.
#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::Heard;
using ui_test::UiWorld;

namespace {

// Drives buttons with touches and keys and checks which bound calls come out, in what order and
// with what argument. Each test places buttons on the canvas, binds their events to operations of
// a probe, feeds input, and then compares what the probe heard with whether the button still
// counts as pressed. The touch and tap helpers run their own frames, whereas setTouch and setKey
// only set input state that the next frame reads, so several inputs can be made to land in one
// frame. Probe counts add up over a whole test, so later expectations include earlier presses.
struct ArgumentCase {
    const char* name;
    const char* operation;
    Value argument;
};

class ButtonArgument : public UiWorld, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ButtonArgument, ScriptedTapCallsTheBoundOperationWithItsArgument) {
    const ArgumentCase& c = GetParam();
    UiButton& b = button("gearup", {200.0f, -100.0f});
    b.onClick.add(probe->gameObject(), c.operation, c.argument);
    tap(0, screenAt({200.0f, -100.0f}));
    // An assert rather than an expect, because the lines below index heard[0]. Size 1 also shows
    // that one tap makes one call, not one at down and another at up.
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].operation, c.operation);
    // Compares the variant itself, so the type held must match as well as the value: an int 3 that
    // arrived as the float 3.0 would fail here.
    EXPECT_EQ(probe->heard[0].argument.v, c.argument.v);
}

// One case for each kind of value a call can carry, and one without any. The string is "4" so that
// text which looks like a number must still arrive as text.
INSTANTIATE_TEST_SUITE_P(Arguments, ButtonArgument,
                         ::testing::Values(ArgumentCase{"Int", "takeInt", Value(3)},
                                           ArgumentCase{"Float", "takeFloat", Value(-1.0f)},
                                           ArgumentCase{"String", "takeString", Value("4")},
                                           ArgumentCase{"Bool", "takeBool", Value(true)},
                                           ArgumentCase{"None", "clicked", Value()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWorld, CallReachesEveryComponentOfTheTargetThatHasTheOperation) {
    auto& second = probe->gameObject().addComponent<ui_test::UiProbe>();
    UiButton& b = button("b", {0.0f, 0.0f});
    // The binding names an object and an operation, not a component, so this one call has to fan
    // out to both probes on the object, once each.
    b.onClick.add(probe->gameObject(), "clicked");
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("clicked"), 1);
    EXPECT_EQ(second.count("clicked"), 1);
}

// The riding controls: throttle on at pointer down, off at pointer up.
TEST_F(UiWorld, PointerDownAndUpReachTheirOperations) {
    UiButton& gas = button("gas", {500.0f, -250.0f});
    gas.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    gas.onClick.add(probe->gameObject(), "clicked");

    // The down call goes out in the frame where the touch begins. The click waits for the lift, so
    // "press" is the only entry so far.
    touch(0, TouchPhase::Began, screenAt({500.0f, -250.0f}));
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].operation, "press");
    EXPECT_EQ(probe->heard[0].argument.asFloat(), 1.0f);
    EXPECT_TRUE(gas.isPressed());
    // A finger that merely rests must not send the down call again, so the count stays at 1.
    touch(0, TouchPhase::Stationary, screenAt({500.0f, -250.0f}));
    EXPECT_EQ(probe->heard.size(), 1u);

    // Lifted 10 units right of and 10 above the press, which is still on the button, so the small
    // drift does not cost the click. The up call comes before the click, and both fall in this one
    // frame.
    touch(0, TouchPhase::Ended, screenAt({510.0f, -240.0f}));
    ASSERT_EQ(probe->heard.size(), 3u);
    EXPECT_EQ(probe->heard[1].operation, "release");
    EXPECT_EQ(probe->heard[1].argument.asFloat(), 0.0f);
    EXPECT_EQ(probe->heard[2].operation, "clicked");
    EXPECT_FALSE(gas.isPressed());
}

// A press belongs to the button it began on. That button gets the up call wherever the finger
// lifts, while the click also needs the lift to be over it.
TEST_F(UiWorld, UpReachesThePressedButtonWhenReleasedOutsideWithoutAClick) {
    UiButton& gas = button("gas", {0.0f, 0.0f});
    UiButton& other = button("other", {300.0f, 0.0f});
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    gas.onClick.add(probe->gameObject(), "clicked");
    // This binding is here to stay silent: "takeString" would be heard if the up call went to the
    // button under the lifted finger instead of the pressed one.
    other.onPointerUp.add(probe->gameObject(), "takeString", "other up");

    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    touch(0, TouchPhase::Moved, screenAt({300.0f, 0.0f}));
    touch(0, TouchPhase::Ended, screenAt({300.0f, 0.0f}));   // lifted over the other button
    EXPECT_EQ(probe->count("release"), 1);
    EXPECT_EQ(probe->count("clicked"), 0);
    EXPECT_EQ(probe->count("takeString"), 0);

    // Still delivered when the button was hidden while held.
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    // An inactive button cannot be hit, so the up call has to come from the remembered press and
    // not from a hit test at the lift. Without it a throttle would stay on after its panel closed.
    gas.gameObject().setActive(false);
    touch(0, TouchPhase::Ended, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("release"), 2);
    EXPECT_EQ(probe->count("clicked"), 0);
}

// Frames in which a finger only holds its button are not laid out; the lift is, so it clicks
// only where the button is when the finger comes up.
TEST_F(UiWorld, HeldFingerClicksOnlyWhereTheButtonIsWhenItLifts) {
    UiButton& gas = button("gas", {0.0f, 0.0f});
    gas.onClick.add(probe->gameObject(), "clicked");
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    touch(0, TouchPhase::Stationary, screenAt({0.0f, 0.0f}));
    gas.transform().setLocalPosition({300.0f, 0.0f, 0.0f});   // moved from under the held finger
    touch(0, TouchPhase::Stationary, screenAt({0.0f, 0.0f}));
    // The button now lies 300 units to the right, so the lift at the origin misses it: the press
    // ends, but no click is sent. A hit test on the layout from the Began frame would wrongly
    // click.
    touch(0, TouchPhase::Ended, screenAt({0.0f, 0.0f}));
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(probe->count("clicked"), 0);

    touch(0, TouchPhase::Began, screenAt({300.0f, 0.0f}));
    // The same run of held frames with the button left in place: the press must last through them
    // and still end in a click.
    for (int i = 0; i < 3; ++i) touch(0, TouchPhase::Stationary, screenAt({300.0f, 0.0f}));
    EXPECT_TRUE(gas.isPressed());
    touch(0, TouchPhase::Ended, screenAt({300.0f, 0.0f}));
    EXPECT_EQ(probe->count("clicked"), 1);
}

// Riding needs throttle and steering at once: each finger holds its own button.
TEST_F(UiWorld, TwoFingersHoldTwoButtonsAtOnce) {
    UiButton& gas = button("gas", {500.0f, -250.0f});
    UiButton& lean = button("leanleft", {-500.0f, -250.0f});
    // Both buttons bind the same operation names, so the second one gets a receiver of its own.
    // With a shared probe the counts could not tell which finger caused a call.
    auto& leanProbe = world.createObject("lean receiver").addComponent<ui_test::UiProbe>();
    gas.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    lean.onPointerDown.add(leanProbe.gameObject(), "press", -1.0f);
    lean.onPointerUp.add(leanProbe.gameObject(), "release", 0.0f);

    // Both touches are set before the single frame, so the two presses begin together. Calling
    // touch() twice would spread them over separate frames.
    input.setTouch(0, TouchPhase::Began, screenAt({500.0f, -250.0f}));
    input.setTouch(1, TouchPhase::Began, screenAt({-500.0f, -250.0f}));
    frame();
    EXPECT_TRUE(gas.isPressed());
    EXPECT_TRUE(lean.isPressed());
    EXPECT_EQ(probe->count("press"), 1);
    EXPECT_EQ(leanProbe.count("press"), 1);

    touch(1, TouchPhase::Ended, screenAt({-500.0f, -250.0f}));   // steering let go, throttle held
    EXPECT_TRUE(gas.isPressed());
    EXPECT_FALSE(lean.isPressed());
    EXPECT_EQ(leanProbe.count("release"), 1);
    EXPECT_EQ(probe->count("release"), 0);

    touch(0, TouchPhase::Ended, screenAt({500.0f, -250.0f}));
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(probe->count("release"), 1);
}

TEST_F(UiWorld, CopyOfAHeldButtonIsNotHeld) {
    UiButton& b = button("b", {0.0f, 0.0f});
    b.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    // Copied in the middle of a press, when the source has pressed state that could leak into the
    // copy. The bindings are copied, the press is not.
    GameObject& copy = world.instantiate(b.gameObject(), &canvas->transform());
    copy.transform().setLocalPosition({300.0f, 0.0f, 0.0f});
    EXPECT_FALSE(copy.component<UiButton>().isPressed());
    touch(0, TouchPhase::Ended, screenAt({0.0f, 0.0f}));
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(probe->count("release"), 1);   // the copy calls the same receiver; it was never pressed
}

// Cancelling ends the press as a lift does, so whatever the button holds on is let go, but it does
// not count as a click even though the finger is still over the button.
TEST_F(UiWorld, CanceledTouchReleasesWithoutAClick) {
    UiButton& b = button("b", {0.0f, 0.0f});
    b.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    b.onClick.add(probe->gameObject(), "clicked");
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    touch(0, TouchPhase::Canceled, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("release"), 1);
    EXPECT_EQ(probe->count("clicked"), 0);
}

// Keyboard play goes through the same code as touch.
TEST_F(UiWorld, NamedInputButtonPressesAndReleasesTheUiButtonOfThatName) {
    UiButton& gas = button("throttle", {500.0f, -250.0f});
    UiButton& renamed = button("Brake2place", {-500.0f, -250.0f});
    // The binding name is matched in place of the object's name, so the input "brake" finds an
    // object called "Brake2place". The other button sets none here and is found as "throttle".
    renamed.bindingName = "brake";
    gas.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    renamed.onPointerDown.add(probe->gameObject(), "takeBool", true);
    input.bindings().bind(SDLK_UP, "throttle");
    input.bindings().bind(SDLK_SPACE, "brake");

    input.setKey(SDLK_UP, true);
    input.setKey(SDLK_SPACE, true);
    frame();
    EXPECT_TRUE(gas.isPressed());
    EXPECT_TRUE(renamed.isPressed());
    EXPECT_EQ(probe->count("press"), 1);
    EXPECT_EQ(probe->count("takeBool"), 1);
    frame();   // held: nothing new
    // Two entries in all, "press" and "takeBool", both from the first frame.
    EXPECT_EQ(probe->heard.size(), 2u);

    input.setKey(SDLK_UP, false);
    frame();
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(probe->count("release"), 1);

    // A parked button is not pressed by its key either.
    gas.transform().setLocalPosition({9990.0f, 0.0f, 0.0f});
    // The key was released above, so this is a fresh key press and not a held one. The count stays
    // at the 1 from the first press.
    input.setKey(SDLK_UP, true);
    frame();
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(probe->count("press"), 1);
}

// A key held while its button is not there (a scene still loading, a panel parked, a scene
// reloaded under it) presses the button as soon as it shows, once.
TEST_F(UiWorld, AHeldKeyPressesItsButtonOnceTheButtonShows) {
    input.bindings().bind(SDLK_UP, "throttle");
    // The key goes down while no button of that name exists, so the press cannot hang on the frame
    // in which the key changed.
    input.setKey(SDLK_UP, true);
    frame();
    UiButton& gas = button("throttle", {9990.0f, 0.0f});
    gas.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    frame();
    EXPECT_EQ(probe->count("press"), 0);   // parked
    gas.transform().setLocalPosition({500.0f, -250.0f, 0.0f});
    // The first frame presses the button that has come into view; the second shows that the held
    // key does not press it again.
    frame();
    frame();
    EXPECT_TRUE(gas.isPressed());
    EXPECT_EQ(probe->count("press"), 1);

    // Its replacement, made while the key stays down, is pressed in its turn.
    world.destroy(gas.gameObject());
    // Runs one frame with the key down and the button gone, so the replacement meets a key that is
    // already held.
    frame();
    UiButton& again = button("throttle", {500.0f, -250.0f});
    again.onPointerDown.add(probe->gameObject(), "press", 2.0f);
    frame();
    EXPECT_TRUE(again.isPressed());
    // Counts both buttons: 1 from the destroyed one and 1 from its replacement.
    EXPECT_EQ(probe->count("press"), 2);
    input.setKey(SDLK_UP, false);
    frame();
    EXPECT_FALSE(again.isPressed());
}

// The button stays pressed while a key or a finger holds it, yet each of them sends its own up
// call on leaving. Here the finger's lift gives release 1 with the button still pressed, and the
// key's gives release 2 and ends the press.
TEST_F(UiWorld, KeyAndFingerOnOneButtonReleaseSeparately) {
    UiButton& gas = button("throttle", {0.0f, 0.0f});
    gas.onPointerUp.add(probe->gameObject(), "release", 0.0f);
    input.bindings().bind(SDLK_UP, "throttle");
    input.setKey(SDLK_UP, true);
    touch(0, TouchPhase::Began, screenAt({0.0f, 0.0f}));
    touch(0, TouchPhase::Ended, screenAt({0.0f, 0.0f}));
    EXPECT_TRUE(gas.isPressed());   // the key still holds it
    EXPECT_EQ(probe->count("release"), 1);
    input.setKey(SDLK_UP, false);
    frame();
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(probe->count("release"), 2);
}

TEST_F(UiWorld, PanelBackgroundBlocksTouchesToButtonsBehindIt) {
    UiButton& behind = button("behind", {0.0f, 0.0f});
    behind.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    // Made after the button, so it lies on top of it. Its image has no handler, but it still takes
    // the hit and ends the search there.
    GameObject& panel = rectObject("panel", {0.0f, 0.0f}, {400.0f, 400.0f});
    panel.addComponent<UiImage>();
    // A label on top lets touches through (texts are no raycast targets by default).
    GameObject& label = rectObject("label", {0.0f, 0.0f}, {400.0f, 400.0f});
    label.addComponent<UiText>().text = "Paused";

    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("press"), 0);
    panel.component<UiImage>().raycastTarget = false;
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("press"), 1);
}

TEST_F(UiWorld, CallToADestroyedTargetIsLoggedAndTheRestStillRun) {
    GameObject& gone = world.createObject("gone");
    gone.addComponent<ui_test::UiProbe>();
    UiButton& b = button("b", {0.0f, 0.0f});
    // The dead call is bound first, so the live one behind it is reached only if the failure does
    // not stop the list.
    b.onClick.add(gone, "clicked");
    b.onClick.add(probe->gameObject(), "clicked");
    world.destroy(gone);
    frame();
    // Capturing starts after the target was destroyed, so the message has to come from running the
    // call.
    LogCapture log;
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(probe->count("clicked"), 1);
    EXPECT_TRUE(log.contains("the target of \"clicked\" is gone"));
}

}  // namespace

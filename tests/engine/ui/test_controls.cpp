// Sliders, toggles and input fields: value-changed on user and code changes, and the silent
// setters.
#include <gtest/gtest.h>

#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using ui_test::UiWorld;

namespace {

// Puts one slider in a UI world, with a fill nested in a track, and records its value changes
// through the probe. Touch positions are offsets from the screen centre, so on the 400-wide slider
// x = -200 is the low end and x = 200 the high end.
class SliderTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // A 400 x 40 slider at the centre, its fill stretched along a track of the same size.
        GameObject& o = rectObject("wheelslider", {0.0f, 0.0f}, {400.0f, 40.0f});
        GameObject& track = rectObject("track", {0.0f, 0.0f}, {0.0f, 0.0f}, &o);
        // Anchors at opposite corners with a zero size make the track take the slider's whole
        // rect.
        track.component<UiRect>().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        GameObject& fill = rectObject("fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &track);
        // Both x anchors sit at the left edge, so the fill has full height but no width until the
        // slider drives it.
        fill.component<UiRect>().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        fill.component<UiRect>().pivot = {0.0f, 0.5f};
        fill.addComponent<UiImage>();
        slider = &o.addComponent<UiSlider>();
        slider->fillRect = &fill.component<UiRect>();
        slider->setRange(0.0f, 2.0f);
        // Added after the range is set, so the probe hears only what a test does.
        slider->onValueChanged.add(probe->gameObject(), "takeFloat");
    }
    UiSlider* slider = nullptr;
};

TEST_F(SliderTest, ValueChangedFiresOnCodeChangeButNotWithoutNotify) {
    slider->setValue(1.5f);
    // An assert rather than an expect, because the next line indexes the first record.
    ASSERT_EQ(probe->count("takeFloat"), 1);
    EXPECT_EQ(probe->heard[0].argument.asFloat(), 1.5f);
    slider->setValue(1.5f);   // no change, no event
    // The value does move to 0.5 here; only the event is held back, so the count stays at 1.
    slider->setValueWithoutNotify(0.5f);
    EXPECT_EQ(probe->count("takeFloat"), 1);
    EXPECT_EQ(slider->value(), 0.5f);
    slider->setValue(7.0f);   // clamped to the range
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(probe->heard.back().argument.asFloat(), 2.0f);
}

// Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The range is widened first, as 0 to
// 2 would clamp most of the inputs, and -1 still clamps to 0.
TEST_F(SliderTest, WholeNumbersRoundHalfToEven) {
    slider->setRange(0.0f, 10.0f);
    slider->setWholeNumbers(true);
    for (const auto& [in, out] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {6.49f, 6.0f}, {-1.0f, 0.0f}}) {
        slider->setValueWithoutNotify(in);
        EXPECT_EQ(slider->value(), out) << in;
    }
}

TEST_F(SliderTest, DragSetsTheValueAndTheFillFollows) {
    // A quarter of the way along the track, then three quarters.
    touch(0, TouchPhase::Began, screenAt({-100.0f, 0.0f}));
    // x = -100 is 100 of 400 units along, a quarter of the range 0 to 2.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    touch(0, TouchPhase::Stationary, screenAt({-100.0f, 0.0f}));
    touch(0, TouchPhase::Moved, screenAt({100.0f, 30.0f}));   // off the slider vertically: still dragging
    EXPECT_NEAR(slider->value(), 1.5f, 1e-4f);
    touch(0, TouchPhase::Ended, screenAt({100.0f, 30.0f}));
    // One event each for the press and the move; the stationary touch and the release leave the
    // value as it was and add none.
    EXPECT_EQ(probe->count("takeFloat"), 2);
    EXPECT_NEAR(probe->heard.back().argument.asFloat(), 1.5f, 1e-4f);

    const UiNode* fill = ui->relayout().tryNode(*slider->fillRect);
    ASSERT_NE(fill, nullptr);
    // The slider's left edge is at 640 - 200 = 440, and a value of 1.5 of 2 fills 0.75 * 400 =
    // 300.
    EXPECT_NEAR(fill->box.x, 440.0f, 1e-3f);
    EXPECT_NEAR(fill->box.width, 300.0f, 1e-3f);

    slider->interactable = false;   // a gauge: touches leave it alone
    tap(0, screenAt({-190.0f, 0.0f}));
    EXPECT_NEAR(slider->value(), 1.5f, 1e-4f);
}

TEST_F(SliderTest, VerticalSliderMapsBottomToTop) {
    slider->direction = SliderDirection::TopToBottom;
    slider->gameObject().component<UiRect>().size = {40.0f, 400.0f};
    // With the top edge at y = 200, y = 100 is 100 of 400 units down, so 0.25 * 2 = 0.5; measured
    // from the bottom it would be 1.5.
    touch(0, TouchPhase::Began, screenAt({0.0f, 100.0f}));   // a quarter down from the top
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
}

TEST_F(UiWorld, ToggleNotifiesOnClickAndCodeChangeButNotWithoutNotify) {
    GameObject& o = rectObject("Toggle", {0.0f, 0.0f}, {60.0f, 60.0f});
    GameObject& check = rectObject("check", {0.0f, 0.0f}, {40.0f, 40.0f}, &o);
    UiImage& mark = check.addComponent<UiImage>();
    UiToggle& t = o.addComponent<UiToggle>();
    t.graphic = &mark;
    t.onValueChanged.add(probe->gameObject(), "takeBool");

    tap(0, screenAt({0.0f, 0.0f}));
    ASSERT_EQ(probe->count("takeBool"), 1);
    // The toggle starts on, so the first tap turns it off.
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(probe->heard[0].argument.asBool());
    EXPECT_EQ(mark.drawColor().a, 0.0f);   // the check mark hides while off

    t.setIsOn(true);
    EXPECT_EQ(probe->count("takeBool"), 2);
    EXPECT_TRUE(probe->heard[1].argument.asBool());
    // Already on, so no event; the silent setter below then changes the state, and the count stays
    // at 2.
    t.setIsOn(true);
    t.setIsOnWithoutNotify(false);
    EXPECT_EQ(probe->count("takeBool"), 2);
    EXPECT_FALSE(t.isOn());
}

class InputFieldTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        GameObject& o = rectObject("InputFieldname", {0.0f, 0.0f}, {300.0f, 50.0f});
        o.addComponent<UiImage>();
        GameObject& shown = rectObject("inputfieldtextt", {0.0f, 0.0f}, {300.0f, 50.0f}, &o);
        label = &shown.addComponent<UiText>();
        field = &o.addComponent<UiInputField>();
        field->textComponent = label;
        field->characterLimit = 6;
        field->onValueChanged.add(probe->gameObject(), "takeString");
        // Listeners run in the order they were added, so the constant is recorded before the text.
        field->onEndEdit.add(probe->gameObject(), "takeInt", 1);   // a constant instead of the text
        field->onEndEdit.add(probe->gameObject(), "takeString");
    }
    UiInputField* field = nullptr;
    UiText* label = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsTheFocusAndKeepsToTheLimit) {
    // Nothing has the focus yet, so this text is dropped and not kept for later.
    ui->typeText("lost");
    frame();
    EXPECT_EQ(field->text(), "");

    tap(0, screenAt({0.0f, 0.0f}));
    ASSERT_TRUE(field->isFocused());
    ui->typeText("Bö");
    frame();
    // Two characters are in already, so only "mber" fits and "99" is cut off.
    ui->typeText("mber99");
    frame();
    EXPECT_EQ(field->text(), "Bömber");   // six characters, "ö" counting as one
    EXPECT_EQ(label->text, "Bömber");
    input.setKey(SDLK_BACKSPACE, true);
    frame();
    input.setKey(SDLK_BACKSPACE, false);
    EXPECT_EQ(field->text(), "Bömbe");
    // One event for each frame that changed the text: two of typing and one backspace.
    ASSERT_EQ(probe->count("takeString"), 3);
    EXPECT_EQ(probe->heard.back().argument.asString(), "Bömbe");
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
    tap(0, screenAt({0.0f, 0.0f}));
    ui->typeText("abc");
    input.setKey(SDLK_RETURN, true);
    frame();
    input.setKey(SDLK_RETURN, false);
    EXPECT_FALSE(field->isFocused());
    // The typed text is taken in before Return ends the edit, though both fall in one frame: first
    // the value change, then the two end-edit calls.
    ASSERT_EQ(probe->heard.size(), 3u);
    EXPECT_EQ(probe->heard[1].argument.asInt(), 1);
    EXPECT_EQ(probe->heard[2].argument.asString(), "abc");

    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_TRUE(field->isFocused());
    // Well outside the 300 x 50 field, so the press takes the focus away and ends the edit a
    // second time.
    tap(0, screenAt({400.0f, 300.0f}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(probe->count("takeInt"), 2);

    field->setText("Bomber12345");   // code changes notify too, and keep to the limit
    EXPECT_EQ(field->text(), "Bomber");
    EXPECT_EQ(probe->heard.back().argument.asString(), "Bomber");
}

}  // namespace

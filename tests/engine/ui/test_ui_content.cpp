// UI built from content: component names, enum names and bound calls read from JSON, references
// remapped in copies, and errors that say where.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_world.h"

using namespace eng;
using nlohmann::json;
using ui_test::UiWorld;

namespace {

// Loads UI written as JSON into the test world, then reads the components back or taps the screen
// to see which probe hears the bound calls. A "target" is resolved while loading and has to exist
// by then, and a copy made later has it turned to the copy's own objects. A "targetName" is looked
// up each time the call runs, so its object may appear later. Content that cannot be read ends in
// a ContentError, whose text is checked for the place and the expected value.
const char* const rideScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas2", "components": [{"type": "Canvas", "fields": {"matchWidthOrHeight": 1, "sortOrder": 2}}],
   "children": [
     {"name": "gasbutton", "position": [-100, 80, 0],
      "components": [
        {"type": "UiRect", "fields": {"size": [160, 160], "anchorMin": [1, 0], "anchorMax": [1, 0]}},
        {"type": "UiImage", "fields": {"color": [1, 1, 1, 0.6]}},
        {"type": "UiButton", "fields": {
           "onPointerDown": {"target": "Main Camera", "operation": "press", "argument": 1.0},
           "onPointerUp": [{"target": "Main Camera", "operation": "release", "argument": 0.0},
                           {"target": "Main Camera", "operation": "takeInt", "argument": 3}]}}]},
     {"name": "speed", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]}},
        {"type": "UiText", "fields": {"text": "0", "fontSize": 30, "alignment": "upperRight",
                                      "effect": "outline", "bold": true}}]},
     {"name": "nitroslider", "components": [
        {"type": "UiRect", "fields": {"size": [300, 30]}},
        {"type": "UiSlider", "fields": {"minValue": 0, "maxValue": 100, "value": 250, "wholeNumbers": true,
                                        "interactable": false, "direction": "bottomToTop"}}]}
   ]}
]})";

TEST_F(UiWorld, SceneContentBuildsWorkingControls) {
    // The scene gives onPointerDown as a single call object and onPointerUp as an array of two, so
    // both ways of writing a binding are loaded here.
    ContentLoader(world, nullptr).loadScene(json::parse(rideScene), "ride.json");
    auto& camera = world.find("Main Camera").component<ui_test::UiProbe>();
    const UiText& speed = world.find("speed").component<UiText>();
    // Enum values are written in content as lower camel case names, "upperRight" and "outline",
    // and must come out as the matching enumerators.
    EXPECT_EQ(speed.alignment, TextAnchor::UpperRight);
    EXPECT_EQ(speed.effect, UiTextEffect::Outline);
    EXPECT_TRUE(speed.bold);
    const UiSlider& nitro = world.find("nitroslider").component<UiSlider>();
    EXPECT_EQ(nitro.value(), 100.0f);   // clamped into the range when it wakes
    EXPECT_EQ(nitro.direction, SliderDirection::BottomToTop);

    // The button sits 100 left and 80 up from the bottom-right corner (1:1 on this screen).
    const Vec2 at{1280.0f - 100.0f, 80.0f};
    touch(0, TouchPhase::Began, at);
    touch(0, TouchPhase::Ended, at);
    // One call at the down and two at the lift. The two run in the order of the array, "release"
    // before "takeInt", which the indexes below rely on.
    ASSERT_EQ(camera.heard.size(), 3u);
    EXPECT_EQ(camera.heard[0].operation, "press");
    // JSON 1.0 has to stay a float and JSON 3 an int, since the argument keeps its type. Comparing
    // the values alone would not notice a mix-up.
    EXPECT_TRUE(std::holds_alternative<float>(camera.heard[0].argument.v));
    EXPECT_EQ(camera.heard[1].operation, "release");
    EXPECT_TRUE(std::holds_alternative<int>(camera.heard[2].argument.v));
}

// A panel template with a close button that talks to the panel's own root: the copy's button
// talks to the copy.
TEST_F(UiWorld, CopiedPanelsCallIntoTheirCopy) {
    const json panel = json::parse(R"({"name": "stuntinfoprefab",
      "components": [{"type": "UiRect", "fields": {"size": [400, 300]}}, {"type": "UiProbe"}],
      "children": [{"name": "close", "components": [
          {"type": "UiRect", "fields": {"size": [80, 80]}}, {"type": "UiImage"},
          {"type": "UiButton", "fields": {"onClick": {"target": "stuntinfoprefab", "operation": "clicked"}}}]}]})");
    GameObject& original = ContentLoader(world, nullptr).loadObject(panel, "stuntinfoprefab.json");
    // The button's target is the root of the panel it belongs to. Copying has to turn that
    // reference to the new root; carried over unchanged, it would make the copy's button call the
    // original, and the two counts below would be swapped.
    GameObject& copy = world.instantiate(original, &canvas->transform());
    copy.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    frame();
    tap(0, screenAt({0.0f, 0.0f}));
    EXPECT_EQ(copy.component<ui_test::UiProbe>().count("clicked"), 1);
    EXPECT_EQ(original.component<ui_test::UiProbe>().count("clicked"), 0);
}

// A template cannot hold a reference to a scene object outside itself; a call by name finds the
// object when it runs, whichever copy of it is there then.
TEST_F(UiWorld, CallsByNameFindTheirTargetWhenTheyRun) {
    // The first call finds its object by name when it runs. The second gives no target at all and
    // so goes to the object that holds the button, which is why the tile carries a probe itself.
    const json panel = json::parse(R"({"name": "tile",
      "components": [{"type": "UiRect", "fields": {"size": [80, 80]}}, {"type": "UiImage"},
          {"type": "UiButton", "fields": {"onClick": [{"targetName": "sound1", "operation": "clicked"},
                                                      {"operation": "clicked"}]}}, {"type": "UiProbe"}]})");
    GameObject& original = ContentLoader(world, nullptr).loadObject(panel, "tile.json");
    // The template is switched off so that only the copy can answer the taps. The copy is switched
    // on again below before it is used.
    original.setActive(false);
    GameObject& copy = world.instantiate(original, &canvas->transform());
    copy.setActive(true);
    copy.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    frame();
    tap(0, screenAt({0.0f, 0.0f}));   // no "sound1" yet: that call is skipped, the next one runs
    // This 1 comes from the call without a target. The failed lookup before it neither stops the
    // list nor removes the binding.
    EXPECT_EQ(copy.component<ui_test::UiProbe>().count("clicked"), 1);
    auto& sound = world.createObject("sound1").addComponent<ui_test::UiProbe>();
    tap(0, screenAt({0.0f, 0.0f}));
    // The same binding now finds "sound1" without being set again. The copy's own call runs on
    // both taps, so its count goes from 1 to 2.
    EXPECT_EQ(sound.count("clicked"), 1);
    EXPECT_EQ(copy.component<ui_test::UiProbe>().count("clicked"), 2);
}

// One faulty field in one component. The fields are JSON text that the test parses, and the
// message is a piece of the expected error, not necessarily the whole of it.
struct BadField {
    const char* name;
    const char* component;
    const char* fields;
    const char* message;
};

class BadUiContent : public UiWorld, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadUiContent, ErrorNamesTheFileThePlaceAndWhatWasExpected) {
    const BadField& c = GetParam();
    // The smallest scene that holds the component: one object with one component, so the paths in
    // the errors begin with /objects/0/components/0/fields.
    const json scene = {{"objects", {{{"name", "x"}, {"components", {{{"type", c.component}, {"fields", json::parse(c.fields)}}}}}}}};
    try {
        ContentLoader(world, nullptr).loadScene(scene, "menu.json");
        // Reached only when loading threw nothing. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

// The path follows the way the content was written: a single call gives /fields/onClick/operation,
// while a call in an array adds its index, as in /fields/onClick/0/argument. The first message
// stops after "upperLeft" because only the start of the list of names is checked.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadUiContent,
    ::testing::Values(
        BadField{"Alignment", "UiText", R"({"alignment": "centre"})",
                 "menu.json: /objects/0/components/0/fields/alignment: expected a text anchor (\"upperLeft\""},
        BadField{"CallWithoutOperation", "UiButton", R"({"onClick": {"argument": 1}})",
                 "/fields/onClick/operation: expected an operation name"},
        BadField{"CallArgument", "UiButton", R"({"onClick": [{"operation": "a", "argument": [1]}]})",
                 "/fields/onClick/0/argument: expected an int, a float, a string, a bool or null"},
        BadField{"CallTarget", "UiButton", R"({"onClick": {"operation": "a", "target": "nobody"}})",
                 "/fields/onClick/target: expected an existing object \"nobody\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

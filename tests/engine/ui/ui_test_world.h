#pragma once
// A headless world with input and a UI system for the UI tests: a canvas of 1280 x 720 design
// units on a screen of the same size, helpers to make rects and controls, scripted touches, and
// a probe component that records the operations the controls call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace ui_test {

// One recorded operation call.
struct Heard {
    std::string operation;
    eng::Value argument;
};

// Registered as "UiProbe": every operation records itself with its argument.
struct UiProbe : eng::Component {
    std::vector<Heard> heard;
    void press(float v) { heard.push_back({"press", v}); }
    void release(float v) { heard.push_back({"release", v}); }
    void clicked() { heard.push_back({"clicked", {}}); }
    void takeInt(int v) { heard.push_back({"takeInt", v}); }
    void takeFloat(float v) { heard.push_back({"takeFloat", v}); }
    void takeString(const std::string& v) { heard.push_back({"takeString", v}); }
    void takeBool(bool v) { heard.push_back({"takeBool", v}); }

    int count(const std::string& op) const {
        int n = 0;
        for (const Heard& h : heard) n += h.operation == op ? 1 : 0;
        return n;
    }
};

inline void registerProbe() {
    eng::Registry::instance()
        .component<UiProbe>("UiProbe")
        .operation("press", &UiProbe::press)
        .operation("release", &UiProbe::release)
        .operation("clicked", &UiProbe::clicked)
        .operation("takeInt", &UiProbe::takeInt)
        .operation("takeFloat", &UiProbe::takeFloat)
        .operation("takeString", &UiProbe::takeString)
        .operation("takeBool", &UiProbe::takeBool);
}

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::registerUiTypes();
        registerProbe();
        input.setScreenSize(1280, 720);
        world.system<eng::InputSystem>().useInput(input);
        canvas = &world.createObject("Canvas").addComponent<eng::Canvas>();
        ui = &world.system<eng::UiSystem>();
        probe = &world.createObject("receiver").addComponent<UiProbe>();
    }

    void frame() { world.frame(eng::Time::headlessFrame); }

    // A rect pinned at the canvas centre (anchored position = offset from it), in design units.
    eng::GameObject& rectObject(const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                eng::GameObject* parent = nullptr) {
        eng::GameObject& o = world.createObject(name, parent ? &parent->transform() : &canvas->transform());
        eng::UiRect& r = o.addComponent<eng::UiRect>();
        r.size = size;
        o.transform().setLocalPosition({position.x, position.y, 0.0f});
        return o;
    }

    eng::UiButton& button(const std::string& name, eng::Vec2 position, eng::Vec2 size = {100.0f, 100.0f},
                          eng::GameObject* parent = nullptr) {
        eng::GameObject& o = rectObject(name, position, size, parent);
        o.addComponent<eng::UiImage>();
        return o.addComponent<eng::UiButton>();
    }

    // Screen pixels of a design position relative to the centre (the canvas is 1:1 here).
    static eng::Vec2 screenAt(eng::Vec2 fromCentre) { return eng::Vec2(640.0f, 360.0f) + fromCentre; }

    // One frame with a scripted finger.
    void touch(int finger, eng::TouchPhase phase, eng::Vec2 screen) {
        input.setTouch(finger, phase, screen);
        frame();
    }
    void tap(int finger, eng::Vec2 screen) {
        touch(finger, eng::TouchPhase::Began, screen);
        touch(finger, eng::TouchPhase::Ended, screen);
    }

    eng::World world;
    eng::Input input;
    eng::Canvas* canvas = nullptr;
    eng::UiSystem* ui = nullptr;
    UiProbe* probe = nullptr;
};

}  // namespace ui_test

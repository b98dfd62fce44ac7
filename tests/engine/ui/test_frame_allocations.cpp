// A steady UI frame allocates nothing: layout, a held touch on a button, a slider being dragged,
// texts and images drawn, and an immediate GUI label, button and slider, once the first frames
// have sized every buffer and baked the fonts.
#include <gtest/gtest.h>

#include <imgui.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAlloc(std::size_t size, void*) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void countedFree(void* p, void*) { std::free(p); }
}  // namespace

// Counts every C++ allocation of this test program while `counting` is on (ImGui's too, through
// its allocator hooks).
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

struct Hud : Component {
    float tuning = 40.0f;
    void onGUI() override {
        GuiStyle style;
        style.fontSize = 18.0f;
        ImmediateGui::label({0.0f, 240.0f, 1280.0f, 14.0f}, "16.7 ms (60 fps)", style);
        ImmediateGui::button({20.0f, 20.0f, 120.0f, 40.0f}, "Restart");
        tuning = ImmediateGui::verticalSlider({1200.0f, 90.0f, 20.0f, 150.0f}, tuning, 100.0f, 0.0f);
    }
};

class SteadyUiFrame : public ui_test::UiWorld {
protected:
    void SetUp() override {
        ImGui::SetAllocatorFunctions(countedAlloc, countedFree);
        UiWorld::SetUp();
    }
};

TEST_F(SteadyUiFrame, AllocatesNothing) {
    UiButton& gas = button("gas", {500.0f, -250.0f});
    gas.onPointerDown.add(probe->gameObject(), "press", 1.0f);
    GameObject& s = rectObject("slider", {0.0f, 200.0f}, {400.0f, 40.0f});
    UiSlider& slider = s.addComponent<UiSlider>();
    for (int i = 0; i < 10; ++i) {
        GameObject& t = rectObject("text", {-400.0f, 30.0f * static_cast<float>(i)}, {300.0f, 30.0f});
        t.addComponent<UiText>().text = "Coins: 1200";
        t.addComponent<UiImage>();
    }
    world.createObject("FPSDisplay").addComponent<Hud>();

    input.setTouch(0, TouchPhase::Began, screenAt({500.0f, -250.0f}));
    input.setTouch(1, TouchPhase::Began, screenAt({-150.0f, 200.0f}));
    for (int i = 0; i < 5; ++i) frame();   // sizes every buffer, bakes the GUI fonts

    allocations = 0;
    counting = true;
    for (int i = 0; i < 20; ++i) {
        // The second finger keeps dragging the slider back and forth.
        input.setTouch(1, TouchPhase::Moved, screenAt({i % 2 ? -150.0f : -140.0f, 200.0f}));
        frame();
    }
    counting = false;
    EXPECT_TRUE(gas.isPressed());
    EXPECT_NEAR(slider.value(), 0.125f, 1e-4f);   // the last drag, an eighth along
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace

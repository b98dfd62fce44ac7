// The UI layout pass over a riding scene's worth of UI: a HUD of labelled buttons on screen, a few
// gauges turned about their pivot, and menu panels parked off screen, each object carrying a
// script of its own beside its UI components as the game's do.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_types.h"

using namespace eng;

namespace {

struct Script : Component {};

GameObject& rect(World& w, Transform& parent, Vec2 at, Vec2 size) {
    GameObject& o = w.createObject("r", &parent);
    o.addComponent<UiRect>().size = size;
    o.addComponent<Script>();
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    return o;
}

void labelledButton(World& w, Transform& parent, Vec2 at) {
    GameObject& b = rect(w, parent, at, {120.0f, 80.0f});
    b.addComponent<UiImage>();
    b.addComponent<UiButton>();
    rect(w, b.transform(), {0.0f, 0.0f}, {110.0f, 60.0f}).addComponent<UiText>().text = "GAS";
}

// About 400 nodes: 24 HUD buttons, 8 turned gauges with needles, 6 parked panels of 24 buttons.
struct RideUi {
    World world;
    Input input;

    RideUi() {
        registerUiTypes();
        Registry::instance().component<Script>("BenchScript");
        input.setScreenSize(1280, 720);
        world.system<InputSystem>().useInput(input);
        Transform& canvas = world.createObject("Canvas").addComponent<Canvas>().transform();
        for (int i = 0; i < 24; ++i)
            labelledButton(world, canvas, {-600.0f + 50.0f * static_cast<float>(i), -300.0f});
        for (int i = 0; i < 8; ++i) {
            GameObject& gauge = rect(world, canvas, {-400.0f + 100.0f * static_cast<float>(i), 250.0f}, {90.0f, 90.0f});
            gauge.addComponent<UiImage>();
            GameObject& needle = rect(world, gauge.transform(), {0.0f, 0.0f}, {8.0f, 40.0f});
            needle.addComponent<UiImage>();
            needle.transform().setLocalRotation(glm::angleAxis(0.3f * static_cast<float>(i), Vec3(0.0f, 0.0f, 1.0f)));
        }
        for (int p = 0; p < 6; ++p) {
            GameObject& panel = rect(world, canvas, {9990.0f, 0.0f}, {800.0f, 600.0f});
            panel.addComponent<UiImage>();
            for (int i = 0; i < 24; ++i)
                labelledButton(world, panel.transform(), {-300.0f + 25.0f * static_cast<float>(i), 0.0f});
        }
        world.frame(Time::headlessFrame);
    }
};

void BM_LayoutPass(benchmark::State& state) {
    RideUi ui;
    UiSystem& system = ui.world.system<UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(system.relayout().nodes().data());
    state.counters["nodes"] = static_cast<double>(system.layout().nodes().size());
}
BENCHMARK(BM_LayoutPass);

// A whole shown frame of that UI without a renderer: the layout and painting it into the overlay.
void BM_ShownFrame(benchmark::State& state) {
    RideUi ui;
    for (auto _ : state) ui.world.frame(Time::headlessFrame);
}
BENCHMARK(BM_ShownFrame);

}  // namespace

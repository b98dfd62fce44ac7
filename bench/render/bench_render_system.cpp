// The render system's share of a frame: 2000 mesh renderers (and a camera and a sun) gathered
// from a world into the render list and drawn, on the GL renderer at 1280x720 (offscreen
// driver) and on the headless one, where only the gathering costs.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

void buildScene(World& world) {
    GameObject& cam = world.createObject("Main Camera");
    cam.transform().setPosition({0, 12, -25});
    cam.transform().lookAt({0, 0, 25});
    cam.addComponent<Camera>().farClipPlane = 500.0f;
    world.createObject("sun").addComponent<Light>().transform().setEulerAngles({50, 20, 0});
    const char* shapes[] = {"box", "sphere", "cylinder", "capsule", "ramp"};
    Random random(42);
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = world.createObject("thing");
        o.transform().setPosition({random.range(-60.0f, 60.0f), 0.5f, random.range(-10.0f, 110.0f)});
        o.transform().setEulerAngles({0, random.range(0.0f, 360.0f), 0});
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.shape.shape = shapes[random.range(0, 5)];
        r.material().color = {random.value(), random.value(), random.value(), 1};
    }
}

void run(benchmark::State& state, bool headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSettings settings;
    settings.headless = headless;
    settings.vsync = false;
    auto renderer = createRenderer(settings);
    World world;
    RenderSystem& render = world.system<RenderSystem>();
    render.useRenderer(renderer.get());
    buildScene(world);
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
    renderer->finish();
    for (auto _ : state) {
        render.render(world);
        render.gui(world);
        renderer->finish();
    }
    state.counters["visible"] = render.stats().visibleItems;
    state.counters["draw_calls"] = render.stats().drawCalls;
}

void BM_RenderSystemFrame2000(benchmark::State& state) { run(state, false); }
void BM_RenderSystemGather2000Headless(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_RenderSystemFrame2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSystemGather2000Headless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng

// One frame of a 2000-object scene at 1280x720 on SDL's offscreen driver (Mesa's software
// rasteriser here), with the sun's soft shadows on, off, and on the null renderer.
//
// Two figures per case, both medians over the run, in milliseconds:
//   median_ms  one frame from filling the render list to the GPU having finished it (latency);
//   interval_ms the time between frames when frames follow each other without waiting, as in the
//              game loop (the GPU works on one frame while the next is prepared).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr int objectCount = 2000;

struct Scene {
    explicit Scene(Renderer& r) {
        // Round shapes come with two coarser levels for when they are small on screen.
        const MeshData sphereLevels[] = {makeSphere(0.5f, 12, 8), makeSphere(0.5f, 6, 4)};
        const MeshData cylinderLevels[] = {makeCylinder(0.5f, 1.0f, 12), makeCylinder(0.5f, 1.0f, 6)};
        const MeshData capsuleLevels[] = {makeCapsule(0.4f, 1.6f, 12, 4), makeCapsule(0.4f, 1.6f, 6, 2)};
        meshes = {r.createMesh(makeBox()), r.createMesh(makeSphere(0.5f), sphereLevels),
                  r.createMesh(makeCylinder(0.5f, 1.0f), cylinderLevels),
                  r.createMesh(makeCapsule(0.4f, 1.6f), capsuleLevels), r.createMesh(makeRamp({2, 1, 3}))};
        ground = r.createMesh(makePlane({400, 400}, 8));
        const Color palette[] = {{0.9f, 0.2f, 0.1f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1},
                                 {0.3f, 0.8f, 0.3f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.3f, 0.2f, 1},
                                 {0.6f, 0.2f, 0.7f, 1}, {0.1f, 0.1f, 0.1f, 1}};
        for (const Color& c : palette) materials.push_back({.color = c});
        groundMaterial.color = {0.45f, 0.55f, 0.4f, 1};
        Random random(42);
        for (int i = 0; i < objectCount; ++i) {
            const Vec3 p(random.range(-60.0f, 60.0f), 0.5f, random.range(-10.0f, 110.0f));
            const Quat q = glm::angleAxis(random.range(0.0f, 6.28f), Vec3(0, 1, 0));
            objects.push_back({meshes[static_cast<size_t>(random.range(0, 5))],
                               &materials[static_cast<size_t>(random.range(0, 8))],
                               glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q)});
        }
        camera.position = {0, 12, -25};
        camera.rotation = glm::quatLookAtLH(glm::normalize(Vec3(0, -12, 50)), Vec3(0, 1, 0));
        camera.farClip = 500.0f;
    }

    void fill(RenderList& list, ShadowType shadows) {
        list.clear();
        list.addCamera(camera);
        list.setSun({.direction = {0.4f, -1.0f, 0.6f}, .shadows = shadows});
        list.addMesh(ground, groundMaterial, Mat4(1.0f));
        for (const Object& o : objects) list.addMesh(o.mesh, *o.material, o.world);
        list.overlay().drawText("Speed 123 km/h", {20, 660, 400, 40}, {.size = 32.0f, .color = {1, 1, 1, 1}});
    }

    struct Object {
        MeshId mesh;
        const Material* material;
        Mat4 world;
    };
    std::vector<MeshId> meshes;
    MeshId ground;
    std::vector<Material> materials;
    Material groundMaterial;
    std::vector<Object> objects;
    CameraDesc camera;
};

double median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void frame(benchmark::State& state, bool headless, ShadowType shadows) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSettings settings;
    settings.headless = headless;
    settings.vsync = false;
    if (getenv("SMS")) settings.shadowMapSize = atoi(getenv("SMS"));
    auto renderer = createRenderer(settings);
    Scene scene(*renderer);
    RenderList list;
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        scene.fill(list, shadows);
        renderer->render(list);
    }
    renderer->finish();

    using Clock = std::chrono::steady_clock;
    std::vector<double> latency;
    std::vector<double> interval;
    latency.reserve(4096);
    interval.reserve(4096);
    for (auto _ : state) {
        // Latency: one frame, waited for.
        auto t0 = Clock::now();
        scene.fill(list, shadows);
        renderer->render(list);
        renderer->finish();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        latency.push_back(seconds);
        // Interval: four frames back to back, waited for once at the end.
        t0 = Clock::now();
        constexpr int burst = 4;
        for (int i = 0; i < burst; ++i) {
            scene.fill(list, shadows);
            renderer->render(list);
        }
        renderer->finish();
        interval.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / burst);
    }
    state.counters["median_ms"] = median(latency) * 1000.0;
    state.counters["interval_ms"] = median(interval) * 1000.0;
    const RenderStats& stats = renderer->stats();
    state.counters["visible"] = stats.visibleItems;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
}

void BM_Frame2000SoftShadows(benchmark::State& state) { frame(state, false, ShadowType::Soft); }
void BM_Frame2000NoShadows(benchmark::State& state) { frame(state, false, ShadowType::None); }
void BM_Frame2000Headless(benchmark::State& state) { frame(state, true, ShadowType::Soft); }

BENCHMARK(BM_Frame2000SoftShadows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000NoShadows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000Headless)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng

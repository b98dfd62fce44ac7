// The 2D overlay of a riding screen at 1280x720 on SDL's offscreen driver (Mesa's software
// rasteriser here): a dozen button pictures drawn smaller than their textures, their labels and
// a help card's text in four sizes, translucent panels, a turned needle, over an empty camera.
//
// A third case is a screen of text in three sizes. Figures, medians over the run:
//   median_ms     one frame, waited for until the GPU finished it;
//   cpu_ms        processor time of the whole process (the rasteriser's threads too) per frame;
//   draw_calls    GL draws of the frame (the camera's clear draws none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {
namespace {

// A rounded-looking button picture: a light rim round a darker face, alpha at the corners.
Image buttonPicture(Rgba8 face) {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int edge = std::min({x, y, 127 - x, 127 - y});
            Rgba8 p = edge < 8 ? Rgba8{230, 230, 230, 255} : face;
            if (edge < 3 && std::min(x, 127 - x) + std::min(y, 127 - y) < 12) p.a = 0;
            img.set(x, y, p);
        }
    return img;
}

struct Hud {
    explicit Hud(Renderer& r) {
        const Rgba8 faces[] = {{200, 50, 50, 255}, {50, 170, 70, 255}, {90, 90, 100, 255}, {40, 150, 160, 255},
                               {140, 70, 190, 255}, {60, 60, 70, 255}};
        for (const Rgba8& f : faces) pictures.push_back(r.createTexture(buttonPicture(f), {false, true}));
        camera.clearColor = {0.6f, 0.55f, 0.5f, 1};
    }

    void fill(RenderList& list) const {
        list.clear();
        list.addCamera(camera);
        Overlay& o = list.overlay();
        TextStyle label{.size = 30.0f, .color = {1, 1, 1, 1}, .alignH = TextAlignH::Center,
                        .alignV = TextAlignV::Middle};
        label.font = FontStyle::Bold;
        TextStyle small = label;
        small.size = 20.0f;
        TextStyle body{.size = 16.0f, .color = {1, 1, 1, 1}};
        TextStyle big = label;
        big.size = 40.0f;
        const char* names[] = {"BRAKE", "GAS", "LEFT", "RIGHT", "LEAN\nBACK", "LEAN\nFORWARD",
                               "RESET", "VIEW", "TRICK", "HAND\nBRAKE", "PAUSE", "TRICK\nINFO"};
        const ScreenRect rects[] = {{950, 20, 150, 100}, {1110, 20, 150, 210}, {20, 20, 140, 150},
                                    {180, 20, 140, 150}, {20, 330, 140, 80}, {180, 330, 160, 80},
                                    {240, 640, 140, 70}, {400, 640, 140, 70}, {440, 170, 150, 80},
                                    {680, 170, 160, 80}, {720, 640, 140, 70}, {560, 640, 140, 70}};
        for (int i = 0; i < 12; ++i) {
            o.drawImage(rects[i], pictures[static_cast<size_t>(i) % pictures.size()]);
            o.drawText(names[i], rects[i], i < 6 ? label : small);
        }
        o.drawRect({1080, 370, 180, 180}, {0.1f, 0.1f, 0.15f, 0.75f});
        o.drawText("Welcome!\nHold gas to ride,\nlean back to\nwheelie. Tilt or\nuse the arrows\nto steer.",
                   {1090, 380, 160, 160}, body);
        o.drawRect({20, 470, 200, 200}, {0.2f, 0.2f, 0.2f, 0.6f});
        OverlayQuad needle;
        needle.rect = {1140, 600, 60, 6};
        needle.rotation = -135.0f;
        needle.color = {1, 0.3f, 0.2f, 1};
        o.drawQuad(needle);
        o.drawText("37", {1100, 560, 120, 60}, big);
    }

    std::vector<TextureId> pictures;
    CameraDesc camera;
};

double median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Menu panels: a full-screen dimming rect and translucent cards, plain colour only.
void fillPanels(RenderList& list, const CameraDesc& camera) {
    list.clear();
    list.addCamera(camera);
    Overlay& o = list.overlay();
    o.drawRect({0, 0, 1280, 720}, {0, 0, 0, 0.4f});
    for (int i = 0; i < 4; ++i) o.drawRect({40.0f + 310.0f * i, 100, 280, 500}, {0.15f, 0.15f, 0.2f, 0.8f});
}

// A screen of text: thirty lines in three sizes, as a long help page or a records table shows.
void fillText(RenderList& list, const CameraDesc& camera) {
    list.clear();
    list.addCamera(camera);
    Overlay& o = list.overlay();
    const TextStyle sizes[] = {{.size = 16.0f, .color = {1, 1, 1, 1}}, {.size = 22.0f, .color = {1, 1, 0.6f, 1}},
                               {.size = 30.0f, .color = {0.7f, 1, 1, 1}}};
    for (int line = 0; line < 30; ++line)
        o.drawText("Wheelie 12.5 s  Flip 3  Drift 1 234 m  Coins 10 000", {10, 700.0f - 23.0f * line, 1260, 24},
                   sizes[line % 3]);
}

template <class Fill>
void overlayFrames(benchmark::State& state, Renderer& renderer, Fill&& fill) {
    RenderList list;
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        fill(list);
        renderer.render(list);
    }
    renderer.finish();

    using Clock = std::chrono::steady_clock;
    std::vector<double> wall;
    std::vector<double> cpu;
    wall.reserve(4096);
    cpu.reserve(4096);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::clock_t c0 = std::clock();
        fill(list);
        renderer.render(list);
        renderer.finish();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        wall.push_back(seconds);
        cpu.push_back(static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
    }
    state.counters["median_ms"] = median(wall) * 1000.0;
    state.counters["cpu_ms"] = median(cpu) * 1000.0;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}

std::unique_ptr<Renderer> offscreenRenderer() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderSettings settings;
    settings.vsync = false;
    return createRenderer(settings);
}

void BM_OverlayHud(benchmark::State& state) {
    auto renderer = offscreenRenderer();
    const Hud hud(*renderer);
    overlayFrames(state, *renderer, [&](RenderList& list) { hud.fill(list); });
}

void BM_OverlayText(benchmark::State& state) {
    auto renderer = offscreenRenderer();
    CameraDesc camera;
    overlayFrames(state, *renderer, [&](RenderList& list) { fillText(list, camera); });
}

void BM_OverlayPanels(benchmark::State& state) {
    auto renderer = offscreenRenderer();
    CameraDesc camera;
    overlayFrames(state, *renderer, [&](RenderList& list) { fillPanels(list, camera); });
}

// OVERLAY_FRAMES=N runs N frames (for instruction counts under callgrind) instead of timing.
int fixedFrames() {
    const char* n = std::getenv("OVERLAY_FRAMES");
    return n ? std::max(1, std::atoi(n)) : 0;
}

void configure(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (const int n = fixedFrames()) b->Iterations(n);
}

BENCHMARK(BM_OverlayHud)->Apply(configure);
BENCHMARK(BM_OverlayPanels)->Apply(configure);
BENCHMARK(BM_OverlayText)->Apply(configure);

}  // namespace
}  // namespace eng

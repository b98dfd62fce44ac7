#include "app/game_loop.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "app/engine_setup.h"
#include "app/graphics_report.h"
#include "app/look_report.h"
#include "app/nav_bake.h"
#include "app/leaderboard_report.h"
#include "app/menu_report.h"
#include "app/ride_driver.h"
#include "app/run_summary.h"
#include "app/script_player.h"
#include "app/service_hooks.h"
#include "app/traffic_light_report.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_recorder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_probe.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"
#include "engine/scene/resources.h"
#include "engine/scene/run_report.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/ui/ui_system.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

void writePrefSetting(const PrefSetting& s) {
    auto& prefs = eng::Preferences::instance();
    switch (s.value.type) {
        case eng::PrefType::Int: prefs.setInt(s.key, s.value.i); break;
        case eng::PrefType::Float: prefs.setFloat(s.key, s.value.f); break;
        case eng::PrefType::String: prefs.setString(s.key, s.value.s); break;
        case eng::PrefType::None: break;
    }
}

constexpr double frameSeconds = 1.0 / 60.0;   // the frame cap

struct Start {
    int scene = -1;
    int bike = -1;
    int map = 0;
};

// With no choice on the command line the game opens the garage (scene 0), which hands rides
// over itself. A map is ridden in its riding scene (maps 10, 11 and 12 have scenes of their own)
// with the given bike or bike 0; a bike without a map rides the flat test map.
Start chooseStart(const Options& o, eng::SceneManager& scenes) {
    Start s;
    const bool plainStart = o.scene.empty() && o.bike < 0 && o.map < 0;
    if (plainStart) {
        s.scene = 0;
        return s;
    }
    s.map = o.map >= 0 ? o.map : 0;
    s.bike = o.bike >= 0 ? o.bike : (o.scene.empty() || o.map >= 0 ? 0 : -1);
    if (!o.scene.empty()) s.scene = scenes.indexOf(o.scene);
    else if (o.map >= 0) s.scene = s.map == 10 ? 2 : s.map == 11 ? 3 : s.map == 12 ? 4 : 1;
    else s.scene = scenes.indexOf("testmap");
    return s;
}

}  // namespace

int runGame(const Options& options) {
    registerAllTypes();
    const bool window = !options.headless;
    const bool screenshot = !options.screenshotPath.empty();
    if (options.headless && screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    eng::World world;
    world.random().seed(options.seed);
    eng::globalRandom().seed(options.seed);
    addRunSystems(world);
    auto& scenes = world.system<eng::SceneManager>();
    const Start start = chooseStart(options, scenes);
    if (start.scene < 0) {
        std::fprintf(stderr, "kaasu: no scene \"%s\"\n", options.scene.c_str());
        return 2;
    }
    std::vector<RideEvent> script;
    try {
        // Saved progress is opened only once the command line, the scene file and the input are good.
        eng::ContentLoader::readFile(eng::contentRoot() + "/" + scenes.sceneFile(start.scene));
        if (!options.inputPath.empty()) script = loadRideScript(options.inputPath);
        else if (options.autopilot) script = autopilotScript();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaasu: %s\n", e.what());
        return 2;
    }
    if (std::string error = setUpServices(world, options.services, !window); !error.empty()) {
        std::fprintf(stderr, "kaasu: %s\n", error.c_str());
        return 2;
    }
    auto& services = world.system<eng::Services>();

    eng::RenderSettings rs;
    rs.headless = options.headless && !screenshot;
    rs.width = options.width;
    rs.height = options.height;
    rs.fullscreen = options.fullscreen;
    std::unique_ptr<eng::Renderer> renderer;
    try {
        renderer = eng::createRenderer(rs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaasu: cannot open the %s: %s\n", window ? "window" : "offscreen renderer", e.what());
        return 2;
    }
    eng::AudioBackendSettings audio;
    audio.openDevice = window;
    if (options.bakeNavFolder.empty()) {
        audio.clipCacheFolder = eng::ClipCache::defaultFolder();
        // The towns' tiles come with the game; a town changed since it was built reads them back
        // from the user's cache, or bakes them and keeps them there.
        eng::NavMesh::shippedTileFolder() = shippedNavFolder();
        eng::NavMesh::tileCacheFolder() = audio.clipCacheFolder.empty() ? "" : audio.clipCacheFolder + "/nav";
    } else {
        // Baking for the build: the tiles go to the build's folder and the user's cache is left alone.
        eng::NavMesh::shippedTileFolder().clear();
        eng::NavMesh::tileCacheFolder() = options.bakeNavFolder;
    }
    eng::AudioBackend::install(audio);
    // The music is made once the first frame is up, not while the first frame is being made.
    eng::AudioBackend::current().clips().holdBackground(true);
    if (!options.recordAudioPath.empty()) {
        std::string error;
        auto recorder = eng::WavRecorder::create(options.recordAudioPath, eng::audioSampleRate, error);
        if (!recorder) {
            std::fprintf(stderr, "kaasu: --record-audio: %s\n", error.c_str());
            eng::AudioBackend::shutdown();
            return 2;
        }
        world.system<eng::AudioSystem>().record(std::move(recorder));
        // A headless run outpaces the music being made in the background; waiting for it makes
        // the recording hold the music from the start and come out the same on every run.
        eng::AudioBackend::current().clips().waitAll();
    }

    auto& input = eng::Input::instance();
    input.setScreenSize(renderer->screenSize().x, renderer->screenSize().y);
    // Keys and pads press the on-screen buttons through the desktop binding table, the keys of
    // an input script's lines too. Pads plugged in now or later arrive as controller events once
    // their subsystem is up.
    input.bindings().loadDesktopDefaults();
    if (window) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            std::fprintf(stderr, "kaasu: no gamepads: %s\n", SDL_GetError());
    }
    world.system<eng::InputSystem>();
    auto& render = world.system<eng::RenderSystem>();
    render.useRenderer(renderer.get());
    // Without a display only a wanted screenshot's last frame is drawn.
    render.drawing = window;
    auto& ui = world.system<eng::UiSystem>();
    ui.useOverlay(&render.overlay());
    ui.useRenderer(renderer.get());

    // A report keeps stdout for itself and stderr for what went wrong.
    if (options.report) eng::setLogShownFrom(eng::LogLevel::Warning);
    auto& prefs = eng::Preferences::instance();
    const std::string prefsPath = options.prefsPath.empty() ? eng::Preferences::defaultPath() : options.prefsPath;
    if (!prefs.open(prefsPath)) {
        if (prefs.path().empty()) {
            // Progress that cannot be saved is not ridden for: the reason is logged above.
            std::fprintf(stderr, "kaasu: saved progress %s cannot be used\n", prefsPath.c_str());
            render.useRenderer(nullptr);
            eng::AudioBackend::shutdown();
            if (window) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            return 2;
        }
        std::fprintf(stderr, "kaasu: saved progress was damaged and moved aside; starting with empty progress\n");
    }

    int code = 0;
    try {
        for (const PrefSetting& s : options.sets) writePrefSetting(s);
        if (start.bike >= 0) writeRideHandOver(start.bike, start.map);
        if (options.navProbe)
            world.system<eng::NavProbe>().configure("spawnplace", {options.navProbeX, 0.0f, options.navProbeZ});
        scenes.loadNow(start.scene);
        // The driver follows whichever bike "mopo" there is: one spawned here, one the scene
        // spawns later (a ride started from the garage), one a restart makes.
        auto& driver = world.system<RideDriver>();
        driver.setKeyboard(true);
        auto& player = world.system<ScriptPlayer>();
        player.setScript(std::move(script), options.inputPath.empty() ? "autopilot" : options.inputPath);
        // Riding scenes spawn the bike through their ride set-up; the test map has none.
        if (start.bike >= 0 && !world.tryFindComponent<bikespawn>()) driver.spawnBike(start.bike);
        addRideReport();
        addMenuReport();
        addLeaderboardReport();
        addLookReport();
        addGraphicsReport();
        addRunSummaryReport(options.counts);
        addServicesReport();
        addTrafficLightReport();
        if (window) {
            bool running = true;
            auto last = std::chrono::steady_clock::now();
            while (running) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                      e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
                        services.windowFocusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    input.handleSdlEvent(e);
                    ui.handleSdlEvent(e);
                }
                const auto now = std::chrono::steady_clock::now();
                const double elapsed = std::chrono::duration<double>(now - last).count();
                if (elapsed < frameSeconds) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds - elapsed));
                    continue;
                }
                last = now;
                world.frame(static_cast<float>(elapsed));
                // Once the first picture is up, the music and the sounds not played yet are made
                // in the background, so a first coin or crash does not stall a frame.
                if (world.time().frameCount == 1) {
                    eng::AudioBackend::current().clips().holdBackground(false);
                    eng::AudioBackend::current().clips().makeAheadInBackground();
                }
                if (options.seconds > 0.0f && world.time().unscaledTime >= options.seconds) running = false;
                if (!player.error().empty()) running = false;
                if (services.application().quitRequested()) running = false;
            }
        } else {
            const auto frames = static_cast<long long>(std::llround(options.seconds / eng::Time::headlessFrame));
            for (long long i = 0; i < frames && player.error().empty(); ++i) {
                if (screenshot && i == frames - 1) render.drawing = true;
                world.frame(eng::Time::headlessFrame);
                if (i == 0) eng::AudioBackend::current().clips().holdBackground(false);
                if (services.application().quitRequested()) break;   // the game quit: the report follows
            }
        }
        // A script line that could not be played ends the run without a report.
        if (!player.error().empty()) throw std::runtime_error(player.error());
        if (screenshot) render.saveScreenshot(options.screenshotPath);
        if (options.report) std::printf("%s\n", eng::RunReport::build(world).dump().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaasu: %s\n", e.what());
        code = 2;
    }
    world.clear();
    eng::Resources::instance().unloadAll();
    // Progress that did not reach the file is a failed run, whatever else went well.
    if (!prefs.close() && code == 0) code = 1;
    render.useRenderer(nullptr);
    eng::AudioBackend::shutdown();
    if (window) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return code;
}

}  // namespace kaasu

/*
 * Steps a world through one scene with no renderer, input or audio set up. The random sources are
 * seeded before the run's systems are added, and an unreadable scene file ends the run with code 2
 * before saved progress is opened. The frames then run back to back without waiting for real time,
 * and the report is built while the world still holds its objects.
 */
#include "app/headless_run.h"

#include <cmath>
#include <cstdio>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"
#include "engine/scene/run_report.h"
#include "engine/scene/scene_manager.h"

namespace kaasu {

int runHeadless(const Options& options) {
    registerAllTypes();
    eng::World world;
    world.random().seed(options.seed);
    eng::globalRandom().seed(options.seed);
    addRunSystems(world);
    auto& scenes = world.system<eng::SceneManager>();
    const int scene = options.scene >= 0 ? options.scene : 0;
    if (scene >= scenes.sceneCount()) {
        std::fprintf(stderr, "kaasu: no scene %d (there are %d)\n", scene, scenes.sceneCount());
        return 2;
    }
    // Saved progress is opened only once the command line and the scene file are known to be good.
    try {
        // The text read is dropped: the call is here for the exception it throws when the file
        // cannot be read.
        eng::ContentLoader::readFile(eng::contentRoot() + "/scenes/scene" + std::to_string(scene) + ".json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaasu: %s\n", e.what());
        return 2;
    }
    auto& prefs = eng::Preferences::instance();
    if (!prefs.open(options.prefsPath.empty() ? eng::Preferences::defaultPath() : options.prefsPath))
        std::fprintf(stderr, "kaasu: saved progress could not be read; starting with empty progress\n");
    if (options.report) eng::setLogQuiet(true);
    try {
        scenes.loadNow(scene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaasu: %s\n", e.what());
        prefs.close();
        return 2;
    }
    // Rounding absorbs float error in the division: 2.5 seconds at 1/60 s give 150 frames even if
    // the quotient lands just below 150.
    const auto frames = static_cast<long long>(std::llround(options.seconds / eng::Time::headlessFrame));
    for (long long i = 0; i < frames; ++i) world.frame(eng::Time::headlessFrame);
    if (options.report) std::printf("%s\n", eng::RunReport::build(world).dump().c_str());
    world.clear();
    prefs.close();
    return 0;
}

}  // namespace kaasu

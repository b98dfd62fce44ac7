#include "game/ride/levelloader.h"

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/common/engine_bits.h"
#include "game/garage/ride_handover.h"

namespace kaasu {

std::string levelloader::progressLabel(float progress) {
    std::string label = eng::formatHash(progress * 100.0f);
    label += '%';
    return label;
}

void levelloader::showProgress(float progress) {
    // A loading screen without a slider or a text still loads; it just shows less.
    if (slider) setSliderValue(*slider, progress);
    if (progressText) setText(*progressText, progressLabel(progress));
}

void levelloader::LoadLevel(int sceneIndex) {
    auto& scenes = world().system<eng::SceneManager>();
    if (sceneIndex < 0 || sceneIndex >= scenes.sceneCount()) {
        std::string line = "levelloader.LoadLevel: no scene ";
        line += std::to_string(sceneIndex);
        eng::logError(line);
        return;
    }
    handOverRide(world());   // a ride loaded from the garage takes its bike's ratings along
    eng::startRoutine(*this, loading(scenes.loadSceneAsync(sceneIndex)));
}

eng::Routine levelloader::loading(std::shared_ptr<eng::AsyncSceneLoad> load) {
    if (loadingScreen) loadingScreen->setActive(true);
    // The scene switch at the end of a frame destroys this object and ends the routine with it.
    while (!load->isDone) {
        showProgress(load->progress);
        co_await eng::nextFrame();
    }
}

void registerlevelloader() {
    eng::Registry::instance()
        .component<levelloader>("levelloader")
        .field("loadingScreen", &levelloader::loadingScreen)
        .field("slider", &levelloader::slider)
        .field("progressText", &levelloader::progressText)
        .operation("LoadLevel", &levelloader::LoadLevel);
}

}  // namespace kaasu

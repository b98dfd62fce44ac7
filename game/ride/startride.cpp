#include "game/ride/startride.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/garage/rendercamera.h"
#include "game/ride/gamemenu.h"
#include "game/ride/levelloader.h"

namespace kaasu {

void startride::click() {
    auto& prefs = eng::Preferences::instance();
    const int bike = world().find("renderplace").component<rendercamera>().mopo;
    prefs.setInt("maa", maa);
    prefs.setInt("mopo", bike);
    world().time().timeScale = 1.0f;
    // Maps 10 to 12 have scenes of their own; every other map and level rides in scene 1.
    const int scene = gamemenu::sceneOfMap(maa);
    world().find("levelloader").component<levelloader>().LoadLevel(scene < 0 ? 1 : scene);
}

void registerstartride() {
    eng::Registry::instance()
        .component<startride>("startride")
        .field("maa", &startride::maa)
        .operation("click", &startride::click);
}

}  // namespace kaasu

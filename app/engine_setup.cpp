#include "app/engine_setup.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/game_types.h"

namespace kaasu {
namespace {

// Saved progress reaches the file at the end of every frame, so a crash loses at most one.
class PrefsFlushSystem : public eng::WorldSystem {
public:
    explicit PrefsFlushSystem(eng::World&) {}
    int order() const override { return 2000; }   // after a scene load of this frame
    void endFrame(eng::World&) override { eng::Preferences::instance().flush(); }
};

}  // namespace

void registerAllTypes() { registerGameTypes(); }

void addRunSystems(eng::World& world) {
    // Scenes 0 to 4 are the game's; the flat test map, the 2D passenger scene and the road
    // generator's three demonstration scenes (opened only by name) come after them.
    world.system<eng::SceneManager>().setSceneFiles(
        {"scenes/scene0.json", "scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json", "scenes/scene4.json",
         "scenes/testmap.json", "scenes/kyyti.json", "scenes/demo_Select.json", "scenes/demo_curvatureControls.json",
         "scenes/demo_countDown.json"});
    world.system<PrefsFlushSystem>();
}

}  // namespace kaasu

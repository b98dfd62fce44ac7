#pragma once
// A ride in the first riding scene (scene 1) as the game starts one: `maa` and `mopo` saved,
// the scene loaded and its ride set-up spawning the bike. Frames run at the headless 1/60 s.
#include "tests/game/support/game_env.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"

namespace kaasu::testing {

class SceneRideTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    void ride(int map, int bike) {
        prefs().setInt("maa", map);
        prefs().setInt("mopo", bike);
        world.system<eng::SceneManager>().loadNow(0);
        world.frame(eng::Time::headlessFrame);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i) world.frame(eng::Time::headlessFrame);
    }
};

}  // namespace kaasu::testing

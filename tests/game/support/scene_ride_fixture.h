#pragma once
// A ride in the first riding scene (scene 1) as the game starts one: `maa` and `mopo` saved,
// the scene loaded and its ride set-up spawning the bike. Frames run at the headless 1/60 s.
#include <vector>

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
    // The children of the named object that are switched on (neon strips, lamps).
    std::vector<int> lit(const char* name) {
        std::vector<int> out;
        eng::Transform& t = world.find(name).transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i).gameObject().activeSelf()) out.push_back(i);
        return out;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i) world.frame(eng::Time::headlessFrame);
    }
};

}  // namespace kaasu::testing

#pragma once
// A headless ride on the flat test map: game types registered, preferences in memory, no sound
// device, the bike spawned as "mopo" at the spawn point. Frames run at the headless 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_backend.h"
#include "tests/game/support/game_env.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/game_types.h"
#include "game/ride/bikespawn.h"

namespace kaasu::testing {

class RideFixture : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        auto& scenes = world.system<eng::SceneManager>();
        scenes.setSceneFiles({"scenes/testmap.json"});
        scenes.loadNow(0);
    }
    // A fresh test map: nothing left of earlier rides (a thrown rider stays behind its bike).
    void reloadMap() {
        world.system<eng::SceneManager>().loadNow(0);
        frames(1);
    }

    // The hand-over a garage leaves, then the bike placed at the spawn point.
    BikeControl& spawn(int bike, int arvospeed = 120, int arvoacc = 60, int arvobraking = 50, int arvowheelie = 50) {
        auto& p = eng::Preferences::instance();
        p.setInt("mopo", bike);
        p.setInt("tilting", 1);
        p.setInt("arvospeed", arvospeed);
        p.setInt("arvoacc", arvoacc);
        p.setInt("arvowheelie", arvowheelie);
        p.setInt("arvogrip", 100);
        p.setInt("arvobraking", arvobraking);
        const eng::GameObject& place = world.find("spawnplace");
        eng::GameObject& b = world.instantiate(eng::Resources::instance().load(bikespawn::bikeResource(bike)),
                                               place.transform().position(), place.transform().rotation());
        b.setName("mopo");
        return b.component<BikeControl>();
    }
};

}  // namespace kaasu::testing

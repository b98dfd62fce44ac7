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

namespace kaasu::testing {

class RideFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kaasu::testing::startSilentGame();
    }
    static void TearDownTestSuite() { kaasu::testing::stopSilentGame(); }
    void SetUp() override {
        kaasu::testing::prepareHeadlessWorld(world);
        auto& scenes = world.system<eng::SceneManager>();
        scenes.setSceneFiles({"scenes/testmap.json"});
        scenes.loadNow(0);
    }
    void TearDown() override {
        world.clear();
        eng::setLogQuiet(false);
    }

    // The hand-over a garage leaves, then the bike placed at the spawn point.
    BikeControl& spawn(int bike, int arvospeed = 120, int arvoacc = 60, int arvobraking = 50) {
        auto& p = eng::Preferences::instance();
        p.setInt("mopo", bike);
        p.setInt("tilting", 1);
        p.setInt("arvospeed", arvospeed);
        p.setInt("arvoacc", arvoacc);
        p.setInt("arvowheelie", 50);
        p.setInt("arvogrip", 100);
        p.setInt("arvobraking", arvobraking);
        static const char* const names[21] = {
            "mopo1skootteri", "mopo2pv", "mopo3isorengasmopo", "mopo4manki", "mopo5uusmopo", "mopo6uusskootteri",
            "mopo7kevari", "mopo8cbr", "mopo9fighter", "mopo10street750", "mopo11cross", "mopo12harley",
            "mopo13r1", "mopo14bking", "mopo15k8", "mopo16busa", "mopo17duke", "mopo18h2", "mopo19turbine",
            "mopo201100cc", "mopo21atv"};
        const eng::GameObject& place = world.find("spawnplace");
        eng::GameObject& b = world.instantiate(eng::Resources::instance().load(names[bike]),
                                               place.transform().position(), place.transform().rotation());
        b.setName("mopo");
        return b.component<BikeControl>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::headlessFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // One physics step per call: 3 frames make 2.5 steps, so step by whole fixed steps of time.
    void steps(int n) {
        const std::int64_t target = world.time().stepCount + n;
        while (world.time().stepCount < target) world.frame(eng::Time::fixedDeltaTime);
    }

    eng::World world;
};

}  // namespace kaasu::testing

#pragma once
// What every game test suite needs: the game's component types and a silent audio backend once
// per suite, and worlds that keep preferences in memory, log quietly and draw nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"

namespace kaasu::testing {

inline void startSilentGame() {
    eng::AudioBackendSettings audio;
    audio.openDevice = false;
    audio.music = false;
    eng::AudioBackend::install(audio);
    registerGameTypes();
}

inline void stopSilentGame() {
    eng::Resources::instance().unloadAll();
    eng::AudioBackend::shutdown();
}

inline void prepareHeadlessWorld(eng::World& world) {
    eng::setLogQuiet(true);
    eng::Preferences::instance().openInMemory();
    world.system<eng::RenderSystem>().drawing = false;   // nothing looks at the pictures here
}

// A suite of such worlds: one world per test, with a scripted input the test may hand to the
// world's input system (declared first, so it outlives the world), and the ways to run it.
class GameWorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startSilentGame(); }
    static void TearDownTestSuite() { stopSilentGame(); }
    void SetUp() override { prepareHeadlessWorld(world); }
    void TearDown() override {
        world.clear();
        eng::setLogQuiet(false);
    }

    // Headless frames of 1/60 s: 60 of them run 50 physics steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::headlessFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // One physics step per call: 3 frames make 2.5 steps, so step by whole fixed steps of time.
    void steps(int n) {
        const std::int64_t target = world.time().stepCount + n;
        while (world.time().stepCount < target) world.frame(eng::Time::fixedDeltaTime);
    }

    eng::Input input;
    eng::World world;
};

}  // namespace kaasu::testing

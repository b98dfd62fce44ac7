#pragma once
// What every game test suite needs: the game's component types and a silent audio backend once
// per suite, and worlds that keep preferences in memory, log quietly and draw nothing.
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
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

}  // namespace kaasu::testing

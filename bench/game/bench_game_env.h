#pragma once
// What every game benchmark needs once per run: the game's component types and a silent audio
// backend; and worlds that keep preferences in memory, log quietly and draw nothing.
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"

namespace kaasu::bench {

inline void startSilentGame() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::AudioBackendSettings audio;
    audio.openDevice = false;
    audio.music = false;
    eng::AudioBackend::install(audio);
    registerGameTypes();
}

inline void prepareHeadlessWorld(eng::World& world) {
    eng::setLogQuiet(true);
    eng::Preferences::instance().openInMemory();
    world.system<eng::RenderSystem>().drawing = false;   // headless: nothing gathered or drawn
}

}  // namespace kaasu::bench

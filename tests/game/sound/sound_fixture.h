#pragma once
// Sound tests without a sound card: a backend whose clips are flat test tones, one level per
// clip, so the first mixed sample tells which clips are heard (a sum when several play).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"

namespace kaasu::testing {

struct ToneClip {
    const char* name;
    float level;
    int samples;
};

class SoundFixture : public ::testing::Test {
protected:
    // One second each, except the short burnout loop, which shows a loop outlasting its clip.
    static const std::vector<ToneClip>& tones() {
        static const std::vector<ToneClip> all = [] {
            const char* const names[] = {
                "t_record",  "t_record2", "t_record3",       "t_record4", "t_blowoff",   "t_rengasalas",
                "t_cash",    "t_minus",   "t_licence",       "t_licence2", "t_explosion", "t_tail",
                "t_puu",     "t_spray",   "t_button",        "t_kissa1",  "t_kissa2",    "t_possu1",
                "t_possu2",  "t_fire",    "scene_tune",      "music_1",   "music_2",     "music_3"};
            std::vector<ToneClip> v;
            float level = 0.01f;
            for (const char* n : names) {
                v.push_back({n, level, 44100});
                level += 0.01f;
            }
            v.push_back({"t_burnout", 0.5f, 2205});
            return v;
        }();
        return all;
    }

    static void SetUpTestSuite() {
        eng::AudioBackendSettings audio;
        audio.openDevice = false;
        audio.synthesizeClips = false;
        eng::AudioBackend& backend = eng::AudioBackend::install(audio);
        for (const ToneClip& t : tones())
            backend.clips().add(t.name, std::vector<float>(std::size_t(t.samples), t.level));
        registerGameTypes();
    }
    static void TearDownTestSuite() {
        eng::Resources::instance().unloadAll();
        eng::AudioBackend::shutdown();
    }
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::AudioListener::setVolume(1.0f);
        eng::Preferences::instance().openInMemory();
        world.system<eng::RenderSystem>().drawing = false;
    }
    void TearDown() override {
        world.clear();
        eng::AudioListener::setVolume(1.0f);
        eng::setLogQuiet(false);
    }

    eng::Mixer& mixer() { return eng::AudioBackend::current().mixer(); }
    int voices() { return mixer().playingVoiceCount(); }

    // The level of the first sample mixed now.
    float level() {
        std::vector<float> out(32);
        mixer().mix(out.data(), 16);
        return out[0];
    }
    // The one clip heard now, by its level; "silence" or the odd level otherwise.
    std::string heard() {
        const float l = level();
        if (std::fabs(l) < 1e-6f) return "silence";
        for (const ToneClip& t : tones())
            if (std::fabs(t.level - l) < 1e-5f) return t.name;
        return "level " + std::to_string(l);
    }
    static float levelOf(const std::string& clip) {
        for (const ToneClip& t : tones())
            if (clip == t.name) return t.level;
        return -1.0f;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::headlessFrame);
    }
    // A seed whose first draw from range(a, b) is r.
    static unsigned seedFor(int a, int b, int r) {
        for (unsigned s = 1; s < 10000; ++s) {
            eng::Random probe(s);
            if (probe.range(a, b) == r) return s;
        }
        ADD_FAILURE() << "no seed draws " << r;
        return 1;
    }

    eng::World world;
};

}  // namespace kaasu::testing

#pragma once
// Makes every clip the game plays (there are no sound files) and registers them in a clip
// library under the names in clip_names.h. Clips are deterministic: the same samples on every
// run. Sound effects are made before synthesizeGameClips returns (a fraction of a second);
// the music loops take longer and are made on background threads, and looking one up before
// it is done waits for it.
#include "engine/audio/clip_library.h"

#include <string_view>
#include <vector>

namespace eng {

struct SynthesizerSettings {
    bool music = true;  // also make the three music loops (in the background)
};

void synthesizeGameClips(ClipLibrary& library, const SynthesizerSettings& settings = {});

// Every name synthesizeGameClips registers, effects first, then music.
const std::vector<std::string_view>& gameClipNames();

// One game clip made now, or empty samples for an unknown name.
std::vector<float> synthesizeClip(std::string_view name);

// A plain sine tone at the mixer's sample rate, for tests and calibration.
std::vector<float> synthesizeSine(float frequency, float seconds, float amplitude);

}  // namespace eng

#pragma once
// Registers every clip the game plays (there are no sound files) in a clip library under the
// names in clip_names.h, each to be made when first needed: sound effects on the thread that
// first looks them up, the music loops (slow to make) on threads of their own, started when one
// is first asked for. Clips are deterministic: the same samples on every run and on any thread,
// so a clip read back from the cache folder is the clip that would have been made.
#include "engine/audio/clip_library.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SynthesizerSettings {
    bool music = true;        // also register the three music loops
    std::string cacheFolder;  // where made clips are kept between runs (ClipCache); empty: nowhere
};

// Names the recipes: clips cached under another version are made again.
extern const std::string_view synthesizerVersion;

void synthesizeGameClips(ClipLibrary& library, const SynthesizerSettings& settings = {});

// Every name synthesizeGameClips registers, effects first, then music.
const std::vector<std::string_view>& gameClipNames();

// One game clip made now, or empty samples for an unknown name.
std::vector<float> synthesizeClip(std::string_view name);

// A plain sine tone at the mixer's sample rate, for tests and calibration.
std::vector<float> synthesizeSine(float frequency, float seconds, float amplitude);

}  // namespace eng

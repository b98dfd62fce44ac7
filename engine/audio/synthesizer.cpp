/*
 * Keeps one table that pairs each clip name with a function computing its samples, and serves it
 * in three ways: registering makers in a clip library, listing the names, and making a single clip
 * at once. With a cache folder set, a registered maker tries the cache first and computes and
 * stores the samples only on a miss. Making a clip by name bypasses both library and cache.
 */
#include "engine/audio/synthesizer.h"

#include "engine/audio/clip_cache.h"
#include "engine/audio/clip_names.h"
#include "engine/audio/synth/clips.h"

#include <memory>

namespace eng {
namespace {

using synth::EngineRevs;
using synth::EngineSize;

struct Recipe {
    // Only a view, which the name list and the cached makers copy, so the characters must outlive
    // them all.
    std::string_view name;
    // A plain function pointer, so a lambda in the table can capture nothing; arguments such as
    // the cheer number are fixed in its body.
    std::vector<float> (*make)();
    bool background;  // slow to make: made on a thread of its own
};

const std::vector<Recipe>& recipes() {
    // Built once, on the first call, even if several threads arrive together. The order here is
    // the order of registration and of gameClipNames.
    static const std::vector<Recipe> all{
        {clips::engineSmallIdle, [] { return synth::engineLoop(EngineSize::Small, EngineRevs::Idle); }, false},
        {clips::engineSmallLow, [] { return synth::engineLoop(EngineSize::Small, EngineRevs::Low); }, false},
        {clips::engineSmallHigh, [] { return synth::engineLoop(EngineSize::Small, EngineRevs::High); }, false},
        {clips::engineBigIdle, [] { return synth::engineLoop(EngineSize::Big, EngineRevs::Idle); }, false},
        {clips::engineBigLow, [] { return synth::engineLoop(EngineSize::Big, EngineRevs::Low); }, false},
        {clips::engineBigHigh, [] { return synth::engineLoop(EngineSize::Big, EngineRevs::High); }, false},
        {clips::crash, synth::crash, false},
        {clips::coin, synth::coin, false},
        {clips::cheer1, [] { return synth::cheer(0); }, false},
        {clips::cheer2, [] { return synth::cheer(1); }, false},
        {clips::cheer3, [] { return synth::cheer(2); }, false},
        {clips::click, synth::click, false},
        {clips::cashRegister, synth::cashRegister, false},
        {clips::spray, synth::spray, false},
        {clips::woodBreak, synth::woodBreak, false},
        {clips::explosion, synth::explosion, false},
        {clips::tailScrape, synth::tailScrape, false},
        {clips::tyreScreech, synth::tyreScreech, false},
        {clips::turboWhistle, synth::turboWhistle, false},
        {clips::turboBlowOff, synth::turboBlowOff, false},
        {clips::plateScrape, synth::plateScrape, false},
        {clips::backfire, synth::backfire, false},
        {clips::policeSiren, synth::policeSiren, false},
        {clips::catMeow, synth::catMeow, false},
        {clips::pigOink, synth::pigOink, false},
        {clips::fire, synth::fire, false},
        {clips::nitro, synth::nitro, false},
        {clips::gearShift, synth::gearShift, false},
        {clips::startBeep, [] { return synth::beep(880.0f, 0.18f); }, false},
        {clips::startGo, [] { return synth::beep(1760.0f, 0.7f); }, false},
        {clips::music1, [] { return synth::music(0); }, true},
        {clips::music2, [] { return synth::music(1); }, true},
        {clips::music3, [] { return synth::music(2); }, true},
    };
    return all;
}

}  // namespace

// Raise it with any change to a recipe or to the synth code under it, so caches are rebuilt.
const std::string_view synthesizerVersion = "1";

void synthesizeGameClips(ClipLibrary& library, const SynthesizerSettings& settings) {
    // Nothing is made here: each clip is made when first played (or made ahead, see
    // ClipLibrary::makeAheadInBackground), so a start-up pays only for the sounds it uses.
    std::shared_ptr<const ClipCache> cache;
    // Shared because the makers run after this function has returned: each holds a reference that
    // keeps the cache alive.
    if (!settings.cacheFolder.empty()) cache = std::make_shared<ClipCache>(settings.cacheFolder, synthesizerVersion);
    for (const Recipe& recipe : recipes()) {
        // The background flag also marks what the music setting drops, so a slow sound effect
        // flagged this way would vanish when music is off.
        if (recipe.background && !settings.music) continue;
        ClipLibrary::Maker make = recipe.make;
        if (cache)
            make = [cache, name = recipe.name, recipe = recipe.make] {
                // The explicit move hands over the loaded samples; returning *kept alone would
                // copy the whole vector.
                if (std::optional<std::vector<float>> kept = cache->load(name)) return std::move(*kept);
                std::vector<float> made = recipe();
                cache->store(name, made);
                return made;
            };
        library.addOnDemand(std::string(recipe.name), std::move(make),
                            recipe.background ? ClipMaking::InBackground : ClipMaking::OnLookup);
    }
}

const std::vector<std::string_view>& gameClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const Recipe& recipe : recipes()) result.push_back(recipe.name);
        return result;
    }();
    return names;
}

std::vector<float> synthesizeClip(std::string_view name) {
    // A linear search that makes the clip afresh on the calling thread at every call, music
    // included, so a music loop holds the caller up.
    for (const Recipe& recipe : recipes())
        if (recipe.name == name) return recipe.make();
    return {};
}

std::vector<float> synthesizeSine(float frequency, float seconds, float amplitude) {
    return synth::sine(frequency, seconds, amplitude);
}

}  // namespace eng

#include "engine/audio/synthesizer.h"

#include "engine/audio/clip_names.h"
#include "engine/audio/synth/clips.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace eng {
namespace {

using synth::EngineRevs;
using synth::EngineSize;

struct Recipe {
    std::string_view name;
    std::vector<float> (*make)();
    bool background;  // slow to make: done on a thread of its own
};

const std::vector<Recipe>& recipes() {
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

void synthesizeGameClips(ClipLibrary& library, const SynthesizerSettings& settings) {
    // The slow ones start first, so they run while the effects are made.
    for (const Recipe& recipe : recipes())
        if (recipe.background && settings.music) library.addLater(std::string(recipe.name), recipe.make);

    // Effects on a few workers taking recipes in turn; every clip depends only on its own
    // recipe, so the result is the same however the work is shared out.
    std::vector<const Recipe*> effects;
    for (const Recipe& recipe : recipes())
        if (!recipe.background) effects.push_back(&recipe);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < effects.size(); i = next++)
            library.add(std::string(effects[i]->name), effects[i]->make());
    };
    const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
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
    for (const Recipe& recipe : recipes())
        if (recipe.name == name) return recipe.make();
    return {};
}

std::vector<float> synthesizeSine(float frequency, float seconds, float amplitude) {
    return synth::sine(frequency, seconds, amplitude);
}

}  // namespace eng

// The synthesized clips: all there, sound, well-formed, deterministic, loops seamless.
#include "engine/audio/clip_names.h"
#include "engine/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace eng {
namespace {

// What the game asks for by name.
const std::vector<std::string> expectedClips{
    "engine_small_idle", "engine_small_low", "engine_small_high", "engine_big_idle", "engine_big_low",
    "engine_big_high", "crash", "coin", "cheer_1", "cheer_2", "cheer_3", "click", "cash_register", "spray",
    "wood_break", "explosion", "tail_scrape", "tyre_screech", "turbo_whistle", "turbo_blow_off", "plate_scrape",
    "backfire", "police_siren", "cat_meow", "pig_oink", "fire", "nitro", "gear_shift", "start_beep", "start_go",
    "music_1", "music_2",
    "music_3"};

// The clips whose end must run into their beginning. One-shot sounds such as "coin" or "crash" are
// left out, since nothing follows their last sample.
const std::vector<std::string> loopClips{
    "engine_small_idle", "engine_small_low", "engine_small_high", "engine_big_idle", "engine_big_low",
    "engine_big_high", "tail_scrape", "tyre_screech", "turbo_whistle", "plate_scrape", "police_siren", "fire", "nitro",
    "music_1", "music_2", "music_3"};

// One library for the file: making every clip takes a moment.
ClipLibrary& gameLibrary() {
    // Both statics are set up on the first call only, the library before the flag whose
    // initializer fills it. Later calls return the same filled library, whichever test comes
    // first.
    static ClipLibrary library;
    static const bool made = [] {
        synthesizeGameClips(library);
        return true;
    }();
    (void)made;
    return library;
}

TEST(Synthesizer, EveryNamedClipExistsSoundsAndStaysInRange) {
    ClipLibrary& library = gameLibrary();
    for (const std::string& name : expectedClips) {
        SCOPED_TRACE(name);
        const ClipRef clip = library.tryFind(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        ASSERT_GT(clip->samples.size(), 1000u);
        float peak = 0.0f;
        double energy = 0.0;
        // Tracked on its own because std::max(peak, NaN) keeps the old peak, so a NaN sample would
        // pass the peak checks unseen.
        bool finite = true;
        for (const float x : clip->samples) {
            finite = finite && std::isfinite(x);
            peak = std::max(peak, std::fabs(x));
            // Summed in double: a music clip of 30 seconds has 1,323,000 samples, and a float
            // total would lose the small squares.
            energy += double(x) * x;
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);
        // The root mean square tells a sustained sound from a spike: one sample of 1.0 among
        // 44,100 silent ones has a peak of 1.0 but a value of only about 0.005 here.
        EXPECT_GT(std::sqrt(energy / double(clip->samples.size())), 0.02) << "audible, not a lone click";
    }
    // Every expected name was found above, so an equal count means the library holds nothing else.
    EXPECT_EQ(library.names().size(), expectedClips.size()) << "no stray clips";
}

TEST(Synthesizer, MusicLoopsLastHalfAMinuteToAMinuteAndDiffer) {
    ClipLibrary& library = gameLibrary();
    std::vector<float> lengths;
    for (const std::string_view name : {clips::music1, clips::music2, clips::music3}) {
        const ClipRef clip = library.tryFind(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), 30.0f) << name;
        EXPECT_LE(clip->length(), 60.0f) << name;
        lengths.push_back(clip->length());
    }
    // Different tempos give different lengths.
    EXPECT_NE(lengths[0], lengths[1]);
    EXPECT_NE(lengths[1], lengths[2]);
    EXPECT_NE(lengths[0], lengths[2]);
}

TEST(Synthesizer, SameClipEveryTimeOnAnyThread) {
    ClipLibrary& library = gameLibrary();
    for (const std::string_view name : gameClipNames()) {
        SCOPED_TRACE(std::string(name));
        // Made afresh on this thread without the library, to be compared bit for bit with the
        // library's own copy.
        const std::vector<float> again = synthesizeClip(name);
        const ClipRef made = library.tryFind(name);  // music was made on a background thread
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(again.size(), made->samples.size());
        EXPECT_EQ(std::memcmp(again.data(), made->samples.data(), again.size() * sizeof(float)), 0);
    }
    // An unknown name yields an empty vector and no exception.
    EXPECT_TRUE(synthesizeClip("no_such_clip").empty());
}

TEST(Synthesizer, LoopsJoinWithoutAJump) {
    // Across the join the step from the last sample to the first must look like any other
    // step of the clip, not like the cliff a cut-off waveform leaves.
    ClipLibrary& library = gameLibrary();
    for (const std::string& name : loopClips) {
        SCOPED_TRACE(name);
        const ClipRef clip = library.tryFind(name);
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& s = clip->samples;
        std::vector<float> steps;
        steps.reserve(s.size());
        // Holds only the steps inside the clip, one fewer than its samples; the step across the
        // join is left out so that it cannot raise its own limit.
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // The limit is the 99.9th percentile and not the largest step, so a few harsh steps inside
        // the clip cannot excuse a bad join. With 44,100 samples there are 44,099 steps and the
        // index is 44,054, which leaves 44 steps ranked above it.
        const auto rank = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
        // Puts only the ranked value in its place, which is cheaper than a full sort. The steps
        // are no longer in time order afterwards, so nothing but that value may be read from them.
        std::nth_element(steps.begin(), rank, steps.end());
        const float typicalLargeStep = *rank;
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalLargeStep);
    }
}

TEST(Synthesizer, SineToneHasItsFrequencyAndAmplitude) {
    // At 44,100 samples a second, 441 Hz gives exactly 100 samples per period and 441 periods in
    // the one second asked for.
    const std::vector<float> sine = synthesizeSine(441.0f, 1.0f, 0.8f);
    ASSERT_EQ(sine.size(), 44100u);
    int upwardCrossings = 0;
    // Counts a step from below zero to zero or above, once per period. A wave that begins at zero
    // has no negative sample before it, so its first rise is not counted, hence the tolerance of
    // 1.
    for (std::size_t i = 1; i < sine.size(); ++i) upwardCrossings += sine[i - 1] < 0.0f && sine[i] >= 0.0f;
    EXPECT_NEAR(upwardCrossings, 441, 1);
    // With 100 samples per period some sample lies within half a step of the crest, so the highest
    // one falls short of 0.8 by at most about 0.0004.
    EXPECT_NEAR(*std::max_element(sine.begin(), sine.end()), 0.8f, 1e-3f);
}

}  // namespace
}  // namespace eng

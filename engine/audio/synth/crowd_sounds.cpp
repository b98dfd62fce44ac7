// A cheering crowd: many shouting voices, each a buzzy glottal tone at its own pitch through
// the formants of a vowel, rising into a "yeah!" and falling off, over the wash of distant
// voices and clapping hands. The three variants differ in size, length and character.
#include "engine/audio/synth/clips.h"

#include <array>

namespace eng::synth {
namespace {

struct CrowdRecipe {
    float seconds = 3.0f;       // clip length
    int voices = 40;            // shouting people near the camera
    float clapsPerSecond = 12.0f;
    int whistles = 0;           // two-finger whistles
    float swellIn = 0.5f;       // seconds to full cheer
    float swellOut = 1.2f;      // seconds of dying down at the end
    std::uint64_t seed = 1;
};

constexpr std::array<std::array<float, 2>, 5> vowels{{
    {800.0f, 1200.0f},  // "ah"
    {550.0f, 1800.0f},  // "eh"
    {500.0f, 850.0f},   // "oh"
    {350.0f, 800.0f},   // "oo" of "woo"
    {650.0f, 1700.0f},  // "ay" of "yeah"
}};

float swellAt(float t, const CrowdRecipe& r) {
    return smoothStep(t / r.swellIn) * (1.0f - smoothStep((t - (r.seconds - r.swellOut)) / r.swellOut));
}

void addShout(Samples& out, const CrowdRecipe& r, Noise& noise) {
    const float start = noise.uniform(0.0f, std::min(0.8f, r.seconds * 0.3f));
    const float length = std::min(noise.uniform(0.8f, 2.4f), r.seconds - start - 0.05f);
    if (length <= 0.1f) return;
    const bool low = noise.chance(0.6f);
    const float baseHz = low ? noise.uniform(110.0f, 180.0f) : noise.uniform(200.0f, 340.0f);
    const auto& vowel = vowels[std::size_t(noise.below(int(vowels.size())))];
    const float shift = noise.uniform(0.9f, 1.15f);  // every throat a little different
    const float vibratoHz = noise.uniform(4.5f, 7.0f);
    const float loudness = noise.uniform(0.35f, 1.0f);
    const float attack = noise.uniform(0.06f, 0.2f);

    Biquad f1 = Biquad::bandPass(vowel[0] * shift, 6.0f);
    Biquad f2 = Biquad::bandPass(vowel[1] * shift, 8.0f);
    Biquad f3 = Biquad::bandPass(2600.0f * shift, 10.0f);
    const int first = toSamples(start);
    const int count = toSamples(length);
    float phase = noise.unit();
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / rate;
        const float x = t / length;
        // Up into the shout over the first third, then sagging as breath runs out.
        const float contour = x < 0.3f ? smoothStep(x / 0.3f) : 1.0f - 1.2f * smoothStep((x - 0.3f) / 0.7f) * 0.5f;
        const float hz = baseHz * (1.0f + 0.22f * contour) * (1.0f + 0.015f * std::sin(twoPi * vibratoHz * t));
        const float increment = hz / rate;
        phase += increment;
        if (phase >= 1.0f) phase -= 1.0f;
        const float source = sawWave(phase, increment) + 0.35f * noise.white();
        const float voiced = f1.process(source) + 0.7f * f2.process(source) + 0.25f * f3.process(source);
        const float envelope = std::min(1.0f, t / attack) * (1.0f - smoothStep((x - 0.75f) / 0.25f));
        const int at = first + i;
        if (at < int(out.size())) out[std::size_t(at)] += loudness * envelope * voiced;
    }
}

void addWhistle(Samples& out, const CrowdRecipe& r, Noise& noise) {
    const float start = noise.uniform(0.2f, r.seconds * 0.6f);
    const float length = noise.uniform(0.5f, 0.9f);
    const float baseHz = noise.uniform(1900.0f, 2400.0f);
    const int first = toSamples(start);
    const int count = std::min(toSamples(length), int(out.size()) - first);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / rate;
        const float x = t / length;
        const float hz = baseHz * (1.0f + 0.3f * std::sin(pi * std::min(1.0f, x * 1.6f))) * (1.0f + 0.01f * std::sin(twoPi * 6.0f * t));
        phase += hz / rate;
        phase -= std::floor(phase);
        const float envelope = std::min(1.0f, t / 0.04f) * std::min(1.0f, (length - t) / 0.08f);
        out[std::size_t(first + i)] += 0.35f * envelope * (std::sin(twoPi * phase) + 0.05f * noise.white());
    }
}

}  // namespace

Samples cheer(int variant) {
    static constexpr std::array<CrowdRecipe, 3> recipes{{
        {3.0f, 40, 12.0f, 0, 0.4f, 1.2f, 701},  // a quick roar
        {3.5f, 55, 30.0f, 0, 0.6f, 1.4f, 702},  // a big crowd, applauding
        {4.0f, 35, 15.0f, 3, 0.8f, 1.6f, 703},  // a slower swell with whistles
    }};
    const CrowdRecipe& r = recipes[std::size_t(std::clamp(variant, 0, 2))];
    Noise noise(r.seed);
    Samples out(std::size_t(toSamples(r.seconds)), 0.0f);
    for (int v = 0; v < r.voices; ++v) addShout(out, r, noise);
    for (int w = 0; w < r.whistles; ++w) addWhistle(out, r, noise);
    normalize(out, 1.0f);

    // Hands: claps land where the swell is high.
    Samples hands(out.size(), 0.0f);
    const int claps = int(r.seconds * r.clapsPerSecond);
    for (int c = 0; c < claps; ++c) {
        const float t = noise.uniform(0.0f, r.seconds);
        const Grain grain{0.012f, noise.uniform(0.002f, 0.004f), noise.uniform(1100.0f, 2600.0f), 1.0f};
        addGrain(hands, toSamples(t), noise.uniform(0.3f, 1.0f), grain, noise, false);
    }
    normalize(hands, 0.5f);

    // The distant crowd: a murmur of low-passed noise.
    Biquad murmurFilter = Biquad::lowPass(1400.0f, 0.6f);
    Biquad murmurBody = Biquad::highPass(200.0f, 0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / rate;
        const float murmur = murmurBody.process(murmurFilter.process(noise.white()));
        out[i] = swellAt(t, r) * (out[i] + hands[i] + 0.6f * murmur);
    }
    fadeEdges(out, 0.02f, 0.2f);
    normalize(out, 0.85f);
    return out;
}

}  // namespace eng::synth

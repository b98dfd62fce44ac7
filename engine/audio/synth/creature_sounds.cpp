// Animals: a cat's meow and a pig's oink. Both are voices made by adding up the harmonics of
// a pitch curve, each weighted by the vocal tract's formants at that moment, so the vowel
// can move ("mee-ow") while the pitch glides.
#include "engine/audio/synth/clips.h"

#include <array>
#include <functional>

namespace eng::synth {
namespace {

struct Formants {
    std::array<float, 4> hz{};     // resonance centres
    std::array<float, 4> width{};  // bandwidths, Hz
    std::array<float, 4> gain{};
};

float tractGain(const Formants& f, float hz) {
    float g = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const float d = (hz - f.hz[i]) / f.width[i];
        g += f.gain[i] / (1.0f + d * d);
    }
    return g;
}

Formants blend(const Formants& a, const Formants& b, float x) {
    Formants r;
    for (std::size_t i = 0; i < 4; ++i) {
        r.hz[i] = a.hz[i] + (b.hz[i] - a.hz[i]) * x;
        r.width[i] = a.width[i] + (b.width[i] - a.width[i]) * x;
        r.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * x;
    }
    return r;
}

struct VoiceShape {
    std::function<float(float)> pitch;        // Hz at time t
    std::function<Formants(float)> tract;     // formants at time t
    std::function<float(float)> loudness;     // envelope at time t
    float topHz = 8000.0f;                    // highest harmonic
    float roughness = 0.0f;                   // period-doubling buzz (a grunt), 0..1
};

void addVoice(Samples& out, int first, float seconds, const VoiceShape& shape, Noise& noise) {
    constexpr int maxHarmonics = 40;
    const int count = std::min(toSamples(seconds), int(out.size()) - first);
    std::array<float, maxHarmonics> weight{};
    float phase = 0.0f;  // cycles of the fundamental
    float jitter = 0.0f;
    bool oddPeriod = false;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / rate;
        if (i % 64 == 0) jitter = 0.7f * jitter + 0.3f * noise.white();
        const float hz = shape.pitch(t) * (1.0f + shape.roughness * 0.04f * jitter);
        if (i % 32 == 0) {
            const Formants f = shape.tract(t);
            for (int h = 0; h < maxHarmonics; ++h) {
                const float hHz = hz * float(h + 1);
                weight[std::size_t(h)] = hHz < shape.topHz ? tractGain(f, hHz) / std::sqrt(float(h + 1)) : 0.0f;
            }
        }
        phase += hz / rate;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            oddPeriod = !oddPeriod;
        }
        float v = 0.0f;
        for (int h = 0; h < maxHarmonics; ++h)
            if (weight[std::size_t(h)] > 0.0f) v += weight[std::size_t(h)] * std::sin(twoPi * float(h + 1) * phase);
        // A grunt's buzz: every other period weaker, which adds a subharmonic rasp. The switch
        // falls where every harmonic crosses zero, so it does not click.
        if (oddPeriod) v *= 1.0f - 0.5f * shape.roughness;
        out[std::size_t(first + i)] += shape.loudness(t) * v;
    }
}

}  // namespace

Samples catMeow() {
    Noise noise(801);
    const float seconds = 0.85f;
    Samples out(std::size_t(toSamples(seconds)), 0.0f);
    // "m" closed and nasal, "ee" bright, "a" open, "ow" rounded.
    const Formants mm{{280.0f, 1900.0f, 3000.0f, 4200.0f}, {100.0f, 300.0f, 400.0f, 500.0f}, {1.0f, 0.15f, 0.1f, 0.05f}};
    const Formants ee{{350.0f, 2300.0f, 3200.0f, 4300.0f}, {120.0f, 200.0f, 300.0f, 400.0f}, {1.0f, 0.7f, 0.4f, 0.15f}};
    const Formants aa{{950.0f, 1550.0f, 3000.0f, 4200.0f}, {150.0f, 200.0f, 300.0f, 400.0f}, {1.0f, 0.8f, 0.35f, 0.15f}};
    const Formants ow{{520.0f, 900.0f, 2700.0f, 4000.0f}, {130.0f, 180.0f, 300.0f, 400.0f}, {1.0f, 0.6f, 0.15f, 0.05f}};
    VoiceShape shape;
    shape.pitch = [](float t) {
        float hz = 0.0f;
        if (t < 0.2f) hz = 520.0f + 240.0f * smoothStep(t / 0.2f);
        else if (t < 0.45f) hz = 760.0f - 40.0f * smoothStep((t - 0.2f) / 0.25f);
        else hz = 720.0f - 290.0f * smoothStep((t - 0.45f) / 0.4f);
        return hz * (1.0f + 0.01f * std::sin(twoPi * 6.0f * t));
    };
    shape.tract = [&](float t) {
        const float x = t / seconds;
        if (x < 0.1f) return blend(mm, ee, x / 0.1f);
        if (x < 0.4f) return blend(ee, aa, smoothStep((x - 0.1f) / 0.3f));
        return blend(aa, ow, smoothStep((x - 0.4f) / 0.5f));
    };
    shape.loudness = [&](float t) {
        return std::min(1.0f, t / 0.06f) * (0.4f + 0.6f * ramp(t, 0.03f, 0.08f)) * (1.0f - smoothStep((t - 0.6f) / 0.25f));
    };
    addVoice(out, 0, seconds, shape, noise);
    normalize(out, 1.0f);
    // A little breath through the mouth.
    Biquad breath = Biquad::bandPass(2500.0f, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.04f * shape.loudness(float(i) / rate) * breath.process(noise.white());
    fadeEdges(out, 0.005f, 0.03f);
    normalize(out, 0.8f);
    return out;
}

Samples pigOink() {
    Noise noise(802);
    Samples out(std::size_t(toSamples(0.75f)), 0.0f);
    // Nasal and honky: a strong low nasal resonance and a mid formant.
    const Formants snout{{260.0f, 480.0f, 1150.0f, 2400.0f}, {80.0f, 150.0f, 200.0f, 300.0f}, {0.8f, 1.0f, 0.7f, 0.25f}};
    const auto grunt = [&](float start, float seconds, float baseHz, float level) {
        VoiceShape shape;
        shape.pitch = [=](float t) {
            const float x = t / seconds;
            return baseHz * (1.0f + 0.3f * std::sin(pi * std::min(1.0f, x * 1.3f)) - 0.1f * x);
        };
        shape.tract = [&](float) { return snout; };
        shape.loudness = [=](float t) { return level * std::min(1.0f, t / 0.025f) * (1.0f - smoothStep((t - seconds * 0.55f) / (seconds * 0.45f))); };
        shape.topHz = 5000.0f;
        shape.roughness = 0.6f;
        addVoice(out, toSamples(start), seconds, shape, noise);
        // The snort at the start of each grunt.
        Biquad snort = Biquad::bandPass(900.0f, 1.0f);
        const int first = toSamples(start);
        const int count = toSamples(0.08f);
        for (int i = 0; i < count && first + i < int(out.size()); ++i) {
            const float t = float(i) / rate;
            out[std::size_t(first + i)] += 1.5f * level * attackDecay(t, 0.005f, 0.025f) * snort.process(noise.white());
        }
    };
    grunt(0.0f, 0.3f, 135.0f, 1.0f);
    grunt(0.42f, 0.26f, 120.0f, 0.8f);
    fadeEdges(out, 0.003f, 0.03f);
    normalize(out, 0.85f);
    return out;
}

}  // namespace eng::synth

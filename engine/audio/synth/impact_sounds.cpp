// Impacts: the bike crashing, an explosion, wood breaking, an exhaust backfire and a gear
// change. Each is built from a low body thump, noise bursts and the rings of struck parts.
#include "engine/audio/synth/clips.h"

namespace eng::synth {
namespace {

// A sine whose pitch falls exponentially from startHz to endHz: the thump of a heavy hit.
void addThump(Samples& out, int offset, float gain, float startHz, float endHz, float sweepTau, float tau) {
    const int length = std::min(int(out.size()) - offset, toSamples(tau * 8.0f));
    float phase = 0.0f;
    for (int i = 0; i < length; ++i) {
        const float t = float(i) / rate;
        const float hz = endHz + (startHz - endHz) * std::exp(-t / sweepTau);
        phase += hz / rate;
        phase -= std::floor(phase);
        const float attack = std::min(1.0f, t / 0.002f);
        out[std::size_t(offset + i)] += gain * attack * std::exp(-t / tau) * std::sin(twoPi * phase);
    }
}

// Noise through a low pass whose cutoff falls from startHz to endHz over sweepTau.
void addNoiseBurst(Samples& out, int offset, float gain, float startHz, float endHz, float sweepTau,
                   float attack, float tau, Noise& noise) {
    const int length = std::min(int(out.size()) - offset, toSamples(attack + tau * 7.0f));
    Biquad filter;
    for (int i = 0; i < length; ++i) {
        const float t = float(i) / rate;
        if (i % 32 == 0) filter.setLowPass(endHz + (startHz - endHz) * std::exp(-t / sweepTau), 0.8f);
        out[std::size_t(offset + i)] += gain * attackDecay(t, attack, tau) * filter.process(noise.white());
    }
}

}  // namespace

Samples crash() {
    Noise noise(301);
    Samples out(std::size_t(toSamples(1.4f)), 0.0f);
    addThump(out, 0, 1.0f, 120.0f, 45.0f, 0.05f, 0.12f);
    addNoiseBurst(out, 0, 0.8f, 6000.0f, 900.0f, 0.15f, 0.002f, 0.22f, noise);
    // Crunching plastic and metal: grains scattered over the first half second, thinning out.
    for (int i = 0; i < 26; ++i) {
        const float t = 0.45f * noise.unit() * noise.unit();
        const Grain grain{noise.uniform(0.006f, 0.025f), noise.uniform(0.002f, 0.008f), noise.uniform(700.0f, 4500.0f), 1.5f};
        addGrain(out, toSamples(t), noise.uniform(0.4f, 1.2f) * (1.0f - t), grain, noise, false);
    }
    // The frame rings: two hits on a few inharmonic modes.
    for (const float hit : {0.015f, 0.27f}) {
        const float level = hit < 0.1f ? 0.35f : 0.2f;
        addRing(out, toSamples(hit), level, 523.0f, 0.18f, false);
        addRing(out, toSamples(hit), level * 0.7f, 1437.0f, 0.12f, false);
        addRing(out, toSamples(hit), level * 0.5f, 2731.0f, 0.07f, false);
    }
    addThump(out, toSamples(0.27f), 0.45f, 90.0f, 50.0f, 0.04f, 0.08f);
    addNoiseBurst(out, toSamples(0.27f), 0.35f, 3000.0f, 800.0f, 0.1f, 0.002f, 0.12f, noise);
    // Debris settling.
    for (int i = 0; i < 10; ++i) {
        const float t = noise.uniform(0.45f, 1.1f);
        addGrain(out, toSamples(t), noise.uniform(0.05f, 0.2f), Grain{0.01f, 0.003f, noise.uniform(1500.0f, 5000.0f), 2.0f},
                 noise, false);
    }
    fadeEdges(out, 0.0f, 0.1f);
    normalize(out, 0.9f);
    return out;
}

Samples explosion() {
    Noise noise(302);
    Samples out(std::size_t(toSamples(2.6f)), 0.0f);
    addNoiseBurst(out, 0, 1.0f, 4000.0f, 180.0f, 0.35f, 0.004f, 0.55f, noise);
    addThump(out, 0, 1.2f, 70.0f, 28.0f, 0.15f, 0.4f);
    // The initial crack.
    addGrain(out, 0, 1.2f, Grain{0.03f, 0.008f, 3500.0f, 0.5f}, noise, false);
    // Rolling rumble: slow low-passed noise.
    OnePole rumble(90.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / rate;
        out[i] += 1.6f * attackDecay(t, 0.08f, 0.7f) * rumble.lowPass(noise.white());
    }
    // Debris and crackle, thinning out.
    for (int i = 0; i < 40; ++i) {
        const float t = 0.1f + 1.8f * noise.unit() * noise.unit();
        const Grain grain{noise.uniform(0.004f, 0.015f), noise.uniform(0.001f, 0.004f), noise.uniform(1000.0f, 6000.0f), 1.2f};
        addGrain(out, toSamples(t), noise.uniform(0.1f, 0.5f) * (1.0f - t / 2.2f), grain, noise, false);
    }
    normalize(out, 1.0f);
    softClip(out, 1.8f);  // the punch of a close blast
    fadeEdges(out, 0.0f, 0.3f);
    normalize(out, 0.95f);
    return out;
}

Samples woodBreak() {
    Noise noise(303);
    Samples out(std::size_t(toSamples(0.9f)), 0.0f);
    // One crack: a sharp click that rings the plank's hollow body modes.
    const auto crack = [&](float t, float level) {
        const int at = toSamples(t);
        addGrain(out, at, level, Grain{0.004f, 0.0008f, 2500.0f, 0.7f}, noise, false);
        addRing(out, at, level * 0.5f, noise.uniform(170.0f, 210.0f), 0.05f, false);
        addRing(out, at, level * 0.35f, noise.uniform(400.0f, 460.0f), 0.035f, false);
        addRing(out, at, level * 0.25f, noise.uniform(850.0f, 1000.0f), 0.02f, false);
    };
    crack(0.0f, 1.0f);
    crack(0.11f, 0.85f);
    // Splinters: many small cracks, fewer and quieter as the pieces come apart.
    for (int i = 0; i < 22; ++i) {
        const float t = 0.02f + 0.55f * noise.unit() * noise.unit();
        crack(t, noise.uniform(0.15f, 0.5f) * (1.0f - t));
    }
    addThump(out, toSamples(0.12f), 0.3f, 140.0f, 80.0f, 0.03f, 0.05f);
    fadeEdges(out, 0.0f, 0.05f);
    normalize(out, 0.9f);
    return out;
}

Samples backfire() {
    Noise noise(304);
    Samples out(std::size_t(toSamples(0.5f)), 0.0f);
    const auto pop = [&](float t, float level) {
        const int at = toSamples(t);
        addThump(out, at, level, 180.0f, 90.0f, 0.01f, 0.035f);
        addNoiseBurst(out, at, level * 0.9f, 5000.0f, 1200.0f, 0.01f, 0.0005f, 0.018f, noise);
        addRing(out, at, level * 0.3f, 380.0f, 0.02f, false);
    };
    pop(0.0f, 1.0f);
    pop(0.11f, 0.5f);
    pop(0.19f, 0.25f);
    normalize(out, 1.0f);
    softClip(out, 2.0f);
    fadeEdges(out, 0.0f, 0.05f);
    normalize(out, 0.95f);
    return out;
}

Samples gearShift() {
    Noise noise(305);
    Samples out(std::size_t(toSamples(0.3f)), 0.0f);
    // The lever clunk, then the lighter click of the gear engaging.
    addThump(out, 0, 0.8f, 110.0f, 70.0f, 0.01f, 0.04f);
    addGrain(out, toSamples(0.004f), 0.6f, Grain{0.006f, 0.0015f, 3000.0f, 1.0f}, noise, false);
    for (const float hz : {1900.0f, 3300.0f, 5200.0f}) addRing(out, toSamples(0.004f), 0.2f, hz, 0.02f, false);
    addGrain(out, toSamples(0.09f), 0.35f, Grain{0.004f, 0.001f, 4000.0f, 1.2f}, noise, false);
    addRing(out, toSamples(0.09f), 0.12f, 2600.0f, 0.015f, false);
    fadeEdges(out, 0.0f, 0.03f);
    normalize(out, 0.8f);
    return out;
}

}  // namespace eng::synth

// Interface and reward sounds: the coin pick-up, a button click and the cash register of
// the garage shop.
#include "engine/audio/synth/clips.h"

namespace eng::synth {
namespace {

// A bright, clean tone: a sine with a little of its second and third harmonics.
void addChime(Samples& out, float start, float seconds, float hz, float gain, float tau) {
    const int first = toSamples(start);
    const int length = std::min(int(out.size()) - first, toSamples(seconds));
    for (int i = 0; i < length; ++i) {
        const float t = float(i) / rate;
        const float x = twoPi * hz * t;
        const float tone = std::sin(x) + 0.3f * std::sin(2.0f * x) + 0.1f * std::sin(3.0f * x);
        const float release = std::min(1.0f, float(length - i) / float(toSamples(0.01f)));
        out[std::size_t(first + i)] += gain * attackDecay(t, 0.002f, tau) * release * tone;
    }
}

}  // namespace

Samples coin() {
    // The classic two-note pick-up: a short B5, then a ringing E6.
    Samples out(std::size_t(toSamples(0.55f)), 0.0f);
    addChime(out, 0.0f, 0.075f, 987.77f, 0.8f, 0.5f);
    addChime(out, 0.07f, 0.48f, 1318.51f, 0.8f, 0.16f);
    normalize(out, 0.8f);
    return out;
}

Samples click() {
    Noise noise(401);
    Samples out(std::size_t(toSamples(0.04f)), 0.0f);
    addGrain(out, 0, 1.0f, Grain{0.003f, 0.0006f, 4000.0f, 0.8f}, noise, false);
    addRing(out, 0, 0.6f, 1800.0f, 0.005f, false);
    addRing(out, 0, 0.3f, 3100.0f, 0.003f, false);
    fadeEdges(out, 0.0f, 0.005f);
    normalize(out, 0.7f);
    return out;
}

Samples beep(float hz, float seconds) {
    Samples out(std::size_t(toSamples(seconds)), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = twoPi * hz * float(i) / rate;
        // Odd harmonics give the hard edge of a buzzer without its harshness.
        out[i] = std::sin(x) + 0.3f * std::sin(3.0f * x) + 0.12f * std::sin(5.0f * x);
    }
    fadeEdges(out, 0.005f, 0.02f);
    normalize(out, 0.7f);
    return out;
}

Samples cashRegister() {
    Noise noise(402);
    Samples out(std::size_t(toSamples(1.4f)), 0.0f);
    // Two key presses.
    for (const float t : {0.0f, 0.07f}) {
        addGrain(out, toSamples(t), 0.5f, Grain{0.005f, 0.001f, 3000.0f, 1.0f}, noise, false);
        addRing(out, toSamples(t), 0.2f, 900.0f, 0.015f, false);
    }
    // The bell: inharmonic partials of a small struck bell, the high ones dying first.
    const float bell = 0.14f;
    const float bellHz = 2093.0f;
    const float partials[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
    const float gains[] = {1.0f, 0.5f, 0.45f, 0.25f, 0.15f};
    const float taus[] = {0.55f, 0.35f, 0.25f, 0.14f, 0.09f};
    for (int p = 0; p < 5; ++p) addRing(out, toSamples(bell), 0.6f * gains[p], bellHz * partials[p], taus[p], false);
    // The drawer rolls out on its runners (a ratchet of little clicks over sliding noise) ...
    const int slideStart = toSamples(0.2f);
    const int slideLength = toSamples(0.28f);
    Biquad slideBand = Biquad::bandPass(1200.0f, 0.8f);
    for (int i = 0; i < slideLength; ++i) {
        const float t = float(i) / rate;
        const float level = 0.25f * std::sin(pi * float(i) / float(slideLength));
        out[std::size_t(slideStart + i)] += level * slideBand.process(noise.white()) * (0.6f + 0.4f * std::sin(twoPi * 45.0f * t));
    }
    for (int k = 0; k < 11; ++k)
        addGrain(out, slideStart + k * slideLength / 11, 0.18f, Grain{0.003f, 0.0008f, 2500.0f, 2.0f}, noise, false);
    // ... and stops with a clunk that rattles the coins.
    const int stop = slideStart + slideLength;
    addRing(out, stop, 0.6f, 120.0f, 0.05f, false);
    addGrain(out, stop, 0.7f, Grain{0.01f, 0.003f, 1500.0f, 0.8f}, noise, false);
    for (int k = 0; k < 9; ++k) {
        const int at = stop + toSamples(noise.uniform(0.005f, 0.15f));
        addRing(out, at, noise.uniform(0.05f, 0.12f), noise.uniform(3500.0f, 6500.0f), 0.02f, false);
    }
    fadeEdges(out, 0.0f, 0.1f);
    normalize(out, 0.9f);
    return out;
}

}  // namespace eng::synth

// Vehicle sounds: metal scraping the road, tyre screech, turbo whistle and blow-off, the
// nitro roar and a police siren. The sustained ones are seamless loops.
#include "engine/audio/synth/clips.h"

namespace eng::synth {
namespace {

struct Mode {
    float hz;
    float q;
    float gain;
};

// White noise through a band-pass, as a seamless loop: the hiss or air under a tone.
Samples bandNoiseLoop(int n, float hz, float q, Noise& noise) {
    Samples out(std::size_t(n), 0.0f);
    for (float& x : out) x = noise.white();
    Biquad band = Biquad::bandPass(hz, q);
    auto f = [&](float x) { return band.process(x); };
    filterLoop(out, f);
    return out;
}

// Metal dragged over asphalt: every bump of the road is a short kick that rings the metal's
// modes, over a bed of grinding noise. Seamless loop.
Samples scrapeLoop(float seconds, float bumpsPerSecond, std::initializer_list<Mode> modes, float grindHz,
                   float grindGain, float rumbleGain, float rattleHz, std::uint64_t seed) {
    Noise noise(seed);
    const int n = toSamples(seconds);
    Samples kicks(std::size_t(n), 0.0f);
    for (float& x : kicks) x = 0.15f * noise.white();
    const int bumps = int(seconds * bumpsPerSecond);
    for (int i = 0; i < bumps; ++i)
        addGrain(kicks, noise.below(n), noise.uniform(0.2f, 1.0f), Grain{0.002f, 0.0005f, 5000.0f, 0.5f}, noise, true);
    if (rattleHz > 0.0f) {
        // A loose part slapping back at a steady rate.
        const int count = std::max(1, int(std::lround(seconds * rattleHz)));
        for (int i = 0; i < count; ++i) {
            const int at = int(double(i) * n / count) + int(noise.white() * 0.003f * rate);
            addGrain(kicks, at, noise.uniform(0.6f, 1.2f), Grain{0.003f, 0.001f, 2500.0f, 0.8f}, noise, true);
        }
    }
    const Samples roughness = wanderLoop(n, 25.0f, noise);

    Samples out(std::size_t(n), 0.0f);
    for (const Mode& mode : modes) {
        Samples ring = kicks;
        Biquad band = Biquad::bandPass(mode.hz, mode.q);
        auto f = [&](float x) { return band.process(x); };
        filterLoop(ring, f);
        addInto(out, ring, 0, mode.gain, true);
    }
    Samples grind = kicks;
    Biquad grindBand = Biquad::bandPass(grindHz, 0.7f);
    auto g = [&](float x) { return grindBand.process(x); };
    filterLoop(grind, g);
    addInto(out, grind, 0, grindGain, true);
    Samples rumble = kicks;
    Biquad low = Biquad::lowPass(220.0f, 0.7f);
    auto r = [&](float x) { return low.process(x); };
    filterLoop(rumble, r);
    addInto(out, rumble, 0, rumbleGain, true);

    for (int i = 0; i < n; ++i) out[std::size_t(i)] *= 0.7f + 0.3f * roughness[std::size_t(i)];
    normalize(out, 0.8f);
    return out;
}

}  // namespace

Samples tailScrape() {
    // The steel tail of the bike: heavy, low-ish ringing modes, dense grinding.
    return scrapeLoop(1.6f, 260.0f,
                      {{2150.0f, 25.0f, 1.0f}, {3720.0f, 25.0f, 0.8f}, {5080.0f, 30.0f, 0.6f}, {7400.0f, 30.0f, 0.35f}},
                      3000.0f, 1.2f, 0.8f, 0.0f, 501);
}

Samples plateScrape() {
    // A thin licence plate: higher, lighter modes and the plate flapping at a steady rate.
    return scrapeLoop(1.2f, 140.0f,
                      {{1300.0f, 15.0f, 0.6f}, {2900.0f, 15.0f, 0.8f}, {4400.0f, 18.0f, 0.7f}, {6800.0f, 20.0f, 0.5f},
                       {9100.0f, 20.0f, 0.3f}},
                      5500.0f, 1.0f, 0.3f, 22.0f, 502);
}

Samples tyreScreech() {
    // A squealing tyre is nearly a tone: a wavering whistle near 1 kHz with harmonics and hiss.
    Noise noise(503);
    const float seconds = 1.5f;
    const int n = toSamples(seconds);
    const Samples wander = wanderLoop(n, 3.0f, noise);
    const Samples flutter = wanderLoop(n, 15.0f, noise);
    Samples hz(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float cycle = float(i) / float(n);  // whole wobble cycles per loop keep it seamless
        hz[std::size_t(i)] = 1050.0f * (1.0f + 0.03f * std::sin(twoPi * 3.0f * cycle) +
                                        0.02f * std::sin(twoPi * 7.0f * cycle + 1.0f) + 0.015f * wander[std::size_t(i)]);
    }
    const Samples phase = loopPhases(hz);
    const Samples hiss = bandNoiseLoop(n, 2200.0f, 0.7f, noise);

    Samples out(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float p = twoPi * phase[std::size_t(i)];
        const float tone = std::sin(p) + 0.35f * std::sin(2.0f * p) + 0.15f * std::sin(3.0f * p);
        const float level = 0.75f + 0.25f * flutter[std::size_t(i)];
        out[std::size_t(i)] = level * tone + 0.3f * hiss[std::size_t(i)];
    }
    normalize(out, 0.75f);
    return out;
}

Samples turboWhistle() {
    // A spooled turbine: a steady whistle near 2.4 kHz with a breath of air round it, wavering
    // a little. The player raises its pitch and volume with the boost. Seamless loop.
    Noise noise(504);
    const float seconds = 1.5f;
    const int n = toSamples(seconds);
    const Samples waver = wanderLoop(n, 3.0f, noise);
    Samples hz(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) hz[std::size_t(i)] = 2400.0f * (1.0f + 0.01f * waver[std::size_t(i)]);
    const Samples phases = loopPhases(hz);
    const Samples air = bandNoiseLoop(n, 2400.0f, 8.0f, noise);
    Samples out(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float p = twoPi * phases[std::size_t(i)];
        const float level = 0.9f + 0.1f * waver[std::size_t(i)];
        out[std::size_t(i)] = level * (std::sin(p) + 0.15f * std::sin(2.0f * p)) + 0.8f * air[std::size_t(i)];
    }
    normalize(out, 0.6f);
    return out;
}

Samples turboBlowOff() {
    // The valve dumping boost: a falling "psshh" with a brief flutter at its start.
    Noise noise(505);
    Samples out(std::size_t(toSamples(0.9f)), 0.0f);
    Biquad band;
    Biquad cut = Biquad::highPass(600.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / rate;
        if (i % 32 == 0) band.setBandPass(1800.0f + 1700.0f * std::exp(-t / 0.2f), 0.7f);
        const float hold = t < 0.06f ? attackDecay(t, 0.006f, 10.0f) : std::exp(-(t - 0.06f) / 0.22f);
        const float flutter = 1.0f - 0.3f * (0.5f + 0.5f * std::sin(twoPi * 28.0f * t)) * std::exp(-t / 0.1f);
        out[i] = hold * flutter * cut.process(band.process(noise.white()));
    }
    fadeEdges(out, 0.0f, 0.1f);
    normalize(out, 0.8f);
    return out;
}

Samples nitro() {
    // A jet-like roar: low and mid noise bands with a hissing top, pulsing slightly. Loop.
    Noise noise(506);
    const float seconds = 2.0f;
    const int n = toSamples(seconds);
    Samples source(std::size_t(n), 0.0f);
    for (float& x : source) x = noise.white();
    const Samples wobble = wanderLoop(n, 8.0f, noise);
    Samples out(std::size_t(n), 0.0f);
    const Mode bands[] = {{350.0f, 0.6f, 1.0f}, {1400.0f, 0.8f, 0.45f}, {5000.0f, 0.7f, 0.2f}};
    for (const Mode& b : bands) {
        Samples part = source;
        Biquad band = Biquad::bandPass(b.hz, b.q);
        auto f = [&](float x) { return band.process(x); };
        filterLoop(part, f);
        addInto(out, part, 0, b.gain, true);
    }
    // A low growl underneath: a soft sawtooth near 55 Hz, whole cycles per loop.
    const float cycles = std::round(55.0f * seconds);
    Samples growl(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const double p = std::fmod(double(cycles) * double(i) / double(n), 1.0);
        growl[std::size_t(i)] = 2.0f * float(p) - 1.0f;
    }
    Biquad soft = Biquad::lowPass(180.0f, 0.7f);
    auto s = [&](float x) { return soft.process(x); };
    filterLoop(growl, s);
    addInto(out, growl, 0, 0.5f, true);
    for (int i = 0; i < n; ++i) {
        const float cycle = float(i) / float(n);
        out[std::size_t(i)] *= 0.85f + 0.08f * std::sin(twoPi * 12.0f * cycle) + 0.07f * wobble[std::size_t(i)];
    }
    normalize(out, 0.8f);
    return out;
}

Samples policeSiren() {
    // A wail: up from 650 to 1500 Hz, a short hold, slowly back down. Loop of one cycle.
    const float seconds = 4.0f;
    const int n = toSamples(seconds);
    Samples hz(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / rate;
        float shape = 0.0f;
        if (t < 1.4f) {
            const float x = t / 1.4f;
            shape = 1.0f - (1.0f - x) * (1.0f - x);  // fast at first, easing into the top
        } else if (t < 1.7f) {
            shape = 1.0f;
        } else {
            const float x = (t - 1.7f) / (seconds - 1.7f);
            shape = 1.0f - smoothStep(x);
        }
        hz[std::size_t(i)] = 650.0f + 850.0f * shape;
    }
    const Samples phase = loopPhases(hz);
    Samples out(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        // A square-ish horn tone: odd harmonics, each fading out as it nears 9 kHz.
        const float p = twoPi * phase[std::size_t(i)];
        float v = 0.0f;
        for (int h = 1; h <= 9; h += 2) {
            const float room = std::clamp((9000.0f - float(h) * hz[std::size_t(i)]) / 1500.0f, 0.0f, 1.0f);
            v += room * std::sin(float(h) * p) / float(h);
        }
        out[std::size_t(i)] = v;
    }
    Biquad horn = Biquad::peaking(1200.0f, 1.0f, 6.0f);
    Biquad top = Biquad::lowPass(5000.0f, 0.7f);
    auto f = [&](float x) { return top.process(horn.process(x)); };
    filterLoop(out, f);
    normalize(out, 0.7f);
    return out;
}

}  // namespace eng::synth

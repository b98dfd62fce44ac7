// Hiss and crackle: a spray can and a fire.
#include "engine/audio/synth/clips.h"

namespace eng::synth {

Samples spray() {
    // A short "pst" then a steady, slightly unsteady high hiss.
    Noise noise(601);
    const float seconds = 1.2f;
    Samples out(std::size_t(toSamples(seconds)), 0.0f);
    const Samples unsteady = wanderLoop(int(out.size()), 12.0f, noise);
    Biquad cut = Biquad::highPass(2500.0f, 0.7f);
    Biquad body = Biquad::peaking(6500.0f, 1.0f, 6.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / rate;
        const float burst = 1.0f + 0.6f * decay(t - 0.02f, 0.04f);
        const float level = ramp(t, 0.0f, 0.03f) * (1.0f - ramp(t, seconds - 0.09f, 0.09f));
        out[i] = level * burst * (0.9f + 0.1f * unsteady[i]) * body.process(cut.process(noise.white()));
    }
    normalize(out, 0.6f);
    return out;
}

Samples fire() {
    // A soft low roar with hiss, sprinkled with crackles and the odd louder pop. Loop.
    Noise noise(602);
    const float seconds = 3.0f;
    const int n = toSamples(seconds);
    Samples out(std::size_t(n), 0.0f);
    for (float& x : out) x = noise.white();
    const Samples breath = wanderLoop(n, 2.0f, noise);
    Samples hiss = out;
    OnePole roarFilter(250.0f);
    OnePole roarFilter2(250.0f);
    auto roar = [&](float x) { return roarFilter2.lowPass(roarFilter.lowPass(x)); };
    filterLoop(out, roar);
    normalize(out, 0.5f);
    Biquad hissBand = Biquad::bandPass(3500.0f, 0.6f);
    auto h = [&](float x) { return hissBand.process(x); };
    filterLoop(hiss, h);
    normalize(hiss, 0.06f);
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = out[std::size_t(i)] * (0.75f + 0.25f * breath[std::size_t(i)]) + hiss[std::size_t(i)];
    // Crackles: mostly small ticks, now and then a pop (sizes fall off like a power law).
    const int crackles = int(seconds * 14.0f);
    for (int i = 0; i < crackles; ++i) {
        const float u = noise.uniform(0.05f, 1.0f);
        const float size = std::min(1.0f, 0.08f / (u * u));
        const Grain grain{0.002f + 0.006f * size, 0.0005f + 0.0025f * size, noise.uniform(1500.0f, 5000.0f) * (1.2f - 0.5f * size), 0.9f};
        addGrain(out, noise.below(n), 0.25f + 0.9f * size, grain, noise, true);
    }
    normalize(out, 0.7f);
    return out;
}

}  // namespace eng::synth

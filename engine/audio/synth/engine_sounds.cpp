// Engine loops. An engine is a train of firings: each firing is a pressure pulse (the low
// thump heard as the firing frequency) that rings the exhaust and body resonances, plus a
// burst of combustion noise. Idle is uneven, high revs are steady and noisier. Firings are
// written circularly, so the loop joins without a seam. The game repitches these loops
// with the revs and cross-fades between them.
#include "engine/audio/synth/clips.h"

#include <algorithm>
#include <array>

namespace eng::synth {
namespace {

struct EngineRecipe {
    float firingHz = 30.0f;                     // firings per second
    float seconds = 1.5f;                       // loop length
    std::array<float, 3> resonanceHz{};         // exhaust and body resonances rung by each firing
    std::array<float, 3> resonanceTau{};        // their decay, seconds
    std::array<float, 3> resonanceGain{};
    float thumpTau = 0.005f;                    // rise time of the pressure pulse, seconds
    float thumpGain = 1.0f;
    float noiseGain = 0.3f;                     // combustion and intake noise of one firing
    float noiseTau = 0.01f;                     // seconds
    float jitter = 0.1f;                        // random change of each firing's strength (fraction)
    float timingJitter = 0.01f;                 // random shift of each firing (fraction of a period)
    float unevenOffset = 0.0f;                  // a V-twin: every other firing comes early by this fraction
    float whineHz = 0.0f;                       // belt-drive whine of a scooter (0: none)
    float whineGain = 0.0f;
    float lowPassHz = 5000.0f;                  // the muffler
    std::uint64_t seed = 1;
};

EngineRecipe recipeFor(EngineSize size, EngineRevs revs) {
    EngineRecipe r;
    if (size == EngineSize::Small) {
        // A small two-stroke scooter: fires every turn, thin and buzzy resonances.
        r.resonanceHz = {520.0f, 1250.0f, 2600.0f};
        r.resonanceTau = {0.012f, 0.006f, 0.003f};
        r.resonanceGain = {1.0f, 0.6f, 0.35f};
        r.thumpTau = 0.004f;
        r.thumpGain = 0.8f;
        r.noiseTau = 0.008f;
        switch (revs) {
        case EngineRevs::Idle:
            r.firingHz = 28.0f, r.seconds = 1.5f, r.jitter = 0.25f, r.timingJitter = 0.03f;
            r.noiseGain = 0.35f, r.lowPassHz = 5000.0f, r.seed = 101;
            break;
        case EngineRevs::Low:
            r.firingHz = 70.0f, r.seconds = 1.2f, r.jitter = 0.12f, r.timingJitter = 0.015f;
            r.noiseGain = 0.3f, r.whineHz = 1800.0f, r.whineGain = 0.03f, r.lowPassHz = 6000.0f, r.seed = 102;
            break;
        case EngineRevs::High:
            r.firingHz = 140.0f, r.seconds = 1.0f, r.jitter = 0.06f, r.timingJitter = 0.008f;
            r.noiseGain = 0.4f, r.whineHz = 3200.0f, r.whineGain = 0.04f, r.lowPassHz = 7000.0f, r.seed = 103;
            break;
        }
    } else {
        // A big four-stroke twin: uneven pairs of deep, long-ringing thumps.
        r.resonanceHz = {95.0f, 230.0f, 610.0f};
        r.resonanceTau = {0.05f, 0.025f, 0.01f};
        r.resonanceGain = {1.0f, 0.5f, 0.25f};
        r.thumpTau = 0.008f;
        r.thumpGain = 1.2f;
        r.noiseTau = 0.015f;
        switch (revs) {
        case EngineRevs::Idle:
            r.firingHz = 17.0f, r.seconds = 1.6f, r.jitter = 0.2f, r.timingJitter = 0.03f, r.unevenOffset = 0.25f;
            r.noiseGain = 0.2f, r.lowPassHz = 2500.0f, r.seed = 201;
            break;
        case EngineRevs::Low:
            r.firingHz = 48.0f, r.seconds = 1.25f, r.jitter = 0.1f, r.timingJitter = 0.015f, r.unevenOffset = 0.2f;
            r.noiseGain = 0.25f, r.lowPassHz = 3200.0f, r.seed = 202;
            break;
        case EngineRevs::High:
            r.firingHz = 100.0f, r.seconds = 1.0f, r.jitter = 0.05f, r.timingJitter = 0.008f, r.unevenOffset = 0.15f;
            r.noiseGain = 0.35f, r.lowPassHz = 4000.0f, r.seed = 203;
            break;
        }
    }
    return r;
}

}  // namespace

Samples engineLoop(EngineSize size, EngineRevs revs) {
    const EngineRecipe r = recipeFor(size, revs);
    Noise noise(r.seed);
    const int n = toSamples(r.seconds);
    const int firings = std::max(1, int(std::lround(r.seconds * r.firingHz)));
    const double period = double(n) / double(firings);  // a whole number of firings per loop
    const float longestTau = std::max({r.resonanceTau[0], r.resonanceTau[1], r.resonanceTau[2], r.noiseTau, r.thumpTau});
    const int eventLength = std::min(n, toSamples(longestTau * 7.0f));

    Samples out(std::size_t(n), 0.0f);
    for (int k = 0; k < firings; ++k) {
        const float strength = 1.0f + r.jitter * noise.white();
        double start = double(k) * period + double(r.timingJitter * noise.white()) * period;
        if (k % 2 == 1) start -= double(r.unevenOffset) * period;
        const double first = std::ceil(start);
        const float lead = float(first - start);  // the pulse starts between two samples
        const int base = int(first);
        for (int j = 0; j < eventLength; ++j) {
            const float t = (float(j) + lead) / rate;
            const float thump = r.thumpGain * (t / r.thumpTau) * std::exp(1.0f - t / r.thumpTau);
            float ring = 0.0f;
            for (std::size_t m = 0; m < 3; ++m)
                ring += r.resonanceGain[m] * std::exp(-t / r.resonanceTau[m]) * std::sin(twoPi * r.resonanceHz[m] * t);
            const float hiss = r.noiseGain * noise.white() * std::exp(-t / r.noiseTau);
            int at = (base + j) % n;
            if (at < 0) at += n;
            out[std::size_t(at)] += strength * (thump + ring + hiss);
        }
    }

    Biquad muffler = Biquad::lowPass(r.lowPassHz, 0.6f);
    Biquad muffler2 = Biquad::lowPass(r.lowPassHz * 1.4f, 0.6f);
    Biquad rumbleCut = Biquad::highPass(30.0f, 0.7f);
    auto chain = [&](float x) { return rumbleCut.process(muffler2.process(muffler.process(x))); };
    filterLoop(out, chain);

    if (r.whineGain > 0.0f) {
        normalize(out, 1.0f);
        // Whole cycles per loop, so the whine joins too.
        const float cycles = std::max(1.0f, std::round(r.whineHz * float(n) / rate));
        for (int i = 0; i < n; ++i) {
            const double phase = std::fmod(double(cycles) * double(i) / double(n), 1.0);
            out[std::size_t(i)] += r.whineGain * std::sin(twoPi * float(phase));
        }
    }
    normalize(out, 0.7f);
    return out;
}

}  // namespace eng::synth

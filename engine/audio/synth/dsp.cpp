/*
 * Computes filter coefficients, corrects oscillator jumps and edits whole sample buffers for the
 * clip recipes. The filter setters turn a frequency and q into an angle pair, then hand unscaled
 * coefficients to one shared normalising step. The buffer helpers work in place, and those that
 * place sound add to what is already there, so layers can be mixed in turn. Noise comes from the
 * caller's generator, so the order of calls decides which random values each sound gets.
 */
#include "engine/audio/synth/dsp.h"

#include <algorithm>

namespace eng::synth {

// Dividing by a0 here lets process() skip that term. The delay state z1_ and z2_ is left alone, so
// retuning does not restart the filter.
void Biquad::set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {
struct Angles {
    float cosW;
    float alpha;
};
Angles anglesFor(float hz, float q) {
    // The clamp keeps w strictly between 0 and pi, so the sine, and with it alpha, stays positive
    // and a0 stays above zero in every design.
    const float w = twoPi * std::clamp(hz, 10.0f, rate * 0.49f) / rate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
}  // namespace

void Biquad::setLowPass(float hz, float q) {
    const auto [c, alpha] = anglesFor(hz, q);
    set((1.0f - c) * 0.5f, 1.0f - c, (1.0f - c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::setHighPass(float hz, float q) {
    const auto [c, alpha] = anglesFor(hz, q);
    set((1.0f + c) * 0.5f, -(1.0f + c), (1.0f + c) * 0.5f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::setBandPass(float hz, float q) {
    const auto [c, alpha] = anglesFor(hz, q);
    set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

void Biquad::setPeaking(float hz, float q, float gainDb) {
    const auto [c, alpha] = anglesFor(hz, q);
    // The gain at the centre is a squared, hence 40 and not 20: 6 dB gives a = 1.41 and a centre
    // gain of about 2.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    set(1.0f + alpha * a, -2.0f * c, 1.0f - alpha * a, 1.0f + alpha / a, -2.0f * c, 1.0f - alpha / a);
}

Biquad Biquad::lowPass(float hz, float q) {
    Biquad f;
    f.setLowPass(hz, q);
    return f;
}
Biquad Biquad::highPass(float hz, float q) {
    Biquad f;
    f.setHighPass(hz, q);
    return f;
}
Biquad Biquad::bandPass(float hz, float q) {
    Biquad f;
    f.setBandPass(hz, q);
    return f;
}
Biquad Biquad::peaking(float hz, float q, float gainDb) {
    Biquad f;
    f.setPeaking(hz, q, gainDb);
    return f;
}

// Nonzero only within one sample of the wrap. It runs to +1 just before and starts at -1 just
// after, so a saw that subtracts it meets at 0 from both sides.
float polyBlep(float phase, float increment) {
    if (increment <= 0.0f) return 0.0f;
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
        const float t = (phase - 1.0f) / increment;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float squareWave(float phase, float increment) {
    // The falling edge at phase 0.5 is corrected by shifting it to the wrap point; its sign is
    // opposite to the rising edge's.
    float second = phase + 0.5f;
    if (second >= 1.0f) second -= 1.0f;
    const float naive = phase < 0.5f ? 1.0f : -1.0f;
    return naive + polyBlep(phase, increment) - polyBlep(second, increment);
}

float smoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float peakOf(const Samples& s) {
    float peak = 0.0f;
    for (const float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

void normalize(Samples& s, float peak) {
    const float current = peakOf(s);
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& x : s) x *= gain;
}

void fadeEdges(Samples& s, float inSeconds, float outSeconds) {
    const int n = int(s.size());
    const int in = std::min(n, toSamples(inSeconds));
    const int out = std::min(n, toSamples(outSeconds));
    // With in = 4 the gains are 0, 0.25, 0.5 and 0.75. In a clip shorter than both fades together,
    // the overlap gets both gains.
    for (int i = 0; i < in; ++i) s[std::size_t(i)] *= float(i) / float(in);
    for (int i = 0; i < out; ++i) s[std::size_t(n - 1 - i)] *= float(i) / float(out);
}

void removeDc(Samples& s) {
    if (s.empty()) return;
    double sum = 0.0;
    for (const float x : s) sum += x;
    const float mean = float(sum / double(s.size()));
    for (float& x : s) x -= mean;
}

void softClip(Samples& s, float drive) {
    const float scale = 1.0f / std::tanh(drive);
    for (float& x : s) x = std::tanh(drive * x) * scale;
}

void addInto(Samples& dst, const Samples& src, int offset, float gain, bool wrap) {
    const int n = int(dst.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        int at = offset + int(i);
        if (wrap) {
            at %= n;
            // The remainder keeps the sign of a negative offset: with n = 10, -3 becomes 7.
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        dst[std::size_t(at)] += src[i] * gain;
    }
}

Samples loopPhases(const Samples& hz) {
    double cycles = 0.0;
    for (const float f : hz) cycles += double(f) / double(rate);
    // A curve of 2.4 cycles is rounded to 2 and slowed by 0.833; at least one cycle is kept.
    // Doubles limit the drift over long loops.
    const double whole = std::max(1.0, std::round(cycles));
    const double scale = cycles > 0.0 ? whole / cycles : 1.0;
    Samples phases(hz.size(), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        phases[i] = float(phase - std::floor(phase));
        phase += double(hz[i]) * scale / double(rate);
    }
    return phases;
}

Samples wanderLoop(int n, float cutoffHz, Noise& noise) {
    Samples out(std::size_t(std::max(0, n)), 0.0f);
    for (float& x : out) x = noise.white();
    OnePole first(cutoffHz);
    OnePole second(cutoffHz);
    auto smooth = [&](float x) { return second.lowPass(first.lowPass(x)); };
    filterLoop(out, smooth);
    // The mean goes before scaling, since shifting afterwards would move the peak away from 1.
    removeDc(out);
    normalize(out, 1.0f);
    return out;
}

void addGrain(Samples& dst, int offset, float gain, const Grain& grain, Noise& noise, bool wrap) {
    const int length = std::max(1, toSamples(grain.seconds));
    Samples burst(std::size_t(length), 0.0f);
    Biquad band = Biquad::bandPass(grain.centreHz, grain.q);
    for (int i = 0; i < length; ++i) {
        const float t = float(i) / rate;
        burst[std::size_t(i)] = band.process(noise.white()) * decay(t, grain.tau);
    }
    addInto(dst, burst, offset, gain, wrap);
}

void addRing(Samples& dst, int offset, float gain, float hz, float tau, bool wrap, float phase) {
    const int n = int(dst.size());
    // After seven time constants the ring is down to about 0.001 of its start. Capping at n keeps
    // a wrapped ring from overlapping itself.
    const int length = std::min(n, toSamples(tau * 7.0f));
    const float w = twoPi * hz / rate;
    const float fall = std::exp(-1.0f / (tau * rate));
    float envelope = gain;
    for (int i = 0; i < length; ++i) {
        int at = offset + i;
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at >= n) {
            break;
        }
        // Samples before the buffer are skipped, yet the envelope still decays, so a negative
        // offset enters mid-ring.
        if (at >= 0) dst[std::size_t(at)] += envelope * std::sin(w * float(i) + phase);
        envelope *= fall;
    }
}

}  // namespace eng::synth

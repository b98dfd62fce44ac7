#pragma once
// Building blocks of the clip synthesizer: a deterministic noise source, filters, envelopes
// and buffer helpers. Plain float maths only, so a clip comes out the same, bit for bit, on
// every run of one binary.
//
// Loops are made seamless by construction rather than by cross-fading: oscillators run a
// whole number of cycles per loop, events are written circularly (a tail running past the
// end continues at the start) and filters run over a loop twice, the first pass only to
// settle their state at the value the end of the loop leaves them in.
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng::synth {

using Samples = std::vector<float>;

inline constexpr float rate = float(audioSampleRate);  // samples per second
inline constexpr float pi = 3.14159265358979f;
inline constexpr float twoPi = 2.0f * pi;

inline int toSamples(float seconds) { return int(std::lround(seconds * rate)); }
inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// xorshift64* generator: same seed, same sequence everywhere.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t bits() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return std::uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float unit() { return float(bits() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float white() { return unit() * 2.0f - 1.0f; }                      // [-1, 1)
    float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n > 0 ? int(bits() % std::uint32_t(n)) : 0; }
    bool chance(float p) { return unit() < p; }

private:
    std::uint64_t state_;
};

// Second-order filter (the usual audio cookbook designs), transposed direct form II.
// The set* functions keep the state, so a filter can sweep while it runs.
class Biquad {
public:
    static Biquad lowPass(float hz, float q = 0.7071f);
    static Biquad highPass(float hz, float q = 0.7071f);
    static Biquad bandPass(float hz, float q);  // gain 1 at the centre
    static Biquad peaking(float hz, float q, float gainDb);

    void setLowPass(float hz, float q = 0.7071f);
    void setHighPass(float hz, float q = 0.7071f);
    void setBandPass(float hz, float q);
    void setPeaking(float hz, float q, float gainDb);

    float process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void reset() { z1_ = z2_ = 0.0f; }

private:
    void set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

// First-order low pass; high pass is the input minus the low pass.
class OnePole {
public:
    explicit OnePole(float hz = 1000.0f) { setCutoff(hz); }
    void setCutoff(float hz) { k_ = 1.0f - std::exp(-twoPi * hz / rate); }
    float lowPass(float x) { return state_ += k_ * (x - state_); }
    float highPass(float x) { return x - lowPass(x); }

private:
    float k_ = 0.0f;
    float state_ = 0.0f;
};

// Band-limited oscillators (polynomial correction at the jumps) on a phase in [0, 1).
float polyBlep(float phase, float increment);
inline float sawWave(float phase, float increment) { return 2.0f * phase - 1.0f - polyBlep(phase, increment); }
float squareWave(float phase, float increment);

// Envelopes, t in seconds.
inline float decay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// 0 before start, rising linearly to 1 over length.
inline float ramp(float t, float start, float length) {
    return t <= start ? 0.0f : t >= start + length ? 1.0f : (t - start) / length;
}
float smoothStep(float x);  // 0..1 -> 0..1 with flat ends

// Buffer helpers.
float peakOf(const Samples& s);
void normalize(Samples& s, float peak);            // scales to the given peak (silence stays silent)
void fadeEdges(Samples& s, float inSeconds, float outSeconds);
void removeDc(Samples& s);                          // subtracts the mean
void softClip(Samples& s, float drive);            // tanh(drive x) / tanh(drive)
// Adds src into dst at offset; wrap: what runs past the end continues at the start.
void addInto(Samples& dst, const Samples& src, int offset, float gain, bool wrap);

// Runs a filter (any callable float -> float with state) over a loop so it is seamless.
template <class Filter>
void filterLoop(Samples& s, Filter& filter) {
    for (const float x : s) (void)filter(x);
    for (float& x : s) x = filter(x);
}

// Phases (in cycles, [0, 1)) of an oscillator following a frequency curve over a loop,
// with the curve scaled slightly so the loop holds a whole number of cycles.
Samples loopPhases(const Samples& hz);

// Slowly wandering noise in [-1, 1] that repeats every n samples: loudness and pitch wobble of loops.
Samples wanderLoop(int n, float cutoffHz, Noise& noise);

// A short burst of filtered noise: the grain of cracks, clicks, crackles and claps.
struct Grain {
    float seconds = 0.004f;  // length of the burst
    float tau = 0.001f;      // decay of the burst, seconds
    float centreHz = 3000.0f;
    float q = 1.0f;
};
// Adds a grain at offset (circularly when wrap).
void addGrain(Samples& dst, int offset, float gain, const Grain& grain, Noise& noise, bool wrap);

// A damped sine: the ring of a struck body (bell partial, thump, metal mode).
void addRing(Samples& dst, int offset, float gain, float hz, float tau, bool wrap, float phase = 0.0f);

}  // namespace eng::synth

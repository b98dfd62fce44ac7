#include "engine/audio/synth/clips.h"

namespace eng::synth {

Samples sine(float hz, float seconds, float amplitude) {
    Samples out(std::size_t(std::max(0, toSamples(seconds))), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Phase from the sample index in double, so long tones stay exact.
        const double cycles = double(hz) * double(i) / double(rate);
        out[i] = amplitude * float(std::sin(2.0 * 3.14159265358979323846 * (cycles - std::floor(cycles))));
    }
    return out;
}

}  // namespace eng::synth

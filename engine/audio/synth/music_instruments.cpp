/*
 * Renders notes, drum hits and an echo into a bus treated as a ring of samples. addNote and
 * addDrum compute one voice sample by sample, shape it with envelopes and pass it to LoopWriter,
 * which wraps the position and adds to what is already there. addLoopEcho works on the bus as it
 * stands when called, so only sounds mixed in earlier get repeats. The bus length is the loop
 * length and is not changed here.
 */
#include "engine/audio/synth/music_instruments.h"

#include <algorithm>

namespace eng::synth {
namespace {

// Writes sample i of a note that starts at `start` into a looping bus.
struct LoopWriter {
    Samples& bus;
    long first;
    // The bus must not be empty, since its size is the divisor. C++ keeps the sign of the dividend
    // in %, so a start before the loop needs the extra step: with n = 100 and first + i = -3, at
    // goes from -3 to 97.
    void add(int i, float v) const {
        const long n = long(bus.size());
        long at = (first + i) % n;
        if (at < 0) at += n;
        bus[std::size_t(at)] += v;
    }
};

// Tail length in seconds. addNote uses the same value for the sample count and for gate, so an
// uncapped note stops just as its level reaches zero.
float releaseFor(Instrument instrument) {
    switch (instrument) {
    case Instrument::ElectricPiano: return 0.35f;
    case Instrument::Pad: return 0.6f;
    case Instrument::Pluck: return 0.4f;
    case Instrument::Bass: return 0.05f;
    case Instrument::SoftSquare: return 0.12f;
    case Instrument::SawLead: return 0.1f;
    case Instrument::Flute: return 0.15f;
    }
    return 0.1f;
}

// Held level, then a linear release to zero.
float gate(float t, float held, float release) {
    // With held 0.5 and release 0.1, t = 0.55 gives 1 - 0.05 / 0.1 = 0.5.
    if (t < held) return 1.0f;
    return std::max(0.0f, 1.0f - (t - held) / release);
}

}  // namespace

void addNote(Samples& bus, double start, float held, float hz, float velocity, Instrument instrument, float brightness) {
    const float release = releaseFor(instrument);
    // Capped at one lap of the bus, so a long note never runs over its own beginning. An empty bus
    // gives a count of zero and nothing is written.
    const int count = std::min(int(bus.size()), toSamples(held + release));
    const LoopWriter out{bus, long(std::lround(start))};
    // Cycles per sample: the phases below run from 0 to 1, not in radians.
    const float increment = hz / rate;
    // Seeded from pitch and start, so the same note gets the same breath on every run. Only the
    // flute draws from it.
    Noise breath(std::uint64_t(hz * 1000.0f) + std::uint64_t(start));
    switch (instrument) {
    case Instrument::ElectricPiano: {
        float carrier = 0.0f;
        float modulator = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // The modulation depth falls from 1.6 at the strike towards 0.2, so the note starts
            // bright and mellows.
            const float index = 0.2f + 1.4f * std::exp(-t / 0.25f);
            const float v = std::sin(twoPi * carrier + index * std::sin(twoPi * modulator));
            const float env = std::min(1.0f, t / 0.003f) * std::exp(-t / 1.6f) * gate(t, held, release);
            out.add(i, velocity * env * v);
            // Both operators advance at the same rate, which keeps the overtones on multiples of
            // the note. Wrapping the phases keeps them small, so float precision does not fade
            // over a long note.
            carrier += increment;
            carrier -= std::floor(carrier);
            modulator += increment;
            modulator -= std::floor(modulator);
        }
        break;
    }
    case Instrument::Pad: {
        // Staggered starting phases keep the three saws from jumping together at the first sample.
        float phases[3] = {0.0f, 0.33f, 0.67f};
        // About 7 cents either side of the note: 440 Hz becomes roughly 438.3, 440 and 441.8 Hz,
        // which beat slowly against each other.
        const float detune[3] = {0.9962f, 1.0f, 1.0041f};
        Biquad soft = Biquad::lowPass(900.0f + 1200.0f * brightness, 0.7f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            float v = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const float inc = increment * detune[k];
                v += sawWave(phases[k], inc);
                phases[k] += inc;
                if (phases[k] >= 1.0f) phases[k] -= 1.0f;
            }
            const float env = std::min(1.0f, t / 0.25f) * gate(t, held, release);
            out.add(i, velocity * env * soft.process(v) * 0.4f);
        }
        break;
    }
    case Instrument::Pluck: {
        float phase = 0.0f;
        OnePole tone(4000.0f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // The cutoff moves only every 32 samples to save work. Sample 0 is included, so the
            // constructor's cutoff is replaced before any sound passes. At brightness 1 it falls
            // from 6200 Hz towards 700 Hz.
            if (i % 32 == 0) tone.setCutoff(700.0f + (2500.0f + 3000.0f * brightness) * std::exp(-t / 0.08f));
            const float v = tone.lowPass(sawWave(phase, increment));
            phase += increment;
            if (phase >= 1.0f) phase -= 1.0f;
            const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.2f) * gate(t, held, release);
            out.add(i, velocity * env * v);
        }
        break;
    }
    case Instrument::Bass: {
        float phase = 0.0f;
        OnePole bite(300.0f + 1200.0f * brightness);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            const float body = std::sin(twoPi * phase) + 0.25f * std::sin(2.0f * twoPi * phase);
            const float edge = bite.lowPass(sawWave(phase, increment));
            phase += increment;
            if (phase >= 1.0f) phase -= 1.0f;
            // A quick attack, then a fall towards 65 % of the peak, which lasts until the gate
            // releases it.
            const float env = std::min(1.0f, t / 0.004f) * (0.65f + 0.35f * std::exp(-t / 0.15f)) * gate(t, held, release);
            // tanh rounds off the peaks of the mix. The envelope and velocity stay outside it, so
            // a quieter note keeps the same tone.
            out.add(i, velocity * env * std::tanh(1.2f * (body + (0.3f + 0.5f * brightness) * edge)));
        }
        break;
    }
    // The three leads share vibrato, phase and envelope; they differ in the waveform and in the
    // flute's slower attack.
    case Instrument::SoftSquare:
    case Instrument::SawLead:
    case Instrument::Flute: {
        float phase = 0.0f;
        OnePole mellow(instrument == Instrument::SoftSquare ? 2200.0f : 3500.0f);
        // Centred an octave above the note, so the breath noise follows the pitch.
        Biquad air = Biquad::bandPass(hz * 2.0f, 2.0f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // Vibrato sets in once the note has sounded a moment, as a player would.
            const float vibrato = 1.0f + 0.006f * ramp(t, 0.18f, 0.25f) * std::sin(twoPi * 5.5f * t);
            // Vibrato bends the step rather than the phase, so the wave stays continuous. Its
            // depth is 0.6 %, or about 437.4 to 442.6 Hz around 440 Hz.
            const float inc = increment * vibrato;
            float v = 0.0f;
            if (instrument == Instrument::SoftSquare) v = mellow.lowPass(squareWave(phase, inc)) * 0.7f;
            else if (instrument == Instrument::SawLead) v = mellow.lowPass(sawWave(phase, inc)) * 0.8f;
            else v = std::sin(twoPi * phase) + 0.12f * std::sin(2.0f * twoPi * phase) + 0.25f * air.process(breath.white());
            phase += inc;
            if (phase >= 1.0f) phase -= 1.0f;
            const float attack = instrument == Instrument::Flute ? 0.04f : 0.01f;
            const float env = std::min(1.0f, t / attack) * gate(t, held, release);
            out.add(i, velocity * env * v);
        }
        break;
    }
    }
}

// Each drum draws from the caller's noise and moves it on, so repeated hits differ and the order
// of calls affects the result. Lengths are fixed and not capped to the bus: in a shorter loop a
// hit wraps round and adds to itself. The bus must not be empty.
void addDrum(Samples& bus, double start, float velocity, Drum drum, Noise& noise) {
    const LoopWriter out{bus, long(std::lround(start))};
    switch (drum) {
    case Drum::Kick: {
        float phase = 0.0f;
        const int count = toSamples(0.45f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // The pitch drops from 155 Hz towards 45 Hz and is about 85 Hz after 35 ms. Because it
            // changes, the phase has to be summed step by step instead of computed from t.
            phase += (45.0f + 110.0f * std::exp(-t / 0.035f)) / rate;
            phase -= std::floor(phase);
            // The click is added outside the 1 ms attack ramp, so the strike is heard from the
            // very first sample.
            const float click = 0.3f * noise.white() * std::exp(-t / 0.002f);
            out.add(i, velocity * (std::exp(-t / 0.28f) * std::min(1.0f, t / 0.001f) * std::sin(twoPi * phase) + click));
        }
        break;
    }
    case Drum::Snare: {
        const int count = toSamples(0.3f);
        Biquad cut = Biquad::highPass(1200.0f, 0.7f);
        Biquad soften = Biquad::lowPass(8000.0f, 0.7f);  // keeps the snare from hissing over the tune
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // The pitch is constant here, so the phase can come straight from t.
            const float body = 0.5f * std::exp(-t / 0.05f) * std::sin(twoPi * 185.0f * t);
            const float rattle = 0.8f * std::exp(-t / 0.12f) * soften.process(cut.process(noise.white()));
            out.add(i, velocity * (body + rattle));
        }
        break;
    }
    case Drum::Clap: {
        const int count = toSamples(0.25f);
        Biquad band = Biquad::bandPass(1500.0f, 1.0f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            // Three hands not quite together, then the room.
            float env = 0.4f * std::exp(-t / 0.08f);
            for (const float hit : {0.0f, 0.011f, 0.022f}) env += decay(t - hit, 0.006f);
            out.add(i, velocity * env * band.process(noise.white()) * 1.5f);
        }
        break;
    }
    case Drum::ClosedHat:
    case Drum::OpenHat: {
        const bool open = drum == Drum::OpenHat;
        const int count = toSamples(open ? 0.4f : 0.08f);
        Biquad cut = Biquad::highPass(7000.0f, 0.7f);
        for (int i = 0; i < count; ++i) {
            const float t = float(i) / rate;
            out.add(i, velocity * 0.5f * std::exp(-t / (open ? 0.16f : 0.022f)) * cut.process(noise.white()));
        }
        break;
    }
    }
}

void addLoopEcho(Samples& bus, int delay, float feedback, float wet) {
    const int n = int(bus.size());
    // A delay outside 1 to n - 1 leaves the bus unchanged. This also catches an empty bus, and it
    // lets a single += n below bring the index back into range.
    if (delay <= 0 || delay >= n) return;
    // The echo line itself loops: run it twice so the first repeats of the loop's end land
    // at its start.
    Samples echo(bus.size(), 0.0f);
    // The filter sits inside the feedback path, so each repeat is duller than the one before.
    OnePole dull(3500.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            int from = i - delay;
            if (from < 0) from += n;
            // With n = 1000 and delay = 300, i = 100 reads slot 800. In the first pass that echo
            // slot is still zero; in the second it holds the repeats from the loop's end.
            echo[std::size_t(i)] = dull.lowPass(bus[std::size_t(from)] + feedback * echo[std::size_t(from)]);
        }
    }
    // Mixed in only after both passes, because they must read the dry bus; adding earlier would
    // feed the echo back a second time.
    for (int i = 0; i < n; ++i) bus[std::size_t(i)] += wet * echo[std::size_t(i)];
}

}  // namespace eng::synth

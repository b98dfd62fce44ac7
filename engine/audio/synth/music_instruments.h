#pragma once
// The instruments of the music loops. Each adds one note into a bus that is a loop: what
// rings past the end continues at the start, so the track joins without a seam.
#include "engine/audio/synth/dsp.h"

namespace eng::synth {

enum class Instrument {
    ElectricPiano,  // soft bell-like keys (two-operator FM)
    Pad,            // three detuned saws, low-passed, slow attack
    Pluck,          // a short saw pluck whose filter closes
    Bass,           // a round sine bass with a little saw bite
    SoftSquare,     // a mellow square lead with vibrato
    SawLead,        // a brighter saw lead
    Flute,          // a breathy sine lead
};

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat };

// start in samples (fractional), held in seconds; the release tail comes on top.
void addNote(Samples& bus, double start, float held, float hz, float velocity, Instrument instrument, float brightness);
void addDrum(Samples& bus, double start, float velocity, Drum drum, Noise& noise);

// A feedback echo over a loop: delay in samples, feedback and wet level 0..1.
void addLoopEcho(Samples& bus, int delay, float feedback, float wet);

}  // namespace eng::synth

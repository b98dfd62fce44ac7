// The three music loops. A song is a key, a tempo, one chord per bar, drum and bass patterns
// on a sixteenth-note grid and a form of eight-bar sections. The lead melody is composed from
// two-bar motifs, stated, repeated over the next chords and answered, with its strong notes
// on chord tones and each section ending on a long settled note; a section marked 'C' rests
// the lead and lets an arpeggio carry the tune, so minutes of listening do not tire.
#include "engine/audio/synth/clips.h"
#include "engine/audio/synth/music_instruments.h"

#include <array>
#include <string_view>

namespace eng::synth {
namespace {

constexpr std::array<int, 7> majorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minorScale{0, 2, 3, 5, 7, 8, 10};

struct Song {
    float bpm = 100.0f;
    int tonic = 60;                // MIDI note of the key's tonic (60 = C4)
    bool minor = false;
    std::vector<int> chords;       // scale degree of each bar's chord, 0 = the tonic chord
    bool sevenths = false;         // four-note chords
    std::string_view form;         // one letter per eight bars: A, B (lead) or C (lead rests)
    // Patterns: 16 steps a bar. Drums: 'x' hit, 'o' soft hit. Bass: 'r' root, 'f' fifth,
    // 'o' octave, '.' hold or rest. Keys: 'x' strike the chord, '.' let it ring.
    std::string_view kick, snare, hat, openHat, bass, keys;
    bool clap = false;             // clap instead of snare
    Instrument keysVoice = Instrument::ElectricPiano;
    bool padUnderKeys = false;     // a soft pad holding the chord under the keys
    Instrument leadVoice = Instrument::SoftSquare;
    bool arpeggio = false;         // plucked sixteenths through the chord
    float swing = 0.5f;            // where the off-beat eighth falls within the beat (0.5 straight)
    float bassBrightness = 0.3f;
    std::uint64_t seed = 1;
};

const std::array<Song, 3>& songs() {
    static const std::array<Song, 3> all{{
        {96.0f, 60, false, {0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 1, 4, 0, 0}, false, "AB",
         "x.......x.x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", "................",
         "r.....r.r...f...", "x.....x.....x...", false, Instrument::ElectricPiano, false, Instrument::SoftSquare,
         false, 0.5f, 0.25f, 901},
        {124.0f, 57, true, {0, 5, 2, 6, 0, 5, 2, 6, 3, 4, 0, 5, 3, 4, 6, 6, 0, 5, 2, 6, 0, 5, 2, 4}, false, "ABC",
         "x...x...x...x...", "....x.......x...", "o.x.o.x.o.x.o.x.", "..............x.",
         "r.r.o.r.r.r.o.r.", "x...............", true, Instrument::Pad, false, Instrument::SawLead,
         true, 0.5f, 0.6f, 902},
        {84.0f, 62, false, {0, 5, 1, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0}, true, "AB",
         "x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................",
         "r...f...o...f...", "x.....x.........", false, Instrument::ElectricPiano, true, Instrument::Flute,
         false, 0.62f, 0.1f, 903},
    }};
    return all;
}

struct MelodyNote {
    int step = 0;    // sixteenths from the start of the two-bar motif (0..31)
    int length = 2;  // sixteenths
    int degree = 0;  // scale steps above the lead's tonic
    float velocity = 0.8f;
};
using Motif = std::vector<MelodyNote>;

// Rhythms of a motif's first bar (more motion) and second bar (coming to rest).
constexpr std::array<std::string_view, 8> openingRhythms{
    "x...x...x...x...", "x.x.x...x...x...", "x...x.x.x...x...", "x..x..x.x.......",
    "x.x.x.x.x...x...", "x...x...x.x.x.x.", "x.......x.x.x...", "x..x..x...x.x..."};
constexpr std::array<std::string_view, 5> closingRhythms{
    "x...x...x.......", "x.x.x...x.......", "x...x.x.x.......", "x..x..x.x.......", "x.......x......."};

Motif makeMotif(Noise& noise, int startDegree) {
    const std::string_view first = openingRhythms[std::size_t(noise.below(int(openingRhythms.size())))];
    const std::string_view second = closingRhythms[std::size_t(noise.below(int(closingRhythms.size())))];
    std::vector<int> onsets;
    for (int s = 0; s < 32; ++s)
        if ((s < 16 ? first[std::size_t(s)] : second[std::size_t(s - 16)]) == 'x') onsets.push_back(s);
    Motif motif;
    int degree = startDegree;
    // Mostly steps, sometimes a leap; leaps are followed by a step back, as singers do.
    constexpr std::array<int, 10> moves{-1, -1, 1, 1, -2, 2, 0, 1, -1, 3};
    int lastMove = 0;
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        const int next = i + 1 < onsets.size() ? onsets[i + 1] : 32;
        const int length = std::min(next - onsets[i], i + 1 < onsets.size() ? 6 : 10);
        motif.push_back({onsets[i], length, degree, onsets[i] % 8 == 0 ? 0.9f : 0.75f});
        int move = moves[std::size_t(noise.below(int(moves.size())))];
        if (std::abs(lastMove) >= 2) move = lastMove > 0 ? -1 : 1;
        degree = std::clamp(degree + move, 0, 10);
        lastMove = move;
    }
    return motif;
}

bool isChordTone(int degree, int chordRoot, bool sevenths) {
    const int d = ((degree - chordRoot) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4 || (sevenths && d == 6);
}

int nearestChordTone(int degree, int chordRoot, bool sevenths) {
    for (const int offset : {0, -1, 1, -2, 2, -3, 3})
        if (isChordTone(degree + offset, chordRoot, sevenths)) return degree + offset;
    return degree;
}

int degreeToMidi(const Song& song, int base, int degree) {
    const auto& scale = song.minor ? minorScale : majorScale;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int index = degree - octave * 7;
    return base + 12 * octave + scale[std::size_t(index)];
}

class Arranger {
public:
    explicit Arranger(const Song& song)
        : song_(song), noise_(song.seed), stepSamples_(60.0 / double(song.bpm) / 4.0 * double(rate)),
          length_(std::size_t(std::llround(double(song.chords.size()) * 16.0 * stepSamples_))) {}

    Samples render() {
        Samples drums(length_, 0.0f), bass(length_, 0.0f), keys(length_, 0.0f), pad(length_, 0.0f),
            lead(length_, 0.0f), arp(length_, 0.0f);
        const int bars = int(song_.chords.size());
        for (int bar = 0; bar < bars; ++bar) {
            addDrums(drums, bar);
            addBass(bass, bar);
            addKeys(keys, pad, bar);
            if (song_.arpeggio) addArpeggio(arp, bar);
        }
        addLead(lead);
        addLoopEcho(lead, int(std::lround(stepSamples_ * 3.0)), 0.35f, 0.35f);
        addLoopEcho(keys, int(std::lround(stepSamples_ * 6.0)), 0.25f, 0.2f);

        Samples mix(length_, 0.0f);
        const auto add = [&](Samples& bus, float level) {
            normalize(bus, 1.0f);
            addInto(mix, bus, 0, level, true);
        };
        add(drums, 0.85f);
        add(bass, 0.7f);
        add(keys, 0.42f);
        add(pad, song_.padUnderKeys ? 0.22f : 0.38f);
        add(lead, 0.5f);
        add(arp, 0.22f);
        Biquad rumble = Biquad::highPass(28.0f, 0.7f);
        auto f = [&](float x) { return rumble.process(x); };
        filterLoop(mix, f);
        normalize(mix, 1.0f);
        softClip(mix, 1.3f);  // tames the drum peaks so the rest can sit louder
        normalize(mix, 0.85f);
        return mix;
    }

private:
    // Sample position of a sixteenth step, with swing on the off-beat eighths.
    double at(int bar, int step) const {
        const int beat = step / 4;
        const int within = step % 4;
        const double s = double(song_.swing);
        const double swung[4] = {0.0, 2.0 * s, 4.0 * s, 2.0 * s + 2.0};
        return (double(bar) * 16.0 + double(beat) * 4.0 + swung[within]) * stepSamples_;
    }
    float seconds(double steps) const { return float(steps * stepSamples_ / double(rate)); }
    int chordRoot(int bar) const { return song_.chords[std::size_t(bar) % song_.chords.size()]; }
    bool lastBarOfSection(int bar) const { return bar % 8 == 7; }

    void addDrums(Samples& drums, int bar) {
        const std::string_view fill = "....x...x.x.xxxx";
        const bool filling = lastBarOfSection(bar);
        for (int step = 0; step < 16; ++step) {
            const double t = at(bar, step);
            const auto velocity = [](char c) { return c == 'x' ? 1.0f : c == 'o' ? 0.45f : 0.0f; };
            if (const float v = velocity(song_.kick[std::size_t(step)]); v > 0.0f) addDrum(drums, t, v, Drum::Kick, noise_);
            const char snare = filling ? fill[std::size_t(step)] : song_.snare[std::size_t(step)];
            if (const float v = velocity(snare); v > 0.0f) {
                const float rise = filling && step >= 12 ? 0.6f + 0.1f * float(step - 12) : 1.0f;
                addDrum(drums, t, 0.8f * v * rise, song_.clap ? Drum::Clap : Drum::Snare, noise_);
            }
            if (const float v = velocity(song_.hat[std::size_t(step)]); v > 0.0f) addDrum(drums, t, 0.5f * v, Drum::ClosedHat, noise_);
            if (const float v = velocity(song_.openHat[std::size_t(step)]); v > 0.0f) addDrum(drums, t, 0.45f * v, Drum::OpenHat, noise_);
        }
        // A crash of open hat marks the top of each section.
        if (bar % 8 == 0) addDrum(drums, at(bar, 0), 0.5f, Drum::OpenHat, noise_);
    }

    void addBass(Samples& bass, int bar) {
        const int root = chordRoot(bar);
        const int base = song_.tonic - 24;
        for (int step = 0; step < 16; ++step) {
            const char c = song_.bass[std::size_t(step)];
            if (c == '.') continue;
            int length = 1;
            while (step + length < 16 && song_.bass[std::size_t(step + length)] == '.') ++length;
            const int degree = c == 'f' ? root + 4 : c == 'o' ? root + 7 : root;
            int midi = degreeToMidi(song_, base, degree);
            if (midi > base + 16) midi -= 12;  // keep the bass low
            const float held = seconds(std::max(1.0, double(length) - 0.4));
            addNote(bass, at(bar, step), held, midiToHz(float(midi)), step % 4 == 0 ? 1.0f : 0.8f, Instrument::Bass,
                    song_.bassBrightness);
        }
    }

    // Chord tones placed close around the middle of the keyboard, so chords move smoothly.
    std::vector<int> voicing(int bar) const {
        const int root = chordRoot(bar);
        std::vector<int> notes;
        const int centre = song_.tonic + 4;
        for (int k = 0; k < (song_.sevenths ? 4 : 3); ++k) {
            int midi = degreeToMidi(song_, song_.tonic, root + 2 * k);
            while (midi > centre + 6) midi -= 12;
            while (midi < centre - 6) midi += 12;
            notes.push_back(midi);
        }
        return notes;
    }

    void addKeys(Samples& keys, Samples& pad, int bar) {
        const std::vector<int> chord = voicing(bar);
        for (int step = 0; step < 16; ++step) {
            if (song_.keys[std::size_t(step)] != 'x') continue;
            int length = 1;
            while (step + length < 16 && song_.keys[std::size_t(step + length)] != 'x') ++length;
            for (std::size_t k = 0; k < chord.size(); ++k) {
                // A slight strum: each note a few milliseconds after the one below.
                const double strum = double(k) * 0.006 * double(rate);
                addNote(song_.keysVoice == Instrument::Pad ? pad : keys, at(bar, step) + strum,
                        seconds(double(length) - 0.5), midiToHz(float(chord[k])), 0.7f, song_.keysVoice, 0.5f);
            }
        }
        if (song_.padUnderKeys)
            for (const int midi : chord) addNote(pad, at(bar, 0), seconds(15.0), midiToHz(float(midi - 12)), 0.6f, Instrument::Pad, 0.2f);
    }

    void addArpeggio(Samples& arp, int bar) {
        const std::vector<int> chord = voicing(bar);
        constexpr std::array<int, 8> order{0, 1, 2, 3, 2, 1, 2, 3};  // 3: the root an octave up
        const bool featured = section(bar) == 'C';
        for (int step = 0; step < 16; ++step) {
            const int pick = order[std::size_t(step % 8)];
            const int midi = pick < int(chord.size()) ? chord[std::size_t(pick)] + 12 : chord[0] + 24;
            const float velocity = (step % 4 == 0 ? 0.9f : 0.6f) * (featured ? 1.0f : 0.55f);
            addNote(arp, at(bar, step), seconds(0.8), midiToHz(float(midi)), velocity, Instrument::Pluck, featured ? 0.7f : 0.3f);
        }
    }

    char section(int bar) const {
        const std::size_t index = std::size_t(bar / 8);
        return index < song_.form.size() ? song_.form[index] : 'A';
    }

    void addLead(Samples& lead) {
        const int bars = int(song_.chords.size());
        const int base = song_.tonic + 12;
        std::array<Motif, 4> motifs{makeMotif(noise_, 4), makeMotif(noise_, 2), makeMotif(noise_, 6), makeMotif(noise_, 4)};
        for (int sectionStart = 0; sectionStart < bars; sectionStart += 8) {
            const char kind = section(sectionStart);
            if (kind == 'C') continue;
            // A: statement, repeat, contrast, statement coming home. B: the same shape a third higher.
            const Motif& main = motifs[kind == 'B' ? 2 : 0];
            const Motif& answer = motifs[kind == 'B' ? 3 : 1];
            const int lift = kind == 'B' ? 2 : 0;
            const std::array<const Motif*, 4> plan{&main, &main, &answer, &main};
            for (int slot = 0; slot < 4; ++slot) {
                const int firstBar = sectionStart + slot * 2;
                const bool cadence = slot == 3;
                int previous = 4;
                for (const MelodyNote& note : *plan[std::size_t(slot)]) {
                    if (cadence && note.step >= 16) break;
                    const int bar = firstBar + note.step / 16;
                    const int root = chordRoot(bar);
                    int degree = note.degree + lift;
                    if (note.step % 8 == 0 || note.length >= 4) degree = nearestChordTone(degree, root, song_.sevenths);
                    previous = degree;
                    addNote(lead, at(bar, note.step % 16), seconds(double(note.length) - 0.35),
                            midiToHz(float(degreeToMidi(song_, base, degree))), note.velocity, song_.leadVoice, 0.5f);
                }
                if (cadence) {
                    // Come to rest: a long note on the chord tone nearest the tonic.
                    const int bar = firstBar + 1;
                    const int home = previous > 3 ? 7 : 0;
                    const int degree = nearestChordTone(home, chordRoot(bar), song_.sevenths);
                    addNote(lead, at(bar, 0), seconds(11.0), midiToHz(float(degreeToMidi(song_, base, degree))), 0.85f,
                            song_.leadVoice, 0.5f);
                }
            }
        }
    }

    const Song& song_;
    Noise noise_;
    double stepSamples_;
    std::size_t length_;
};

}  // namespace

Samples music(int track) {
    const Song& song = songs()[std::size_t(std::clamp(track, 0, 2))];
    return Arranger(song).render();
}

}  // namespace eng::synth

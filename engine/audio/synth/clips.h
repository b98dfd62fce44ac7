#pragma once
// Every clip recipe of the synthesizer. Each function makes its clip from scratch, the same
// samples on every call.
#include "engine/audio/synth/dsp.h"

#include <algorithm>

namespace eng::synth {

enum class EngineSize { Small, Big };
enum class EngineRevs { Idle, Low, High };

Samples engineLoop(EngineSize size, EngineRevs revs);  // engine_sounds.cpp

Samples crash();  // impact_sounds.cpp
Samples explosion();
Samples woodBreak();
Samples backfire();
Samples gearShift();

Samples coin();  // interface_sounds.cpp
Samples click();
// A plain electronic beep: a square-ish tone of `hz` for `seconds`, with soft edges.
Samples beep(float hz, float seconds);
Samples cashRegister();

Samples tailScrape();  // vehicle_sounds.cpp
Samples plateScrape();
Samples tyreScreech();
Samples turboWhistle();
Samples turboBlowOff();
Samples nitro();
Samples policeSiren();

Samples spray();  // ambient_sounds.cpp
Samples fire();

Samples cheer(int variant);  // crowd_sounds.cpp, variant 0, 1 or 2
Samples catMeow();           // creature_sounds.cpp
Samples pigOink();

Samples music(int track);  // music.cpp, track 0, 1 or 2

Samples sine(float hz, float seconds, float amplitude);

}  // namespace eng::synth

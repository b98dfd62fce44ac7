/*
 * Sound operations that share the one AudioSource on their object, so each call can affect what an
 * earlier one left playing. The one-shot effects go through a few private helpers that differ in
 * whether they cut, wait for or overlay the current sound. The looped operations instead start and
 * stop the source's own clip. Loop flag, pitch and volume live on the source and carry over from
 * call to call.
 */
#include "game/bike/sound1.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace kaasu {

eng::AudioSource& sound1::source() const { return gameObject().component<eng::AudioSource>(); }

void sound1::fresh(const std::string& clip) {
    eng::AudioSource& s = source();
    // Clears the loop flag that soitakumenpoltto or idlesounds may have set. A fresh effect
    // therefore ends a running loop, and nothing here starts it again afterwards.
    s.loop = false;
    s.stop();
    s.pitch = 1.0f;
    s.playOneShot(clip);
}

void sound1::freshWhenSilent(const std::string& clip) {
    // A looping source counts as playing, so these clips are dropped, not queued, while a loop
    // runs.
    if (!source().isPlaying()) fresh(clip);
}

void sound1::overPlaying(const std::string& clip) {
    eng::AudioSource& s = source();
    // Pitch belongs to the shared source, so a value left by another user would otherwise colour
    // this clip.
    s.pitch = 1.0f;
    s.playOneShot(clip);
}

const std::string& sound1::cheerFor(int r) const {
    switch (r) {
        case 1: return record2;
        case 2: return record;
        case 3: return record3;
        // Draws 0 and 4 both end here, so record4 comes up two times in five and the others once
        // each.
        default: return record4;
    }
}

void sound1::soitaennatys() {
    const int r = world().random().range(0, 5);
    fresh(cheerFor(r));
}

void sound1::soitabuttonpush() { fresh(buttonpush); }
void sound1::soitaosto() { fresh(cash); }
void sound1::soitaalennus() { fresh(moottoriminus); }
void sound1::soitaspray() { fresh(spray); }
void sound1::soitapuu() { fresh(puu); }
void sound1::soitapauke() { fresh(explosion); }
void sound1::soitatail() { fresh(tail); }
void sound1::soitarengas() { fresh(rengasalas); }

void sound1::soitablowoff() {
    // The end-of-ride and pause mutes set the source's volume to 0; the blow-off brings it back.
    source().volume = 1.0f;
    // fresh does not touch the volume, so it stays at 1 and later effects are heard again too.
    fresh(blowoff);
}

void sound1::soitalicence2() { freshWhenSilent(licenceplate2); }
void sound1::soitalicence() { freshWhenSilent(licenceplate); }

void sound1::soitakissa() {
    // The upper bound is excluded: the draw is 0 or 1, an even choice between the two clips.
    const int r = world().random().range(0, 2);
    overPlaying(r == 1 ? kissa1 : kissa2);
}

void sound1::soitapossu() {
    const int r = world().random().range(0, 2);
    overPlaying(r == 1 ? possu1 : possu2);
}

// Same clip as soitapauke, but it cuts nothing off and uses whatever pitch the source has at the
// moment.
void sound1::soitapaukku() { source().playOneShot(explosion); }

void sound1::soitakumenpoltto() {
    eng::AudioSource& s = source();
    s.loop = true;
    s.play();
    s.pitch = 1.0f;
}

void sound1::lopetakumenpoltto() {
    eng::AudioSource& s = source();
    s.loop = false;
    // Stops the source whatever it is playing, not just the loop; the pitch is left as it is.
    s.stop();
}

eng::Routine sound1::idlesounds() {
    co_await eng::wait(1.0f);
    // The source is fetched after the wait, so no reference is held across the pause. An effect
    // requested during that second does not cancel the loop that follows.
    eng::AudioSource& s = source();
    s.loop = true;
    s.play();
}

// Other components call the operations by these strings, so renaming one here breaks its callers.
void registersound1() {
    eng::Registry::instance()
        .component<sound1>("sound1")
        .field("startsound", &sound1::startsound)
        .field("idlesound", &sound1::idlesound)
        .field("record", &sound1::record)
        .field("record2", &sound1::record2)
        .field("record3", &sound1::record3)
        .field("record4", &sound1::record4)
        .field("blowoff", &sound1::blowoff)
        .field("rengasalas", &sound1::rengasalas)
        .field("suttaa", &sound1::suttaa)
        .field("moottoriminus", &sound1::moottoriminus)
        .field("cash", &sound1::cash)
        .field("licenceplate", &sound1::licenceplate)
        .field("licenceplate2", &sound1::licenceplate2)
        .field("explosion", &sound1::explosion)
        .field("tail", &sound1::tail)
        .field("puu", &sound1::puu)
        .field("spray", &sound1::spray)
        .field("buttonpush", &sound1::buttonpush)
        .field("kissa1", &sound1::kissa1)
        .field("kissa2", &sound1::kissa2)
        .field("possu1", &sound1::possu1)
        .field("possu2", &sound1::possu2)
        .operation("soitaennatys", &sound1::soitaennatys)
        .operation("soitabuttonpush", &sound1::soitabuttonpush)
        .operation("soitaosto", &sound1::soitaosto)
        .operation("soitaalennus", &sound1::soitaalennus)
        .operation("soitaspray", &sound1::soitaspray)
        .operation("soitapuu", &sound1::soitapuu)
        .operation("soitapauke", &sound1::soitapauke)
        .operation("soitatail", &sound1::soitatail)
        .operation("soitarengas", &sound1::soitarengas)
        .operation("soitablowoff", &sound1::soitablowoff)
        .operation("soitalicence2", &sound1::soitalicence2)
        .operation("soitalicence", &sound1::soitalicence)
        .operation("soitakissa", &sound1::soitakissa)
        .operation("soitapossu", &sound1::soitapossu)
        .operation("soitapaukku", &sound1::soitapaukku)
        .operation("soitakumenpoltto", &sound1::soitakumenpoltto)
        .operation("lopetakumenpoltto", &sound1::lopetakumenpoltto)
        .routine("idlesounds", &sound1::idlesounds);
}

}  // namespace kaasu

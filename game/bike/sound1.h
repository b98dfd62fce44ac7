#pragma once
// sound1: the shared sound-effect player on the object "sound1" of every scene. Components of
// any subsystem find "sound1" and call one of its operations by name; each plays a clip on the
// object's one AudioSource.
//
// Most operations are "fresh": looping off, the source stopped, pitch 1, then the clip once as a
// one-shot, so the last request wins. "Plain" plays the clip once over whatever is playing. The
// looped operations play the clip the source itself holds (scene content). The component keeps
// no state of its own between calls.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {
class AudioSource;
}

namespace kaasu {

class sound1 : public eng::Component {
public:
    // Clip names, set in the scene. startsound, idlesound and suttaa are scene content that no
    // operation plays.
    std::string startsound;
    std::string idlesound;
    std::string record;
    std::string record2;
    std::string record3;
    std::string record4;
    std::string blowoff;
    std::string rengasalas;
    std::string suttaa;
    std::string moottoriminus;
    std::string cash;
    std::string licenceplate;
    std::string licenceplate2;
    std::string explosion;
    std::string tail;
    std::string puu;
    std::string spray;
    std::string buttonpush;
    std::string kissa1;
    std::string kissa2;
    std::string possu1;
    std::string possu2;

    // Fresh effects.
    void soitaennatys();     // a random cheer of the four record clips
    void soitabuttonpush();
    void soitaosto();        // purchase
    void soitaalennus();     // a part or an upgrade lowered
    void soitaspray();
    void soitapuu();         // wood broken
    void soitapauke();       // backfire and the downshift bang
    void soitatail();
    void soitarengas();      // the front wheel down after a wheelie
    void soitablowoff();     // turbo blow-off: heard even on a muted source
    // Fresh, but only while the source is silent: called every physics step of a tail scratch,
    // so the scrape repeats as long as it lasts without restarting itself.
    void soitalicence2();
    void soitalicence();
    // Animal sounds: over whatever plays (pitch 1, no stop).
    void soitakissa();
    void soitapossu();
    // Plain.
    void soitapaukku();
    // The source's own clip, looped.
    void soitakumenpoltto();
    void lopetakumenpoltto();
    eng::Routine idlesounds();

    // The clip soitaennatys plays for a random draw r in 0..4.
    const std::string& cheerFor(int r) const;

private:
    eng::AudioSource& source() const;
    void fresh(const std::string& clip);
    void freshWhenSilent(const std::string& clip);
    void overPlaying(const std::string& clip);
};

void registersound1();

}  // namespace kaasu

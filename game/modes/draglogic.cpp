/*
 * Runs a drag race from one clock, `mytimer`, which fixedUpdate advances and compares with the
 * times of the light cues. Zero on the race clock is goTime, so lap and reaction times are
 * `mytimer` less 6. After "Go!" `liikkuuko` leads through the reaction measurement, and
 * itsemaaliin ends the race by clearing `playing`. starttii prepares the first race, and resettii
 * rewinds the clock for another with the objects already looked up.
 */
#include "game/modes/draglogic.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeControl.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr float step = 0.02f;            // the clock's growth in every physics step
constexpr float goTime = 6.0f;           // "Go!"
constexpr int prize = 5000;              // coins for every finish
constexpr float noRecord = 666.0f;       // a stored best below 1 s reads as this
constexpr float shortestReaction = 0.01f;

// A cue window: the new clock value above `from` (compared in double precision) and below `to`
// (in single precision), which holds two steps.
bool inWindow(float t, double from, float to) { return static_cast<double>(t) > from && t < to; }

std::string timeText(float seconds) { return eng::formatHashDotThree(seconds); }

}  // namespace

void draglogic::start() {
    auto& prefs = eng::Preferences::instance();
    bestreaction = prefs.getFloat("reaction");
    besttime1 = prefs.getFloat("besttime1");
    // Makes the first finish under 666 s a record when no usable best is stored.
    if (besttime1 < 1.0f) besttime1 = noRecord;
    starttii();
}

void draglogic::starttii() {
    playing = 1;
    // Starting at -2 puts "Ready" about 4 s after the start; resettii starts at 0, which leaves
    // about 2 s.
    mytimer = -2.0f;
    eng::World& w = world();
    textt = &w.find("current wheelie");
    valot = &w.find("startlights");
    valot2 = &w.find("startlights2");
    valot3 = &w.find("startlights3");
    laptime = &w.find("timetogold");
    w.sendMessage(gameObject(), "findparts2");
    itsemaalissa = 0;
}

void draglogic::resettii() {
    itsemaalissa = 0;
    liikkuuko = 0;
    playing = 1;
    mytimer = 0.0f;
    world().find("gamemenu").transform().child(0).gameObject().setActive(true);
    showLamps(valo1);
}

// fixedUpdate uses `mopo` without a check from the "Go!" cue on, so this must have finished before
// the clock reaches 5.99. From -2 that leaves nearly 8 s.
eng::Routine draglogic::findparts2() {
    co_await eng::wait(1.0f);
    mopo = &world().find("mopo");
}

void draglogic::showLamps(const std::string& sprite) {
    for (eng::GameObject* lamp : {valot.get(), valot2.get(), valot3.get()})
        if (lamp) setSprite(*lamp, sprite);
}

// An empty `sound` changes the text alone; "Go!" uses this and plays its own sound after switching
// the warning light.
void draglogic::cue(const char* text, const std::string& sound) {
    if (textt) setText(*textt, text);
    if (!sound.empty()) gameObject().component<eng::AudioSource>().playOneShot(sound);
}

void draglogic::fixedUpdate() {
    if (playing != 1) return;
    mytimer += step;
    const float t = mytimer;
    if (inWindow(t, 1.99, 2.02f)) {
        cue("Ready", startsound1);
        if (valot) setSprite(*valot, valo0);
    }
    if (inWindow(t, 3.99, 4.02f)) {
        cue("Set", startsound1);
        if (valot2) setSprite(*valot2, valo0);
    }
    if (inWindow(t, 5.99, 6.02f)) {
        cue("Go!", {});
        setSprite(world().find("warninglight"), mopo->component<BikeControl>().lightoff);
        gameObject().component<eng::AudioSource>().playOneShot(startsound2);
        showLamps(valo2);
    }
    // Two seconds after "Go!" the text is cleared only if it is one of these start messages, so
    // any other text stays.
    if (inWindow(t, 7.99, 8.02f)) {
        if (textt) {
            const std::string* shown = shownText(*textt);
            if (shown && (*shown == "Release Clutch!" || shown->find("Perfect") != std::string::npos ||
                          shown->find("Low") != std::string::npos))
                setText(*textt, "");
        }
        // Back to the sprite that resettii also gives all three lamps.
        showLamps(valo1);
    }
    if (t <= goTime) return;

    // The running time stops being written once the finish is crossed; at clock 14.5 it is 8.5.
    if (itsemaalissa != 1 && laptime) setText(*laptime, timeText(t - goTime) + " S.");
    BikeControl& bike = mopo->component<BikeControl>();
    // Armed only once the throttle is closed (or the brake is full on) after "Go!": holding
    // the throttle through the lights measures nothing.
    if (bike.accelBack == -1.0f || bike.accelFwd == 0.0f) {
        // `liikkuuko` is 0 before the throttle has been closed, 1 when armed and 2 once measured.
        // Only 0 moves to 1, so closing the throttle again later does not start a second
        // measurement.
        if (liikkuuko == 0) liikkuuko = 1;
        mopo->component<eng::RigidBody>().setConstraints(eng::Constraints::FreezeRotationZ);
    }
    // Needs full throttle with the brake released. That cannot hold in the step that meets the
    // arming condition, so the measurement comes at least one step later. Full throttle at clock
    // 6.42 gives a reaction of 0.42.
    if (liikkuuko == 1 && bike.accelBack == 0.0f && bike.accelFwd == 1.0f) {
        liikkuuko = 2;
        const float r = t - goTime;
        myreaction = std::max(r, shortestReaction);
        if (r < bestreaction) {
            eng::Preferences::instance().setFloat("reaction", r);
            bestreaction = r;
        }
    }
}

// `best` must be the best time before this run, as it decides the heading; an equal time is not a
// record. A reaction below 1 s gets a literal 0 in front of its formatted text.
std::string draglogic::finishText(float reaction, float time, float best) {
    const bool shortReaction = reaction < 1.0f;
    if (time < best)
        return "New record!\n" + std::to_string(prize) +
               (shortReaction ? " coins\n\n Reaction: 0" : " coins\n\n Reaction: ") + timeText(reaction) +
               "\n Time:" + timeText(time);
    return "Good run!\n" + std::to_string(prize) + (shortReaction ? " coins\n\nReaction: 0" : " coins\n\n Reaction: ") +
           timeText(reaction) + "\n Time:" + timeText(time) + "\n\nRecord: " + eng::formatGeneral(best);
}

void draglogic::itsemaaliin() {
    // Only a running race that is past "Go!" and not yet finished counts: a second crossing
    // must not pay again, and a crossing before "Go!" must not store a negative best time.
    if (playing != 1 || itsemaalissa != 0 || !(mytimer > goTime)) return;
    eng::World& w = world();
    eng::Transform& menu = w.find("gamemenu").transform();
    menu.child(0).gameObject().setActive(false);
    // Puts the brake full on, the same value that fixedUpdate tests for.
    mopo->component<BikeControl>().accelBack = -1.0f;
    mylaptime = mytimer - goTime;
    itsemaalissa = 1;
    menu.setLocalPosition(eng::Vec3(0.0f));
    coins = addCoins(prize);
    // The text is built before `besttime1` changes: afterwards the new time would equal the best
    // and read "Good run!".
    setText(w.find("menuinfoa"), finishText(myreaction, mylaptime, besttime1));
    if (mylaptime < besttime1) {
        eng::Preferences::instance().setFloat("besttime1", mylaptime);
        besttime1 = mylaptime;
    }
    // Stops the clock and the cues until resettii or starttii sets it again.
    playing = 0;
}

void registerdraglogic() {
    eng::Registry::instance()
        .component<draglogic>("draglogic")
        .field("playing", &draglogic::playing)
        .field("mytimer", &draglogic::mytimer)
        .field("startsound1", &draglogic::startsound1)
        .field("startsound2", &draglogic::startsound2)
        .field("valo0", &draglogic::valo0)
        .field("valo1", &draglogic::valo1)
        .field("valo2", &draglogic::valo2)
        .field("bestreaction", &draglogic::bestreaction)
        .field("besttime1", &draglogic::besttime1)
        .field("myreaction", &draglogic::myreaction)
        .operation("starttii", &draglogic::starttii)
        .operation("resettii", &draglogic::resettii)
        .operation("itsemaaliin", &draglogic::itsemaaliin)
        .routine("findparts2", &draglogic::findparts2);
}

}  // namespace kaasu

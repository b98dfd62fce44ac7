/*
 * Runs the wheelie challenge as a small state machine on isgoal and iscounting. hitnow moves it
 * forward: the first call starts the clock, later ones pay, reset the clock and move the beacon.
 * fixedUpdate counts the clock down while iscounting is 1, writes it through showClock and calls
 * crash when it falls below zero, which puts the run back to idle. start must have run first,
 * since it finds the text, the arrow and the two positions the others use.
 */
#include "game/modes/wheeliechallenge.h"

#include <cmath>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

constexpr float step = 0.02f;        // the clock's fall in every physics step
constexpr float legTime = 60.0f;     // seconds for every leg
constexpr float hintUntil = 57.0f;   // the first leg shows its hint while more is left than this
constexpr int prize = 200;           // coins for every point reached

constexpr const char* hint = "Wheelie to the next point.";
constexpr const char* timedOut = "Wheelie starting point";

}  // namespace

int wheeliechallenge::nextPoint(int old, int r, int count) {
    // With 4 points, old 2 and draw 2 give 3, and old 3 and draw 3 give 0; with a single point the
    // result stays 0.
    if (r != old) return r;
    return r + 1 < count ? r + 1 : 0;
}

void wheeliechallenge::start() {
    eng::World& w = world();
    timerobject = &w.find("timeattacktext");
    challengerecord = eng::Preferences::instance().getInt("challengerecord");
    // Read before any move, as crash sends the beacon back here.
    startposition = transform().position();
    randompoint1 = w.find("challengepoint1").transform().position();
    arrow = &w.find("Main Camera").transform().child(0).gameObject();
}

void wheeliechallenge::moveTo(eng::Vec3 at) { transform().setPosition(at); }

void wheeliechallenge::hitnow() {
    if (isgoal == 0) {
        // The first call pays nothing and leaves mytime alone; after an earlier run crash has
        // already put it back to 60.
        if (arrow) arrow->setActive(true);
        isgoal = 1;
        iscounting = 1;
        moveTo(randompoint1);
        return;
    }
    eng::World& w = world();
    coins = addCoins(prize);
    setText(w.find("coins"), eng::plainDecimal(static_cast<long long>(coins)));
    if (auto* spawn = w.tryFindComponent<bikespawn>()) {
        spawn->coins = static_cast<float>(prize);
        spawn->spawncoins();
    }
    mytime = legTime;
    isgoal += 1;
    // Drawn over the points the beacon has, never the one it stands on.
    const int count = static_cast<int>(points.size());
    if (count > 0) {
        uuspoint = w.random().range(0, count);
        vanhapoint = nextPoint(vanhapoint, uuspoint, count);
        if (eng::GameObject* p = points[static_cast<std::size_t>(vanhapoint)].get()) moveTo(p->transform().position());
    }
    // The stored record is isgoal itself, one more than the points reached: after three points it
    // is 4.
    if (challengerecord < isgoal) {
        challengerecord = isgoal;
        eng::Preferences::instance().setInt("challengerecord", challengerecord);
    }
}

void wheeliechallenge::showClock() {
    eng::GameObject* text = timerobject.get();
    if (!text) return;
    if (isgoal == 1 && mytime > hintUntil) {
        if (shown_ != -1) setText(*text, hint);
        shown_ = -1;
        return;
    }
    // Whole seconds, halves away from zero; the text is rebuilt only when the number changes.
    const long long seconds = std::llround(static_cast<double>(mytime));
    if (seconds == shown_) return;
    shown_ = seconds;
    setText(*text, "Time left: " + eng::formatHash(mytime) + " S.");
}

void wheeliechallenge::fixedUpdate() {
    if (iscounting != 1) return;
    mytime -= step;
    showClock();
    // Comes after showClock, so that crash has the last word on the text; the other way round the
    // reset clock would be written over its message.
    if (mytime < 0.0f) crash();
    if (eng::GameObject* a = arrow.get()) a->transform().lookAt(transform().position());
}

void wheeliechallenge::crash() {
    iscounting = 0;
    if (eng::GameObject* text = timerobject.get()) {
        // Must be read before isgoal is reset below: only a run lost on its first leg shows the
        // message, which cleartext wipes.
        if (isgoal == 1) {
            setText(*text, timedOut);
            world().sendMessage(gameObject(), "cleartext");
        } else {
            setText(*text, "");
        }
    }
    shown_ = -2;
    isgoal = 0;
    mytime = legTime;
    moveTo(startposition);
    if (eng::GameObject* a = arrow.get()) a->setActive(false);
}

eng::Routine wheeliechallenge::cleartext() {
    co_await eng::wait(1.0f);
    if (eng::GameObject* text = timerobject.get()) setText(*text, "");
    // If a new run began during the wait, forgetting what was shown makes showClock write its text
    // again in the next step.
    shown_ = -2;
}

void registerwheeliechallenge() {
    eng::Registry::instance()
        .component<wheeliechallenge>("wheeliechallenge")
        .field("isgoal", &wheeliechallenge::isgoal)
        .field("iscounting", &wheeliechallenge::iscounting)
        .field("mytime", &wheeliechallenge::mytime)
        .field("timerobject", &wheeliechallenge::timerobject)
        .field("challengerecord", &wheeliechallenge::challengerecord)
        .field("arrow", &wheeliechallenge::arrow)
        .field("vanhapoint", &wheeliechallenge::vanhapoint)
        .field("uuspoint", &wheeliechallenge::uuspoint)
        .field("coins", &wheeliechallenge::coins)
        .field("points", &wheeliechallenge::points)
        .operation("hitnow", &wheeliechallenge::hitnow)
        .operation("crash", &wheeliechallenge::crash)
        .routine("cleartext", &wheeliechallenge::cleartext);
}

}  // namespace kaasu

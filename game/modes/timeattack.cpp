/*
 * Times laps, records the body's path and replays the best one through a ghost. Gates drive it:
 * `checkpoints::hitnow` finds the `timeattack` on "mapwood" and calls either `startrace` or
 * `checkpointnow`. While `running` is 1, `fixedUpdate` grows the clock, `updateposition` appends
 * samples and `update` moves the ghost, using the sample count `laskurii` as its replay index. A
 * lap closes only if `checkpoint` is above zero; a faster one goes through `storeRecord`, which
 * turns the current samples into the ghost's path, so this has to happen before `startrace` resets
 * the lap state.
 */
#include "game/modes/timeattack.h"

#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/bike/sound1.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"
#include "game/modes/ghostpath.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

constexpr float step = 0.02f;          // clock growth per physics step
constexpr float noRecord = 399.0f;
constexpr int lapPrize = 20000;
constexpr float follow = 0.03f;        // the ghost's share of the way to the next sample per frame
const eng::Vec3 ghostAt{11340.8f, 4.12f, 108.3f};
// Samples of one lap are kept up to this count before the first lap (0.1 s each: 399 s).
constexpr size_t reservedSamples = 4000;

// Spherical interpolation of a point about the world origin: the direction turns by angle, the
// length changes linearly.
eng::Vec3 slerpPoint(eng::Vec3 a, eng::Vec3 b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction to turn, and dividing by its length would break down,
    // so such pairs are blended in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const eng::Vec3 da = a / la, db = b / lb;
    const float cosAngle = glm::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    eng::Vec3 dir;
    // For nearly equal directions sin(angle) approaches zero and the general formula would divide
    // by it; a normalized straight blend is used instead.
    if (angle < 1e-5f) dir = glm::normalize(da + (db - da) * t);
    else dir = (da * std::sin((1.0f - t) * angle) + db * std::sin(t * angle)) / std::sin(angle);
    // Example: from (2, 0, 0) to (0, 4, 0) at t = 0.5 the direction has turned 45 degrees and the
    // length is 3.
    return dir * (la + (lb - la) * t);
}

// Halves round away from zero: 62.5 gives 63.
long long roundedSeconds(float t) { return std::llround(static_cast<double>(t)); }

}  // namespace

// Maps 4 and 5 have keys of their own; any other number falls through to "timeattack".
const char* timeattack::recordKey(int map) { return map == 4 ? "timeattack2" : map == 5 ? "timeattack3" : "timeattack"; }

std::string timeattack::clockText(float seconds) { return eng::formatHashDot(seconds) + " S."; }

void timeattack::start() {
    auto& prefs = eng::Preferences::instance();
    maa = prefs.getInt("maa");
    // The preference holds whole seconds, while `storeRecord` keeps the fraction in `record` for
    // the current ride: a lap of 61.7 s is loaded as 62 next time.
    record = static_cast<float>(prefs.getInt(recordKey(maa)));
    // Zero or less counts as no record; 399 then becomes the time to beat.
    if (record <= 0.0f) record = noRecord;
    timetext = world().tryFind("timetogold");
    world().sendMessage(gameObject(), "findparts");
    // The call repeats for the whole ride, and `updateposition` itself skips the ticks while the
    // clock is stopped.
    invokeRepeating("updateposition", 1.0f, 0.1f);
    GhostPath path = loadGhostPath(std::to_string(maa));
    ennatyspaikat = std::move(path.positions);
    ennatysasennot = std::move(path.rotations);
    paikat.reserve(reservedSamples);
    asennot.reserve(reservedSamples);
}

eng::Routine timeattack::findparts() {
    co_await eng::wait(1.0f);
    mopo = world().tryFind("Body");
}

void timeattack::fixedUpdate() {
    if (running == 1) time += step;
}

void timeattack::update() {
    if (running != 1) return;
    if (timetext) setText(*timetext, clockText(time));
    eng::GameObject* ghost = ghostt.get();
    const int n = static_cast<int>(ennatyspaikat.size());
    // Stops the replay at the path's end and keeps `next` below inside the vectors; a path of
    // fewer than two samples never moves the ghost.
    if (!ghost || n == 0 || laskurii + 1 >= n) return;
    eng::Transform& g = ghost->transform();
    if (laskurii == 0) {
        g.setPosition(ennatyspaikat[0]);
        g.setRotation(ennatysasennot[0]);
        return;
    }
    // The index advances with the current lap's samples, taken at the same 0.1 s spacing as the
    // stored ones, so the ghost keeps the record's pace. After 10 samples it heads for element 11,
    // easing 3% of the remaining way per frame to smooth the steps between samples.
    const int next = laskurii + 1;
    g.setPosition(slerpPoint(g.position(), ennatyspaikat[next], follow));
    g.setRotation(glm::slerp(g.rotation(), ennatysasennot[next], follow));
}

void timeattack::updateposition() {
    if (running != 1) return;
    // A lap already slower than the record can never be saved: stop growing its samples.
    if (time >= record) return;
    eng::GameObject* body = mopo.get();
    if (!body) {
        // The bike was replaced or removed: the clock stops until the next start pass, and the
        // gates passed so far no longer count, so the stopped clock cannot close a short lap.
        running = 0;
        checkpoint = 0;
        world().sendMessage(gameObject(), "findparts");
        return;
    }
    // Position, rotation and `laskurii` advance together, so one index fits both vectors.
    paikat.push_back(body->transform().position());
    asennot.push_back(body->transform().rotation());
    ++laskurii;
}

// Counts hits without telling gates apart; the lap code only asks whether the count is above zero.
void timeattack::checkpointnow() { ++checkpoint; }

// Must run while `time` and the samples still describe the finished lap. The rounded time goes to
// the preference, the exact one to `record`.
void timeattack::storeRecord() {
    eng::Preferences::instance().setInt(recordKey(maa), static_cast<int>(roundedSeconds(time)));
    record = time;
    if (eng::GameObject* s = world().tryFind("sound1"))
        if (auto* cheer = s->tryComponent<sound1>()) cheer->soitaennatys();
    ennatyspaikat = paikat;
    ennatysasennot = asennot;
    saveGhostPath(std::to_string(maa), ennatyspaikat, ennatysasennot);
}

void timeattack::payLap() {
    if (auto* spawn = world().tryFindComponent<bikespawn>()) {
        // The lap time is handed over before the call, so that `spawncoinslap` runs with this
        // lap's value.
        spawn->laptime = time;
        spawn->spawncoinslap();
    }
}

void timeattack::startrace() {
    eng::World& w = world();
    if (eng::GameObject* old = w.tryFind("ghost")) w.destroy(*old);
    mopo = w.tryFind("Body");
    if (eng::GameObject* templ = ghostt.get()) {
        eng::GameObject& ghost = w.instantiate(*templ, ghostAt, eng::eulerToQuat({0.0f, 90.0f, 0.0f}));
        ghost.setName("ghost");
        ghostt = &ghost;
    }
    running = 1;
    // With no gate passed, as on the first pass, nothing is paid or stored and the clock simply
    // restarts from zero.
    if (checkpoint > 0) {
        // Strictly faster: an equal time leaves the record and the ghost's path as they are.
        if (time < record) storeRecord();
        auto& prefs = eng::Preferences::instance();
        paidpart = prefs.getInt("laprecord") + 1;
        coins = addCoins(lapPrize);
        prefs.setInt("laprecord", paidpart);
        payLap();
        if (!ennatyspaikat.empty() && ghostt && mopo) ghostt->transform().setPosition(mopo->transform().position());
    }
    // Reset comes last because the block above still reads the time and samples of the lap just
    // closed.
    checkpoint = 0;
    time = 0.0f;
    paikat.clear();
    asennot.clear();
    laskurii = 0;
}

void timeattack::startrace2() {
    eng::World& w = world();
    // Stops the clock, sampling and ghost before the lap is settled.
    running = 0;
    if (checkpoint > 0) {
        if (time < record) {
            storeRecord();
            if (eng::GameObject* text = w.tryFind("lap record"))
                setText(*text, "Lap time: " + std::to_string(roundedSeconds(record)));
        }
        payLap();
        coins = addCoins(lapPrize);
        if (eng::GameObject* bike = w.tryFind("mopo"))
            if (auto* control = bike->tryComponent<BikeControl>()) control->roundcoins += lapPrize;
    }
    BikeAnimation& rider = w.find("Player").component<BikeAnimation>();
    // Set before `kaatuunytt`, so the value is already 2 when that call runs.
    rider.isgoal = 2;
    rider.kaatuunytt();
    laskurii = 0;
}

void checkpoints::hitnow() {
    eng::GameObject& wood = world().find("mapwood");
    timeattack& lap = wood.component<timeattack>();
    if (isgoal != 0) lap.startrace();
    else lap.checkpointnow();
}

void registertimeattack() {
    // The names "updateposition" and "findparts" are also the strings given to `invokeRepeating`
    // and `sendMessage` above; rename them together.
    eng::Registry::instance()
        .component<timeattack>("timeattack")
        .field("time", &timeattack::time)
        .field("record", &timeattack::record)
        .field("checkpoint", &timeattack::checkpoint)
        .field("running", &timeattack::running)
        .field("timetext", &timeattack::timetext)
        .field("maa", &timeattack::maa)
        .field("mopo", &timeattack::mopo)
        .field("ghostt", &timeattack::ghostt)
        .field("laskurii", &timeattack::laskurii)
        .field("coins", &timeattack::coins)
        .field("paidpart", &timeattack::paidpart)
        .operation("startrace", &timeattack::startrace)
        .operation("checkpointnow", &timeattack::checkpointnow)
        .operation("startrace2", &timeattack::startrace2)
        .operation("updateposition", &timeattack::updateposition)
        .routine("findparts", &timeattack::findparts);
    eng::Registry::instance()
        .component<checkpoints>("checkpoints")
        .field("isgoal", &checkpoints::isgoal)
        .operation("hitnow", &checkpoints::hitnow);
}

}  // namespace kaasu

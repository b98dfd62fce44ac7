/*
 * Drives a car around a closed loop of way points and removes it once it is far from the bike.
 * start fills kohteet from the scene, places the agent and lets headFor aim at the first point;
 * update then watches the distance to kohde and moves on to the next. Until findparts has set
 * ready2, a second later, update, fixedUpdate and checkifgo do nothing. A spawner has to set
 * autoluku and monesko before start runs, because start reads both.
 */
#include "game/world/normalcar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/world/car_parts.h"
#include "game/world/traffic_log.h"

namespace kaasu {

// Any value other than 0 and 2 picks route c, so 1 and 3 lead to the same points.
const char* normalcar::routePrefix(int a) {
    if (a == 0) return "carpointa";
    if (a == 2) return "carpointb";
    return "carpointc";
}

int normalcar::wrapIndex(int index, int length) {
    if (length <= 0) return 0;
    // In C++ the remainder keeps the sign of index: with length 17, -1 gives -1 and is lifted to
    // 16, while 17 gives 0.
    const int r = index % length;
    return r < 0 ? r + length : r;
}

void normalcar::fillRoute(int a) {
    const int n = routeLength(a);
    const std::string prefix = routePrefix(a);
    kohteet.assign(static_cast<std::size_t>(n), {});
    int missing = 0;
    for (int i = 0; i < n; ++i) {
        // Names count from 1 and slots from 0: slot 0 of route b is "carpointb1". A missing point
        // keeps its slot as null, so the later ones do not shift.
        eng::GameObject* point = world().tryFind(prefix + std::to_string(i + 1));
        kohteet[static_cast<std::size_t>(i)] = point;
        if (!point) ++missing;
    }
    if (missing > 0)
        eng::logWarning("normalcar \"" + gameObject().name() + "\": " + std::to_string(missing) + " of the " +
                        std::to_string(n) + " way points \"" + prefix + "\" are missing");
}

void normalcar::teekaks() { fillRoute(2); }
void normalcar::teekaks2() { fillRoute(3); }

// A start index outside the route would read past the list: it wraps in, with a line in the log.
void normalcar::headFor(int index) {
    const int n = static_cast<int>(kohteet.size());
    const int wrapped = wrapIndex(index, n);
    if (wrapped != index)
        eng::logWarning("normalcar \"" + gameObject().name() + "\": way point " + std::to_string(index) +
                        " is outside its route of " + std::to_string(n) + ", driving to " + std::to_string(wrapped));
    monesko = wrapped;
    // With an empty route or a missing point kohde is null: the agent gets no new destination and
    // update returns early.
    kohde = n > 0 ? kohteet[static_cast<std::size_t>(monesko)] : eng::Ref<eng::GameObject>();
    if (kohde && agent) agent->setDestination(kohde->transform().position());
}

void normalcar::start() {
    fillRoute(autoluku);
    alkumonesko = monesko;
    alkupaikka = transform().position();
    world().sendMessage(gameObject(), "findparts");
    if (!agent) agent = gameObject().tryComponent<eng::NavAgent>();
    if (agent) agent->warp(alkupaikka);
    // The first check comes at 2 s, after findparts has had its 1 s to look up the bike.
    invokeRepeating("checkifgo", 2.0f, 3.0f);
    headFor(monesko);
    logIndex = world().system<TrafficLog>().wayPointCar(autoluku, monesko);
}

eng::Routine normalcar::findparts() {
    co_await eng::wait(1.0f);
    mopo = findBike(world());
    // Set even when no bike was found; distanceToBike then returns false and checkifgo starts the
    // next search.
    ready2 = 1;
}

void normalcar::update() {
    if (ready2 != 1 || !kohde) return;
    if (glm::distance(transform().position(), kohde->transform().position()) >= reachDistance) return;
    ++pointsPassed;
    // Index 24 (route a) or 16 (routes b and c) is the last before the loop closes.
    const int last = routeLength(autoluku) - 1;
    // On route b a car at 5 goes on to 6, and one at 16 goes back to 0.
    headFor(monesko >= last ? 0 : monesko + 1);
    world().system<TrafficLog>().wayPointReached(logIndex, monesko);
}

void normalcar::fixedUpdate() {
    if (ready2 != 1) return;
    // The wheels are children of the car itself and turn about z; the lane cars have theirs under
    // child 0 and turn them about x.
    spinWheels(transform(), eng::Vec3(0, 0, 1), -5.0f);
}

void normalcar::checkifgo() {
    if (ready2 != 1) return;
    // On false, distance keeps its last value, and the test below works with that while the new
    // search runs.
    if (!distanceToBike(mopo, transform().position(), distance)) world().sendMessage(gameObject(), "findparts");
    if (distance > removeDistance && !gameObject().destroyPending()) world().destroy(gameObject());
}

void normalcar::restart() {
    if (agent) agent->setDestination(alkupaikka);
    monesko = alkumonesko;
    const int n = static_cast<int>(kohteet.size());
    kohde = n > 0 ? kohteet[static_cast<std::size_t>(wrapIndex(monesko, n))] : eng::Ref<eng::GameObject>();
}

void registernormalcar() {
    eng::Registry::instance()
        .component<normalcar>("normalcar")
        .field("agent", &normalcar::agent)
        .field("kohteet", &normalcar::kohteet)
        .field("autoluku", &normalcar::autoluku)
        .field("monesko", &normalcar::monesko)
        .field("alkumonesko", &normalcar::alkumonesko)
        .field("alkupaikka", &normalcar::alkupaikka)
        .field("kohde", &normalcar::kohde)
        .field("mopo", &normalcar::mopo)
        .field("ready2", &normalcar::ready2)
        .field("distance", &normalcar::distance)
        .operation("teekaks", &normalcar::teekaks)
        .operation("teekaks2", &normalcar::teekaks2)
        .operation("restart", &normalcar::restart)
        .operation("checkifgo", &normalcar::checkifgo)
        .routine("findparts", &normalcar::findparts);
}

}  // namespace kaasu

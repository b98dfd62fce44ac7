/*
 * Runs a day police car: start finds the agent and the bike and starts the siren, and update
 * steers, measures the distance and then picks one outcome: catch, siren or removal. All three
 * depend on that distance, so it is refreshed before the tests. fixedUpdate only turns the model's
 * wheels.
 */
#include "game/world/policecar.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/world/car_parts.h"
#include "game/world/police_parts.h"

namespace kaasu {

void policecar::start() {
    alkupaikka = transform().position();
    // An agent set through the field is kept; otherwise the car's own is taken. There may be none,
    // so each use is checked.
    if (!agent) agent = gameObject().tryComponent<eng::NavAgent>();
    kohde = findBike(world());
    if (agent) {
        agent->warp(alkupaikka);
        if (eng::Preferences::instance().getInt("mopo") >= firstFastBike) agent->speed = slowSpeed;
    }
    startSiren(gameObject());
}

void policecar::update() {
    // A car already marked for destruction does nothing more, so one car cannot catch twice.
    if (gameObject().destroyPending()) return;
    eng::GameObject* bike = kohde.get();
    // The bike is looked up only in start, so a bike that replaces the old one is not picked up
    // and the car goes.
    if (!bike || bike->destroyPending()) {
        world().destroy(gameObject());
        return;
    }
    // A destination the mesh cannot reach keeps the path driven so far; only a lost bike ends it.
    if (agent) agent->setDestination(bike->transform().position());
    distanceToBike(kohde, transform().position(), distance);
    if (distance < catchDistance) {
        catchRider(world(), world().tryFind("Player"), gameObject());
        world().destroy(gameObject());
        return;
    }
    // The raw value is stored because sirenVolume needs it in the next frame. At 40 away the siren
    // gets 0.1; beyond 50 the value is negative and plays as silence.
    if (distance < removeDistance) volumevoima2 = setSiren(gameObject(), sirenVolume(volumevoima2, distance));
    else world().destroy(gameObject());
}

void policecar::fixedUpdate() {
    if (eng::Transform* model = policeModel(gameObject())) spinWheels(*model, eng::Vec3(0, 0, 1), -5.0f);
}

void registerpolicecar() {
    eng::Registry::instance()
        .component<policecar>("policecar")
        .field("agent", &policecar::agent)
        .field("kohde", &policecar::kohde)
        .field("alkupaikka", &policecar::alkupaikka)
        .field("distance", &policecar::distance)
        .field("volumevoima2", &policecar::volumevoima2);
}

}  // namespace kaasu

/*
 * Constant tables decide what a trigger volume does to the ride: one holds the steps run on entry,
 * the other the stunt each zone demands. BikeControl::onTriggerEnter takes its row from
 * triggerRouteFor and runs the steps in written order, while onTriggerStay goes by tag straight to
 * zoneRuleFor. A stunt zone therefore needs the same tag in both tables, or it loses its entry or
 * its stay check. The tables last as long as the program, so returned pointers and references stay
 * valid.
 */
#include "game/bike/contact_routes.h"

#include "engine/core/game_object.h"

namespace kaasu {

namespace {

constexpr RouteStep call(const char* component, const char* operation, ReceiverAt at = ReceiverAt::Trigger,
                         const char* object = "") {
    return {RouteStepKind::Call, component, operation, at, object};
}
// The object name stays empty here, so a Named receiver would have nothing to look up.
constexpr RouteStep setInt(const char* component, const char* field, int value, ReceiverAt at) {
    return {RouteStepKind::SetInt, component, field, at, "", value};
}
constexpr RouteStep destroyTrigger() { return {RouteStepKind::DestroyTrigger}; }
constexpr RouteStep zone(StuntZone z) {
    RouteStep s{RouteStepKind::Zone};
    s.zone = z;
    return s;
}
// A receiver missing in an earlier step ends the dispatch, so in the haastemaali row a finish
// without its component advances no level.
constexpr RouteStep levelAdvance() { return {RouteStepKind::LevelAdvance}; }
constexpr RouteStep rideCoins(int coins) { return {RouteStepKind::RideCoins, "", "", ReceiverAt::Trigger, "", coins}; }

template <class... S>
constexpr TriggerRoute byTag(const char* tag, S... steps) {
    return {TriggerKey::Tag, tag, {steps...}, static_cast<int>(sizeof...(S))};
}
template <class... S>
constexpr TriggerRoute byName(const char* name, S... steps) {
    return {TriggerKey::ObjectName, name, {steps...}, static_cast<int>(sizeof...(S))};
}

// The challenge blocks knock a cube down and build the next; the spawners wake traffic and
// police; the city's finish, parent, crates and hidden items run their objectives; the lap
// checkpoints time the lap; the level finish ends the level and moves the player on.
constexpr TriggerRoute routes[] = {
    byTag("challengepalikka1", setInt("challengecube", "destroynow", 1, ReceiverAt::TriggerParent), destroyTrigger(),
          call("challenge", "teepalikka", ReceiverAt::Named, "challenge")),
    byTag("enemyspawner", call("enemyspawner", "spawnnow")),
    byTag("maali", call("citymaali", "newtarget")),
    byTag("lava", zone(StuntZone::Wheelie)),
    byTag("driftaus", zone(StuntZone::Drift)),
    byTag("endoo", zone(StuntZone::Endo)),
    byTag("haastemaali", call("haastemaali", "maaliintulee"), levelAdvance()),
    byName("cityparent1", call("cityparent", "activenow")),
    byTag("enemyspawner2", call("policespawner", "spawnnow")),
    byTag("challengepalikka2", destroyTrigger(), call("challenge", "teepalikka", ReceiverAt::Named, "challenge")),
    byTag("timeattack", call("checkpoints", "hitnow")),
    byTag("crate", call("crate", "crash"), rideCoins(100)),
    byTag("hiddenitem", call("hiddenitem", "koskee")),
};

constexpr ZoneRule zones[] = {
    {"lava", StuntZone::Wheelie, "Wheelie Over red area"},
    {"driftaus", StuntZone::Drift, "Drift over green area"},
    {"endoo", StuntZone::Endo, "Endo Over blue area"},
};

}  // namespace

bool TriggerRoute::matches(const eng::GameObject& trigger) const {
    return key == TriggerKey::Tag ? trigger.compareTag(match) : trigger.name() == match;
}

std::span<const TriggerRoute> triggerRoutes() { return routes; }

// The first matching row wins and no other runs: an object named cityparent1 that also carries the
// tag maali takes the maali row.
const TriggerRoute* triggerRouteFor(const eng::GameObject& trigger) {
    for (const TriggerRoute& r : routes)
        if (r.matches(trigger)) return &r;
    return nullptr;
}

std::span<const ZoneRule> zoneRules() { return zones; }

const ZoneRule* zoneRuleFor(std::string_view tag) {
    for (const ZoneRule& z : zones)
        if (tag == z.tag) return &z;
    return nullptr;
}

// A zone without a row gets the first one, the wheelie rule, since a reference cannot be null.
const ZoneRule& zoneRule(StuntZone zone) {
    for (const ZoneRule& z : zones)
        if (z.zone == zone) return z;
    return zones[0];
}

}  // namespace kaasu

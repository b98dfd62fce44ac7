// BikeControl's contact rules: what a solid touch, a trigger volume and the ground under a wheel
// do to the ride, the stunt zones, the level advance at a challenge finish and the broken-glass
// timer.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/preferences.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeControl.h"
#include "game/bike/contact_routes.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }

constexpr float brokenGlassSteps = 30.0f;   // the crack shows for 31 steps (0.62 s)
constexpr int lastAdvancingLevel = 173;     // finishing 174, the last level, advances nothing

// Surfaces a rider meets on purpose: touching them only makes the crash sound.
bool isRidingSurface(std::string_view tag) {
    return tag == "Street" || tag == "Grass" || tag == "ramp" || tag == "lava";
}

}  // namespace

eng::GameObject* BikeControl::cameraObject() { return cameraa ? cameraa.get() : world().tryFind("Main Camera"); }

// ---- solid contacts ------------------------------------------------------------------------------

void BikeControl::onCollisionEnter(const eng::Collision& c) {
    if (ready != 1) return;   // before the set-up, in a pause and after the ride nothing counts
    if (eng::AudioSource* s = bikeSounds.lowCrash.get()) s->play();
    const std::string& tag = c.tag();
    if (!isRidingSurface(tag)) {
        if (eng::GameObject* cam = cameraObject()) setBrokenGlass(*cam, true);
        hajosi = 1;
        std::string line = tag;
        line += "::";
        line += c.gameObject ? c.gameObject->name() : std::string();
        eng::logInfo(line);
    }
    if (tag == "este" && maalissa == 0) {
        callRiderCrash();
        BikeAnimation::checkMinimap(world());
    }
}

// Physics-step item 3: the crack goes once it has shown for 31 steps.
void BikeControl::brokenGlassTimer() {
    if (hajosi != 1) return;
    hajosilaskuri += 1.0f;
    if (!(hajosilaskuri > brokenGlassSteps)) return;
    if (eng::GameObject* cam = cameraObject()) setBrokenGlass(*cam, false);
    hajosi = 0;
    hajosilaskuri = 0.0f;
}

// ---- the ground under a wheel ----------------------------------------------------------------------

// In the wheel loop, for a wheel on the ground: an obstacle under a wheel throws the rider even
// at the finish, and never lets map 1's restart point follow this fall. Water ("vesi") moves the
// restart point to the bank.
void BikeControl::obstacleTest(int /*index*/, WheelComponent& w) {
    const eng::WheelHit* hit = w.collider ? w.collider->tryGroundHit() : nullptr;
    if (!hit || !hit->collider) return;
    eng::GameObject& ground = hit->collider->gameObject();
    if (!ground.compareTag("este")) return;
    eng::GameObject* rider = playerr ? playerr.get() : world().tryFind("Player");
    if (rider)
        if (auto* animation = rider->tryComponent<BikeAnimation>()) animation->siirra = 0;
    callRiderCrash();
    BikeAnimation::checkMinimap(world());
    if (ground.name() != "vesi") return;
    // A scene without the two restart points logs it and the step goes on.
    world().guarded(*this, "obstacleTest", [&] {
        eng::World& wd = world();
        wd.find("spawnplace").transform().setPosition(wd.find("spawnplace2").transform().position());
    });
}

// ---- triggers ----------------------------------------------------------------------------------------

// Trigger rules run whether or not the bike is ready: a zone still fails after a fall, a finish
// still counts during the set-up second.
void BikeControl::onTriggerEnter(const eng::Collider& trigger) {
    eng::GameObject& object = trigger.gameObject();
    if (const TriggerRoute* route = triggerRouteFor(object)) runTriggerRoute(*route, object);
}

void BikeControl::onTriggerStay(const eng::Collider& trigger) {
    if (const ZoneRule* zone = zoneRuleFor(trigger.gameObject().tag())) stuntZoneRule(*zone);
}

namespace {

eng::GameObject* receiverObject(const RouteStep& step, eng::GameObject& trigger) {
    switch (step.at) {
    case ReceiverAt::Trigger: return &trigger;
    case ReceiverAt::TriggerParent: {
        eng::Transform* parent = trigger.transform().parent();
        return parent ? &parent->gameObject() : nullptr;
    }
    case ReceiverAt::Named: return trigger.world().tryFind(step.object);
    }
    return nullptr;
}

// A trigger whose receiver is missing says so once and its dispatch ends there.
void logMissingReceiver(const TriggerRoute& route, const eng::GameObject& trigger, const RouteStep& step,
                        const eng::GameObject* at) {
    std::string line = "BikeControl: trigger \"";
    line += trigger.name();
    line += "\" (";
    line += route.match;
    line += "): no ";
    line += step.component;
    line += '.';
    line += step.member;
    if (at) {
        line += " on \"";
        line += at->name();
        line += '"';
    } else if (step.at == ReceiverAt::Named) {
        line += ": no object \"";
        line += step.object;
        line += '"';
    } else {
        line += ": the trigger has no parent";
    }
    eng::logWarning(line);
}

}  // namespace

// The steps of one entry row. A receiver's own failure (a missing object of its own) ends this
// dispatch as well: the engine logs it at this callback.
void BikeControl::runTriggerRoute(const TriggerRoute& route, eng::GameObject& trigger) {
    for (const RouteStep& step : route.activeSteps()) {
        switch (step.kind) {
        case RouteStepKind::Call:
        case RouteStepKind::SetInt: {
            eng::GameObject* at = receiverObject(step, trigger);
            eng::Component* receiver = at ? at->tryComponentByName(step.component) : nullptr;
            const eng::ComponentType* type = receiver ? receiver->type() : nullptr;
            if (step.kind == RouteStepKind::Call) {
                const eng::OperationInfo* op = type ? type->findOperation(step.member) : nullptr;
                if (!op) return logMissingReceiver(route, trigger, step, at);
                op->call(*receiver, eng::Value{});
            } else {
                const eng::FieldInfo* field = type ? type->findField(step.member) : nullptr;
                if (!field) return logMissingReceiver(route, trigger, step, at);
                eng::LoadContext ctx;
                field->read(receiver, nlohmann::json(step.value), ctx);
            }
            break;
        }
        case RouteStepKind::DestroyTrigger: world().destroy(trigger); break;
        case RouteStepKind::Zone: stuntZoneRule(zoneRule(step.zone)); break;
        case RouteStepKind::LevelAdvance:
            levelAdvance();
            ready = 0;   // the finish ends the ride: solid contacts no longer count
            break;
        case RouteStepKind::RideCoins: roundcoins += step.value; break;
        }
    }
}

// A stunt zone fails the ride unless the bike does the zone's stunt: the rider falls and the
// menu's message says why. Staying in the zone fails again every step.
void BikeControl::stuntZoneRule(const ZoneRule& zone) {
    bool doingIt = false;
    switch (zone.zone) {
    case StuntZone::Wheelie: doingIt = !(Wheelie < 1.0f); break;
    case StuntZone::Drift: doingIt = suttaa != 0; break;
    case StuntZone::Endo: doingIt = mytime2 != 0.0f; break;
    }
    if (doingIt) return;
    callRiderCrash();
    eng::GameObject& message = world().find("gamemenu").transform().child(3).gameObject();
    message.setActive(true);
    const std::string* shown = shownText(message);
    if (!shown || *shown != zone.message) setText(message, zone.message);
}

// The finish of a challenge level opens the next one: the level number moves on, and the highest
// open level with it when this was the highest. The last level only offers a restart.
void BikeControl::levelAdvance() {
    const int m = maa;
    const char* button = "Restart";
    if (m <= lastAdvancingLevel) {
        if (m >= prefs().getInt("maxlevel")) prefs().setInt("maxlevel", m + 1);
        prefs().setInt("maa", m + 1);
        button = "Next level";
    }
    setText(world().find("menurestarttext"), button);
}

}  // namespace kaasu

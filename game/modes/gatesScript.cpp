/*
 * Passes the player's arrival in the gate's trigger on to the scenario's countdown as a win.
 */
#include "game/modes/gatesScript.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/modes/timerCountDown.h"

namespace kaasu {

void gatesScript::start() { linkToScenario = world().tryFind("gameScenario"); }

void gatesScript::onTriggerEnter(const eng::Collider& other) {
    // The root's name is tested because the collider may sit on a child part of the car.
    if (other.gameObject().transform().root().gameObject().name() != "player_vehicle") return;
    eng::GameObject* scenario = linkToScenario.get();
    // Without a scenario object or its timer the arrival has no effect.
    if (auto* timer = scenario ? scenario->tryComponent<timerCountDown>() : nullptr) timer->finish("WIN !");
}

void registergatesScript() {
    eng::Registry::instance().component<gatesScript>("gatesScript").field("linkToScenario", &gatesScript::linkToScenario);
}

}  // namespace kaasu

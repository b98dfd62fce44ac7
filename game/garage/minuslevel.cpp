/*
 * Hands a tap on to the buyupgrade component of the button's direct parent, so the button must sit
 * immediately below its upgrade row; a button without a parent throws MissingContent.
 */
#include "game/garage/minuslevel.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "game/garage/buyupgrade.h"

namespace kaasu {

void minuslevel::click() {
    eng::Transform* row = transform().parent();
    if (!row) throw eng::MissingContent("minuslevel on \"" + gameObject().name() + "\" has no upgrade row above it");
    row->gameObject().component<buyupgrade>().minuspower();
}

void registerminuslevel() { eng::Registry::instance().component<minuslevel>("minuslevel").operation("click", &minuslevel::click); }

}  // namespace kaasu

/*
 * Shows one random car of the group at start and again on checknow. start draws without hiding
 * first, so children already on stay on; checknow hides them all, so the earlier car gives way to
 * the new draw.
 */
#include "game/world/randomautot.h"

#include "engine/core/registry.h"
#include "game/world/random_props.h"

namespace kaasu {

void randomautot::start() {
    if (randomPropsShown()) random = showRandomChild(*this, children);
    else hideChildren(*this, children);
}

void randomautot::checknow() {
    hideChildren(*this, children);
    if (randomPropsShown()) random = showRandomChild(*this, children);
}

void registerrandomautot() {
    eng::Registry::instance()
        .component<randomautot>("randomautot")
        .field("random", &randomautot::random)
        .operation("checknow", &randomautot::checknow);
}

}  // namespace kaasu

/*
 * Shows one child prop, drawn through `showRandomChild`, or hides the set when random props are
 * off. `start` decides once and `checknow` decides afresh.
 */
#include "game/world/randomjutut.h"

#include "engine/core/registry.h"
#include "game/world/random_props.h"

namespace kaasu {

void randomjutut::start() {
    if (randomPropsShown()) random = showRandomChild(*this, children);
    else hideChildren(*this, children);
}

void randomjutut::checknow() {
    // Hiding first clears the earlier draw, so with random props off nothing stays showing.
    hideChildren(*this, children);
    if (randomPropsShown()) random = showRandomChild(*this, children);
}

void registerrandomjutut() {
    eng::Registry::instance()
        .component<randomjutut>("randomjutut")
        .field("random", &randomjutut::random)
        .operation("checknow", &randomjutut::checknow);
}

}  // namespace kaasu

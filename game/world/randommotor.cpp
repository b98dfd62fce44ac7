/*
 * Draws one child at start through `showRandomChild` and keeps the result in `random`;
 * `randomPropsShown` is not consulted.
 */
#include "game/world/randommotor.h"

#include "engine/core/registry.h"
#include "game/world/random_props.h"

namespace kaasu {

void randommotor::start() { random = showRandomChild(*this, children); }

void registerrandommotor() {
    eng::Registry::instance().component<randommotor>("randommotor").field("random", &randommotor::random);
}

}  // namespace kaasu

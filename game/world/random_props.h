#pragma once
// The shared rule of the random prop groups: at graphics levels 1 (High) and 3 (Ultra) one child
// drawn at random shows; at the other levels the group stays hidden, which keeps the lighter
// levels free of the extra cars and props.
#include "engine/core/component.h"

namespace kaasu {

// Whether the saved in-ride graphics level shows random props.
bool randomPropsShown();
// Switches children 0 .. count - 1 of `group` off.
void hideChildren(eng::Component& group, int count);
// Draws a child of 0 .. count - 1, switches it on and returns its index.
int showRandomChild(eng::Component& group, int count);

}  // namespace kaasu

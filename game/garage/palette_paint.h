#pragma once
// What the palette's components share: the palette materials as the world's shared materials and
// the way a palette colour goes onto a renderer's slots.
#include <initializer_list>

#include "engine/render/material.h"

namespace eng {
class GameObject;
class World;
struct MaterialDesc;
}  // namespace eng

namespace kaasu {

class paintcolors;

// The palette on "paintcolors".
const paintcolors& palette(eng::World& world);
// The shared material of a palette (or other) description; null without a renderer system.
eng::MaterialRef paletteMaterial(eng::World& world, const eng::MaterialDesc& desc);
// Puts the materials on slots 0, 1, ... of the object's renderer; an object without one is left.
void dress(eng::GameObject& object, std::initializer_list<eng::MaterialRef> slots);

}  // namespace kaasu

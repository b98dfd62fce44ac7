#pragma once
// Small helpers the procedural rigs share: a named child with a local position and a shape.
#include <string_view>

#include "engine/anim/bone_shape.h"
#include "engine/core/game_object.h"

namespace eng {

class World;

GameObject& addRigPart(World& world, Transform& parent, std::string_view name, Vec3 localPosition);
void addShape(GameObject& bone, BoneShapeKind kind, Vec3 size, Vec3 center, Color color);

}  // namespace eng

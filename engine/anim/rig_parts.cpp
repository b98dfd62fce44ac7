/*
 * Makes a rig's child objects and gives bones their shapes; a new part gets only a position, its
 * rotation and scale staying as createObject leaves them.
 */
#include "engine/anim/rig_parts.h"

#include <string>

#include "engine/core/world.h"

namespace eng {

GameObject& addRigPart(World& world, Transform& parent, std::string_view name, Vec3 localPosition) {
    GameObject& o = world.createObject(std::string(name), &parent);
    o.transform().setLocalPosition(localPosition);
    return o;
}

void addShape(GameObject& bone, BoneShapeKind kind, Vec3 size, Vec3 center, Color color) {
    BoneShape& s = bone.addComponent<BoneShape>();
    s.shape = kind;
    s.size = size;
    s.center = center;
    s.color = color;
}

}  // namespace eng

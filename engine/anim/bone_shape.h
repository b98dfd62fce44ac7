#pragma once
// The look of one bone of a procedural rig, for the renderer to draw as a primitive: a shape
// sized and placed in the bone's own axes, and a colour. It moves with the bone because it is
// read from the bone's world pose at draw time.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace eng {

enum class BoneShapeKind { Box, Capsule, Sphere, Cylinder };

template <>
struct FieldCodec<BoneShapeKind> {
    static void read(BoneShapeKind& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(BoneShapeKind&, const RemapTable&) {}
};

class BoneShape : public Component {
public:
    BoneShapeKind shape = BoneShapeKind::Box;   // content: "box", "capsule", "sphere", "cylinder"
    Vec3 size{0.1f};     // metres: full extent along the bone's x, y, z (a capsule or cylinder runs along its longest axis)
    Vec3 center{0.0f};   // metres: middle of the shape in the bone's axes
    Color color{};
};

}  // namespace eng

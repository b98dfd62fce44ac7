/*
 * Reads a shape kind from JSON by matching a string against a name table, and reports anything
 * else through the load context.
 */
#include "engine/anim/bone_shape.h"

#include <array>
#include <string>

namespace eng {

void FieldCodec<BoneShapeKind>::read(BoneShapeKind& out, const nlohmann::json& j, LoadContext& ctx) {
    // Must stay in BoneShapeKind order, because the index is cast to the enum: "sphere" at 2
    // becomes Sphere.
    static constexpr std::array<const char*, 4> names{"box", "capsule", "sphere", "cylinder"};
    if (j.is_string())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                out = static_cast<BoneShapeKind>(i);
                return;
            }
    ctx.fail("a shape (\"box\", \"capsule\", \"sphere\" or \"cylinder\")");
}

}  // namespace eng

/*
 * Walks every bone shape found under a rig's root and hangs a renderer on that bone's own object,
 * built from the shape's kind, centre, size and colour. Nothing is kept between calls; the
 * renderers left on the objects are the only result.
 */
#include "content/generators/dress_bones.h"

#include <algorithm>
#include <vector>

#include "engine/anim/bone_shape.h"
#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace kaasu {

namespace {
// Renderer cylinders and capsules stand on their y axis; a bone's shape runs along its longest one.
eng::MeshShape meshFor(const eng::BoneShape& b) {
    eng::MeshShape m;
    m.position = b.center;
    const eng::Vec3 s = b.size;
    switch (b.shape) {
        case eng::BoneShapeKind::Box:
            m.shape = "box";
            m.size = s;
            return m;
        case eng::BoneShapeKind::Sphere:
            m.shape = "sphere";
            m.radius = std::max({s.x, s.y, s.z}) * 0.5f;
            return m;
        default:
            break;
    }
    m.shape = b.shape == eng::BoneShapeKind::Capsule ? "capsule" : "cylinder";
    // The longest side becomes the height and the wider of the other two the diameter. A size of
    // (0.4, 0.1, 0.12) gives height 0.4 and radius 0.06, turned a quarter about z to lie along x.
    // Ties go to x, then z.
    if (s.x >= s.y && s.x >= s.z) {
        m.height = s.x;
        m.radius = std::max(s.y, s.z) * 0.5f;
        m.rotation = eng::eulerToQuat(eng::Vec3(0.0f, 0.0f, 90.0f));
    } else if (s.z >= s.y) {
        m.height = s.z;
        m.radius = std::max(s.x, s.y) * 0.5f;
        m.rotation = eng::eulerToQuat(eng::Vec3(90.0f, 0.0f, 0.0f));
    } else {
        m.height = s.y;
        m.radius = std::max(s.x, s.z) * 0.5f;
    }
    if (m.shape == "capsule") m.height = std::max(m.height, m.radius * 2.0f);
    return m;
}
}  // namespace

void dressBones(eng::GameObject& rigRoot) {
    std::vector<eng::BoneShape*> bones;
    rigRoot.componentsInChildren(bones, true);
    for (eng::BoneShape* b : bones) {
        // A bone that already has a renderer keeps it, so a second call adds no duplicates.
        if (b->gameObject().tryComponent<eng::MeshRenderer>()) continue;
        auto& r = b->gameObject().addComponent<eng::MeshRenderer>();
        r.parts = {meshFor(*b)};
        eng::MaterialDesc material;
        material.color = b->color;
        r.materials = {material};
    }
}

}  // namespace kaasu

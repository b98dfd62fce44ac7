#pragma once
// Test-side dressing of a procedural rig for the GL renderer: each bone's BoneShape becomes a
// MeshRenderer of that shape and colour, as the content generators dress rigs for the game.
#include <algorithm>
#include <vector>

#include "engine/anim/bone_shape.h"
#include "engine/core/angles.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace eng::test {

// Renderer capsules and cylinders stand on their y axis; a bone shape runs along its longest axis.
inline MeshShape meshOfBoneShape(const BoneShape& bone) {
    MeshShape m;
    m.position = bone.center;
    const Vec3 s = bone.size;
    if (bone.shape == BoneShapeKind::Box) {
        m.shape = "box";
        m.size = s;
        return m;
    }
    if (bone.shape == BoneShapeKind::Sphere) {
        m.shape = "sphere";
        m.radius = 0.5f * std::max({s.x, s.y, s.z});
        return m;
    }
    m.shape = bone.shape == BoneShapeKind::Capsule ? "capsule" : "cylinder";
    if (s.x >= s.y && s.x >= s.z) {
        m.height = s.x;
        m.radius = 0.5f * std::max(s.y, s.z);
        m.rotation = eulerToQuat(Vec3(0, 0, 90));
    } else if (s.z >= s.y) {
        m.height = s.z;
        m.radius = 0.5f * std::max(s.x, s.y);
        m.rotation = eulerToQuat(Vec3(90, 0, 0));
    } else {
        m.height = s.y;
        m.radius = 0.5f * std::max(s.x, s.z);
    }
    if (m.shape == "capsule") m.height = std::max(m.height, 2.0f * m.radius);
    return m;
}

// The renderers wake as they are added, so their material is given directly.
inline void dressRig(GameObject& root, RenderSystem& render) {
    std::vector<BoneShape*> shapes;
    root.componentsInChildren(shapes, true);
    for (BoneShape* b : shapes) {
        MeshRenderer& r = b->gameObject().addComponent<MeshRenderer>();
        r.parts = {meshOfBoneShape(*b)};
        MaterialDesc paint;
        paint.color = b->color;
        r.setSharedMaterial(render.library().material(paint));
    }
}

}  // namespace eng::test

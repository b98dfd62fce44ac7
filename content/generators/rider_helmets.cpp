#include "content/generators/rider_helmets.h"

#include <string>
#include <vector>

#include "content/generators/dress_bones.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace kaasu {

namespace {

using eng::Vec3;

// The rig's head: a sphere of this radius centred this high above the neck joint (facing +z).
constexpr float r = 0.11f;
constexpr float headCentreY = r;

constexpr int shellSlot = 0;
constexpr int visorSlot = 1;

eng::MeshShape part(const char* shape, Vec3 at, Vec3 size, int slot, Vec3 turn = Vec3(0.0f)) {
    eng::MeshShape p;
    p.shape = shape;
    p.position = at;
    p.rotation = eng::eulerToQuat(turn);
    p.material = slot;
    if (p.shape == "sphere") {
        p.radius = 0.5f;
        p.scale = size;   // a unit-diameter sphere stretched to the size
    } else {
        p.size = size;
    }
    return p;
}

eng::MeshShape ball(Vec3 at, float radius, int slot, Vec3 stretch = Vec3(1.0f)) {
    return part("sphere", at, stretch * (2.0f * radius), slot);
}

// The look of a fresh install (colour 1, the clear visor) until the ride or garage paints it.
std::vector<eng::MaterialDesc> freshLook() {
    eng::MaterialDesc shell;
    shell.color = {0.85f, 0.10f, 0.10f, 1.0f};
    shell.smoothness = 0.55f;
    eng::MaterialDesc visor;
    visor.shader = eng::ShaderKind::Transparent;
    visor.color = {0.78f, 0.88f, 0.96f, 0.28f};
    visor.smoothness = 0.95f;
    return {shell, visor};
}

void addModel(eng::World& w, eng::Transform& holder, int number, std::vector<eng::MeshShape> parts, bool shown) {
    eng::GameObject& model = w.createObject("helmetmodel" + std::to_string(number), &holder);
    eng::GameObject& helmet = w.createObject(std::string(eng::bones::helmet), &model.transform());
    auto& renderer = helmet.addComponent<eng::MeshRenderer>();
    renderer.parts = std::move(parts);
    renderer.materials = freshLook();
    model.setActive(shown);
}

}  // namespace

void addHelmetModels(eng::World& w, eng::Transform& holder) {
    const Vec3 centre(0.0f, headCentreY, 0.01f);
    // 1: a full-face road helmet: round shell, chin bar, a visor across the eyes.
    addModel(w, holder, 1,
             {ball(centre, 1.25f * r, shellSlot),
              part("box", centre + Vec3(0.0f, -0.62f * r, 1.0f * r), Vec3(1.35f * r, 0.5f * r, 0.5f * r), shellSlot),
              part("box", centre + Vec3(0.0f, 0.02f * r, 1.16f * r), Vec3(1.6f * r, 0.56f * r, 0.22f * r), visorSlot)},
             true);
    // 2: an open-face helmet sitting back on the head, a tall shield in front of the face.
    addModel(w, holder, 2,
             {ball(centre + Vec3(0.0f, 0.12f * r, -0.32f * r), 1.22f * r, shellSlot),
              part("box", centre + Vec3(0.0f, -0.12f * r, 1.2f * r), Vec3(1.7f * r, 1.25f * r, 0.07f * r), visorSlot)},
             false);
    // 3: a motocross helmet: a peak over the brow, a long chin guard, goggles.
    addModel(w, holder, 3,
             {ball(centre, 1.25f * r, shellSlot),
              part("box", centre + Vec3(0.0f, 0.95f * r, 0.95f * r), Vec3(1.5f * r, 0.08f * r, 1.0f * r), shellSlot,
                   Vec3(-14.0f, 0.0f, 0.0f)),
              part("box", centre + Vec3(0.0f, -0.72f * r, 1.12f * r), Vec3(0.9f * r, 0.5f * r, 0.75f * r), shellSlot,
                   Vec3(20.0f, 0.0f, 0.0f)),
              part("box", centre + Vec3(0.0f, 0.1f * r, 1.2f * r), Vec3(1.55f * r, 0.45f * r, 0.26f * r), visorSlot)},
             false);
    // 4: a racing helmet: a longer shell with a spoiler at the back, a wide visor.
    addModel(w, holder, 4,
             {ball(centre + Vec3(0.0f, 0.0f, -0.06f * r), 1.25f * r, shellSlot, Vec3(1.0f, 1.0f, 1.16f)),
              part("box", centre + Vec3(0.0f, 0.72f * r, -1.3f * r), Vec3(0.9f * r, 0.14f * r, 0.55f * r), shellSlot,
                   Vec3(12.0f, 0.0f, 0.0f)),
              part("box", centre + Vec3(0.0f, 0.02f * r, 1.3f * r), Vec3(1.7f * r, 0.5f * r, 0.2f * r), visorSlot)},
             false);
}

namespace {
// Short dark hair over the crown and the back of the head, small enough to stay inside every
// helmet shell and behind the face.
void addHair(eng::World& w, eng::Transform& parent, const std::string& name) {
    eng::GameObject& hair = w.createObject(name, &parent);
    auto& renderer = hair.addComponent<eng::MeshRenderer>();
    renderer.parts = {ball(Vec3(0.0f, headCentreY + 0.12f * r, -0.1f * r), 1.02f * r, 0)};
    eng::MaterialDesc m;
    m.color = {0.16f, 0.10f, 0.06f, 1.0f};
    m.smoothness = 0.1f;
    renderer.materials = {m};
}
}  // namespace

void addBareHead(eng::World& w, eng::Transform& holder) {
    eng::GameObject& bare = w.createObject("barehead", &holder);
    addHair(w, bare.transform(), std::string(eng::bones::helmet));
    bare.setActive(false);
}

eng::GameObject& generateGarageRider(eng::World& templates, const nlohmann::json&, const std::string& name) {
    eng::GameObject& root = templates.createObject(name);
    eng::HumanoidSize size = eng::riderSize();
    size.helmet = false;   // the garage's own models go on the head instead
    eng::buildHumanoid(templates, root.transform(), size);
    dressBones(root);
    std::vector<eng::Transform*> stack{&root.transform()};
    eng::Transform* head = nullptr;
    while (!stack.empty() && !head) {
        eng::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == eng::bones::head) head = t;
        for (eng::Transform* c : t->children()) stack.push_back(c);
    }
    if (!head) throw eng::ContentError("garagerider: the rig has no head");
    // The hair stays on the head under every helmet, so the rider is not bald without one.
    addHair(templates, *head, "hair");
    eng::GameObject& holder = templates.createObject("player1", head);
    addHelmetModels(templates, holder.transform());
    return root;
}

}  // namespace kaasu

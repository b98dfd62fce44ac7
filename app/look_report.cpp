/*
 * Describes how the ride bike looks by inspecting the objects, materials and lights in the world.
 * lookJson starts from the spawner, whose fields give the material names and the bike number, then
 * reads the rest from objects found by name, tag or component. The small helpers turn missing
 * objects into empty arrays, so a partly built scene still gives a report. addLookReport registers
 * the writer that adds the value when it is not null.
 */
#include "app/look_report.h"

#include <string>
#include <vector>

#include "content/generators/bike_look_names.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/run_report.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

// Lists child indexes, not names: with children 0 and 2 active the result is [0, 2]. A missing
// object gives the same empty array as one with no active child.
nlohmann::json activeChildren(eng::World& w, const char* name) {
    nlohmann::json out = nlohmann::json::array();
    if (eng::GameObject* o = w.tryFind(name))
        for (int i = 0; i < o->transform().childCount(); ++i)
            if (o->transform().child(i).gameObject().activeSelf()) out.push_back(i);
    return out;
}

nlohmann::json slotNames(const eng::GameObject& o) {
    nlohmann::json out = nlohmann::json::array();
    if (const auto* r = o.tryComponent<eng::MeshRenderer>())
        for (int i = 0; i < r->materialArray().count(); ++i) {
            const eng::MaterialRef& m = r->sharedMaterial(i);
            // An empty slot still adds "", so that a position in the array stays equal to the slot
            // index.
            out.push_back(m ? m->name : std::string());
        }
    return out;
}

}  // namespace

nlohmann::json lookJson(eng::World& world) {
    eng::GameObject* spawner = world.tryFind("bikespawn");
    auto* b = spawner ? spawner->tryComponent<bikespawn>() : nullptr;
    if (!b) return nullptr;
    nlohmann::json look;
    look["paidparts"] = b->paidparts;

    nlohmann::json sockets = nlohmann::json::object();
    for (const auto& [n, slot] : bikespawn::lookSockets) {
        eng::GameObject* s = bikespawn::findSocket(world, n, slot);
        // A socket this bike lacks gets no key, while one with no active child is reported as -1.
        if (!s) continue;
        // The loop below keeps the last match: with children 0 and 3 active it ends at 3.
        int active = -1;
        // The fitted variant is the highest child shown (the stock one hides under a fitted one).
        for (int i = 0; i < s->transform().childCount(); ++i)
            if (s->transform().child(i).gameObject().activeSelf()) active = i;
        sockets[n] = active;
    }
    look["sockets"] = sockets;

    nlohmann::json colours = nlohmann::json::object();
    // A world without a render system reports an empty colours object.
    if (eng::RenderSystem* rs = world.trySystem<eng::RenderSystem>()) {
        const std::pair<const std::string*, const char*> groups[] = {
            {&b->chassismaterial, "chassis"}, {&b->vanne1material, "rim1"}, {&b->vanne2material, "rim2"},
            {&b->bodymaterial, "body"}, {&b->seatmaterial, "seat"}};
        for (const auto& [material, word] : groups) {
            eng::MaterialDesc d;
            // The library is asked by name, and the name is built from both the spawner's material
            // and the bike number.
            d.name = bikeLookMaterial(*material, b->moponumero);
            const eng::Color c = rs->library().material(d)->color;
            colours[word] = {c.r, c.g, c.b, c.a};
        }
    }
    look["colours"] = colours;

    nlohmann::json body = nlohmann::json::array();
    std::vector<eng::GameObject*> tagged;
    world.findAllWithTag("body", tagged);
    for (eng::GameObject* o : tagged) {
        const nlohmann::json n = slotNames(*o);
        // Only the first slot counts here. An object without slots adds "", so the array has one
        // entry for each tagged object.
        body.push_back(n.empty() ? std::string() : n[0].get<std::string>());
    }
    nlohmann::json materials = {{"body", body}};
    if (eng::GameObject* c = world.tryFind("chassis333")) materials["chassis333"] = slotNames(*c);
    look["materials"] = materials;

    look["neon"] = activeChildren(world, "neonvalot");
    look["front"] = activeChildren(world, "etuvalot");
    // Stays 0 when the object, its child 4 or the light is missing, so 0 does not prove that a
    // lamp exists.
    float front = 0.0f;
    if (eng::GameObject* f = world.tryFind("etuvalot"))
        if (eng::Transform* lamp = f->transform().tryChild(4))
            if (auto* l = lamp->gameObject().tryComponent<eng::Light>()) front = l->intensity;
    look["front_light"] = front;

    int marks = 0;
    for (const auto& o : world.objects())
        if (o && o->tryComponent<eng::WheelCollider>() && o->tryComponent<WheelSkidmarks>()) ++marks;
    look["skidmarks"] = marks;
    const auto* cam = world.tryFindComponent<BikeCamera>();
    look["camshaft"] = cam ? cam->camshaftmaara : 0;
    return look;
}

void addLookReport() {
    eng::RunReport::addWriter("look", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json look = lookJson(w);
        if (!look.is_null()) r["look"] = std::move(look);
    });
}

}  // namespace kaasu

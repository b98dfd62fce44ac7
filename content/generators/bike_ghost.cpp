#include "content/generators/bike_ghost.h"

#include <string>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"
#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;

namespace {

// The bike whose shape the ghost wears: a mid-size sports bike reads as "a bike" whatever the
// player rides, and its wheels need no suspension lift.
constexpr int shapeBike = 7;

// Pale blue, about half see-through; one shared material for every piece.
const json ghostMaterial = {{"name", "ghostbike"}, {"shader", "Transparent"}, {"color", {0.55f, 0.8f, 1.0f, 0.45f}}};

// Pieces that are light, not body: neon strips and lamps would glow through the ghost.
bool lightPiece(const std::string& name) { return name == "neonvalot" || name == "etuvalot"; }

// The visible part of `o` in the ghost's material: inactive pieces, lights and every component
// but the mesh renderers go. Returns null when nothing visible is left.
json ghostly(const json& o) {
    if (!o.value("active", true) || lightPiece(o.value("name", ""))) return nullptr;
    json out;
    for (const char* key : {"name", "position", "rotation", "scale"})
        if (o.contains(key)) out[key] = o[key];
    if (auto c = o.find("components"); c != o.end())
        for (const json& comp : *c) {
            if (comp.value("type", "") != "MeshRenderer") continue;
            json mesh = comp;
            json& materials = mesh["fields"]["materials"];
            for (json& m : materials) m = ghostMaterial;
            out["components"].push_back(std::move(mesh));
        }
    if (auto ch = o.find("children"); ch != o.end())
        for (const json& child : *ch)
            if (json g = ghostly(child); !g.is_null()) out["children"].push_back(std::move(g));
    if (!out.contains("components") && !out.contains("children")) return nullptr;
    return out;
}

const json& findChild(const json& o, const std::string& name) {
    if (auto ch = o.find("children"); ch != o.end())
        for (const json& child : *ch)
            if (child.value("name", "") == name) return child;
    throw eng::ContentError("ghostbike generator: the bike model has no \"" + name + "\"");
}

}  // namespace

json ghostBikeJson(const BikeRow& row) {
    // The body frame sits at the bike root's origin, as "Body" does: its pieces keep their places.
    const json model = bikeModelJson(row);
    const json& frame = findChild(findChild(model, "MainBody"), "bodyframe");
    json ghost = content::object("ghostbike", {0, 0, 0});
    for (const json& child : frame["children"])
        if (json g = ghostly(child); !g.is_null()) ghost["children"].push_back(std::move(g));
    return ghost;
}

void registerGhostBike() {
    // The table is read when the template is first wanted, not at registration.
    eng::Resources::instance().registerBuilder("ghostbike", [](eng::World& templates) -> eng::GameObject& {
        eng::ContentLoader loader(templates, &eng::Resources::instance());
        return loader.loadObject(ghostBikeJson(bikeRow(shapeBike)), "ghostbike (ghost bike generator)");
    });
}

}  // namespace kaasu

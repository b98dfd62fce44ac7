#include "game/garage/parts_look.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/garage/sliderpaintchange.h"

namespace kaasu {

namespace {

eng::GameObject* search(eng::GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (eng::Transform* c : o.transform().children())
        if (eng::GameObject* found = search(c->gameObject(), name)) return found;
    return nullptr;
}

eng::GameObject& child(eng::GameObject& o, int index) { return o.transform().child(index).gameObject(); }

// Which objects one row of a finish table paints.
enum class Reach {
    Variants,          // children 0 to 4 of the named socket
    Named,             // the named object, on `slots` material slots (0: the ones it has)
    TrimOfVariant5,    // child 0 of child 4 of the named socket
    TrimsOfVariants,   // child 1 of each of children 0 to 4 of the named socket
    Tagged,            // every object in the world with the tag `name`
};
// Which bikes a row is for (the bike on show; Bike20 also takes the saved "mopo").
enum class Bikes { All, FourAndEight, Eight, Seventeen, NotEightNorSeventeen, Twenty };
// What a row paints with when the variant is not 5 (previews only).
enum class Plain { Body, Rim1, Rim2 };

struct FinishRow {
    int slot;
    Reach reach;
    const char* name;
    Bikes bikes;
    Plain plain;
    bool savedOnly = false;   // bike 20's second rim parts: the saved set-up only
    int slots = 0;
};

// The carbon finish table, in the order the rows paint.
constexpr FinishRow finishRows[] = {
    {1, Reach::Variants, "parts1", Bikes::All, Plain::Rim1, false, 0},
    {1, Reach::Named, "vannekehaetu", Bikes::All, Plain::Rim2, false, 0},
    {1, Reach::TrimOfVariant5, "parts1", Bikes::FourAndEight, Plain::Rim1, false, 0},
    {1, Reach::Named, "vannekehaetu2", Bikes::FourAndEight, Plain::Rim2, false, 0},
    {1, Reach::Named, "vannekehaetu2", Bikes::Twenty, Plain::Rim2, true, 0},
    {2, Reach::Variants, "parts2", Bikes::All, Plain::Rim1, false, 0},
    {2, Reach::Variants, "parts4", Bikes::All, Plain::Rim2, false, 0},
    {2, Reach::TrimsOfVariants, "parts4", Bikes::FourAndEight, Plain::Rim2, false, 0},
    {2, Reach::TrimOfVariant5, "parts2", Bikes::FourAndEight, Plain::Rim1, false, 0},
    {2, Reach::TrimsOfVariants, "parts4", Bikes::Twenty, Plain::Rim2, true, 0},
    {11, Reach::Tagged, "chassis", Bikes::All, Plain::Body, false, 0},
    {17, Reach::Named, "chassis333", Bikes::Eight, Plain::Body, false, 5},
    {17, Reach::Named, "h2r tankki", Bikes::Seventeen, Plain::Body, false, 3},
    {17, Reach::Named, "h2r etukate", Bikes::Seventeen, Plain::Body, false, 4},
    {17, Reach::Named, "ksk ninj00", Bikes::Seventeen, Plain::Body, false, 5},
    {17, Reach::Tagged, "body1", Bikes::NotEightNorSeventeen, Plain::Body, false, 0},
    {17, Reach::Tagged, "body1", Bikes::Seventeen, Plain::Body, false, 0},
};

bool forBike(Bikes bikes, int bike, int savedBike) {
    switch (bikes) {
    case Bikes::All: return true;
    case Bikes::FourAndEight: return bike == 4 || bike == 8;
    case Bikes::Eight: return bike == 8;
    case Bikes::Seventeen: return bike == 17;
    case Bikes::NotEightNorSeventeen: return bike != 8 && bike != 17;
    case Bikes::Twenty: return bike == 20 || savedBike == 20;
    }
    return false;
}

const eng::MaterialDesc& plainPaint(const sliderpaintchange& p, Plain plain) {
    switch (plain) {
    case Plain::Rim1: return p.vanne1material;
    case Plain::Rim2: return p.vanne2material;
    case Plain::Body: break;
    }
    return p.specialpaint0;
}

void paintRow(eng::GameObject& model, const FinishRow& row, const eng::MaterialDesc& m) {
    switch (row.reach) {
    case Reach::Variants: {
        eng::GameObject& socket = modelPart(model, row.name);
        for (int i = 0; i < 5; ++i) paintPart(child(socket, i), m);
        return;
    }
    case Reach::Named: paintPart(modelPart(model, row.name), m, row.slots); return;
    case Reach::TrimOfVariant5: paintPart(child(child(modelPart(model, row.name), 4), 0), m); return;
    case Reach::TrimsOfVariants: {
        eng::GameObject& socket = modelPart(model, row.name);
        for (int i = 0; i < 5; ++i) paintPart(child(child(socket, i), 1), m);
        return;
    }
    case Reach::Tagged: {
        std::vector<eng::GameObject*> tagged;
        model.world().findAllWithTag(row.name, tagged);
        for (eng::GameObject* o : tagged) paintPart(*o, m, 0);
        return;
    }
    }
}

}  // namespace

eng::GameObject& modelPart(eng::GameObject& model, std::string_view name) {
    if (eng::GameObject* found = search(model, name)) return *found;
    throw eng::MissingContent("no \"" + std::string(name) + "\" on \"" + model.name() + "\"");
}

void showPartVariant(eng::GameObject& socket, int variant) {
    for (int i = 0; i < 5; ++i) child(socket, i).setActive(false);
    const int shown = variant >= 1 && variant <= 5 ? variant - 1 : 0;
    child(socket, shown).setActive(true);
}

void paintPart(eng::GameObject& object, const eng::MaterialDesc& material, int slots) {
    std::vector<eng::MeshRenderer*> renderers;
    object.componentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers) {
        const int n = slots > 0 ? slots : std::max(1, r->materialArray().count());
        for (int i = 0; i < n; ++i) {
            eng::Material& m = r->material(i);
            m.shader = material.shader;
            m.color = material.color;
            m.smoothness = material.smoothness;
        }
    }
}

void applyPartFinish(eng::GameObject& model, const sliderpaintchange& paints, int slot, int variant, int bike,
                     int savedBike, FinishUse use) {
    const bool carbon = variant == 5;
    if (use == FinishUse::Saved && !carbon) return;
    for (const FinishRow& row : finishRows) {
        if (row.slot != slot || !forBike(row.bikes, bike, savedBike)) continue;
        if (row.savedOnly && use != FinishUse::Saved) continue;
        // Bike 20's second rim parts follow the saved "mopo" too, which may name another bike
        // than the model on show: a model without them has nothing there to paint.
        if (row.savedOnly && !search(model, row.name)) continue;
        paintRow(model, row, carbon ? paints.specialpaint13 : plainPaint(paints, row.plain));
    }
}

void alignPartToRearWheel(eng::GameObject& model, std::string_view name) {
    const eng::Vec3 along = model.transform().forward();
    const eng::Vec3 wheel = modelPart(model, "takarenkaanpaikka").transform().position();
    eng::Transform& t = modelPart(model, name).transform();
    const eng::Vec3 p = t.position();
    t.setPosition(p + along * glm::dot(wheel - p, along));
}

void alignToRearWheel(eng::GameObject& model) {
    for (const char* name : {"parts2", "parts4", "parts15", "parts14"}) alignPartToRearWheel(model, name);
}

}  // namespace kaasu

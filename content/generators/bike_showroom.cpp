#include "content/generators/bike_showroom.h"

#include <array>
#include <string>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;

namespace {

// Pieces of the riding bike that have no place on a stand: physics, the controller, the rider's
// seat markers and camera points, engine sounds that would idle in the garage, exhaust flames.
bool ridingComponent(const std::string& type) {
    return type == "RigidBody" || type == "BoxCollider" || type == "SphereCollider" || type == "BikeControl" ||
           type == "AudioSource" || type == "ParticleSystem";
}
bool ridingChild(const std::string& name) {
    return name == "Player" || name == "sounds" || name == "views" || name == "bikerMan" || name == "eventPoint" ||
           name == "tuli" || name == "nitroflame";
}

// Without a suspension to settle on, the wheels go down to where they rest under a ridden bike.
void lowerWheels(json& o, float lift) {
    const std::string name = o.value("name", "");
    if (name == "AxleFront" || name == "AxleBack") o["position"][1] = o["position"][1].get<float>() - lift;
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch) lowerWheels(child, lift);
}

void strip(json& o) {
    if (auto c = o.find("components"); c != o.end()) {
        json kept = json::array();
        for (json& comp : *c)
            if (!ridingComponent(comp.value("type", ""))) kept.push_back(std::move(comp));
        if (kept.empty()) o.erase("components");
        else *c = std::move(kept);
    }
    if (auto ch = o.find("children"); ch != o.end()) {
        json kept = json::array();
        for (json& child : *ch) {
            if (ridingChild(child.value("name", ""))) continue;
            strip(child);
            kept.push_back(std::move(child));
        }
        *ch = std::move(kept);
    }
}

// On the stand the body panels answer to "body1", the tag the paint panel paints by.
void retagBody(json& o) {
    if (o.value("tag", "") == "body") o["tag"] = "body1";
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch) retagBody(child);
}

// The palette paints the rims by the tag "rim": the wheels' rims and the rim sockets' variants.
void tagRims(json& o, bool inWheel = false) {
    const std::string name = o.value("name", "");
    inWheel = inWheel || name == "WheelFront" || name == "WheelBack";
    if (inWheel && name == "rim") o["tag"] = "rim";
    if (name == "parts1" || name == "parts2")
        for (json& variant : o["children"]) variant["tag"] = "rim";
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch) tagRims(child, inWheel);
}

json* findNamed(json& o, const std::string& name) {
    if (o.value("name", "") == name) return &o;
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch)
            if (json* f = findNamed(child, name)) return f;
    return nullptr;
}

// A flat decal piece on both flanks of the tank: `at` and `size` in the tank's side plane
// (along the bike, up), turned by `roll` degrees in that plane.
void decal(json& sticker, float flank, std::array<float, 2> at, std::array<float, 2> size, float roll,
           const content::Vec& color, const std::string& shape = "box") {
    constexpr float thickness = 0.004f;
    for (float side : {-1.0f, 1.0f}) {
        json piece = content::object(side < 0 ? "left" : "right", {side * flank, at[1], at[0]}, {roll, 0, 0});
        if (shape == "cylinder") {
            piece["rotation"] = content::Vec{0, 0, 90};
            content::addShape(piece, "cylinder", {size[0], thickness, size[0]}, color);
        } else {
            content::addShape(piece, "box", {thickness, size[1], size[0]}, color);
        }
        json& m = piece["components"][0]["fields"]["materials"][0];
        m["shader"] = "Unlit/Color";   // printed colour: sharp under the showroom lamps
        sticker["children"].push_back(std::move(piece));
    }
}

// The nine stickers of the garage, children 0 to 8 of "stickerparent" on the tank's flanks, all
// hidden until the paint panel shows one. They belong to the stand only: the ride bike has none.
json stickersJson(const json& tank) {
    const auto at = tank["position"];
    // A plain tank is one box; a two-tone one is three bands, the outer two of 0.45 its height.
    const json& fields = tank["components"][0]["fields"];
    const bool banded = fields.contains("parts");
    const json& size = banded ? fields["parts"][0]["size"] : fields["shape"]["size"];
    const float flank = size[0].get<float>() * 0.5f + 0.004f;
    const float h = size[1].get<float>() / (banded ? 0.45f : 1.0f);
    const float l = size[2].get<float>();
    json parent = content::object("stickerparent", {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()});
    json& list = parent["children"] = json::array();
    const content::Vec white{0.95f, 0.95f, 0.95f}, black{0.03f, 0.03f, 0.03f}, red{0.85f, 0.05f, 0.05f},
        yellow{1.0f, 0.85f, 0.05f}, orange{1.0f, 0.45f, 0.0f}, cyan{0.0f, 0.8f, 0.9f};
    for (int n = 1; n <= 9; ++n) {
        json s = content::object("sticker" + std::to_string(n), {0, 0, 0});
        s["children"] = json::array();
        switch (n) {
        case 1: decal(s, flank, {0, 0}, {l * 0.95f, h * 0.18f}, 0, white); break;                  // racing stripe
        case 2:                                                                                      // twin stripes
            decal(s, flank, {0, h * 0.18f}, {l * 0.95f, h * 0.12f}, 0, red);
            decal(s, flank, {0, -h * 0.18f}, {l * 0.95f, h * 0.12f}, 0, red);
            break;
        case 3:                                                                                      // star
            for (float r : {0.0f, 45.0f, 90.0f, 135.0f}) decal(s, flank, {0, 0}, {h * 0.7f, h * 0.14f}, r, yellow);
            break;
        case 4:                                                                                      // number roundel
            decal(s, flank, {0, 0}, {h * 0.75f, 0}, 0, white, "cylinder");
            decal(s, flank + 0.002f, {0, 0}, {h * 0.14f, h * 0.45f}, 0, black);
            break;
        case 5: decal(s, flank, {0, 0}, {l * 0.9f, h * 0.16f}, 35, orange); break;                 // slash
        case 6:                                                                                      // chequers
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 2; ++j)
                    decal(s, flank, {(i - 1.5f) * l * 0.2f, (j - 0.5f) * h * 0.3f}, {l * 0.2f, h * 0.3f}, 0,
                          (i + j) % 2 ? white : black);
            break;
        case 7:                                                                                      // flames
            for (int i = 0; i < 3; ++i)
                decal(s, flank, {l * (0.25f - 0.2f * i), h * (0.1f * i - 0.1f)}, {l * (0.6f - 0.15f * i), h * 0.14f}, -12.0f,
                      i == 1 ? yellow : orange);
            break;
        case 8:                                                                                      // lightning bolt
            decal(s, flank, {-l * 0.12f, h * 0.15f}, {l * 0.35f, h * 0.1f}, -40, yellow);
            decal(s, flank, {0, 0}, {l * 0.3f, h * 0.1f}, 20, yellow);
            decal(s, flank, {l * 0.12f, -h * 0.15f}, {l * 0.35f, h * 0.1f}, -40, yellow);
            break;
        default:                                                                                     // diamond
            decal(s, flank, {0, 0}, {h * 0.5f, h * 0.5f}, 45, cyan);
            decal(s, flank + 0.002f, {0, 0}, {h * 0.25f, h * 0.25f}, 45, white);
            break;
        }
        s["active"] = false;
        list.push_back(std::move(s));
    }
    return parent;
}

// The turbo model "turbo2" of the two turbo bikes: a compressor housing with its intake beside
// the engine. Its local z points out of the bike's side, so the garage's upgrade rows grow the
// wheel (x and y) with the turbo level and keep its depth.
void addTurbo(json& o) {
    using content::addShape;
    using content::object;
    if (o.value("name", "") == "bodyframe") {
        for (const json& part : o["children"]) {
            if (part.value("name", "") != "engine") continue;
            const auto at = part["position"];
            const float halfWidth = part["components"][0]["fields"]["shape"]["size"][0].get<float>() * 0.5f;
            json turbo = object("turbo2", {halfWidth + 0.12f, at[1].get<float>() + 0.08f, at[2].get<float>() + 0.3f},
                                {0, 90, 0});
            turbo["scale"] = {0.6f, 0.6f, 0.6f};
            json housing = object("housing", {0, 0, 0}, {90, 0, 0});
            addShape(housing, "cylinder", {0.42f, 0.22f, 0.42f}, {0.72f, 0.72f, 0.75f});
            json wheel = object("compressor", {0, 0, 0.12f}, {90, 0, 0});
            addShape(wheel, "cylinder", {0.26f, 0.06f, 0.26f}, {0.2f, 0.2f, 0.22f});
            json intake = object("intake", {0.18f, 0.1f, 0}, {0, 0, 0});
            addShape(intake, "box", {0.16f, 0.12f, 0.16f}, {0.85f, 0.3f, 0.1f});
            turbo["children"] = json::array({housing, wheel, intake});
            o["children"].push_back(std::move(turbo));
            return;
        }
    }
    if (auto ch = o.find("children"); ch != o.end())
        for (json& child : *ch) addTurbo(child);
}

}  // namespace

json showroomBikeJson(const BikeRow& row) {
    json bike = bikeModelJson(row);
    strip(bike);
    lowerWheels(bike, suspensionLift(row));
    if (row.number == 15 || row.number == 16) addTurbo(bike);
    bike["tag"] = "rendermopo";
    retagBody(bike);
    json* frame = findNamed(bike, "bodyframe");
    json* tank = frame ? findNamed(*frame, "tank") : nullptr;
    if (!frame || !tank) throw eng::ContentError("showroom bike " + std::to_string(row.number) + ": no tank for the stickers");
    frame->at("children").push_back(stickersJson(*tank));
    // The turntable: it turns the stand's bike and shows the palette's rim colour. Its older
    // variant holders stay empty markers: the part sockets show the variants, and nothing may show
    // twice.
    for (const char* holder : {"putkenpaikka1", "WheelBack1", "WheelFront1", "Steer1"})
        frame->at("children").push_back(content::object(holder, {0, 0, 0}));
    tagRims(bike);
    content::addComponent(bike, "renderpyoritys", json::object());
    content::addComponent(bike, "rendertiedot",
                          {{"mopo", row.number},
                           {"name", row.name},
                           {"prize", row.price},
                           {"speed", row.card[0]},
                           {"acc", row.card[1]},
                           {"wheelie", row.card[2]},
                           {"grip", row.card[3]},
                           {"braking", row.card[4]},
                           {"turning", row.card[5]},
                           {"stability", row.card[6]}});
    return bike;
}

void registerShowroomBikes() {
    // The table is read when a template is first wanted, not at registration.
    constexpr int bikes = 21;
    for (int number = 0; number < bikes; ++number) {
        const std::string name = "showroom" + std::to_string(number + 1);
        eng::Resources::instance().registerBuilder(name, [number, name](eng::World& templates) -> eng::GameObject& {
            eng::ContentLoader loader(templates, &eng::Resources::instance());
            return loader.loadObject(showroomBikeJson(bikeRow(number)), name + " (showroom bike generator)");
        });
    }
}

}  // namespace kaasu

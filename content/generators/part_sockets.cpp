#include "content/generators/part_sockets.h"

#include <initializer_list>
#include <string>

#include "content/generators/bike_look_names.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"

namespace kaasu {

using nlohmann::json;
using namespace content;

namespace {

enum class Mount { FrontWheel, RearWheel, RearAxle, Frame };

struct SlotShape {
    Mount mount = Mount::Frame;
    std::string shape = "box";
    Vec at{0, 0, 0};
    Vec size{0.1f, 0.1f, 0.1f};
    Vec rot{0, 0, 0};
    Vec stock{0.6f, 0.6f, 0.62f};
    std::string tag;   // "chassis" or "body1" for the slots the carbon finish paints by tag
};

// Where and how big each slot's stock part is on this bike.
SlotShape slotShape(const BikeRow& row, int slot) {
    const float half = row.wheelbase * 0.5f;
    const float rf = row.wheelRadius[0];
    const float rr = row.wheelRadius[1];
    const bool quad = row.kind == "quad";
    const float w = quad ? 0.25f : 0.16f;
    const float seat = quad ? 0.85f : (row.kind == "cross" ? 0.95f : 0.8f);
    const float bodyW = quad ? 0.9f : 0.32f;
    const float midY = (rf + rr) * 0.5f + 0.15f;
    const Vec axle{0, 0, 90};   // cylinders stand on y: turned onto the axle
    switch (slot) {
    case 1: return {Mount::FrontWheel, "cylinder", {0, 0, 0}, {rf * 1.3f, w + 0.03f, rf * 1.3f}, axle, {0.75f, 0.75f, 0.78f}, ""};
    case 2: return {Mount::RearWheel, "cylinder", {0, 0, 0}, {rr * 1.3f, w + 0.03f, rr * 1.3f}, axle, {0.75f, 0.75f, 0.78f}, ""};
    case 3: return {Mount::RearWheel, "cylinder", {0, 0, 0}, {rr * 2.06f, w * 0.8f, rr * 2.06f}, axle, {0.1f, 0.1f, 0.1f}, ""};
    case 4: return {Mount::RearWheel, "cylinder", {0, 0, 0}, {rr * 0.55f, w + 0.08f, rr * 0.55f}, axle, {0.5f, 0.5f, 0.52f}, ""};
    case 5: return {Mount::Frame, "box", {0, rr + 0.3f, -half * 0.55f}, {0.08f, 0.42f, 0.08f}, {-30, 0, 0}, {0.7f, 0.2f, 0.1f}, ""};
    case 6: return {Mount::Frame, "box", {0, midY + 0.22f, 0}, {0.15f, 0.05f, row.wheelbase * 0.6f}, {0, 0, 0}, {0.2f, 0.2f, 0.22f}, ""};
    case 7: return {Mount::Frame, "sphere", {bodyW * 0.5f + 0.08f, midY, 0.15f}, {0.18f, 0.18f, 0.18f}, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, ""};
    case 8: return {Mount::Frame, "cylinder", {-(bodyW * 0.5f + 0.07f), midY + 0.05f, 0.1f}, {0.16f, 0.12f, 0.16f}, axle, {0.3f, 0.3f, 0.3f}, ""};
    case 9: return {Mount::Frame, "cylinder", {0.2f, rr + 0.12f, -half * 0.5f}, {0.1f, half * 0.9f, 0.1f}, {90, 0, 0}, {0.7f, 0.7f, 0.72f}, ""};
    case 10: return {Mount::Frame, "cylinder", {-0.2f, seat - 0.15f, -half * 0.45f}, {0.12f, 0.4f, 0.12f}, {90, 0, 0}, {0.2f, 0.3f, 0.8f}, ""};
    case 11: return {Mount::Frame, "box", {0, midY - 0.25f, 0.05f}, {bodyW * 0.9f, 0.05f, 0.5f}, {0, 0, 0}, {0.25f, 0.25f, 0.27f}, "chassis"};
    case 12: return {Mount::FrontWheel, "cylinder", {0, w * 0.5f + 0.03f, 0}, {rf * 1.1f, 0.015f, rf * 1.1f}, {0, 0, 0}, {0.55f, 0.55f, 0.55f}, ""};
    case 13: return {Mount::Frame, "box", {0, seat + 0.33f, half - 0.22f}, {0.6f, 0.04f, 0.04f}, {0, 0, 0}, {0.15f, 0.15f, 0.15f}, ""};
    case 14: return {Mount::RearAxle, "box", {0, rr + 0.06f, 0}, {w + 0.08f, 0.03f, rr * 1.3f}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, ""};
    case 15: return {Mount::RearAxle, "cylinder", {-(w * 0.5f + 0.05f), 0, 0}, {rr * 0.8f, 0.02f, rr * 0.8f}, axle, {0.4f, 0.4f, 0.4f}, ""};
    case 16: return {Mount::Frame, "box", {bodyW * 0.45f, midY - 0.05f, 0.05f}, {0.04f, 0.26f, 0.3f}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, ""};
    case 17: return {Mount::Frame, "box", {0, seat + 0.12f, half * 0.55f}, {bodyW * 1.1f, 0.3f, 0.32f}, {-25, 0, 0}, row.color, "body1"};
    case 18: return {Mount::Frame, "box", {0, midY - 0.3f, 0}, {0.05f, 0.02f, row.wheelbase * 0.6f}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, ""};
    default: return {Mount::Frame, "box", {0, seat + 0.2f, half * 0.75f + 0.1f}, {0.16f, 0.1f, 0.05f}, {0, 0, 0}, {0.9f, 0.9f, 0.8f}, ""};
    }
}

// Variant 1 is the stock part; 2 chrome and a little larger, 3 red with a trim piece, 4 gold and
// larger still, 5 carbon black with two trim pieces. Each variant has the two trim pieces as
// children 0 and 1 (shown from variant 3 and 5 on), so the finishes can reach them.
json variantJson(const SlotShape& s, int slot, int variant) {
    static constexpr float scale[partVariants] = {1.0f, 1.12f, 1.06f, 1.25f, 1.18f};
    const Vec colors[partVariants] = {s.stock, {0.82f, 0.84f, 0.9f}, {0.85f, 0.1f, 0.08f}, {0.95f, 0.75f, 0.1f},
                                      {0.05f, 0.05f, 0.06f}};
    // Neon and front lights glow in their own colours.
    const Vec lights[partVariants] = {s.stock, {0.1f, 0.9f, 1.0f}, {1.0f, 0.1f, 0.6f}, {0.2f, 1.0f, 0.2f}, {1.0f, 1.0f, 1.0f}};
    const float k = scale[variant - 1];
    json v = object("variant" + std::to_string(variant), s.at, s.rot);
    if (!s.tag.empty()) v["tag"] = s.tag;
    const Vec size{s.size[0] * k, s.size[1] * (slot == 9 || slot == 10 ? 1.0f : k), s.size[2] * k};
    addShape(v, s.shape, size, slot >= 18 ? lights[variant - 1] : colors[variant - 1]);
    const Vec trimColor = variant == 5 ? Vec{0.12f, 0.12f, 0.14f} : Vec{0.9f, 0.9f, 0.92f};
    json trim0 = object("trim0", {0, size[1] * 0.55f, 0});
    addShape(trim0, "box", {size[0] * 0.6f, 0.02f, size[2] * 0.6f}, trimColor);
    json trim1 = object("trim1", {0, -size[1] * 0.55f, 0});
    addShape(trim1, "box", {size[0] * 0.4f, 0.02f, size[2] * 0.4f}, trimColor);
    if (!s.tag.empty()) trim0["tag"] = trim1["tag"] = s.tag;
    trim0["active"] = variant >= 3;
    trim1["active"] = variant >= 5;
    v["children"] = json::array({trim0, trim1});
    if (variant != 1) v["active"] = false;
    return v;
}

struct Slab {
    Vec size;
    Vec at;
    int slot;
};

// A named piece drawn in several material slots: each box goes to its slot's material.
json slottedPiece(const char* name, const Vec& at, std::initializer_list<Slab> slabs, json materials) {
    json parts = json::array();
    for (const Slab& s : slabs) parts.push_back({{"shape", "box"}, {"size", s.size}, {"position", s.at}, {"material", s.slot}});
    json p = object(name, at);
    addComponent(p, "MeshRenderer", {{"parts", std::move(parts)}, {"materials", std::move(materials)}});
    return p;
}

}  // namespace

json partSocketJson(const BikeRow& row, int slot) {
    const SlotShape s = slotShape(row, slot);
    json socket = object("parts" + std::to_string(slot), {0, 0, 0});
    json& children = socket["children"] = json::array();
    for (int v = 1; v <= partVariants; ++v) children.push_back(variantJson(s, slot, v));
    // The stock rims and fairing wear the bike's rim and body colours, which the garage's paint
    // panel sets.
    const char* stockLook = slot == 1 ? "vanne1material" : slot == 2 ? "vanne2material" : slot == 17 ? "bodymaterial" : nullptr;
    if (stockLook) children[0]["components"][0]["fields"]["materials"][0]["name"] = bikeLookMaterial(stockLook, row.number);
    return socket;
}

void addPartSockets(const BikeRow& row, json& frameParts, json& wheelFront, json& wheelBack, json& axleBack) {
    for (int slot = 1; slot <= partSlots; ++slot) {
        json socket = partSocketJson(row, slot);
        switch (slotShape(row, slot).mount) {
        case Mount::FrontWheel: wheelFront["children"].push_back(std::move(socket)); break;
        case Mount::RearWheel: wheelBack["children"].push_back(std::move(socket)); break;
        case Mount::RearAxle: axleBack["children"].push_back(std::move(socket)); break;
        case Mount::Frame: frameParts.push_back(std::move(socket)); break;
        }
    }
    const float rf = row.wheelRadius[0];
    auto ring = [&](const char* name, float radius) {
        json r = object(name, {0, 0, 0}, {0, 0, 90});
        addShape(r, "cylinder", {radius, 0.19f, radius}, {0.85f, 0.85f, 0.88f});
        wheelFront["children"].push_back(std::move(r));
    };
    ring("vannekehaetu", rf * 0.35f);
    // Bikes 4, 8 and 20 have a second ring on the front rim.
    if (row.number == 4 || row.number == 8 || row.number == 20) ring("vannekehaetu2", rf * 0.5f);
    // Body pieces of particular models that the body slot's finish paints on every material slot.
    const float half = row.wheelbase * 0.5f;
    auto piece = [&](const char* name, const Vec& at, const Vec& size) {
        json p = object(name, at);
        addShape(p, "box", size, row.color);
        frameParts.push_back(std::move(p));
    };
    // The fighter's belly pan, which the shop's body finish paints on five slots.
    if (row.number == 8) piece("chassis333", {0, 0.62f, -half * 0.2f}, {0.3f, 0.12f, row.wheelbase * 0.4f});
    // The scooter's rear shell in four material slots: black underside, painted side covers (the
    // body colour until a special paint), tail light and chrome grab rail; the ride's special
    // paint re-dresses all four.
    if (row.number == 5) {
        const json unlitRed = {{"color", {0.9f, 0.05f, 0.05f, 1.0f}}, {"shader", "Unlit/Color"}};
        frameParts.push_back(slottedPiece(
            "chassis333", {0, 0.62f, -half * 0.55f},
            {{{0.3f, 0.1f, 0.5f}, {0, -0.08f, 0}, 0}, {{0.34f, 0.16f, 0.46f}, {0, 0.04f, 0}, 1},
             {{0.2f, 0.06f, 0.03f}, {0, 0.05f, -0.245f}, 2}, {{0.32f, 0.03f, 0.03f}, {0, 0.14f, -0.2f}, 3}},
            json::array({{{"color", {0.05f, 0.05f, 0.05f, 1.0f}}},
                         {{"name", bikeLookMaterial("bodymaterial", row.number)}, {"color", {row.color[0], row.color[1], row.color[2], 1.0f}}},
                         unlitRed, {{"color", {0.75f, 0.75f, 0.78f, 1.0f}}}})));
    }
    // Bikes 14 and 20 carry a separate chassis in five slots (rails, cross members, subframe,
    // cradle, plates); bike 20's special paint and bike 14's body finish paint all five.
    if (row.number == 14 || row.number == 20) {
        const float len = row.wheelbase * 0.6f;
        const float wide = row.kind == "quad" ? 0.7f : 0.24f;
        const json frameColour = {{"color", {0.15f, 0.15f, 0.16f, 1.0f}}};
        frameParts.push_back(slottedPiece(
            "chassis", {0, 0.45f, 0},
            {{{0.04f, 0.04f, len}, {-wide * 0.5f, 0, 0}, 0}, {{0.04f, 0.04f, len}, {wide * 0.5f, 0, 0}, 0},
             {{wide, 0.04f, 0.04f}, {0, 0, len * 0.3f}, 1}, {{wide, 0.04f, 0.04f}, {0, 0, -len * 0.3f}, 1},
             {{wide * 0.8f, 0.04f, len * 0.3f}, {0, 0.12f, -len * 0.45f}, 2}, {{wide * 0.7f, 0.12f, 0.1f}, {0, -0.06f, 0}, 3},
             {{0.02f, 0.1f, 0.14f}, {-wide * 0.55f, 0, len * 0.1f}, 4}, {{0.02f, 0.1f, 0.14f}, {wide * 0.55f, 0, len * 0.1f}, 4}},
            json::array({frameColour, frameColour, frameColour, frameColour, frameColour})));
    }
    // Bike 6's frame tubes in two slots and its handlebar cover: reflector and body colour.
    if (row.number == 6) {
        const json frameColour = {{"name", bikeLookMaterial("chassismaterial", row.number)}, {"color", {0.12f, 0.12f, 0.13f, 1.0f}}};
        json frame = slottedPiece("crossirunko", {0, 0.4f, 0},
                                  {{{0.05f, 0.05f, row.wheelbase * 0.55f}, {0, 0.06f, 0}, 0}, {{0.05f, 0.05f, row.wheelbase * 0.45f}, {0, -0.06f, 0.05f}, 1}},
                                  json::array({frameColour, frameColour}));
        frame["tag"] = "chassis";
        frameParts.push_back(std::move(frame));
        json steer = slottedPiece("Steer", {0, 1.02f, half - 0.22f},
                                  {{{0.1f, 0.05f, 0.03f}, {0, 0, 0.06f}, 0}, {{0.26f, 0.12f, 0.1f}, {0, 0, 0}, 1}},
                                  json::array({{{"color", {0.85f, 0.85f, 0.88f, 1.0f}}},
                                               {{"name", bikeLookMaterial("bodymaterial", row.number)}, {"color", {row.color[0], row.color[1], row.color[2], 1.0f}}}}));
        steer["tag"] = "body";
        frameParts.push_back(std::move(steer));
    }
    if (row.number == 17) {
        piece("h2r tankki", {0, 0.86f, half * 0.2f}, {0.36f, 0.2f, 0.45f});
        piece("h2r etukate", {0, 1.02f, half * 0.8f}, {0.3f, 0.22f, 0.12f});
        piece("ksk ninj00", {0, 0.7f, half * 0.35f}, {0.4f, 0.3f, 0.35f});
    }
    axleBack["children"].push_back(object("takarenkaanpaikka", {0, 0, 0}));
}

}  // namespace kaasu

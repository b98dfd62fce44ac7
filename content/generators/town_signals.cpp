#include "content/generators/town_signals.h"

#include <string>

#include "content/generators/content_json.h"

namespace kaasu::town {

using eng::Vec3;

namespace {

using nlohmann::json;

constexpr float poleHeight = 3.0f;     // metres to the middle of the head
constexpr float lampSpacing = 0.32f;   // metres between lamp centres
constexpr float lampRadius = 0.12f;
constexpr float headDepth = 0.26f;

json vec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json part(const char* shape, Vec3 at, int slot) { return {{"shape", shape}, {"position", vec3(at)}, {"material", slot}}; }

json lampMaterial(const char* name, float r, float g, float b) {
    // Lamps glow whatever the sun does; `TrafficLightsEU` writes their brightness into each
    // signal's own copy of these shared materials.
    return {{"name", name}, {"shader", "Unlit/Color"}, {"color", {r * 0.2f, g * 0.2f, b * 0.2f, 1.0f}}};
}

json light(const std::string& name, Vec3 at, float r, float g, float b) {
    json o = content::object(name, {at.x, at.y, at.z});
    content::addComponent(o, "Light", {{"type", "point"}, {"color", {r, g, b, 1.0f}}, {"range", 10.0f}});
    return o;
}

}  // namespace

json signalObject(const std::string& name, Vec3 base, float yaw, const SignalSettings& s) {
    json o = content::object(name, {base.x, base.y, base.z}, {0.0f, yaw, 0.0f});
    json parts = json::array();
    json pole = part("cylinder", {0.0f, poleHeight * 0.5f, 0.0f}, 0);
    pole["radius"] = 0.06f;
    pole["height"] = poleHeight + 0.5f;
    parts.push_back(pole);
    const int heads = s.doubleHead ? 2 : 1;
    json children = json::array();
    const char* names[2][3] = {{"LightRed1", "LightYellow1", "LightGreen1"}, {"LightRed2", "LightYellow2", "LightGreen2"}};
    const float glass[3][3] = {{1.0f, 0.12f, 0.08f}, {1.0f, 0.72f, 0.05f}, {0.15f, 1.0f, 0.35f}};
    for (int h = 0; h < heads; ++h) {
        // The first head looks back down the road at the traffic coming along +z; the second
        // one the other way.
        const float face = h == 0 ? -1.0f : 1.0f;
        json head = part("box", {0.0f, poleHeight, face * (headDepth * 0.5f + 0.06f)}, 1);
        head["size"] = {0.42f, lampSpacing * 3.0f + 0.14f, headDepth};
        parts.push_back(head);
        for (int lamp = 0; lamp < 3; ++lamp) {
            const Vec3 at{0.0f, poleHeight + lampSpacing * static_cast<float>(1 - lamp), face * (headDepth + 0.07f)};
            json bulb = part("sphere", at, 2 + lamp);
            bulb["radius"] = lampRadius;
            bulb["segments"] = 10;
            parts.push_back(bulb);
            // A visor over each lamp keeps it readable in sunlight.
            json visor = part("box", at + Vec3(0.0f, lampRadius + 0.02f, face * 0.05f), 1);
            visor["size"] = {0.3f, 0.03f, 0.16f};
            parts.push_back(visor);
            if (s.realLights)
                children.push_back(light(names[h][lamp], at + Vec3(0.0f, 0.0f, face * 0.3f), glass[lamp][0], glass[lamp][1], glass[lamp][2]));
        }
    }
    json materials = {{{"name", "signal_pole"}, {"color", {0.35f, 0.36f, 0.38f, 1.0f}}},
                      {{"name", "signal_head"}, {"color", {0.06f, 0.06f, 0.07f, 1.0f}}},
                      lampMaterial("signal_red", glass[0][0], glass[0][1], glass[0][2]),
                      lampMaterial("signal_yellow", glass[1][0], glass[1][1], glass[1][2]),
                      lampMaterial("signal_green", glass[2][0], glass[2][1], glass[2][2])};
    content::addComponent(o, "MeshRenderer", {{"parts", parts}, {"materials", materials}});
    content::addComponent(o, "TrafficLightsEU",
                          {{"crossway_direction", s.direction},
                           {"traffic_light_type_single", !s.doubleHead},
                           {"use_real_lights", s.realLights},
                           {"traffic_light_out_of_order_mode", s.outOfOrder},
                           {"traffic_light_active", s.active},
                           {"direction_time", 5}});
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

std::vector<json> crossingSignals(const StreetGrid& grid, const std::vector<std::pair<float, float>>& crossings,
                                  SignalSettings (*settings)(int crossing, int direction)) {
    std::vector<json> out;
    // On the pavement corners, just past the kerb, ahead of the traffic they stand for.
    const float corner = grid.roadWidth * 0.5f + grid.pavement * 0.5f;
    const float y = grid.surfaceY + grid.kerb;
    int k = 0;
    for (const auto& [x, z] : crossings) {
        const std::string at = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(z));
        // Direction 1 stands for the traffic going +z, direction 2 for the traffic going +x.
        out.push_back(signalObject("signal1 " + at, {x + corner, y, z - corner}, 0.0f, settings(k, 0)));
        out.push_back(signalObject("signal2 " + at, {x - corner, y, z - corner}, 90.0f, settings(k, 1)));
        ++k;
    }
    return out;
}

}  // namespace kaasu::town

#pragma once
// Small builders for content JSON in the loader's object format, used by the generators.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace kaasu::content {

using Vec = std::array<float, 3>;

inline nlohmann::json object(const std::string& name, const Vec& position, const Vec& rotation = {0, 0, 0}) {
    nlohmann::json o;
    o["name"] = name;
    o["position"] = position;
    if (rotation != Vec{0, 0, 0}) o["rotation"] = rotation;
    return o;
}

inline void addComponent(nlohmann::json& o, const std::string& type, nlohmann::json fields, bool enabled = true) {
    nlohmann::json c;
    c["type"] = type;
    if (!fields.is_null() && !fields.empty()) c["fields"] = std::move(fields);
    if (!enabled) c["enabled"] = false;
    o["components"].push_back(std::move(c));
}

// A visible primitive: shape "box", "cylinder" (along its y axis), "sphere", "capsule", "plane" or
// "ramp", scaled to `size` metres, in a flat colour.
// Round shapes take their diameter from size x and (cylinder, capsule) their height from size y.
inline void addShape(nlohmann::json& o, const std::string& shape, const Vec& size, const Vec& color) {
    nlohmann::json mesh = {{"shape", shape}};
    if (shape == "cylinder" || shape == "capsule") {
        mesh["radius"] = size[0] * 0.5f;
        mesh["height"] = size[1];
    } else if (shape == "sphere") {
        mesh["radius"] = size[0] * 0.5f;
    } else {
        mesh["size"] = size;
    }
    nlohmann::json fields = {{"shape", mesh}, {"materials", {{{"color", {color[0], color[1], color[2], 1.0f}}}}}};
    addComponent(o, "MeshRenderer", std::move(fields));
}

}  // namespace kaasu::content

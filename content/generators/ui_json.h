#pragma once
// UI objects in the loader's format, for the generators of menus: rects, images, texts and
// named nodes. Positions are design units; anchors and pivots are fractions of the parent.
#include <string>

#include <nlohmann/json.hpp>

namespace kaasu::ui_json {

using nlohmann::json;

inline json rect(float w, float h, json anchorMin = {0.5, 0.5}, json anchorMax = {0.5, 0.5}, json pivot = {0.5, 0.5}) {
    return {{"type", "UiRect"}, {"fields", {{"size", {w, h}}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}}}};
}
inline json image(const std::string& sprite, json color = {1, 1, 1, 1}) {
    json f = {{"color", color}};
    if (!sprite.empty()) f["sprite"] = sprite;
    return {{"type", "UiImage"}, {"fields", f}};
}
inline json text(const std::string& s, int size, json color = {1, 1, 1, 1}) {
    return {{"type", "UiText"},
            {"fields", {{"text", s}, {"fontSize", size}, {"alignment", "middleCenter"}, {"bold", true}, {"color", color},
                        {"effect", "outline"}, {"effectColor", {0, 0, 0, 0.85}}, {"effectDistance", {2, -2}}}}};
}
inline json node(const std::string& name, float x, float y, json components) {
    return {{"name", name}, {"position", {x, y, 0}}, {"components", std::move(components)}};
}
inline json label(const std::string& name, float x, float y, float w, float h, const std::string& s, int size,
           json color = {1, 1, 1, 1}) {
    return node(name, x, y, json::array({rect(w, h), text(s, size, color)}));
}

inline const json gold = {1, 0.82, 0.2, 1};

// A button's click call on an object found by name when it fires (the shared sound player).
inline json clickSound() { return {{"targetName", "sound1"}, {"operation", "soitabuttonpush"}}; }

// A button that clicks and then makes `call` (one {"operation": ...} call).
inline json button(json call, bool interactable = true) {
    json f = {{"onClick", json::array({clickSound(), std::move(call)})}};
    if (!interactable) f["interactable"] = false;
    return {{"type", "UiButton"}, {"fields", f}};
}

}  // namespace kaasu::ui_json

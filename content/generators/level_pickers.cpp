#include "content/generators/level_pickers.h"

#include "content/generators/ui_json.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace ui_json;

namespace {

constexpr float rowY = -285.0f;          // under the menu's setting buttons (which end at -215)
constexpr float pickerX = 315.0f;        // lava left of the middle, drift right of it
constexpr float arrowSize = 64.0f;

json arrow(const std::string& name, float x, const std::string& picker, const char* operation, const char* glyph) {
    json a = node(name, x, 0, json::array({rect(arrowSize, arrowSize), image("plate_grey"),
                                           button({{"target", "levelpickers/" + picker}, {"operation", operation}})}));
    a["children"].push_back(label("arrow", 0, 0, arrowSize, arrowSize, glyph, 40));
    return a;
}

// Children in the order the picker reads them: 0 the previous arrow, 1 the next arrow.
json picker(const std::string& name, const std::string& kind, const std::string& component, float x,
            const std::string& startLabel, const char* plate) {
    // A dark plate behind each picker keeps it readable over the riding controls.
    json p = node(name, x, rowY, json::array({rect(620, 88), image("plate_dark"), {{"type", component}}}));
    p["children"].push_back(arrow(kind + "prev", -272, name, "minuslevel", "<"));
    p["children"].push_back(arrow(kind + "next", 16, name, "pluslevel", ">"));
    p["children"].push_back(label("track" + kind + "leveltext", -128, 0, 224, 70, "Level 1", 26));
    json start = node(kind + "start", 194, 0, json::array({rect(220, 72), image(plate),
                                                             button({{"target", "levelpickers/" + name}, {"operation", "click"}})}));
    start["children"].push_back(label("label", 0, 0, 220, 72, startLabel, 30));
    p["children"].push_back(std::move(start));
    return p;
}

}  // namespace

json levelPickersJson() {
    json root = node("levelpickers", 0, 0, json::array({rect(0, 0, {0, 0}, {1, 1})}));
    root["children"] = json::array({picker("lavapicker", "lava", "selectlavalevel", -pickerX, "Lava ride", "plate_red"),
                                    picker("driftpicker", "drift", "selectdriftlevel", pickerX, "Drift ride", "plate_purple")});
    return root;
}

eng::GameObject& generateLevelPickers(eng::World& templates, const json&, const std::string& name) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(levelPickersJson(), "content/resources/" + name + ".json (level picker generator)");
}

}  // namespace kaasu

#include "content/generators/traffic_cars.h"

#include <array>

#include "content/generators/content_json.h"
#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using json = nlohmann::json;
using content::addComponent;
using content::addShape;
using content::Vec;

namespace {

struct CarShape {
    const char* kind;
    Vec body;        // width, height, length of the lower body
    Vec cabin;       // of the glass house on top
    float cabinZ;    // its centre, forward of the body's middle
    float wheelbase;
    float wheelRadius;
};

constexpr CarShape shapes[] = {
    {"sedan", {1.8f, 0.7f, 4.4f}, {1.62f, 0.62f, 2.3f}, -0.2f, 2.7f, 0.34f},
    {"hatch", {1.7f, 0.72f, 3.8f}, {1.56f, 0.66f, 2.2f}, -0.45f, 2.45f, 0.32f},
    {"van", {1.95f, 1.1f, 4.9f}, {1.9f, 0.9f, 3.6f}, -0.55f, 3.0f, 0.38f},
};

const CarShape& shapeOf(const std::string& kind) {
    for (const CarShape& s : shapes)
        if (kind == s.kind) return s;
    throw eng::ContentError("trafficcar: /params/kind: expected \"sedan\", \"hatch\" or \"van\", got \"" + kind + "\"");
}

constexpr Vec glass{0.16f, 0.2f, 0.26f};
constexpr Vec tyre{0.07f, 0.07f, 0.07f};
constexpr Vec rim{0.72f, 0.72f, 0.75f};
constexpr Vec lamp{0.95f, 0.92f, 0.75f};
constexpr Vec rear{0.75f, 0.08f, 0.06f};

json part(const std::string& name, const Vec& at, const std::string& shape, const Vec& size, const Vec& color) {
    json o = content::object(name, at);
    addShape(o, shape, size, color);
    return o;
}

// A wheel whose local z is the axle (yawed a quarter turn), so a turn about z rolls it; the tyre
// and a bright spoke show it turning.
json wheel(const std::string& name, float x, float z, float r) {
    json w = content::object(name, {x, r, z}, {0.0f, 90.0f, 0.0f});
    json t = content::object("tyre", {0, 0, 0}, {90.0f, 0.0f, 0.0f});
    addShape(t, "cylinder", {2.0f * r, 0.24f, 0.0f}, tyre);
    json spoke = part("spoke", {0.0f, 0.0f, x < 0 ? 0.125f : -0.125f}, "box", {0.14f, 1.5f * r, 0.01f}, rim);
    w["children"] = json::array({t, spoke});
    return w;
}

}  // namespace

json carModel(const std::string& kind, const std::array<float, 3>& paint) {
    const CarShape& s = shapeOf(kind);
    const float r = s.wheelRadius;
    const float bodyY = r + s.body[1] * 0.5f;
    json body = part("body", {0.0f, bodyY, 0.0f}, "box", s.body, paint);
    const float cabinY = s.body[1] * 0.5f + s.cabin[1] * 0.5f;
    json cabin = part("cabin", {0.0f, cabinY, s.cabinZ}, "box", s.cabin, glass);
    json roof = part("roof", {0.0f, cabinY + s.cabin[1] * 0.5f, s.cabinZ}, "box",
                     {s.cabin[0] - 0.04f, 0.06f, s.cabin[2] - 0.2f}, paint);
    const float nose = s.body[2] * 0.5f;
    const float lampX = s.body[0] * 0.5f - 0.25f;
    json children = json::array({cabin, roof});
    for (const float x : {-lampX, lampX}) {
        children.push_back(part("headlight", {x, 0.05f, nose}, "box", {0.35f, 0.14f, 0.04f}, lamp));
        children.push_back(part("taillight", {x, 0.05f, -nose}, "box", {0.35f, 0.14f, 0.04f}, rear));
    }
    body["children"] = std::move(children);
    const float track = s.body[0] * 0.5f - 0.05f;
    const float axle = s.wheelbase * 0.5f;
    return json::array({body, wheel("wheel fl", -track, axle, r), wheel("wheel fr", track, axle, r),
                        wheel("wheel rl", -track, -axle, r), wheel("wheel rr", track, -axle, r)});
}

eng::GameObject& generateTrafficCar(eng::World& templates, const json& params, const std::string& name) {
    const std::string kind = params.value("kind", std::string("sedan"));
    const std::array<float, 3> paint = params.value("paint", std::array<float, 3>{0.7f, 0.1f, 0.1f});
    json root = content::object("normalcar", {0, 0, 0});
    root["children"] = carModel(kind, paint);
    addComponent(root, "normalcar", json::object());
    // A town car: 12 m/s, stopping short at the way point, no braking into it so it rolls on to
    // the next; medium avoidance, as the crowd's frame budget was measured with.
    addComponent(root, "NavAgent",
                 {{"speed", 12.0f}, {"angularSpeed", 160.0f}, {"acceleration", 8.0f}, {"stoppingDistance", 2.0f},
                  {"radius", 1.3f}, {"height", 1.8f}, {"autoBraking", false}, {"avoidanceQuality", 2}});
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (trafficcar generator)");
}

void registerTrafficGenerators() { eng::Resources::instance().registerGenerator("trafficcar", generateTrafficCar); }

}  // namespace kaasu

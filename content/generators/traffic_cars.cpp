#include "content/generators/traffic_cars.h"

#include <array>
#include <cmath>

#include "content/generators/content_json.h"
#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using json = nlohmann::json;
using content::addComponent;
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

// One renderer of several boxes and cylinders (a car has hundreds of copies in a town, so each
// of its moving parts is one object). `parts` are {shape, size, position, rotation, colour}.
struct Part {
    const char* shape;
    Vec size;          // box: metres; cylinder: diameter, height
    Vec at;
    Vec rotation{0, 0, 0};
    int paint = 0;     // index into the renderer's colours
};

json look(std::initializer_list<Part> parts, std::initializer_list<Vec> colours) {
    json p = json::array();
    for (const Part& part : parts) {
        json j = {{"shape", part.shape}, {"position", part.at}};
        if (std::string(part.shape) == "cylinder") {
            j["radius"] = part.size[0] * 0.5f;
            j["height"] = part.size[1];
            j["segments"] = 12;
        } else {
            j["size"] = part.size;
        }
        if (part.rotation != Vec{0, 0, 0}) j["rotation"] = part.rotation;
        if (part.paint != 0) j["material"] = part.paint;
        p.push_back(std::move(j));
    }
    json m = json::array();
    for (const Vec& c : colours) m.push_back({{"color", {c[0], c[1], c[2], 1.0f}}});
    return {{"parts", std::move(p)}, {"materials", std::move(m)}};
}

// A wheel whose local `axle` (z: yawed a quarter turn, or x) is its axle, so a turn about that
// axis rolls it; the tyre and a bright spoke on its outer face show it turning.
json wheel(const std::string& name, float x, float z, float r, WheelAxle axle) {
    const bool alongZ = axle == WheelAxle::z;
    json w = content::object(name, {x, r, z}, alongZ ? Vec{0.0f, 90.0f, 0.0f} : Vec{0.0f, 0.0f, 0.0f});
    // Yawed a quarter turn, the wheel's local z points along the car's +x.
    const float outside = x < 0 ? -0.125f : 0.125f;
    const Part tyrePart{"cylinder", {2.0f * r, 0.24f, 0.0f}, {0, 0, 0}, alongZ ? Vec{90.0f, 0.0f, 0.0f} : Vec{0.0f, 0.0f, 90.0f}};
    const Part spoke = alongZ ? Part{"box", {0.14f, 1.5f * r, 0.01f}, {0.0f, 0.0f, outside}, {0, 0, 0}, 1}
                              : Part{"box", {0.01f, 1.5f * r, 0.14f}, {outside, 0.0f, 0.0f}, {0, 0, 0}, 1};
    addComponent(w, "MeshRenderer", look({tyrePart, spoke}, {tyre, rim}));
    return w;
}

// How long one lap of an oval of radii `rx` (along x) and `rz` takes at `speed` m/s, and the
// animator of a car driving it, anticlockwise seen from above, nose along the way: the clip keys
// the car object's own position and heading (relative to its parent, the oval's middle).
json ovalController(float rx, float rz, float speed) {
    constexpr int keys = 32;
    // Ramanujan's perimeter of an ellipse.
    const float h = (rx - rz) * (rx - rz) / ((rx + rz) * (rx + rz));
    const float perimeter = 3.14159265f * (rx + rz) * (1.0f + 3.0f * h / (10.0f + std::sqrt(4.0f - 3.0f * h)));
    const float lap = perimeter / speed;
    json position = json::array();
    json rotation = json::array();
    float previous = 0.0f;
    for (int k = 0; k <= keys; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(keys);
        const float t = lap * static_cast<float>(k) / static_cast<float>(keys);
        position.push_back({t, rx * std::cos(a), 0.0f, rz * std::sin(a)});
        // Heading of the tangent (-rx sin a, rz cos a), unwrapped to the nearest turn of the key
        // before, so no two keys spin the car the long way round between them.
        float yaw = std::atan2(-rx * std::sin(a), rz * std::cos(a)) * 57.29578f;
        while (yaw - previous > 180.0f) yaw -= 360.0f;
        while (yaw - previous < -180.0f) yaw += 360.0f;
        previous = yaw;
        rotation.push_back({t, 0.0f, yaw, 0.0f});
    }
    return {{"clips", json::array({{{"name", "lap"}, {"loop", true}, {"length", lap},
                                    {"tracks", json::array({{{"path", ""}, {"position", position}, {"rotation", rotation}}})}}})},
            {"states", json::array({{{"name", "Drive"}, {"clip", "lap"}}})},
            {"defaultState", "Drive"}};
}

}  // namespace

json carModel(const std::string& kind, const std::array<float, 3>& paint, WheelAxle axle) {
    const CarShape& s = shapeOf(kind);
    const float r = s.wheelRadius;
    const float bodyY = r + s.body[1] * 0.5f;
    const float cabinY = s.body[1] * 0.5f + s.cabin[1] * 0.5f;
    const float nose = s.body[2] * 0.5f;
    const float lampX = s.body[0] * 0.5f - 0.25f;
    const Vec lampSize{0.35f, 0.14f, 0.04f};
    // The body with its glass house, roof, head and tail lights, in the body's own space.
    json body = content::object("body", {0.0f, bodyY, 0.0f});
    addComponent(body, "MeshRenderer",
                 look({{"box", s.body, {0, 0, 0}},
                       {"box", s.cabin, {0.0f, cabinY, s.cabinZ}, {0, 0, 0}, 1},
                       {"box", {s.cabin[0] - 0.04f, 0.06f, s.cabin[2] - 0.2f}, {0.0f, cabinY + s.cabin[1] * 0.5f, s.cabinZ}},
                       {"box", lampSize, {-lampX, 0.05f, nose}, {0, 0, 0}, 2},
                       {"box", lampSize, {lampX, 0.05f, nose}, {0, 0, 0}, 2},
                       {"box", lampSize, {-lampX, 0.05f, -nose}, {0, 0, 0}, 3},
                       {"box", lampSize, {lampX, 0.05f, -nose}, {0, 0, 0}, 3}},
                      {paint, glass, lamp, rear}));
    const float track = s.body[0] * 0.5f - 0.05f;
    const float half = s.wheelbase * 0.5f;
    return json::array({body, wheel("wheel fl", -track, half, r, axle), wheel("wheel fr", track, half, r, axle),
                        wheel("wheel rl", -track, -half, r, axle), wheel("wheel rr", track, -half, r, axle)});
}

std::array<float, 3> carBodySize(const std::string& kind) { return shapeOf(kind).body; }

json carInHolder(const std::string& name, const std::string& kind, const std::array<float, 3>& paint, float yaw) {
    json holder = content::object(name, {0, 0, 0}, {0.0f, yaw, 0.0f});
    holder["children"] = carModel(kind, paint, WheelAxle::x);
    return holder;
}

namespace {

// A town car on way points: 12 m/s, stopping short at the way point, no braking into it so it
// rolls on to the next; medium avoidance, as the crowd's frame budget was measured with, and
// lighter steering while the camera cannot see it.
void wayPointCar(json& root, const std::string& kind, const std::array<float, 3>& paint) {
    root["children"] = carModel(kind, paint, WheelAxle::z);
    addComponent(root, "normalcar", json::object());
    addComponent(root, "NavAgent",
                 {{"speed", 12.0f}, {"angularSpeed", 160.0f}, {"acceleration", 8.0f}, {"stoppingDistance", 2.0f},
                  {"radius", 1.3f}, {"height", 1.8f}, {"autoBraking", false}, {"avoidanceQuality", 2},
                  {"lightWhenUnseen", true}});
}

// A lane car drives along its own x axis: `car` forwards (+x), `car2` and `car2b` backwards
// (-x), so the model in child 0 is turned to put its nose that way.
void laneCar(json& root, const std::string& role, const std::string& kind, const std::array<float, 3>& paint) {
    root["children"] = json::array({carInHolder("model", kind, paint, role == "car" ? 90.0f : -90.0f)});
    addComponent(root, role, json::object());
}

}  // namespace

eng::GameObject& generateTrafficCar(eng::World& templates, const json& params, const std::string& name) {
    const std::string kind = params.value("kind", std::string("sedan"));
    const std::array<float, 3> paint = params.value("paint", std::array<float, 3>{0.7f, 0.1f, 0.1f});
    const std::string role = params.value("role", std::string("normalcar"));
    json root = content::object(role, {0, 0, 0});
    if (role == "normalcar") {
        wayPointCar(root, kind, paint);
    } else if (role == "car" || role == "car2" || role == "car2b") {
        laneCar(root, role, kind, paint);
    } else if (role == "animcar") {
        // Round an oval (`loop`: radii along x and z, metres) at `speed` m/s.
        const std::array<float, 2> loop = params.value("loop", std::array<float, 2>{20.0f, 8.0f});
        // Tagged for the bike's spawn step, which pauses these cars for a moment.
        root["tag"] = "seisoja";
        root["children"] = carModel(kind, paint, WheelAxle::x);
        addComponent(root, "Animator", {{"controller", ovalController(loop[0], loop[1], params.value("speed", 5.0f))}});
        addComponent(root, "animcar", json::object());
    } else if (role == "animcarnew") {
        root["children"] = carModel(kind, paint, WheelAxle::x);
        addComponent(root, "animcarnew", json::object());
    } else if (role == "parked") {
        root["children"] = carModel(kind, paint, WheelAxle::z);
    } else {
        throw eng::ContentError("trafficcar: /params/role: expected \"normalcar\", \"car\", \"car2\", \"car2b\", "
                                "\"animcar\", \"animcarnew\" or \"parked\", got \"" + role + "\"");
    }
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (trafficcar generator)");
}

// A row of parked cars along local x, noses along +x, `count` of them (params {"count": N}).
eng::GameObject& generateCarGroup(eng::World& templates, const json& params, const std::string& name) {
    constexpr const char* kinds[] = {"van", "sedan", "hatch"};
    constexpr std::array<float, 3> paints[] = {{0.92f, 0.92f, 0.9f}, {0.2f, 0.45f, 0.3f}, {0.85f, 0.7f, 0.15f},
                                               {0.3f, 0.3f, 0.34f}};
    const int count = params.value("count", 3);
    json root = content::object("autot", {0, 0, 0});
    json cars = json::array();
    for (int i = 0; i < count; ++i) {
        json c = carInHolder("car " + std::to_string(i + 1), kinds[i % 3], paints[i % 4], 90.0f);
        c["position"] = {static_cast<float>(i) * 6.5f, 0.0f, 0.0f};
        cars.push_back(std::move(c));
    }
    root["children"] = std::move(cars);
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (cargroup generator)");
}

void registerTrafficGenerators() {
    eng::Resources::instance().registerGenerator("trafficcar", generateTrafficCar);
    eng::Resources::instance().registerGenerator("cargroup", generateCarGroup);
}

}  // namespace kaasu

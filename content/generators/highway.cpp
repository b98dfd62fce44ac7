#include "content/generators/highway.h"

#include <algorithm>
#include <string>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"
#include "content/generators/course_kit.h"
#include "content/generators/traffic_cars.h"
#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

// Across the road (world x): the oncoming carriageway, a concrete median, ours with a shoulder.
constexpr float roadLeft = 299.0f;
constexpr float roadRight = 327.0f;
constexpr float medianX = 311.6f;
constexpr float dividers[] = {306.5f, 314.6f, 318.1f, 321.6f};   // dashed lane lines
constexpr float edgeLines[] = {299.5f, 311.1f, 312.1f, 325.2f};  // solid lines
constexpr float dash = 3.0f, dashEvery = 12.0f;
constexpr float lampEvery = 50.0f;
constexpr float treeEvery = 30.0f;
constexpr float halfLength = 599.5f;
constexpr float skidRadius = 0.2f;   // the balls a wave vehicle slides on

const Paint lampGlow{"highway_lamp", 1.0f, 0.95f, 0.78f};

// A repeatable scatter in [0, 1) for tree places.
float scatter(int i) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

void layHalf(CourseBuilder& b, float z0, float length, float y) {
    const int lines = b.group("lines", tag::none);
    const int decor = b.group("lamps", tag::none);
    const int trees = b.group("trees", tag::none);
    const float z1 = z0 + length;
    const float zc = z0 + length * 0.5f;
    const float cx = (roadLeft + roadRight) * 0.5f;
    // Solid ground as single boxes, the half's whole length each: no seams for a wheel or a
    // sliding car to catch on inside a half.
    b.groundSlab("road", tag::street, paint::asphalt, {cx, y, zc}, {roadRight - roadLeft, 0.4f, length});
    // Verges by the barriers, then fields of two greens out to the tree lines.
    for (const float side : {-1.0f, 1.0f}) {
        const float edge = side < 0 ? roadLeft : roadRight;
        b.groundSlab("verge", tag::grass, paint::grass, {edge + side * 6.0f, y - 0.02f, zc}, {12.0f, 0.4f, length});
        b.groundSlab("field", tag::grass, paint::grassDark, {edge + side * 56.0f, y - 0.05f, zc}, {88.0f, 0.4f, length});
    }
    // The median: a low concrete wall; guard rails along both edges.
    b.groundSlab("median", tag::street, paint::concrete, {medianX, y + 0.8f, zc}, {0.5f, 0.8f, length});
    for (const float x : {roadLeft - 0.4f, roadRight + 0.4f}) {
        b.groundSlab("guardrail", tag::street, paint::steel, {x, y + 0.85f, zc}, {0.12f, 0.35f, length});
        for (float z = z0 + 2.0f; z < z1; z += 8.0f) b.box(decor, paint::steel, {x, y + 0.35f, z}, {0.1f, 0.7f, 0.1f}, Vec3(0.0f), false);
    }
    for (const float x : edgeLines) b.box(lines, paint::white, {x, y + 0.005f, z0 + length * 0.5f}, {0.15f, 0.02f, length}, Vec3(0.0f), false);
    for (float z = z0; z + dash <= z1; z += dashEvery)
        for (const float x : dividers) b.box(lines, paint::white, {x, y + 0.005f, z + dash * 0.5f}, {0.15f, 0.02f, dash}, Vec3(0.0f), false);
    // Lamp posts on the median, an arm over each carriageway.
    for (float z = z0 + lampEvery * 0.5f; z < z1; z += lampEvery) {
        b.post(decor, paint::steel, {medianX, y + 0.8f, z}, 0.12f, 9.2f, false, 8);
        for (const float side : {-1.0f, 1.0f}) {
            b.box(decor, paint::steel, {medianX + side * 2.0f, y + 9.9f, z}, {4.0f, 0.12f, 0.12f}, Vec3(0.0f), false);
            b.box(decor, lampGlow, {medianX + side * 3.8f, y + 9.75f, z}, {0.9f, 0.15f, 0.35f}, Vec3(0.0f), false);
        }
    }
    // Rows of trees along the far edges of the fields.
    int n = static_cast<int>(z0);
    for (float z = z0 + 5.0f; z < z1; z += treeEvery, ++n)
        for (const float side : {-1.0f, 1.0f}) {
            const float x = (side < 0 ? roadLeft - 70.0f : roadRight + 70.0f) + side * scatter(n * 2 + (side > 0)) * 25.0f;
            const float h = 4.0f + scatter(n * 7 + 3) * 3.0f;
            b.post(trees, paint::bark, {x, y - 0.05f, z}, 0.3f, h, false, 6);
            b.ball(trees, paint::leaf, {x, y + h + 1.2f, z}, 2.6f, Vec3(1.0f, 1.3f, 1.0f));
        }
}

json resourceRef(const char* name) { return {{"resource", name}}; }

// The wave car of `kind`: a one-tonne body with a box collider, its wheels rolling about x.
json waveCar(const char* name, const char* kind, const std::array<float, 3>& paint) {
    json root = content::object(name, {0, 0, 0});
    root["children"] = carModel(kind, paint, WheelAxle::x);
    const std::array<float, 3> size = carBodySize(kind);
    const float w = size[0], h = size[1] + 0.9f, l = size[2];
    // Turning frozen as well: a car pushed along its own forward axis holds its lane rather than
    // wandering off it after every bump.
    content::addComponent(root, "RigidBody", {{"mass", 1000.0f}, {"drag", 0.05f}, {"constraints", 56}});
    // It slides on two small balls under its centre line, fore and aft: the road's drag acts on
    // that line, so it never turns the car. The body's box above them meets everything else.
    for (const float z : {-l * 0.3f, l * 0.3f})
        content::addComponent(root, "SphereCollider", {{"center", {0.0f, skidRadius, z}}, {"radius", skidRadius}, {"friction", 0.0f}});
    content::addComponent(root, "BoxCollider", {{"center", {0.0f, skidRadius * 2.0f + (h - skidRadius * 2.0f) * 0.5f, 0.0f}},
                                                {"size", {w, h - skidRadius * 2.0f, l}}});
    content::addComponent(root, "endlesscar2", {{"isbike", 0}});
    return root;
}

const json& childNamed(const json& o, const std::string& name) {
    if (auto ch = o.find("children"); ch != o.end())
        for (const json& c : *ch)
            if (c.value("name", "") == name) return c;
    throw eng::ContentError("highway generator: the bike model has no \"" + name + "\"");
}

// Lights of a bike model would glow in the daylight traffic; the rest of the frame stays.
json withoutLights(json frame) {
    json kept = json::array();
    for (json& c : frame["children"]) {
        const std::string n = c.value("name", "");
        if (n != "neonvalot" && n != "etuvalot") kept.push_back(std::move(c));
    }
    frame["children"] = std::move(kept);
    return frame;
}

// The traffic bike: the wheels and frame of a bike model with no controller, rider or markers,
// upright for good (its rotations frozen).
json waveBike(int number) {
    const BikeRow& row = bikeRow(number);
    const json model = bikeModelJson(row);
    json root = content::object("endlessauto4", {0, 0, 0});
    json frame = withoutLights(childNamed(childNamed(model, "MainBody"), "bodyframe"));
    frame["position"] = {0.0f, 0.0f, 0.0f};   // its pieces are placed in the bike root's axes
    // The wheels come out of the frame to be the root's first two children.
    json wheels[2];
    int i = 0;
    for (const char* axle : {"AxleFront", "AxleBack"}) {
        const json& a = childNamed(frame, axle);
        json w = a["children"][0];
        w.erase("components");   // its crash collider
        // On the ground: no suspension here to take up a long-travel bike's lift.
        w["position"] = {0.0f, row.wheelRadius[static_cast<std::size_t>(i)], a["position"][2].get<float>()};
        wheels[i++] = std::move(w);
    }
    json kept = json::array();
    for (json& c : frame["children"])
        if (c.value("name", "") != "AxleFront" && c.value("name", "") != "AxleBack") kept.push_back(std::move(c));
    frame["children"] = std::move(kept);
    json body = content::object("body", {0, 0, 0});
    body["children"] = json::array({std::move(frame)});
    root["children"] = json::array({wheels[0], wheels[1], body});
    const float len = row.wheelbase + row.wheelRadius[0] + row.wheelRadius[1];
    content::addComponent(root, "RigidBody", {{"mass", 1000.0f}, {"drag", 0.02f}, {"constraints", 56}});
    // Like the cars it slides on two balls under its centre line (at the axles), its box above.
    for (const float z : {-row.wheelbase * 0.5f, row.wheelbase * 0.5f})
        content::addComponent(root, "SphereCollider", {{"center", {0.0f, skidRadius, z}}, {"radius", skidRadius}, {"friction", 0.0f}});
    content::addComponent(root, "BoxCollider", {{"center", {0.0f, 0.4f + 0.45f, 0.0f}}, {"size", {0.5f, 0.9f, len}}});
    content::addComponent(root, "endlesscar2", {{"isbike", 1}});
    return root;
}

// The finish 2400 m up the road: an arch of two posts and a chequered beam over both
// carriageways; crossing it ends the ghost run.
json finishJson() {
    CourseBuilder b;
    const int arch = b.group("arch", tag::none);
    const float cx = (roadLeft + roadRight) * 0.5f;
    for (const float x : {roadLeft - 1.5f, roadRight + 1.5f}) b.post(arch, paint::steel, {x, 0.0f, 0.0f}, 0.35f, 7.5f, false, 10);
    const int squares = 16;
    const float span = roadRight - roadLeft + 3.0f;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i)
            b.box(arch, (i + row) % 2 ? paint::black : paint::white,
                  {roadLeft - 1.5f + span * (i + 0.5f) / squares, 6.9f + row * 0.7f, 0.0f}, {span / squares, 0.7f, 0.3f},
                  Vec3(0.0f), false);
    json root = b.build("highwayfinish", FramePose{});
    content::addComponent(root, "BoxCollider", {{"isTrigger", true}, {"center", {cx, 3.0f, 0.0f}}, {"size", {span, 6.0f, 3.0f}}});
    content::addComponent(root, "TriggerEvent",
                          {{"rootName", "mopo"}, {"onlyFirst", true},
                           {"onEnter", {{{"targetName", "endlessghost"}, {"operation", "startrace2"}}}}});
    return root;
}

eng::GameObject& loadJson(eng::World& templates, const json& o, const std::string& name) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(o, "content/resources/" + name + ".json (highway generator)");
}

}  // namespace

json highwayHalfJson(const char* name, float fromZ, float length, float surfaceY) {
    CourseBuilder b;
    layHalf(b, fromZ, length, surfaceY);
    json half = b.build(name, FramePose{});
    json marker = content::object("tarkastuspiste", {(medianX + roadRight) * 0.5f, surfaceY, fromZ + length});
    content::addComponent(marker, "tarkastuspiste",
                          {{"endlessauto", resourceRef("endlessauto")}, {"endlessauto2", resourceRef("endlessauto2")},
                           {"endlessauto3", resourceRef("endlessauto3")}, {"endlessauto4", resourceRef("endlessauto4")}});
    half["children"].push_back(std::move(marker));
    return half;
}

void registerHighway() {
    auto& r = eng::Resources::instance();
    // The segments sit at (0, -2, 21.5) and (0, -2, -264.8): surface 2 m up in their own axes,
    // osa1 covering world z 499.5 to 1099 and osa2 -100 to 499.5.
    r.registerBuilder("highwayhalf1", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, highwayHalfJson("highwayhalf1", 499.5f - 21.5f, halfLength, 2.0f), "highwayhalf1");
    });
    r.registerBuilder("highwayhalf2", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, highwayHalfJson("highwayhalf2", -100.0f + 264.8f, halfLength, 2.0f), "highwayhalf2");
    });
    r.registerBuilder("endlessauto", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, waveCar("endlessauto", "sedan", {0.75f, 0.1f, 0.1f}), "endlessauto");
    });
    r.registerBuilder("endlessauto2", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, waveCar("endlessauto2", "hatch", {0.15f, 0.35f, 0.8f}), "endlessauto2");
    });
    r.registerBuilder("endlessauto3", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, waveCar("endlessauto3", "van", {0.9f, 0.9f, 0.92f}), "endlessauto3");
    });
    // The traffic bike wears the big sports bike.
    r.registerBuilder("endlessauto4", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, waveBike(16), "endlessauto4");
    });
    r.registerBuilder("highwayfinish", [](eng::World& t) -> eng::GameObject& {
        return loadJson(t, finishJson(), "highwayfinish");
    });
}

}  // namespace kaasu

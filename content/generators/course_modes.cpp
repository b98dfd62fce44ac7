#include "content/generators/course_modes.h"

#include <array>
#include <string>
#include <utility>

#include "content/generators/content_json.h"
#include "content/generators/map_objectives.h"
#include "content/generators/traffic_cars.h"
#include "engine/core/angles.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using json = nlohmann::json;
using course::FramePose;
using eng::Vec3;

namespace {

json vec(Vec3 v) { return {v.x, v.y, v.z}; }

// A ride-frame point as a position under the set's root.
Vec3 inRoot(const FramePose& frame, Vec3 p) { return frame.position + eng::eulerToQuat(Vec3(0.0f, frame.yaw, 0.0f)) * p; }

// A piece drawn in a flat colour; unlit ones glow the same in shade and sun, so they read far off.
json piece(const std::string& name, Vec3 at, json mesh, std::array<float, 3> colour, bool unlit, Vec3 euler = Vec3(0.0f)) {
    json o = {{"name", name}, {"position", vec(at)}};
    if (euler != Vec3(0.0f)) o["rotation"] = vec(euler);
    json material = {{"color", {colour[0], colour[1], colour[2], 1.0f}}};
    if (unlit) material["shader"] = "Unlit/Color";
    o["components"] = json::array({{{"type", "MeshRenderer"}, {"fields", {{"shape", std::move(mesh)}, {"materials", {material}}}}}});
    return o;
}
json cylinder(float radius, float height, int segments = 16) {
    return {{"shape", "cylinder"}, {"radius", radius}, {"height", height}, {"segments", segments}};
}
json box(Vec3 size) { return {{"shape", "box"}, {"size", vec(size)}}; }

void addToRoot(json& set, json object) { set["children"].push_back(std::move(object)); }

// ---- the wheelie run --------------------------------------------------------------------------

// The beacon stands beside the red wheelie strip, 60 m from the spawn; the first point and the
// later ones lie in the open parts of the park, away from the jumps, so every one is reached on
// flat ground on the back wheel.
constexpr Vec3 beaconAt{-18.0f, 0.0f, 57.0f};
constexpr Vec3 firstPointAt{70.0f, 0.0f, 5.0f};
constexpr std::array<Vec3, 5> pointsAt = {Vec3(-75.0f, 0.0f, 200.0f), Vec3(65.0f, 0.0f, 300.0f), Vec3(-70.0f, 0.0f, 20.0f),
                                          Vec3(45.0f, 0.0f, 100.0f), Vec3(-80.0f, 0.0f, 328.0f)};
constexpr std::array<float, 3> beaconYellow{1.0f, 0.82f, 0.1f};
constexpr std::array<float, 3> beaconOrange{1.0f, 0.45f, 0.05f};
// The volume is wide enough to ride into on a wheelie without aiming at the pole, and tall
// enough for a rider with the front wheel high.
constexpr Vec3 beaconVolume{7.0f, 4.0f, 7.0f};

json beacon(const FramePose& frame, const std::string& setName) {
    json o = {{"name", "wheeliemarker"}, {"position", vec(inRoot(frame, beaconAt))}};
    json points = json::array();
    for (std::size_t i = 0; i < pointsAt.size(); ++i) points.push_back(setName + "/wheeliepoint" + std::to_string(i + 1));
    o["components"] = json::array({
        {{"type", "BoxCollider"},
         {"fields", {{"isTrigger", true}, {"center", vec({0.0f, beaconVolume.y * 0.5f, 0.0f})}, {"size", vec(beaconVolume)}}}},
        {{"type", "wheeliechallenge"}, {"fields", {{"points", points}}}},
        {{"type", "wheeliearrival"}},
    });
    // A tall pole with a lamp on top to find from afar and a ring on the ground to ride through.
    o["children"] = json::array({
        piece("pole", {0.0f, 4.0f, 0.0f}, cylinder(0.15f, 8.0f, 10), beaconOrange, true),
        piece("lamp", {0.0f, 8.4f, 0.0f}, {{"shape", "sphere"}, {"radius", 0.7f}, {"segments", 12}}, beaconYellow, true),
        piece("ring", {0.0f, 0.02f, 0.0f}, cylinder(beaconVolume.x * 0.5f, 0.03f, 24), beaconYellow, true),
        piece("ringhole", {0.0f, 0.035f, 0.0f}, cylinder(beaconVolume.x * 0.5f - 0.5f, 0.03f, 24), {0.27f, 0.27f, 0.29f},
              false),
    });
    return o;
}

// A point: a marker with nothing drawn; the beacon shows where it is.
json mark(const std::string& name, Vec3 at) { return {{"name", name}, {"position", vec(at)}}; }

// ---- the chase --------------------------------------------------------------------------------

// Start markers 150 to 250 m from the spawn, on open ground at the far sides of the field. The
// chase copies a car to a marker's local position: the set stands unturned, so it comes out where
// the marker stands but for the set's own offset of a couple of metres.
constexpr std::array<Vec3, 4> chaserStartsAt = {Vec3(-60.0f, 0.3f, 150.0f), Vec3(65.0f, 0.3f, 140.0f),
                                                Vec3(-55.0f, 0.3f, 235.0f), Vec3(60.0f, 0.3f, 230.0f)};
constexpr int startingQueue = 3;

}  // namespace

void addWheelieRun(json& set, const FramePose& frame) {
    const std::string setName = set.value("name", "");
    addToRoot(set, beacon(frame, setName));
    addToRoot(set, mark("challengepoint1", inRoot(frame, firstPointAt)));
    for (std::size_t i = 0; i < pointsAt.size(); ++i)
        addToRoot(set, mark("wheeliepoint" + std::to_string(i + 1), inRoot(frame, pointsAt[i])));
}

namespace {

// Obstacles between the chasers' start markers and the spawn: road barriers and a row of bollards
// ("este": a chaser that hits one breaks up, and so does a rider's ride), each with a "takaosa"
// volume on the chasers' side, where a car nosing in backs off for a moment. The 100 m run-out
// straight ahead of the spawn stays clear.
struct ChaseObstacle {
    Vec3 at;       // ride frame, on the ground
    float width;   // metres across the chasers' way
    bool bollards;
};
constexpr std::array<ChaseObstacle, 4> chaseObstacles = {{{Vec3(-42.0f, 0.0f, 95.0f), 10.0f, false},
                                                          {Vec3(40.0f, 0.0f, 88.0f), 10.0f, false},
                                                          {Vec3(-20.0f, 0.0f, 68.0f), 14.0f, true},
                                                          {Vec3(5.0f, 0.0f, 122.0f), 8.0f, false}}};
constexpr std::array<float, 3> barrierRed{0.85f, 0.1f, 0.08f};
constexpr std::array<float, 3> barrierWhite{0.95f, 0.95f, 0.95f};
constexpr std::array<float, 3> bollardYellow{1.0f, 0.8f, 0.1f};

json chaseObstacle(const std::string& name, const ChaseObstacle& ob, const FramePose& frame) {
    json o = {{"name", name}, {"position", vec(inRoot(frame, ob.at))}, {"rotation", vec(Vec3(0.0f, frame.yaw, 0.0f))}};
    o["tag"] = "este";
    json parts = json::array();
    if (ob.bollards) {
        for (float x = -ob.width * 0.5f; x <= ob.width * 0.5f + 0.01f; x += 3.5f)
            parts.push_back(piece("bollard", {x, 0.5f, 0.0f}, cylinder(0.18f, 1.0f, 10), bollardYellow, false));
        o["components"] = json::array();
        for (const json& b : parts)
            o["components"].push_back({{"type", "BoxCollider"},
                                       {"fields", {{"center", b["position"]}, {"size", vec(Vec3(0.4f, 1.0f, 0.4f))}}}});
    } else {
        // Red and white blocks along a rail.
        const int blocks = static_cast<int>(ob.width / 1.25f);
        for (int i = 0; i < blocks; ++i) {
            const float x = -ob.width * 0.5f + (static_cast<float>(i) + 0.5f) * ob.width / static_cast<float>(blocks);
            parts.push_back(piece("block", {x, 0.6f, 0.0f}, box({ob.width / static_cast<float>(blocks) - 0.02f, 0.5f, 0.3f}),
                                  i % 2 == 0 ? barrierRed : barrierWhite, false));
        }
        for (float x : {-ob.width * 0.5f + 0.3f, ob.width * 0.5f - 0.3f})
            parts.push_back(piece("leg", {x, 0.2f, 0.0f}, box({0.2f, 0.4f, 0.6f}), {0.3f, 0.3f, 0.32f}, false));
        o["components"] = json::array({{{"type", "BoxCollider"},
                                        {"fields", {{"center", vec(Vec3(0.0f, 0.45f, 0.0f))}, {"size", vec(Vec3(ob.width, 0.9f, 0.6f))}}}}});
    }
    json volume = {{"name", "takaosa"}, {"tag", "takaosa"}, {"position", vec(Vec3(0.0f, 1.0f, 3.5f))}};
    volume["components"] = json::array({{{"type", "BoxCollider"},
                                         {"fields", {{"isTrigger", true}, {"size", vec(Vec3(ob.width + 2.0f, 2.0f, 5.0f))}}}}});
    parts.push_back(std::move(volume));
    o["children"] = std::move(parts);
    return o;
}

}  // namespace

void addSurvivalChase(json& set, const FramePose& frame) {
    for (std::size_t i = 0; i < chaseObstacles.size(); ++i)
        addToRoot(set, chaseObstacle("chase obstacle " + std::to_string(i + 1), chaseObstacles[i], frame));
    // The markers sit where a copy placed at their local position lands on the ride frame's point.
    for (std::size_t i = 0; i < chaserStartsAt.size(); ++i)
        addToRoot(set, mark("enemyplace" + std::to_string(i + 1), inRoot(frame, chaserStartsAt[i]) - frame.position));
    json fields = {{"autotjonos", startingQueue}};
    for (int i = 1; i <= 4; ++i) fields["tyhmaauto" + std::to_string(i)] = {{"resource", "tyhmaauto" + std::to_string(i)}};
    json o = {{"name", "survival"}, {"position", {0, 0, 0}}};
    o["components"] = json::array({{{"type", "survival"}, {"fields", std::move(fields)}}});
    addToRoot(set, std::move(o));
}

// ---- crates and hidden helmets ----------------------------------------------------------------------

struct Objectives {
    const char* layout;
    std::array<Vec3, 3> crates;   // a zero point: no crate there
    int firstItem;                // the layout's item numbers: this one and the next
    std::array<Vec3, 2> items;
    int crateCount;
};

// Crates stand in the open where a line past them is easy; the helmets lie in corners away from
// the runways, each reachable on the ground (or up a ramp), none behind a wall.
const Objectives courseObjectives[] = {
    // The park: beside the runway, by the crates to the left; helmets behind the left quarter
    // pipe's end and behind the far billboards.
    {"park", {Vec3(-25.0f, 0.0f, 35.0f), Vec3(20.0f, 0.0f, 70.0f), Vec3(-70.0f, 0.0f, 60.0f)}, 13,
     {Vec3(-92.0f, 0.0f, 180.0f), Vec3(60.0f, 0.0f, 336.0f)}, 3},
    // The dirt ground: by the endo strip, past the hill, in the far left; helmets in two corners.
    {"dirt", {Vec3(12.0f, 0.0f, 70.0f), Vec3(-35.0f, 0.0f, 160.0f), Vec3(-60.0f, 0.0f, 280.0f)}, 15,
     {Vec3(-75.0f, 0.0f, 300.0f), Vec3(75.0f, 0.0f, -25.0f)}, 3},
    // The container yard: a helmet on the warehouse's loading dock, one in the corner by the crane.
    {"yard", {}, 23, {Vec3(-58.0f, 1.2f, 70.0f), Vec3(78.0f, 0.0f, 275.0f)}, 0},
    // The gas station: on the forecourt and across the road; a helmet behind the barn, one far
    // down the road behind the spawn.
    {"gasstation", {Vec3(16.0f, 0.0f, -32.0f), Vec3(16.0f, 0.0f, 32.0f), Vec3(-10.0f, 0.0f, -60.0f)}, 17,
     {Vec3(-48.0f, 0.0f, 80.0f), Vec3(-4.0f, 0.0f, -650.0f)}, 3},
};

objectives::Point point(Vec3 v) { return {v.x, v.y, v.z}; }

// ---- the chaser cars ----------------------------------------------------------------------------

void addCourseObjectives(json& set, const FramePose& frame, const std::string& layout) {
    for (const Objectives& o : courseObjectives) {
        if (layout != o.layout) continue;
        for (int i = 0; i < o.crateCount; ++i)
            addToRoot(set, objectives::crate(i + 1, point(inRoot(frame, o.crates[static_cast<std::size_t>(i)])), frame.yaw));
        for (int i = 0; i < 2; ++i)
            addToRoot(set, objectives::hiddenItem(o.firstItem + i, point(inRoot(frame, o.items[static_cast<std::size_t>(i)]))));
    }
}

void addWoodTrackItem(json& set, const FramePose& frame, int variant, Vec3 at) {
    // The four wood tracks hold items 19 to 22, one each.
    addToRoot(set, objectives::hiddenItem(18 + variant, point(inRoot(frame, at))));
}

namespace {
constexpr float chaserMass = 1.2f;   // kg
constexpr float chaserDrag = 1.2f;   // per second: top speed = push / (mass * drag)
}  // namespace

eng::GameObject& generateChaserCar(eng::World& templates, const json& params, const std::string& name) {
    const std::string kind = params.value("kind", std::string("sedan"));
    const int livery = params.value("livery", 0);
    // Police colours: white or black bodies, each with a band of the other colour or blue.
    constexpr std::array<std::array<float, 3>, 4> bodies = {{{0.92f, 0.92f, 0.94f}, {0.08f, 0.08f, 0.1f},
                                                             {0.92f, 0.92f, 0.94f}, {0.12f, 0.2f, 0.5f}}};
    constexpr std::array<std::array<float, 3>, 4> bands = {{{0.1f, 0.22f, 0.7f}, {0.92f, 0.92f, 0.94f},
                                                            {0.08f, 0.08f, 0.1f}, {0.92f, 0.92f, 0.94f}}};
    const int l = livery >= 0 && livery < 4 ? livery : 0;
    json root = content::object("tyhmaauto", {0, 0, 0});
    root["tag"] = "palikka";
    json model = carModel(kind, bodies[static_cast<std::size_t>(l)]);
    // The body's box, so the band, the light bar and the collider fit it.
    const std::array<float, 3> body = carBodySize(kind);
    const Vec3 size{body[0], body[1], body[2]};
    const float bodyY = model[0]["position"][1].get<float>();
    model[0]["children"].push_back(
        piece("band", {0.0f, 0.0f, 0.0f}, box({size.x + 0.02f, size.y * 0.3f, size.z * 0.7f}), bands[static_cast<std::size_t>(l)], false));
    // The light bar on the roof: red and blue lamps that glow.
    const float roofY = bodyY + size.y * 0.5f + 0.7f;
    model.push_back(piece("lightbar red", {-0.3f, roofY, -0.2f}, box({0.55f, 0.14f, 0.28f}), {0.95f, 0.08f, 0.05f}, true));
    model.push_back(piece("lightbar blue", {0.3f, roofY, -0.2f}, box({0.55f, 0.14f, 0.28f}), {0.1f, 0.3f, 1.0f}, true));
    root["children"] = std::move(model);
    // One box from the ground to the roof: the car rests on it with its wheels just touching.
    const float height = roofY + 0.07f;
    root["components"] = json::array({
        {{"type", "BoxCollider"},
         {"fields", {{"center", {0.0f, height * 0.5f, 0.0f}}, {"size", {size.x, height, size.z}}, {"friction", 0.1f}}}},
        // Light and heavily damped, so the chase's push of 30 to 40 tops out at 75 to 100 km/h
        // (a rider at full throttle just gets away) and a push of -25 stops it within a second.
        {{"type", "RigidBody"}, {"fields", {{"mass", chaserMass}, {"drag", chaserDrag}, {"angularDrag", 5.0f}}}},
        {{"type", "tyhmapoliisi"}, {"fields", {{"explosion", {{"resource", "explosion"}}}}}},
    });
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (chasercar generator)");
}

void registerModeGenerators() { eng::Resources::instance().registerGenerator("chasercar", generateChaserCar); }

}  // namespace kaasu

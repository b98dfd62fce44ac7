// The endless road's tiles: one generator, the shape from the params, so the 15 templates differ
// only in their resource files.
#include "content/generators/road_tiles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/generators/course_kit.h"
#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using eng::Vec3;
using nlohmann::json;

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float halfWidth = 4.0f;        // metres: two lanes of 4 m
constexpr float surface = 0.5f;          // metres: the asphalt above the attach level
constexpr float laneOffset = 2.0f;       // metres from the centre line to a lane point
constexpr float lineInset = 0.35f;       // metres from the asphalt's edge to the edge line's middle
constexpr float lineWidth = 0.18f;       // metres
constexpr float lineLift = 0.008f;       // metres over the asphalt, so the paint never flickers
constexpr float dashLength = 3.0f;       // metres of centre-line dash ...
constexpr float dashGap = 4.5f;          // ... and of gap after it: four dashes fill a 30 m tile
constexpr float grassDrop = 0.03f;       // metres the grass lies under the asphalt at its edge
constexpr float grassReach = 150.0f;     // metres of grass beside each edge
constexpr float grassShoulder = 4.0f;    // metres over which the verge leaves a banked edge for level
// The field falls away gently from the road, so where the grass of two tiles overlaps (far inside
// a sharp bend) the two never lie in one plane and flicker.
constexpr float grassFall = 0.012f;      // metres per metre
constexpr float innerClearance = 2.0f;   // metres short of a bend's centre the inner grass stops
constexpr float degreesPerSection = 3.0f;
constexpr int twistedSections = 10;      // climbs, descents and lean tiles

const course::Paint asphaltPaint{"road_asphalt_mat", 0.24f, 0.24f, 0.26f};
const course::Paint linePaint{"road_line_mat", 0.94f, 0.94f, 0.9f};
const course::Paint grassPaint{"road_grass_mat", 0.33f, 0.55f, 0.22f};

float smoothStep(float s) { return s * s * (3.0f - 2.0f * s); }
float radians(float degrees) { return degrees * pi / 180.0f; }
json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// A flat quad a-b-c-d with its face towards `outward`.
void addFacingQuad(eng::MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, d);
        normal = -normal;
    }
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : Vec3(0.0f, 1.0f, 0.0f);
    const std::uint32_t i = mesh.addVertex(a, normal, {0.0f, 0.0f});
    mesh.addVertex(b, normal, {0.0f, 1.0f});
    mesh.addVertex(c, normal, {1.0f, 1.0f});
    mesh.addVertex(d, normal, {1.0f, 0.0f});
    mesh.addQuad(i, i + 1, i + 2, i + 3);
}

float paramNumber(const json& params, const char* key, const std::string& where) {
    if (!params.contains(key)) return 0.0f;
    if (!params[key].is_number()) throw eng::ContentError(where + ": /params/" + key + ": expected a number");
    return params[key].get<float>();
}

int sectionCount(const RoadTileShape& t) {
    if (t.turn != 0.0f) return std::max(2, static_cast<int>(std::ceil(std::abs(t.turn) / degreesPerSection)) + 1);
    return t.rise != 0.0f || t.roll != 0.0f ? twistedSections + 1 : 2;
}

// A cross-section of the tile: its frame and the points the meshes are made of.
struct Section {
    RoadFrame frame;
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 flatRight{1.0f, 0.0f, 0.0f};   // the heading's right without the roll

    // A point `across` metres right of the centre and `high` above the attach level, rolled.
    Vec3 onRoad(float across, float high) const { return frame.at + right * across + up * high; }
    // A point of the level field `across` metres right of the centre line.
    Vec3 onField(float across) const {
        const float out = std::abs(across) - halfWidth;
        return frame.at + flatRight * across + Vec3(0.0f, surface - grassDrop - grassFall * out, 0.0f);
    }
};

std::vector<Section> sections(const RoadTileShape& t) {
    const int n = sectionCount(t);
    std::vector<Section> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Section& s = out[static_cast<std::size_t>(i)];
        s.frame = roadFrameAt(t, static_cast<float>(i) / static_cast<float>(n - 1));
        s.right = s.frame.rotation * Vec3(1.0f, 0.0f, 0.0f);
        s.up = s.frame.rotation * Vec3(0.0f, 1.0f, 0.0f);
        s.flatRight = glm::normalize(Vec3(s.right.x, 0.0f, s.right.z));
    }
    return out;
}

// The asphalt (part 0: top and sides) and its paint (part 1: edge lines and centre dashes).
std::shared_ptr<eng::MeshData> roadMesh(const RoadTileShape& t, const std::vector<Section>& cs) {
    auto mesh = std::make_shared<eng::MeshData>();
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        const Section &a = cs[i], &b = cs[i + 1];
        addFacingQuad(*mesh, a.onRoad(-halfWidth, surface), b.onRoad(-halfWidth, surface), b.onRoad(halfWidth, surface),
                      a.onRoad(halfWidth, surface), a.up);
        for (const float side : {-1.0f, 1.0f})
            addFacingQuad(*mesh, a.onRoad(side * halfWidth, surface), b.onRoad(side * halfWidth, surface),
                          b.onRoad(side * halfWidth, 0.0f), a.onRoad(side * halfWidth, 0.0f), a.right * side);
    }
    const auto asphaltCount = static_cast<std::uint32_t>(mesh->indices.size());
    const float paint = surface + lineLift;
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        const Section &a = cs[i], &b = cs[i + 1];
        for (const float side : {-1.0f, 1.0f}) {
            const float mid = side * (halfWidth - lineInset);
            addFacingQuad(*mesh, a.onRoad(mid - lineWidth * 0.5f, paint), b.onRoad(mid - lineWidth * 0.5f, paint),
                          b.onRoad(mid + lineWidth * 0.5f, paint), a.onRoad(mid + lineWidth * 0.5f, paint), a.up);
        }
    }
    // Dashes start half a gap in, so the pattern runs on across tile joints.
    for (float z = dashGap * 0.5f; z + dashLength <= t.length; z += dashLength + dashGap) {
        const RoadFrame f0 = roadFrameAt(t, z / t.length), f1 = roadFrameAt(t, (z + dashLength) / t.length);
        auto at = [&](const RoadFrame& f, float across) {
            return f.at + f.rotation * Vec3(across, paint, 0.0f);
        };
        addFacingQuad(*mesh, at(f0, -lineWidth * 0.5f), at(f1, -lineWidth * 0.5f), at(f1, lineWidth * 0.5f),
                      at(f0, lineWidth * 0.5f), f0.rotation * Vec3(0.0f, 1.0f, 0.0f));
    }
    mesh->subMeshes = {{0, asphaltCount}, {asphaltCount, static_cast<std::uint32_t>(mesh->indices.size()) - asphaltCount}};
    return mesh;
}

// The riding surface alone, for the collider.
eng::MeshData roadTop(const std::vector<Section>& cs) {
    eng::MeshData top;
    for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        const Section &a = cs[i], &b = cs[i + 1];
        addFacingQuad(top, a.onRoad(-halfWidth, surface), b.onRoad(-halfWidth, surface), b.onRoad(halfWidth, surface),
                      a.onRoad(halfWidth, surface), a.up);
    }
    return top;
}

// The grass on both sides: a verge from the asphalt's edge down to the level field, then the field.
std::shared_ptr<eng::MeshData> grassMesh(const RoadTileShape& t, const std::vector<Section>& cs) {
    auto mesh = std::make_shared<eng::MeshData>();
    // Inside a bend the grass stops short of the bend's centre, where its strip would fold over.
    const float bendRadius = t.turn != 0.0f ? t.length / radians(std::abs(t.turn)) : 1e9f;
    for (const float side : {-1.0f, 1.0f}) {
        const bool inner = t.turn != 0.0f && (t.turn > 0.0f) == (side > 0.0f);
        const float reach = inner ? std::min(grassReach, bendRadius - halfWidth - innerClearance) : grassReach;
        const float shoulder = std::min(grassShoulder, reach * 0.5f);
        const Vec3 up(0.0f, 1.0f, 0.0f);
        for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
            const Section &a = cs[i], &b = cs[i + 1];
            const float edge = side * halfWidth;
            const float verge = side * (halfWidth + shoulder);
            const float far = side * (halfWidth + reach);
            addFacingQuad(*mesh, a.onRoad(edge, surface - grassDrop), b.onRoad(edge, surface - grassDrop),
                          b.onField(verge), a.onField(verge), up);
            addFacingQuad(*mesh, a.onField(verge), b.onField(verge), b.onField(far), a.onField(far), up);
        }
    }
    return mesh;
}

json marker(const char* name, Vec3 at, eng::Quat rotation) {
    return {{"name", name}, {"position", vec(at)}, {"rotation", vec(eng::quatToEuler(rotation))}};
}

}  // namespace

RoadFrame roadFrameAt(const RoadTileShape& t, float s) {
    const float heading = t.turn * s;
    RoadFrame f;
    f.at.y = t.rise * smoothStep(s);
    if (t.turn == 0.0f) {
        f.at.z = t.length * s;
    } else {
        // An arc of the tile's length: the radius carries the turn's sign, so a left bend runs to -x.
        const float r = t.length / radians(t.turn);
        f.at.x = r * (1.0f - std::cos(radians(heading)));
        f.at.z = r * std::sin(radians(heading));
    }
    // Banking lowers the inner edge (a right bend rolls negative), most at mid-tile.
    const float bankNow = t.turn == 0.0f ? 0.0f : -std::copysign(t.bank, t.turn) * std::sin(pi * s);
    f.rotation = eng::eulerToQuat(Vec3(0.0f, heading, bankNow + t.roll * smoothStep(s)));
    return f;
}

eng::GameObject& generateRoadTile(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    RoadTileShape t;
    t.turn = paramNumber(params, "turn", where);
    t.rise = paramNumber(params, "rise", where);
    t.bank = paramNumber(params, "bank", where);
    t.roll = paramNumber(params, "roll", where);
    if (std::abs(t.turn) >= 90.0f) throw eng::ContentError(where + ": /params/turn: expected less than 90 degrees either way");

    const std::vector<Section> cs = sections(t);
    const auto road = roadMesh(t, cs);
    const auto grass = grassMesh(t, cs);
    const RoadFrame half = roadFrameAt(t, 0.5f);
    const RoadFrame end = roadFrameAt(t, 1.0f);

    json grassObject = {{"name", "grass"}, {"tag", course::tag::grass}, {"position", {0, 0, 0}}};
    grassObject["components"] = json::array(
        {{{"type", "MeshRenderer"}, {"fields", {{"materials", {course::materialJson(grassPaint)}}, {"castShadows", false}}}},
         {{"type", "MeshCollider"}, {"fields", course::colliderFields(*grass)}}});
    json tile = {{"name", name}, {"tag", course::tag::street}, {"position", {0, 0, 0}}};
    tile["components"] = json::array(
        {{{"type", "MeshRenderer"},
          {"fields",
           {{"materials", {course::materialJson(asphaltPaint), course::materialJson(linePaint)}}, {"castShadows", false}}}},
         {{"type", "MeshCollider"}, {"fields", course::colliderFields(roadTop(cs))}},
         // Tiles remove themselves, with their decorations, once the bike is 300 m away.
         {{"type", "roadDestruction"}, {"fields", {{"destroyInMeters", 300}}}}});
    tile["children"] = json::array({
        marker("roadEndCoords", end.at, end.rotation),
        marker("laneR1", half.at + half.rotation * Vec3(laneOffset, surface, 0.0f), half.rotation),
        marker("laneL1", half.at + half.rotation * Vec3(-laneOffset, surface, 0.0f), half.rotation),
        grassObject,
    });

    eng::ContentLoader loader(templates, &eng::Resources::instance());
    eng::GameObject& root = loader.loadObject(tile, where + " (road tile generator)");
    root.component<eng::MeshRenderer>().setMesh(road);
    root.transform().find("grass").gameObject().component<eng::MeshRenderer>().setMesh(grass);
    return root;
}

}  // namespace kaasu

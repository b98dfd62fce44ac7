/*
 * Collects the pieces of a scenery set, writes them as content JSON and loads that JSON into a
 * template world. Static pieces wait in groups_ and become JSON only in build(), where groupJson()
 * gives each group one renderer and, if it has solid parts, one collider. Slabs, crates, triggers,
 * zones, arches and code-made surfaces are written into objects_ as they are added. Callers first
 * open a group, pass its index to the piece methods, then call build() and hand the result to
 * load() on the same builder. That last step matters for code-made surfaces, whose drawn meshes
 * are kept in customs_ and attached after loading.
 */
#include "content/generators/course_kit.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/angles.h"
#include "engine/core/world.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu::course {

using nlohmann::json;

namespace {

constexpr float degToRad = 3.14159265358979f / 180.0f;

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Writes one renderer part whose material is an index into the owning object's material list.
// Identity rotation and scale are left out to keep the JSON short. Rotation comes from `euler` in
// degrees, not from the quaternion in `s`, so both must describe the same turn. Shapes without a
// branch of their own, such as boxes and ramps, are described by `size`.
json partJson(const eng::MeshShape& s, Vec3 euler, int slot) {
    json p = {{"shape", s.shape}, {"position", vec(s.position)}, {"material", slot}};
    if (euler != Vec3(0.0f)) p["rotation"] = vec(euler);
    if (s.scale != Vec3(1.0f)) p["scale"] = vec(s.scale);
    if (s.shape == "cylinder" || s.shape == "capsule") {
        p["radius"] = s.radius;
        p["height"] = s.height;
        p["segments"] = s.segments;
    } else if (s.shape == "sphere") {
        p["radius"] = s.radius;
        p["segments"] = s.segments;
    } else if (s.shape == "extrusion") {
        json outline = json::array();
        for (const Vec2 v : s.outline) outline.push_back({v.x, v.y});
        p["outline"] = std::move(outline);
        p["depth"] = s.depth;
    } else {
        p["size"] = vec(s.size);
    }
    return p;
}

// Every corner of a part's mesh placed in its group's space, three per triangle.
void appendTriangles(const eng::MeshShape& s, Vec3 euler, eng::MeshData& out) {
    const eng::MeshData mesh = eng::makeShape(s);
    // Scale acts first, then rotation, then translation. This has to agree with the position,
    // rotation and scale written by partJson(), or the collider would part from the drawn mesh.
    const eng::Mat4 pose = glm::translate(eng::Mat4(1.0f), s.position) * glm::mat4_cast(eng::eulerToQuat(euler)) *
                           glm::scale(eng::Mat4(1.0f), s.scale);
    // Indices of each mesh start at 0, so they are shifted by the vertices already collected. If
    // 24 are present, the new part's index 0 becomes 24. The count must be taken before the new
    // vertices are added.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const eng::Vertex& v : mesh.vertices) out.vertices.push_back({Vec3(pose * eng::Vec4(v.position, 1.0f))});
    for (const std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
}

}  // namespace

// Yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0, 0). The y component is zero, so slopes never come
// from a Place.
Vec3 Place::forward() const { return {std::sin(yaw * degToRad), 0.0f, std::cos(yaw * degToRad)}; }
Vec3 Place::right() const { return {std::cos(yaw * degToRad), 0.0f, -std::sin(yaw * degToRad)}; }
// Height is added straight up and is unaffected by yaw. With yaw 90, point(0, 1, 3) lies 3 m along
// +x and 1 m above `at`.
Vec3 Place::point(float x, float y, float z) const { return at + right() * x + Vec3(0.0f, y, 0.0f) + forward() * z; }

// For placedAt (0, 0, 10), placedYaw 90 and spawnYaw 0 the result is position (10, 0, 0) and yaw
// -90. Turning that position by 90 gives (0, 0, -10), which placedAt cancels to the origin, and
// the two yaws add up to 0.
FramePose rideFramePose(Vec3 placedAt, float placedYaw, float spawnYaw) {
    // world = placedAt + R(placedYaw) * local, so the world origin sits at R(-placedYaw) * -placedAt.
    return {eng::eulerToQuat(Vec3(0.0f, -placedYaw, 0.0f)) * -placedAt, spawnYaw - placedYaw};
}

// Types are checked before any value is read, so a bad entry is reported with the resource and the
// parameter path instead of as a bare JSON type error. Missing keys count as zero.
FramePose rideFramePose(const json& params, const std::string& where) {
    Vec3 at{0.0f};
    if (params.contains("placedAt")) {
        const json& a = params["placedAt"];
        if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number())
            throw eng::ContentError(where + ": /params/placedAt: expected an array of 3 numbers");
        at = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    }
    for (const char* key : {"placedYaw", "spawnYaw"})
        if (params.contains(key) && !params[key].is_number())
            throw eng::ContentError(where + ": /params/" + key + ": expected a number");
    return rideFramePose(at, params.value("placedYaw", 0.0f), params.value("spawnYaw", 0.0f));
}

json materialJson(const Paint& p) {
    json m = {{"name", p.name}, {"color", {p.r, p.g, p.b, 1.0f}}};
    // Wrapped in a string so that the text is compared, not the two pointers.
    if (std::string(p.shader) != "Standard") m["shader"] = p.shader;
    return m;
}

// Corners are matched by position rounded to a millimetre, and the first one met supplies the
// stored coordinates. A cube with four vertices per face goes from 24 to 8. Rounding sets the
// limit, not distance: x 0.0004 and 0.0006 round to 0 and 1 and stay separate.
json colliderFields(const eng::MeshData& mesh) {
    // Faces of a flat-shaded mesh repeat their corners; the collider needs each corner once.
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> remap(mesh.vertices.size());
    json vertices = json::array();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i].position;
        const auto key = std::make_tuple(std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f), std::lround(p.z * 1000.0f));
        // The map's size before insertion is the next free slot in `vertices`, so a new corner's
        // number matches the position it is pushed to. A repeated corner keeps its first number.
        auto [it, added] = welded.try_emplace(key, static_cast<int>(welded.size()));
        if (added) vertices.push_back(vec(p));
        remap[i] = it->second;
    }
    json indices = json::array();
    // Written as t + 2 < size because size() - 2 would wrap round for an empty mesh. One or two
    // leftover indices are ignored.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const int a = remap[mesh.indices[t]];
        const int b = remap[mesh.indices[t + 1]];
        const int c = remap[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;   // collapsed by the weld: no area to hit
        indices.insert(indices.end(), {a, b, c});
    }
    return {{"vertices", std::move(vertices)}, {"indices", std::move(indices)}};
}

// The returned index stays valid, since groups are only ever appended. Names are not looked up:
// asking twice for one name makes two groups.
int CourseBuilder::group(const std::string& name, const std::string& tag) {
    groups_.push_back({name, tag, {}});
    return static_cast<int>(groups_.size()) - 1;
}

// The other static pieces all end up here. Any position or rotation already in `s` is overwritten.
// The angles are stored beside the quaternion because partJson() and appendTriangles() both work
// from degrees. An index that no group() call returned throws from at(), negative ones included,
// as the cast makes them huge.
void CourseBuilder::shape(int group, const Paint& paint, eng::MeshShape s, Vec3 centre, Vec3 euler, bool solid) {
    s.position = centre;
    s.rotation = eng::eulerToQuat(euler);
    groups_.at(static_cast<size_t>(group)).parts.push_back({std::move(s), euler, paint, solid});
}

void CourseBuilder::box(int group, const Paint& paint, Vec3 centre, Vec3 size, Vec3 euler, bool solid) {
    eng::MeshShape s;
    s.shape = "box";
    s.size = size;
    shape(group, paint, std::move(s), centre, euler, solid);
}

// Shapes are placed by their centre, so the foot is moved half the length forward and half the
// height up. A foot at the origin with yaw 90, height 2 and length 6 gives the centre (3, 1, 0).
void CourseBuilder::wedge(int group, const Paint& paint, Vec3 foot, float yaw, float width, float height,
                          float length, bool solid) {
    eng::MeshShape s;
    s.shape = "ramp";
    s.size = {width, height, length};
    const Place p{foot, yaw};
    shape(group, paint, std::move(s), p.point(0.0f, height * 0.5f, length * 0.5f), {0.0f, yaw, 0.0f}, solid);
}

void CourseBuilder::post(int group, const Paint& paint, Vec3 base, float radius, float height, bool solid,
                         int segments) {
    eng::MeshShape s;
    s.shape = "cylinder";
    s.radius = radius;
    s.height = height;
    s.segments = segments;
    shape(group, paint, std::move(s), base + Vec3(0.0f, height * 0.5f, 0.0f), Vec3(0.0f), solid);
}

void CourseBuilder::ball(int group, const Paint& paint, Vec3 centre, float radius, Vec3 scale, int segments) {
    eng::MeshShape s;
    s.shape = "sphere";
    s.radius = radius;
    s.scale = scale;
    s.segments = segments;
    shape(group, paint, std::move(s), centre, Vec3(0.0f), false);
}

// Unlike the other pieces, this one is not placed by a centre: outline point (0, 0) lands on
// place.at. At place.yaw 0 the part is turned by -90, which carries the outline's +x onto +z.
void CourseBuilder::profile(int group, const Paint& paint, const Place& place, std::vector<Vec2> outline, float width,
                            bool solid) {
    eng::MeshShape s;
    s.shape = "extrusion";
    s.outline = std::move(outline);
    s.depth = width;
    // The outline's x axis turned onto the place's heading; the extrusion runs across it.
    shape(group, paint, std::move(s), place.at, {0.0f, place.yaw - 90.0f, 0.0f}, solid);
}

// The caller gives the height of the riding surface, and the box is sunk by half its thickness to
// meet it. A top at y 0 with size.y 0.2 puts the centre at y -0.1.
void CourseBuilder::groundSlab(const std::string& name, const std::string& tag, const Paint& paint, Vec3 topCentre,
                               Vec3 size) {
    json o = {{"name", name}, {"tag", tag}, {"position", vec(topCentre - Vec3(0.0f, size.y * 0.5f, 0.0f))}};
    o["components"] = json::array(
        {{{"type", "MeshRenderer"},
          {"fields", {{"shape", {{"shape", "box"}, {"size", vec(size)}}}, {"materials", {materialJson(paint)}}}}},
         {{"type", "BoxCollider"}, {"fields", {{"size", vec(size)}}}}});
    objects_.push_back(std::move(o));
}

void CourseBuilder::crate(Vec3 centre, float size, float yaw) {
    // A plank crate: the box and three slatted bands round it.
    json parts = json::array();
    eng::MeshShape body;
    body.size = Vec3(size);
    parts.push_back(partJson(body, Vec3(0.0f), 0));
    // The bands are 3% larger than the body, so on a 1 m crate they stand 1.5 cm proud of each
    // face and never share a plane with it. The collider keeps the plain size and ignores them.
    const float band = size * 1.03f;
    const float thin = size * 0.16f;
    for (const Vec3 s : {Vec3(band, band, thin), Vec3(thin, band, band), Vec3(band, thin, band)}) {
        eng::MeshShape b;
        b.size = s;
        parts.push_back(partJson(b, Vec3(0.0f), 1));
    }
    json o = {{"name", "palikka"}, {"tag", tag::crate}, {"position", vec(centre)}};
    if (yaw != 0.0f) o["rotation"] = {0.0f, yaw, 0.0f};
    // Light next to the bike (well over a tonne), so a crate flies when hit.
    o["components"] = json::array(
        {{{"type", "MeshRenderer"},
          {"fields", {{"parts", parts}, {"materials", {materialJson(paint::crate), materialJson(paint::timber)}}}}},
         {{"type", "BoxCollider"}, {"fields", {{"size", vec(Vec3(size))}, {"friction", 0.5f}}}},
         {{"type", "RigidBody"}, {"fields", {{"mass", 25.0f * size * size * size}, {"drag", 0.05f}, {"angularDrag", 0.1f}}}}});
    objects_.push_back(std::move(o));
}

namespace {
// A trigger box as a component list: no renderer, so only the ride's rules see it.
json triggerComponents(Vec3 centre, Vec3 size) {
    return json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"center", vec(centre)}, {"size", vec(size)}}}}});
}
// Zone triggers reach well over a rider in a wheelie, so the stunt is judged the whole way through.
constexpr float zoneTriggerHeight = 3.0f;
}  // namespace

// The object itself sits at the volume's middle and the box has no offset, so yaw turns the volume
// about its own centre.
void CourseBuilder::triggerVolume(const std::string& name, const std::string& tag, Vec3 centre, Vec3 size, float yaw) {
    json o = {{"name", name}, {"tag", tag}, {"position", vec(centre)}};
    if (yaw != 0.0f) o["rotation"] = {0.0f, yaw, 0.0f};
    o["components"] = triggerComponents(Vec3(0.0f), size);
    objects_.push_back(std::move(o));
}

// The object stays at ground level and only the trigger box is raised, so the extra components
// have the base as their origin. `extra` should be a JSON array; null adds nothing. It is a copy,
// which is why its entries can be moved out.
void CourseBuilder::gate(const std::string& name, const std::string& tag, Vec3 base, Vec3 size, float yaw,
                         nlohmann::json extra) {
    json o = {{"name", name}, {"tag", tag}, {"position", vec(base)}, {"rotation", {0.0f, yaw, 0.0f}}};
    o["components"] = triggerComponents({0.0f, size.y * 0.5f, 0.0f}, size);
    for (json& c : extra) o["components"].push_back(std::move(c));
    objects_.push_back(std::move(o));
}

// place.at is the middle of the near edge, and the zone runs `length` forward from it. The three
// tables are indexed by the enum's value, so their order must follow Zone.
void CourseBuilder::zone(Zone kind, const Place& place, float width, float length, bool trigger) {
    const char* names[] = {"wheeliezone", "driftzone", "endozone"};
    const char* tags[] = {tag::lava, tag::drift, tag::endo};
    const Paint paints[] = {paint::zoneWheelie, paint::zoneDrift, paint::zoneEndo};
    const int k = static_cast<int>(kind);
    json parts = json::array();
    eng::MeshShape area;
    area.size = {width, 0.02f, length};
    area.position = {0.0f, 0.012f, length * 0.5f};
    parts.push_back(partJson(area, Vec3(0.0f), 0));
    // White borders at both ends and along both sides.
    for (const float z : {0.0f, length}) {
        eng::MeshShape end;
        // The borders share the area's underside at 2 mm but reach 24 mm against its 22 mm, so
        // white shows wherever they overlap the colour.
        end.size = {width + 0.4f, 0.022f, 0.4f};
        end.position = {0.0f, 0.013f, z};
        parts.push_back(partJson(end, Vec3(0.0f), 1));
    }
    for (const float x : {-width * 0.5f, width * 0.5f}) {
        eng::MeshShape side;
        side.size = {0.3f, 0.022f, length};
        side.position = {x, 0.013f, length * 0.5f};
        parts.push_back(partJson(side, Vec3(0.0f), 1));
    }
    json o = {{"name", names[k]}, {"position", vec(place.at)}, {"rotation", {0.0f, place.yaw, 0.0f}}};
    o["components"] = json::array({{{"type", "MeshRenderer"},
                                    {"fields",
                                     {{"parts", parts},
                                      {"materials", {materialJson(paints[k]), materialJson(paint::white)}},
                                      {"castShadows", false}}}}});
    if (trigger) {
        // The trigger is a child so that it can carry the stunt's tag while the painted area stays
        // untagged. At position zero it inherits the zone's place and yaw.
        json volume = {{"name", std::string(names[k]) + "trigger"}, {"tag", tags[k]}, {"position", {0, 0, 0}}};
        volume["components"] =
            triggerComponents({0.0f, zoneTriggerHeight * 0.5f, length * 0.5f}, {width, zoneTriggerHeight, length});
        o["children"] = json::array({std::move(volume)});
    }
    objects_.push_back(std::move(o));
}

void CourseBuilder::finish(const Place& place, float width) {
    // A chequered arch over the line. The trigger spans the whole arch, posts included, so a rider
    // crossing the line anywhere between them finishes.
    const float half = width * 0.5f + 0.8f;
    const float height = 4.8f;
    json parts = json::array();
    auto add = [&](Vec3 at, Vec3 size, int slot) {
        eng::MeshShape b;
        b.size = size;
        b.position = at;
        parts.push_back(partJson(b, Vec3(0.0f), slot));
    };
    for (const float x : {-half, half}) add({x, height * 0.5f, 0.0f}, {0.5f, height, 0.5f}, 2);
    add({0.0f, height + 0.35f, 0.0f}, {half * 2.0f + 0.5f, 0.9f, 0.35f}, 2);
    // Two rows of chequers on the banner's face, and a chequered strip on the ground.
    const int squares = static_cast<int>(half * 2.0f / 0.45f);
    const float step = half * 2.0f / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i)
            add({-half + step * (i + 0.5f), height + 0.15f + row * 0.4f, -0.2f}, {step, 0.4f, 0.04f}, (i + row) % 2);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i)
            add({-half + step * (i + 0.5f), 0.03f, (row - 0.5f) * step}, {step, 0.02f, step}, (i + row) % 2);
    json o = {{"name", "maali"}, {"tag", tag::finish}, {"position", vec(place.at)}, {"rotation", {0.0f, place.yaw, 0.0f}}};
    o["components"] = json::array(
        {{{"type", "MeshRenderer"},
          {"fields",
           {{"parts", parts},
            {"materials", {materialJson(paint::black), materialJson(paint::white), materialJson(paint::red)}}}}},
         {{"type", "BoxCollider"},
          {"fields", {{"isTrigger", true}, {"center", {0.0f, 2.5f, 0.0f}}, {"size", {half * 2.0f, 5.0f, 3.0f}}}}},
         {{"type", "haastemaali"}}});
    objects_.push_back(std::move(o));
}

// The mesh must not be null, as its collider is written here at once. The renderer gets only
// materials, and load() finds it again by name, so the name must be unique among the set's pieces.
// Vertices are taken as ride-frame coordinates because the object stays at zero.
void CourseBuilder::customSurface(const std::string& name, const std::string& tag,
                                  std::shared_ptr<const eng::MeshData> mesh, std::vector<Paint> paints) {
    json materials = json::array();
    for (const Paint& p : paints) materials.push_back(materialJson(p));
    json o = {{"name", name}, {"tag", tag}, {"position", {0, 0, 0}}};
    o["components"] = json::array({{{"type", "MeshRenderer"}, {"fields", {{"materials", materials}}}},
                                   {{"type", "MeshCollider"}, {"fields", colliderFields(*mesh)}}});
    objects_.push_back(std::move(o));
    customs_.push_back({name, std::move(mesh)});
}

json CourseBuilder::groupJson(const Group& g) const {
    std::map<std::string, int> slots;
    json materials = json::array();
    json parts = json::array();
    eng::MeshData solid;
    for (const Part& p : g.parts) {
        // Material slots are shared by paint name alone. If two paints carry the same name, the
        // first one's colour and shader serve both.
        auto [it, added] = slots.try_emplace(p.paint.name, static_cast<int>(slots.size()));
        if (added) materials.push_back(materialJson(p.paint));
        parts.push_back(partJson(p.shape, p.euler, it->second));
        if (p.solid) appendTriangles(p.shape, p.euler, solid);
    }
    json o = {{"name", g.name}, {"position", {0, 0, 0}}};
    if (g.tag != tag::none) o["tag"] = g.tag;
    o["components"] = json::array({{{"type", "MeshRenderer"}, {"fields", {{"parts", parts}, {"materials", materials}}}}});
    // A group with no solid part gets no collider at all, so it is only drawn.
    if (!solid.indices.empty()) o["components"].push_back({{"type", "MeshCollider"}, {"fields", colliderFields(solid)}});
    return o;
}

// The root is left at the origin for the game to place, and the ride frame goes on the child, so
// the two poses do not overwrite each other. Groups without parts are dropped. Nothing in the
// builder is consumed, so it can be called again or after adding more pieces.
json CourseBuilder::build(const std::string& name, const FramePose& frame) const {
    json children = json::array();
    for (const Group& g : groups_)
        if (!g.parts.empty()) children.push_back(groupJson(g));
    for (const json& o : objects_) children.push_back(o);
    json course = {{"name", "course"}, {"position", vec(frame.position)}, {"children", std::move(children)}};
    if (frame.yaw != 0.0f) course["rotation"] = {0.0f, frame.yaw, 0.0f};
    return {{"name", name}, {"position", {0, 0, 0}}, {"children", json::array({std::move(course)})}};
}

// `set` has to come from this builder's build(): each code-made mesh is looked up under "course/"
// and its name, then given to the renderer that was loaded without one. The mesh is shared with
// the builder, not copied out of the JSON.
eng::GameObject& CourseBuilder::load(eng::World& templates, const json& set, const std::string& resourceName) const {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    eng::GameObject& root =
        loader.loadObject(set, "content/resources/" + resourceName + ".json (course generator)");
    for (const Custom& c : customs_)
        root.transform().find("course/" + c.name).gameObject().component<eng::MeshRenderer>().setMesh(c.mesh);
    return root;
}

// Counts the direct children that build() would put under "course", skipping empty groups in the
// same way. A zone with a trigger counts once, as its volume is nested.
int CourseBuilder::objectCount() const {
    int n = 0;
    for (const Group& g : groups_) n += g.parts.empty() ? 0 : 1;
    return n + static_cast<int>(objects_.size());
}

}  // namespace kaasu::course

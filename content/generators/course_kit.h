#pragma once
// The building kit of the scenery sets (stunt courses, wood tracks, gas station, challenge levels).
//
// A set is authored in its "ride frame": origin on the ground where the bike spawns, +z the way it
// faces, y up, ground at y 0. The finished set is one root object with a child "course" that
// carries the ride frame, posed so that the frame lands on the spawn point once the game has
// placed the set at its position and yaw (see rideFramePose).
//
// Static pieces are gathered into groups: one object per group with one compound mesh (a part
// per piece) and one triangle collider made from the same shapes, tagged as the game reads it.
// Crates, zones, the finish and ground slabs are objects of their own.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/render/mesh_shape.h"

namespace eng {
class GameObject;
class World;
struct MeshData;
}  // namespace eng

namespace kaasu::course {

using eng::Vec2;
using eng::Vec3;

// A shared, named material. Every set names the same ones, so they are made once per renderer.
struct Paint {
    const char* name = "";
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    const char* shader = "Standard";
};

namespace paint {
inline constexpr Paint asphalt{"course_asphalt", 0.27f, 0.27f, 0.29f};
inline constexpr Paint asphaltLight{"course_asphalt_light", 0.36f, 0.36f, 0.37f};
inline constexpr Paint concrete{"course_concrete", 0.62f, 0.61f, 0.58f};
inline constexpr Paint concreteDark{"course_concrete_dark", 0.45f, 0.45f, 0.44f};
inline constexpr Paint grass{"course_grass", 0.32f, 0.54f, 0.22f};
inline constexpr Paint grassDark{"course_grass_dark", 0.24f, 0.42f, 0.17f};
inline constexpr Paint dirt{"course_dirt", 0.52f, 0.38f, 0.23f};
inline constexpr Paint dirtDark{"course_dirt_dark", 0.40f, 0.29f, 0.18f};
inline constexpr Paint plywood{"course_plywood", 0.78f, 0.62f, 0.40f};
inline constexpr Paint timber{"course_timber", 0.55f, 0.38f, 0.21f};
inline constexpr Paint steel{"course_steel", 0.56f, 0.58f, 0.62f};
inline constexpr Paint rust{"course_rust", 0.55f, 0.27f, 0.14f};
inline constexpr Paint red{"course_red", 0.82f, 0.12f, 0.10f};
inline constexpr Paint white{"course_white", 0.93f, 0.93f, 0.90f};
inline constexpr Paint yellow{"course_yellow", 0.95f, 0.78f, 0.10f};
inline constexpr Paint orange{"course_orange", 0.95f, 0.45f, 0.08f};
inline constexpr Paint blue{"course_blue", 0.16f, 0.34f, 0.72f};
inline constexpr Paint green{"course_green", 0.16f, 0.55f, 0.28f};
inline constexpr Paint black{"course_black", 0.07f, 0.07f, 0.08f};
inline constexpr Paint glass{"course_glass", 0.22f, 0.36f, 0.48f};
inline constexpr Paint bark{"course_bark", 0.34f, 0.23f, 0.13f};
inline constexpr Paint leaf{"course_leaf", 0.22f, 0.47f, 0.16f};
inline constexpr Paint fir{"course_fir", 0.10f, 0.30f, 0.15f};
inline constexpr Paint hay{"course_hay", 0.86f, 0.74f, 0.38f};
inline constexpr Paint crate{"course_crate", 0.72f, 0.50f, 0.24f};
// Lava glows: unlit, so shadows never darken it.
inline constexpr Paint lava{"course_lava", 1.0f, 0.36f, 0.04f, "Unlit/Color"};
// Stunt zones: red wheelie, green drift, blue endo.
inline constexpr Paint zoneWheelie{"course_zone_wheelie", 0.90f, 0.14f, 0.12f};
inline constexpr Paint zoneDrift{"course_zone_drift", 0.14f, 0.78f, 0.22f};
inline constexpr Paint zoneEndo{"course_zone_endo", 0.14f, 0.36f, 0.92f};
}  // namespace paint

// Tags the game compares.
namespace tag {
inline constexpr const char* street = "Street";
inline constexpr const char* grass = "Grass";
inline constexpr const char* ramp = "ramp";
inline constexpr const char* lava = "lava";
inline constexpr const char* obstacle = "este";
inline constexpr const char* crate = "palikka";
inline constexpr const char* finish = "haastemaali";
inline constexpr const char* drift = "driftaus";
inline constexpr const char* endo = "endoo";
inline constexpr const char* none = "Untagged";
}  // namespace tag

enum class Zone { Wheelie, Drift, Endo };

// A place on a course: a point and a heading in degrees (0 faces +z, 90 faces +x).
struct Place {
    Vec3 at{0.0f};
    float yaw = 0.0f;

    Vec3 forward() const;
    Vec3 right() const;
    // A point given in this place's own axes (x right, y up, z forward).
    Vec3 point(float x, float y, float z) const;
    Place ahead(float z, float x = 0.0f) const { return {point(x, 0.0f, z), yaw}; }
    Place turned(float degrees) const { return {at, yaw + degrees}; }
};

// Where the ride frame sits inside a set that the game places at `placedAt` turned by
// `placedYaw`, for a bike spawned at the world origin facing `spawnYaw`.
struct FramePose {
    Vec3 position{0.0f};
    float yaw = 0.0f;
};
FramePose rideFramePose(Vec3 placedAt, float placedYaw, float spawnYaw);
// The same from generator params {"placedAt": [x, y, z], "placedYaw": deg, "spawnYaw": deg}
// (each defaults to 0); `where` names the resource in errors.
FramePose rideFramePose(const nlohmann::json& params, const std::string& where);

class CourseBuilder {
public:
    // A group is one object: a compound mesh and a triangle collider of its solid pieces.
    int group(const std::string& name, const std::string& tag);

    // Static pieces. `euler` is degrees (z, then x, then y); positions are shape centres.
    void shape(int group, const Paint& paint, eng::MeshShape shape, Vec3 centre, Vec3 euler, bool solid);
    void box(int group, const Paint& paint, Vec3 centre, Vec3 size, Vec3 euler = Vec3(0.0f), bool solid = true);
    // A wedge rising along `yaw` from its foot at `foot` (ground level) to `height` over `length`.
    void wedge(int group, const Paint& paint, Vec3 foot, float yaw, float width, float height, float length,
               bool solid = true);
    // A cylinder standing on `base`.
    void post(int group, const Paint& paint, Vec3 base, float radius, float height, bool solid = true,
              int segments = 10);
    // A sphere, stretched by `scale` (tree crowns): never solid.
    void ball(int group, const Paint& paint, Vec3 centre, float radius, Vec3 scale = Vec3(1.0f), int segments = 8);
    // A side profile (x along `place.yaw`, y up, in metres from place.at) extruded `width` across.
    void profile(int group, const Paint& paint, const Place& place, std::vector<Vec2> outline, float width,
                 bool solid = true);

    // Pieces that are objects of their own.
    void groundSlab(const std::string& name, const std::string& tag, const Paint& paint, Vec3 topCentre, Vec3 size);
    void crate(Vec3 centre, float size, float yaw);
    // A painted stunt zone; with `trigger` it also holds the zone's trigger volume (tagged
    // "lava", "driftaus" or "endoo"), which fails a ride that does not do the zone's stunt.
    void zone(Zone kind, const Place& place, float width, float length, bool trigger = false);
    // An invisible trigger volume of its own, `size` centred on `centre`, turned by `yaw`.
    // A trigger volume standing on the ground at `base`, raised by half its height, with extra
    // components after its collider.
    void gate(const std::string& name, const std::string& tag, Vec3 base, Vec3 size, float yaw, nlohmann::json extra);
    void triggerVolume(const std::string& name, const std::string& tag, Vec3 centre, Vec3 size, float yaw = 0.0f);
    // The finish arch "maali": a trigger (tag "haastemaali") whose `haastemaali` ends the level.
    void finish(const Place& place, float width);
    // A surface made by code (a track ribbon): drawn with `paints` by sub-mesh, collided as is.
    void customSurface(const std::string& name, const std::string& tag, std::shared_ptr<const eng::MeshData> mesh,
                       std::vector<Paint> paints);
    void object(nlohmann::json object) { objects_.push_back(std::move(object)); }

    // The set: root `name` at the origin, its pieces under the child "course" at `frame`.
    nlohmann::json build(const std::string& name, const FramePose& frame) const;
    // Loads a built set into the template world and hands code-made surfaces to their renderers.
    eng::GameObject& load(eng::World& templates, const nlohmann::json& set, const std::string& resourceName) const;

    int objectCount() const;

private:
    struct Part {
        eng::MeshShape shape;
        Vec3 euler{0.0f};
        Paint paint;
        bool solid = true;
    };
    struct Group {
        std::string name;
        std::string tag;
        std::vector<Part> parts;
    };
    struct Custom {
        std::string name;
        std::shared_ptr<const eng::MeshData> mesh;
    };
    nlohmann::json groupJson(const Group& g) const;

    std::vector<Group> groups_;
    std::vector<nlohmann::json> objects_;
    std::vector<Custom> customs_;
};

// The material list entry of a paint.
nlohmann::json materialJson(const Paint& paint);
// Triangles of a mesh as a MeshCollider's fields, with equal corners welded.
nlohmann::json colliderFields(const eng::MeshData& mesh);

}  // namespace kaasu::course

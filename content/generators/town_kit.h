#pragma once
// Building blocks of the town generators: the town palette of shared materials, a compound mesh
// builder, pieces (one scene object each: a merged mesh plus box colliders) and street furniture
// (lamps, trees, parked cars, crates, ramps, barriers).
//
// Everything is written in the town's own space; a piece stores its parts and colliders relative
// to its origin, so a block's object sits at the block and its renderer culls with it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/generators/content_json.h"

namespace eng {
class GameObject;
class Random;
class World;
}  // namespace eng

namespace kaasu::town {

using nlohmann::json;
using content::Vec;

// A shared material of the towns. Every renderer that names one draws with the same material,
// so a town of hundreds of pieces uses a few dozen materials.
struct Paint {
    std::string_view name;
    std::array<float, 3> color{1.0f, 1.0f, 1.0f};
    float smoothness = 0.2f;   // 0 matte .. 1 glossy
    bool unlit = false;        // drawn at full colour (lamp glass)
};

// The palette entry of a name. Throws std::out_of_range for a name the palette lacks.
const Paint& paint(std::string_view name);
// The names of a palette family: "townwall" gives townwall1, townwall2, ...
const std::vector<std::string_view>& paintFamily(std::string_view family);

// `n` different names of a palette family, chosen at random.
std::vector<std::string_view> somePaints(std::string_view family, int n, eng::Random& rng);

// Turns a horizontal offset by a yaw in degrees (left-handed: 90 turns +z into +x).
Vec turnY(const Vec& v, float yawDegrees);
inline Vec add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// A compound mesh: parts in one renderer, a material slot per paint used.
class Mesh {
public:
    explicit Mesh(const Vec& origin = {0, 0, 0}) : origin_(origin) {}

    void box(const Vec& center, const Vec& size, std::string_view paint, const Vec& rotation = {0, 0, 0});
    // Upright unless rotated; `segments` around the axis (few: towns have many of them).
    void cylinder(const Vec& center, float radius, float height, std::string_view paint, int segments = 8,
                  const Vec& rotation = {0, 0, 0});
    void sphere(const Vec& center, float radius, std::string_view paint, int segments = 10);
    // A flat oval: a cylinder `height` tall with radii rx (along x) and rz (along z).
    void disc(const Vec& center, float rx, float rz, float height, std::string_view paint, int segments = 32);
    // A wedge rising along its +z turned by `yaw`.
    void ramp(const Vec& center, const Vec& size, float yaw, std::string_view paint);
    // A gable roof standing on `base` (the middle of its eaves): `width` across the ridge,
    // `length` along it, `height` from eaves to ridge. The ridge runs along z, or x when asked.
    void gable(const Vec& base, float width, float length, float height, bool ridgeAlongX, std::string_view paint);

    bool empty() const { return parts_.empty(); }
    // The MeshRenderer's fields.
    json rendererFields(bool castShadows = true) const;

private:
    void add(json part, std::string_view paint, const Vec& center);
    int slot(std::string_view paint);

    Vec origin_;
    json parts_ = json::array();
    std::vector<std::string> slots_;
};

// One scene object of a town: a merged mesh and box colliders around an origin, with a tag.
class Piece {
public:
    Piece(std::string name, const Vec& origin, std::string tag = {});

    bool castShadows = true;

    Mesh& mesh() { return mesh_; }
    const Vec& origin() const { return origin_; }
    // A solid box in town space (axis-aligned).
    void solid(const Vec& center, const Vec& size);
    // A box of town space given by its corners.
    void solidBetween(const Vec& lo, const Vec& hi);
    void child(json object) { children_.push_back(std::move(object)); }

    // The object; its position is its origin less `parentOrigin` (the origin of the piece it
    // is a child of).
    json toJson(const Vec& parentOrigin = {0, 0, 0}) const;

private:
    std::string name_;
    Vec origin_;
    std::string tag_;
    Mesh mesh_;
    json colliders_ = json::array();
    json children_ = json::array();
};

// A box-collider-only object with a tag, for surfaces whose look is drawn by another piece
// (a pavement drawn with its block). `center` is in its parent's space; the box turns by `yaw`.
json surfaceObject(const std::string& name, const Vec& center, const Vec& size, const std::string& tag,
                   float yaw = 0.0f);

// ---- street furniture (each adds its parts and colliders to a piece) ------------------------

// A street lamp standing at `base` with its arm reaching out along `yaw`.
void streetLamp(Piece& piece, const Vec& base, float yaw);
// A tree of the given crown diameter standing at `base`; the trunk is solid.
void tree(Piece& piece, const Vec& base, float crown, std::string_view leaves);
// A parked car standing on `base`, its nose along `yaw`; solid.
void parkedCar(Piece& piece, const Vec& base, float yaw, std::string_view body);
// A bench whose sitter faces along `yaw`; solid.
void bench(Piece& piece, const Vec& base, float yaw);

// Ramps and crates are objects of their own: the game tells them apart by tag, and crates move.
struct RampSize {
    float width = 5.0f;    // metres across
    float height = 1.5f;   // metres at the high end
    float length = 7.0f;   // metres from the lip on the ground to the high end
};
// Tagged "ramp": a wedge standing on `base` (the middle of its footprint at ground level),
// rising along `yaw`, with a triangle collider of the same shape.
json rampObject(const std::string& name, const Vec& base, float yaw, const RampSize& size, std::string_view paint);
// Tagged "palikka": a loose wooden crate of `edge` metres resting on `base`.
json crateObject(const std::string& name, const Vec& base, float edge, float yaw);

// Loads a town's JSON into the template world as the resource `name`.
eng::GameObject& loadTown(eng::World& templates, const json& town, const std::string& name);

}  // namespace kaasu::town

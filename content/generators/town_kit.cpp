/*
 * Holds the shared palette and the building kit that turns shapes into content JSON. A Mesh
 * collects drawn parts and gives each paint a material slot, and a Piece joins one mesh with box
 * colliders and child objects until toJson() writes them out as a single object. Street furniture
 * is drawn into a Piece the caller owns, while ramps and crates are objects of their own. Callers
 * place parts in town space, and mesh and piece subtract their origin on the way in, so positions
 * must not be made relative beforehand. The finished town goes through loadTown() into the
 * template world.
 */
#include "content/generators/town_kit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu::town {
namespace {

// The palette. A name keeps its colour everywhere: the first renderer naming a shared material
// makes it, so two towns must never disagree about one.
constexpr Paint palette[] = {
    // Ground
    {"townroad", {0.24f, 0.24f, 0.26f}, 0.15f},
    {"townpavement", {0.62f, 0.61f, 0.58f}, 0.1f},
    {"townkerb", {0.78f, 0.77f, 0.74f}, 0.1f},
    {"townplaza", {0.74f, 0.67f, 0.57f}, 0.15f},
    {"townplazaline", {0.62f, 0.56f, 0.48f}, 0.15f},
    {"townplazaemblem", {0.66f, 0.46f, 0.36f}, 0.2f},
    {"townmarking", {0.94f, 0.94f, 0.9f}, 0.2f},
    {"townmarkingyellow", {0.96f, 0.78f, 0.18f}, 0.2f},
    {"towngoal", {1.0f, 0.55f, 0.1f}, 0.3f, true},   // the town goal's beacon, bright from afar
    {"towngrass", {0.34f, 0.58f, 0.25f}, 0.05f},
    {"townpath", {0.76f, 0.68f, 0.52f}, 0.05f},
    {"townwater", {0.24f, 0.45f, 0.62f}, 0.9f},
    {"townstone", {0.62f, 0.61f, 0.58f}, 0.2f},
    {"townboundary", {0.52f, 0.5f, 0.48f}, 0.1f},
    // Walls of the city blocks
    {"townwall1", {0.78f, 0.73f, 0.64f}, 0.15f},
    {"townwall2", {0.62f, 0.35f, 0.27f}, 0.1f},
    {"townwall3", {0.55f, 0.6f, 0.67f}, 0.2f},
    {"townwall4", {0.87f, 0.85f, 0.81f}, 0.15f},
    {"townwall5", {0.44f, 0.46f, 0.5f}, 0.2f},
    {"townwall6", {0.74f, 0.58f, 0.4f}, 0.1f},
    {"townwall7", {0.48f, 0.62f, 0.58f}, 0.2f},
    {"townwall8", {0.84f, 0.69f, 0.6f}, 0.1f},
    // Walls of the old town's houses
    {"townpastel1", {0.94f, 0.84f, 0.56f}, 0.1f},
    {"townpastel2", {0.9f, 0.64f, 0.58f}, 0.1f},
    {"townpastel3", {0.64f, 0.8f, 0.86f}, 0.1f},
    {"townpastel4", {0.76f, 0.87f, 0.68f}, 0.1f},
    {"townpastel5", {0.96f, 0.94f, 0.88f}, 0.1f},
    {"townpastel6", {0.88f, 0.72f, 0.52f}, 0.1f},
    {"townpastel7", {0.8f, 0.66f, 0.82f}, 0.1f},
    // Windows, shop fronts and roofs
    {"townglass", {0.2f, 0.3f, 0.4f}, 0.8f},
    {"townglass2", {0.36f, 0.52f, 0.64f}, 0.85f},
    {"townshop", {0.14f, 0.16f, 0.19f}, 0.6f},
    {"townroof1", {0.34f, 0.34f, 0.36f}, 0.1f},
    {"townroof2", {0.58f, 0.58f, 0.56f}, 0.1f},
    {"townroof3", {0.5f, 0.46f, 0.4f}, 0.1f},
    {"townroofunit", {0.66f, 0.66f, 0.66f}, 0.3f},
    {"towntiles1", {0.68f, 0.27f, 0.18f}, 0.15f},
    {"towntiles2", {0.46f, 0.3f, 0.22f}, 0.15f},
    {"towntiles3", {0.36f, 0.39f, 0.44f}, 0.2f},
    {"towntiles4", {0.56f, 0.2f, 0.15f}, 0.15f},
    {"townawning1", {0.78f, 0.2f, 0.17f}, 0.1f},
    {"townawning2", {0.18f, 0.5f, 0.3f}, 0.1f},
    {"townawning3", {0.2f, 0.36f, 0.68f}, 0.1f},
    {"townawning4", {0.92f, 0.7f, 0.18f}, 0.1f},
    // Street furniture
    {"townlamppost", {0.2f, 0.22f, 0.24f}, 0.4f},
    {"townlamp", {1.0f, 0.95f, 0.78f}, 0.0f, true},
    {"towntrunk", {0.38f, 0.27f, 0.18f}, 0.05f},
    {"townleaves1", {0.24f, 0.5f, 0.2f}, 0.05f},
    {"townleaves2", {0.34f, 0.58f, 0.22f}, 0.05f},
    {"townleaves3", {0.18f, 0.4f, 0.22f}, 0.05f},
    {"townbench", {0.52f, 0.36f, 0.22f}, 0.1f},
    {"townramp1", {0.92f, 0.58f, 0.16f}, 0.3f},
    {"townramp2", {0.24f, 0.55f, 0.82f}, 0.3f},
    {"towncrate", {0.68f, 0.52f, 0.3f}, 0.05f},
    {"towncrateband", {0.44f, 0.31f, 0.17f}, 0.05f},
    {"townbarrier", {0.82f, 0.82f, 0.79f}, 0.1f},
    {"townbarrierstripe", {0.86f, 0.14f, 0.12f}, 0.2f},
    {"towncar1", {0.74f, 0.1f, 0.1f}, 0.7f},
    {"towncar2", {0.14f, 0.3f, 0.66f}, 0.7f},
    {"towncar3", {0.92f, 0.92f, 0.9f}, 0.7f},
    {"towncar4", {0.1f, 0.1f, 0.11f}, 0.7f},
    {"towncar5", {0.64f, 0.66f, 0.68f}, 0.7f},
    {"towncar6", {0.94f, 0.74f, 0.12f}, 0.7f},
    {"towncarglass", {0.12f, 0.15f, 0.2f}, 0.8f},
    {"towntyre", {0.07f, 0.07f, 0.07f}, 0.1f},
    // Scenery props: the blinking road flares
    {"townflare", {1.0f, 0.25f, 0.1f}, 0.0f, true},
};

// Rounds to three decimals, so 1.23456 becomes 1.235 and float noise stays out of the JSON. Angles
// and mass go through it too, and a size under half a millimetre would become zero.
float mm(float v) { return std::round(v * 1000.0f) / 1000.0f; }
json vec(const Vec& v) { return json::array({mm(v[0]), mm(v[1]), mm(v[2])}); }
Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The axis-aligned extent of a box turned about y.
Vec turnedExtent(const Vec& size, float yaw) {
    // Colliders of a Piece have no rotation, so a turned thing gets the upright box that encloses
    // it.
    const float r = yaw * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(r));
    const float s = std::fabs(std::sin(r));
    // A 1.8 by 4.3 m car becomes 4.3 by 1.8 at yaw 90, and about 4.31 by 4.31 at yaw 45, where the
    // box is clearly larger than the car.
    return {size[0] * c + size[2] * s, size[1], size[0] * s + size[2] * c};
}

}  // namespace

// Hands out a reference into the constant palette, so it stays valid for the whole run. An unknown
// name throws instead of falling back to some colour.
const Paint& paint(std::string_view name) {
    for (const Paint& p : palette)
        if (p.name == name) return p;
    throw std::out_of_range("town palette: no paint \"" + std::string(name) + "\"");
}

const std::vector<std::string_view>& paintFamily(std::string_view family) {
    // Each family is gathered once and kept. Map entries do not move when others are added, so the
    // returned references stay valid, and std::less<> allows the lookup by string_view without
    // building a string.
    static std::map<std::string, std::vector<std::string_view>, std::less<>> families;
    auto it = families.find(family);
    if (it == families.end()) {
        std::vector<std::string_view> names;
        for (const Paint& p : palette) {
            const std::string_view n = p.name;
            // The character after the prefix must be a digit: "towncar" takes towncar1 to towncar6
            // but not towncarglass. The bare family name is left out as well.
            if (n.size() > family.size() && n.substr(0, family.size()) == family &&
                std::isdigit(static_cast<unsigned char>(n[family.size()])))
                names.push_back(n);
        }
        // Thrown before the family is stored, so a misspelt name fails on each call instead of
        // leaving an empty list behind.
        if (names.empty()) throw std::out_of_range("town palette: no paint family \"" + std::string(family) + "\"");
        it = families.emplace(std::string(family), std::move(names)).first;
    }
    return it->second;
}

std::vector<std::string_view> somePaints(std::string_view family, int n, eng::Random& rng) {
    // Works on a copy, because the shuffle below would otherwise reorder the kept family for later
    // callers.
    std::vector<std::string_view> names = paintFamily(family);
    // Asking for more than the family has gives the whole family in random order.
    const int count = std::min(n, static_cast<int>(names.size()));
    // A shuffle that stops after `count` places: each place swaps with itself or a later one, so
    // no paint comes up twice. It takes one draw per paint returned, which callers with a fixed
    // seed depend on.
    for (int k = 0; k < count; ++k)
        std::swap(names[static_cast<std::size_t>(k)],
                  names[static_cast<std::size_t>(rng.range(k, static_cast<int>(names.size())))]);
    names.resize(static_cast<std::size_t>(count));
    return names;
}

// Yaw 90 turns +z into +x and +x into -z. Offsets turned here have to match parts given the same
// yaw as their rotation, or furniture would come apart.
Vec turnY(const Vec& v, float yawDegrees) {
    const float r = yawDegrees * 3.14159265f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c};
}

// ---- Mesh ---------------------------------------------------------------------------------

int Mesh::slot(std::string_view name) {
    paint(name);   // unknown names fail here, where the generator asked for them
    // A slot number is the paint's place in order of first use. rendererFields() lists the
    // materials in that same order, so slots must never be reordered or removed.
    const auto it = std::find(slots_.begin(), slots_.end(), name);
    if (it != slots_.end()) return static_cast<int>(it - slots_.begin());
    slots_.emplace_back(name);
    return static_cast<int>(slots_.size()) - 1;
}

void Mesh::add(json part, std::string_view name, const Vec& center) {
    part["position"] = vec(minus(center, origin_));
    const int s = slot(name);
    // The first paint is slot 0 and is left unsaid in the JSON; a part without the field belongs
    // to it.
    if (s != 0) part["material"] = s;
    parts_.push_back(std::move(part));
}

// Centre and size are in metres, and rotation is in degrees about the box's own middle. No
// rotation is written when it is zero, which keeps the JSON of a large town smaller.
void Mesh::box(const Vec& center, const Vec& size, std::string_view name, const Vec& rotation) {
    json part = {{"shape", "box"}, {"size", vec(size)}};
    if (rotation != Vec{0, 0, 0}) part["rotation"] = vec(rotation);
    add(std::move(part), name, center);
}

void Mesh::cylinder(const Vec& center, float radius, float height, std::string_view name, int segments,
                    const Vec& rotation) {
    // The axis stands upright unless rotated, so a lying cylinder such as a tyre needs a quarter
    // turn about z or x.
    json part = {{"shape", "cylinder"}, {"radius", mm(radius)}, {"height", mm(height)}, {"segments", segments}};
    if (rotation != Vec{0, 0, 0}) part["rotation"] = vec(rotation);
    add(std::move(part), name, center);
}

void Mesh::sphere(const Vec& center, float radius, std::string_view name, int segments) {
    add({{"shape", "sphere"}, {"radius", mm(radius)}, {"segments", segments}}, name, center);
}

void Mesh::disc(const Vec& center, float rx, float rz, float height, std::string_view name, int segments) {
    // An ellipse is a cylinder of radius 1 stretched by rx and rz. Its height is given directly,
    // so the y scale stays 1.
    add({{"shape", "cylinder"}, {"radius", 1.0f}, {"height", mm(height)}, {"segments", segments},
         {"scale", vec({rx, 1.0f, rz})}},
        name, center);
}

// The slope climbs from the -z edge to the +z edge before the yaw is applied.
void Mesh::ramp(const Vec& center, const Vec& size, float yaw, std::string_view name) {
    json part = {{"shape", "ramp"}, {"size", vec(size)}};
    if (yaw != 0.0f) part["rotation"] = vec({0, yaw, 0});
    add(std::move(part), name, center);
}

void Mesh::gable(const Vec& base, float width, float length, float height, bool ridgeAlongX, std::string_view name) {
    // The outline starts at y 0, so `base` is the middle of the gable's underside and not its
    // centre. A width of 8 and a height of 3 give the corners (-4, 0), (4, 0) and (0, 3).
    const float h = width * 0.5f;
    json part = {{"shape", "extrusion"},
                 {"outline", json::array({json::array({mm(-h), 0.0f}), json::array({mm(h), 0.0f}),
                                          json::array({0.0f, mm(height)})})},
                 {"depth", mm(length)}};
    // The outline lies across x with the depth along z: turned a quarter, the ridge runs along x.
    if (ridgeAlongX) part["rotation"] = vec({0, 90, 0});
    add(std::move(part), name, base);
}

json Mesh::rendererFields(bool castShadows) const {
    json materials = json::array();
    for (const std::string& name : slots_) {
        // Cannot fail here, as slot() has already looked up each name it stored.
        const Paint& p = paint(name);
        json m = {{"name", name}, {"color", {p.color[0], p.color[1], p.color[2], 1.0f}}, {"smoothness", p.smoothness}};
        // Unlit paints show their full colour whatever the light, which lets lamps, flares and the
        // goal beacon stand out at night.
        if (p.unlit) m["shader"] = "Unlit/Color";
        materials.push_back(std::move(m));
    }
    json fields = {{"parts", parts_}, {"materials", std::move(materials)}};
    // Written just when shadows are off, so a missing field means that they are cast.
    if (!castShadows) fields["castShadows"] = false;
    return fields;
}

// ---- Piece --------------------------------------------------------------------------------

Piece::Piece(std::string name, const Vec& origin, std::string tag)
    : name_(std::move(name)), origin_(origin), tag_(std::move(tag)), mesh_(origin) {}

void Piece::solid(const Vec& center, const Vec& size) {
    // The box stays aligned with the piece, since no rotation is stored; turned furniture passes
    // its enclosing size instead.
    colliders_.push_back({{"center", vec(minus(center, origin_))}, {"size", vec(size)}});
}

// `lo` must be the smaller corner on all three axes, otherwise the size comes out negative.
void Piece::solidBetween(const Vec& lo, const Vec& hi) {
    solid({(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (lo[2] + hi[2]) * 0.5f},
          {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

// The position is written relative to parentOrigin, so a nested piece needs its parent's origin
// here. Mesh parts and colliders are relative to this piece already and do not change with the
// parent.
json Piece::toJson(const Vec& parentOrigin) const {
    json o = content::object(name_, {mm(origin_[0] - parentOrigin[0]), mm(origin_[1] - parentOrigin[1]),
                                     mm(origin_[2] - parentOrigin[2])});
    if (!tag_.empty()) o["tag"] = tag_;
    // Pieces with nothing drawn get no renderer, so a piece can serve as a plain holder of
    // colliders or children.
    if (!mesh_.empty()) content::addComponent(o, "MeshRenderer", mesh_.rendererFields(castShadows));
    // One component per box, so a single object can carry many separate solids.
    for (const json& c : colliders_) content::addComponent(o, "BoxCollider", c);
    if (!children_.empty()) o["children"] = children_;
    return o;
}

// An invisible solid that carries its own tag. Unlike the boxes of a Piece it can be turned,
// because the yaw belongs to the object. The centre is relative to whatever parent the caller
// hangs it on.
json surfaceObject(const std::string& name, const Vec& center, const Vec& size, const std::string& tag, float yaw) {
    json o = content::object(name, {mm(center[0]), mm(center[1]), mm(center[2])}, {0, mm(yaw), 0});
    o["tag"] = tag;
    content::addComponent(o, "BoxCollider", {{"size", vec(size)}});
    return o;
}

// ---- street furniture -----------------------------------------------------------------------

namespace {
constexpr float lampHeight = 6.5f;   // metres to the arm
constexpr float lampReach = 1.5f;    // metres the arm reaches over the road
}  // namespace

void streetLamp(Piece& piece, const Vec& base, float yaw) {
    Mesh& m = piece.mesh();
    m.box(add(base, {0, 0.25f, 0}), {0.36f, 0.5f, 0.36f}, "townlamppost");
    m.box(add(base, {0, lampHeight * 0.5f, 0}), {0.17f, lampHeight, 0.17f}, "townlamppost");
    // The arm reaches towards +z at yaw 0, and cellLamps picks its yaws by that.
    const Vec out = turnY({0, 0, 1}, yaw);
    auto along = [&](float d, float y) { return add(base, {out[0] * d, y, out[2] * d}); };
    // The arm is 0.1 m longer than its reach and centred halfway out, so it goes 5 cm into the
    // post and 5 cm past the lamp's middle.
    m.box(along(lampReach * 0.5f, lampHeight), {0.08f, 0.08f, lampReach + 0.1f}, "townlamppost", {0, yaw, 0});
    // Hung 0.12 m lower, which brings the top of the lamp to the underside of the arm at 6.46 m.
    m.box(along(lampReach, lampHeight - 0.12f), {0.34f, 0.16f, 0.7f}, "townlamp", {0, yaw, 0});
    // Just the post stops a rider; the arm and the lamp have no collider.
    piece.solid(add(base, {0, lampHeight * 0.5f, 0}), {0.36f, lampHeight, 0.36f});
}

void tree(Piece& piece, const Vec& base, float crown, std::string_view leaves) {
    Mesh& m = piece.mesh();
    // A wider crown gets a taller trunk: a crown of 4 m stands on 3.6 m, so its main ball, centred
    // at 5 m with a radius of 2 m, reaches down to 3 m and hides the trunk's end.
    const float trunk = 2.2f + crown * 0.35f;
    m.cylinder(add(base, {0, trunk * 0.5f, 0}), 0.12f + crown * 0.03f, trunk, "towntrunk", 6);
    const float r = crown * 0.5f;
    m.sphere(add(base, {0, trunk + r * 0.7f, 0}), r, leaves, 10);
    // A second, smaller lobe off the side so trees are not all perfect balls.
    m.sphere(add(base, {r * 0.45f, trunk + r * 1.25f, -r * 0.3f}), r * 0.7f, leaves, 8);
    // The leaves have no collider, so one can ride under the crown and hit just the trunk.
    piece.solid(add(base, {0, trunk * 0.5f, 0}), {0.5f, trunk, 0.5f});
}

void parkedCar(Piece& piece, const Vec& base, float yaw, std::string_view body) {
    Mesh& m = piece.mesh();
    // Turns a part's offset about the car's middle. Each part also gets the yaw as its own
    // rotation, as the offset alone would move it without turning it.
    auto at = [&](const Vec& local) { return add(base, turnY(local, yaw)); };
    // The front is at local +z, and the cabin and roof sit a little behind the middle. Heights are
    // from the ground: body 0.27 to 0.97 m, glass up to 1.56 m and roof up to 1.64 m. The tyres
    // are 1.9 m long and so show 5 cm on each side of the body.
    m.box(at({0, 0.62f, 0}), {1.8f, 0.7f, 4.3f}, body, {0, yaw, 0});
    m.box(at({0, 1.26f, -0.25f}), {1.62f, 0.6f, 2.3f}, "towncarglass", {0, yaw, 0});
    m.box(at({0, 1.6f, -0.3f}), {1.58f, 0.08f, 2.0f}, body, {0, yaw, 0});
    // One tyre cylinder per axle: the body hides its middle, and a town has hundreds of cars.
    for (const float z : {-1.4f, 1.4f}) m.cylinder(at({0, 0.34f, z}), 0.34f, 1.9f, "towntyre", 8, {0, yaw, 90});
    // One box from the ground to 1.66 m stands for the whole car, gap under the body included.
    piece.solid(add(base, {0, 0.83f, 0}), turnedExtent({1.8f, 1.66f, 4.3f}, yaw));
}

void bench(Piece& piece, const Vec& base, float yaw) {
    Mesh& m = piece.mesh();
    // A sitter faces local +z: the backrest stands 0.22 m behind the middle of the seat.
    auto at = [&](const Vec& local) { return add(base, turnY(local, yaw)); };
    m.box(at({0, 0.45f, 0}), {1.8f, 0.07f, 0.45f}, "townbench", {0, yaw, 0});
    m.box(at({0, 0.75f, -0.22f}), {1.8f, 0.4f, 0.06f}, "townbench", {0, yaw, 0});
    for (const float x : {-0.75f, 0.75f}) m.box(at({x, 0.22f, 0}), {0.08f, 0.44f, 0.45f}, "townlamppost", {0, yaw, 0});
    // The box reaches from the ground to 1 m, closing the space under the seat as well.
    piece.solid(add(base, {0, 0.5f, 0}), turnedExtent({1.8f, 1.0f, 0.5f}, yaw));
}

json rampObject(const std::string& name, const Vec& base, float yaw, const RampSize& size, std::string_view paintName) {
    const float hw = size.width * 0.5f;
    const float hh = size.height * 0.5f;
    const float hl = size.length * 0.5f;
    // `base` is the middle of the footprint on the ground. The object itself sits half a height
    // up, because mesh and collider are both built around its centre; the yaw on the object turns
    // them together.
    json o = content::object(name, {mm(base[0]), mm(base[1] + hh), mm(base[2])}, {0, yaw, 0});
    o["tag"] = "ramp";
    Mesh m;
    m.ramp({0, 0, 0}, {size.width, size.height, size.length}, 0.0f, paintName);
    // Dark rails along the edges of the running surface make the slope readable from afar.
    const float slope = std::atan2(size.height, size.length) * 180.0f / 3.14159265f;
    // The length of the slope itself, longer than the footprint: 4 m long and 3 m high gives rails
    // of 5 m, tilted by about 36.9 degrees.
    const float rail = std::sqrt(size.height * size.height + size.length * size.length);
    for (const float x : {-hw + 0.1f, hw - 0.1f})
        m.box({x, 0.02f, 0}, {0.2f, 0.06f, rail}, "townlamppost", {-slope, 0, 0});
    content::addComponent(o, "MeshRenderer", m.rendererFields());
    // The wedge as triangles, the same shape as the mesh: low edge at -z, high face at +z.
    const json vertices = json::array({vec({-hw, -hh, -hl}), vec({hw, -hh, -hl}), vec({-hw, -hh, hl}),
                                       vec({hw, -hh, hl}), vec({-hw, hh, hl}), vec({hw, hh, hl})});
    // Corners 0 and 1 are the low edge, 2 and 3 the foot of the high end, 4 and 5 its top. The
    // corners of each triangle run so that its cross product points out of the wedge, and this
    // order must be kept when corners change. Three rectangles of two triangles and two side
    // triangles make eight.
    const json indices = json::array({0, 4, 5, 0, 5, 1,     // running surface
                                      2, 3, 5, 2, 5, 4,     // high end
                                      0, 1, 3, 0, 3, 2,     // bottom
                                      0, 2, 4, 1, 5, 3});   // sides
    // Uses triangles because a box cannot follow the slope. The numbers must match the size given
    // to the drawn ramp, or wheels would float over it or sink in.
    content::addComponent(o, "MeshCollider", {{"vertices", vertices}, {"indices", indices}});
    return o;
}

json crateObject(const std::string& name, const Vec& base, float edge, float yaw) {
    // `base` is the point under the crate, so stacked crates need bases one edge apart in height.
    // Mass grows with volume: 30 for an edge of 1 m, but just 3.75 for 0.5 m.
    json o = content::object(name, {mm(base[0]), mm(base[1] + edge * 0.5f), mm(base[2])}, {0, yaw, 0});
    o["tag"] = "palikka";
    Mesh m;
    m.box({0, 0, 0}, {edge, edge, edge}, "towncrate");
    // The bands stand 2 cm out from each side so that they do not share a plane with the wood.
    for (const float y : {-edge * 0.3f, edge * 0.3f}) m.box({0, y, 0}, {edge + 0.04f, edge * 0.12f, edge + 0.04f}, "towncrateband");
    content::addComponent(o, "MeshRenderer", m.rendererFields());
    // Light enough that a bike knocks a stack over instead of stopping dead.
    content::addComponent(o, "RigidBody", {{"mass", mm(30.0f * edge * edge * edge)}, {"drag", 0.1f}, {"angularDrag", 0.2f}});
    // The bands are left out of the collider, so crates meet at their plain faces and rest flat on
    // each other.
    content::addComponent(o, "BoxCollider", {{"size", vec({edge, edge, edge})}});
    return o;
}

eng::GameObject& loadTown(eng::World& templates, const json& town, const std::string& name) {
    // The loader lives just for this call while the object's reference is handed on, so the object
    // has to belong to the template world. The town arrives as ready JSON, and the path-like text
    // built from its name says where it came from.
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(town, "content/resources/" + name + ".json (town generator)");
}

}  // namespace kaasu::town

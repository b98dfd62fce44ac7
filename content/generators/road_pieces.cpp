// The endless road's decorations: grass mounds beside it, obstacles the generator drops onto a
// lane (loose bodies tagged "este": riding into one ends the ride) and props at the roadside.
// Each piece's origin is where it stands, on the ground.
#include <functional>
#include <map>

#include "content/generators/course_kit.h"
#include "content/generators/road_tiles.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using course::Paint;
using eng::Vec3;
using nlohmann::json;

namespace {

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

// A compound mesh being put together, a material slot per paint.
class Parts {
public:
    void add(const char* shape, const Paint& paint, Vec3 at, Vec3 size, Vec3 euler = Vec3(0.0f), int segments = 12) {
        json p = {{"shape", shape}, {"position", vec(at)}, {"material", slot(paint)}};
        if (euler != Vec3(0.0f)) p["rotation"] = vec(euler);
        if (std::string(shape) == "cylinder") {
            p["radius"] = size.x * 0.5f;
            p["height"] = size.y;
            p["segments"] = segments;
        } else if (std::string(shape) == "sphere") {
            // Round parts take their radius from x and are stretched to the other two sizes.
            p["radius"] = size.x * 0.5f;
            p["scale"] = {1.0f, size.y / size.x, size.z / size.x};
            p["segments"] = segments;
        } else {
            p["size"] = vec(size);
        }
        parts_.push_back(std::move(p));
    }
    json renderer(bool shadows = true) const {
        json fields = {{"parts", parts_}, {"materials", materials_}};
        if (!shadows) fields["castShadows"] = false;
        return {{"type", "MeshRenderer"}, {"fields", std::move(fields)}};
    }

private:
    int slot(const Paint& paint) {
        auto [it, added] = slots_.try_emplace(paint.name, static_cast<int>(slots_.size()));
        if (added) materials_.push_back(course::materialJson(paint));
        return it->second;
    }
    json parts_ = json::array();
    json materials_ = json::array();
    std::map<std::string, int> slots_;
};

json box(Vec3 centre, Vec3 size) { return {{"type", "BoxCollider"}, {"fields", {{"center", vec(centre)}, {"size", vec(size)}}}}; }

// A loose obstacle: one body for all of its colliders, heavy enough to stop a bike.
json obstacle(const std::string& name, const Parts& look, json colliders, float mass) {
    json o = {{"name", name}, {"tag", course::tag::obstacle}, {"position", {0, 0, 0}}};
    o["components"] = json::array({look.renderer()});
    for (json& c : colliders) o["components"].push_back(std::move(c));
    o["components"].push_back({{"type", "RigidBody"}, {"fields", {{"mass", mass}, {"drag", 0.05f}, {"angularDrag", 0.2f}}}});
    return o;
}

json prop(const std::string& name, const Parts& look, json collider) {
    json o = {{"name", name}, {"position", {0, 0, 0}}};
    o["components"] = json::array({look.renderer(), std::move(collider)});
    return o;
}

const Paint hillPaints[] = {{"road_hill_mat_1", 0.29f, 0.50f, 0.20f}, {"road_hill_mat_2", 0.36f, 0.52f, 0.24f},
                            {"road_hill_mat_3", 0.25f, 0.44f, 0.19f}};

// A grass mound `size` across, its top a quarter of that above the ground. Scenery only: no
// collider, so a mound that a sharp bend brings over the road never blocks it.
json hill(const std::string& name, float size, int variant) {
    Parts look;
    look.add("sphere", hillPaints[variant % 3], {0.0f, -size * 0.1f, 0.0f}, {size, size * 0.7f, size}, Vec3(0.0f), 20);
    json o = {{"name", name}, {"position", {0, 0, 0}}};
    o["components"] = json::array({look.renderer()});
    return o;
}

json barrier(const std::string& name) {
    // A striped plank barrier on two trestles, 3 m across the lane.
    Parts look;
    for (const float x : {-1.2f, 1.2f}) {
        look.add("box", course::paint::steel, {x, 0.45f, 0.0f}, {0.12f, 0.9f, 0.7f});
        look.add("box", course::paint::steel, {x, 0.04f, 0.0f}, {0.4f, 0.08f, 0.9f});
    }
    for (int i = 0; i < 6; ++i)
        look.add("box", i % 2 ? course::paint::white : course::paint::red, {-1.25f + 0.5f * i, 0.8f, 0.0f},
                 {0.5f, 0.28f, 0.1f});
    for (int i = 0; i < 6; ++i)
        look.add("box", i % 2 ? course::paint::red : course::paint::white, {-1.25f + 0.5f * i, 0.45f, 0.0f},
                 {0.5f, 0.22f, 0.1f});
    return obstacle(name, look, json::array({box({0.0f, 0.5f, 0.0f}, {3.0f, 1.0f, 0.8f})}), 90.0f);
}

json cones(const std::string& name) {
    // Four traffic cones in a square on one shared base.
    Parts look;
    for (const float x : {-0.6f, 0.6f})
        for (const float z : {-0.6f, 0.6f}) {
            look.add("box", course::paint::black, {x, 0.03f, z}, {0.5f, 0.06f, 0.5f});
            look.add("cylinder", course::paint::orange, {x, 0.2f, z}, {0.36f, 0.28f, 0.36f});
            look.add("cylinder", course::paint::white, {x, 0.41f, z}, {0.27f, 0.14f, 0.27f});
            look.add("cylinder", course::paint::orange, {x, 0.6f, z}, {0.18f, 0.24f, 0.18f});
        }
    return obstacle(name, look, json::array({box({0.0f, 0.36f, 0.0f}, {1.7f, 0.72f, 1.7f})}), 25.0f);
}

json crates(const std::string& name) {
    // Two crates side by side and one on top.
    constexpr float s = 0.9f;
    Parts look;
    json colliders = json::array();
    for (const Vec3 c : {Vec3(-s * 0.52f, s * 0.5f, 0.0f), Vec3(s * 0.52f, s * 0.5f, 0.0f), Vec3(0.0f, s * 1.5f, 0.0f)}) {
        look.add("box", course::paint::crate, c, Vec3(s));
        look.add("box", course::paint::timber, c, {s * 1.03f, s * 0.16f, s * 1.03f});
        look.add("box", course::paint::timber, c, {s * 0.16f, s * 1.03f, s * 1.03f});
        colliders.push_back(box(c, Vec3(s)));
    }
    return obstacle(name, look, std::move(colliders), 60.0f);
}

json tree(const std::string& name, bool fir) {
    Parts look;
    if (fir) {
        look.add("cylinder", course::paint::bark, {0.0f, 1.0f, 0.0f}, {0.4f, 3.0f, 0.4f}, Vec3(0.0f), 8);
        for (int i = 0; i < 3; ++i)
            look.add("sphere", course::paint::fir, {0.0f, 2.6f + 1.5f * i, 0.0f},
                     {3.4f - 0.9f * i, 2.6f, 3.4f - 0.9f * i}, Vec3(0.0f), 10);
    } else {
        look.add("cylinder", course::paint::bark, {0.0f, 1.5f, 0.0f}, {0.45f, 4.0f, 0.45f}, Vec3(0.0f), 8);
        look.add("sphere", course::paint::leaf, {0.0f, 4.6f, 0.0f}, {4.4f, 3.6f, 4.4f}, Vec3(0.0f), 12);
        look.add("sphere", course::paint::leaf, {0.8f, 3.8f, 0.5f}, {2.6f, 2.2f, 2.6f}, Vec3(0.0f), 10);
    }
    return prop(name, look, box({0.0f, 1.5f, 0.0f}, {0.5f, 4.0f, 0.5f}));
}

json sign(const std::string& name) {
    // A bend warning facing the oncoming rider: a yellow board with a black chevron on a post.
    Parts look;
    look.add("cylinder", course::paint::steel, {0.0f, 1.0f, 0.0f}, {0.1f, 3.0f, 0.1f}, Vec3(0.0f), 8);
    look.add("box", course::paint::yellow, {0.0f, 2.3f, -0.08f}, {1.0f, 1.0f, 0.05f}, {0.0f, 0.0f, 45.0f});
    look.add("box", course::paint::black, {0.0f, 2.3f, -0.11f}, {0.15f, 0.6f, 0.02f}, {0.0f, 0.0f, 45.0f});
    return prop(name, look, box({0.0f, 1.2f, 0.0f}, {0.2f, 2.6f, 0.2f}));
}

json lamp(const std::string& name) {
    // A street lamp with a head on each side, so it suits either side of the road.
    const Paint light{"road_lamp_mat", 1.0f, 0.92f, 0.6f, "Unlit/Color"};
    Parts look;
    look.add("cylinder", course::paint::steel, {0.0f, 3.25f, 0.0f}, {0.18f, 7.5f, 0.18f}, Vec3(0.0f), 8);
    look.add("box", course::paint::steel, {0.0f, 6.9f, 0.0f}, {3.0f, 0.1f, 0.12f});
    for (const float x : {-1.4f, 1.4f}) {
        look.add("box", course::paint::steel, {x, 6.82f, 0.0f}, {0.6f, 0.14f, 0.3f});
        look.add("box", light, {x, 6.73f, 0.0f}, {0.5f, 0.04f, 0.22f});
    }
    return prop(name, look, box({0.0f, 3.25f, 0.0f}, {0.25f, 7.5f, 0.25f}));
}

}  // namespace

eng::GameObject& generateRoadPiece(eng::World& templates, const json& params, const std::string& name) {
    const std::string where = "content/resources/" + name + ".json";
    const std::string piece = params.value("piece", std::string());
    json o;
    if (piece == "hill") {
        if (!params.contains("size") || !params["size"].is_number() || params["size"].get<float>() <= 0.0f)
            throw eng::ContentError(where + ": /params/size: expected a positive number of metres");
        o = hill(name, params["size"].get<float>(), params.value("variant", 0));
    } else if (piece == "barrier") {
        o = barrier(name);
    } else if (piece == "cones") {
        o = cones(name);
    } else if (piece == "crates") {
        o = crates(name);
    } else if (piece == "fir" || piece == "tree") {
        o = tree(name, piece == "fir");
    } else if (piece == "sign") {
        o = sign(name);
    } else if (piece == "lamp") {
        o = lamp(name);
    } else {
        throw eng::ContentError(where +
                                ": /params/piece: expected hill, barrier, cones, crates, fir, tree, sign or lamp");
    }
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(o, where + " (road piece generator)");
}

}  // namespace kaasu

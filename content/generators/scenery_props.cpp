#include "content/generators/scenery_props.h"

#include <string>

#include "content/generators/content_json.h"
#include "content/generators/town_kit.h"

namespace kaasu::props {

namespace {

using nlohmann::json;
using content::Vec;

Vec plus(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// A visible box or other primitive as an object of its own; `solid` gives it a box collider of
// its size (boxes only).
json part(const std::string& name, const Vec& at, const std::string& shape, const Vec& size, const Vec& color,
          bool solid = false, const Vec& rotation = {0, 0, 0}) {
    json o = content::object(name, at, rotation);
    content::addShape(o, shape, size, color);
    if (solid) content::addComponent(o, "BoxCollider", {{"size", size}});
    return o;
}

// An invisible trigger volume standing on the ground at `base` that calls `operation` of the
// object named `target` when the bike rides in.
json trigger(const std::string& name, const Vec& base, const Vec& size, const std::string& target,
             const std::string& operation) {
    json o = content::object(name, {base[0], base[1] + size[1] * 0.5f, base[2]});
    content::addComponent(o, "BoxCollider", {{"isTrigger", true}, {"size", size}});
    content::addComponent(o, "TriggerEvent",
                          {{"rootName", "mopo"}, {"onEnter", json::array({{{"targetName", target}, {"operation", operation}}})}});
    return o;
}

// Its trigger reaches 8 m round the stand: the collapse comes 0.82 s after the bike rides in, so
// a bike at speed meets it breaking up.
constexpr float standReach = 16.0f;

// A market stall: child 0 the price sign (it goes with the stand), children 1 to 4 the canopy,
// the two posts and the counter (they fall loose), child 5 the produce on the counter.
json marketStall(const std::string& name, const Vec& base, float yaw, const Vec& canopy) {
    json o = content::object(name, base, {0, yaw, 0});
    content::addComponent(o, "hajoavateline", {{"brokenwood", {{"resource", "brokenwood"}}}});
    const Vec wood{0.55f, 0.38f, 0.2f};
    o["children"] = json::array({
        part("price sign", {0.0f, 1.25f, -0.42f}, "box", {0.6f, 0.3f, 0.04f}, {0.95f, 0.93f, 0.85f}),
        part("canopy", {0.0f, 2.3f, 0.1f}, "box", {2.8f, 0.12f, 1.8f}, canopy, true, {-8, 0, 0}),
        // The posts lean a little, so once loose they topple and the canopy slides off.
        part("left post", {-1.25f, 1.1f, 0.0f}, "box", {0.12f, 2.2f, 0.12f}, wood, true, {0, 0, 5}),
        part("right post", {1.25f, 1.1f, 0.0f}, "box", {0.12f, 2.2f, 0.12f}, wood, true, {4, 0, -5}),
        part("counter", {0.0f, 0.5f, -0.1f}, "box", {2.4f, 1.0f, 0.8f}, wood, true),
        part("produce", {0.0f, 1.08f, -0.1f}, "box", {2.0f, 0.16f, 0.6f}, {0.9f, 0.45f, 0.12f}),
    });
    return o;
}

// An oil-barrel rack: child 0 its base frame, children 1 to 4 the shelf boards and uprights,
// children 5 and 6 the two barrels that are thrown apart.
json oilRack(const std::string& name, const Vec& base, float yaw) {
    json o = content::object(name, base, {0, yaw, 0});
    content::addComponent(o, "hajoavateline", json::object());
    const Vec steel{0.3f, 0.32f, 0.35f};
    const Vec barrel{0.12f, 0.35f, 0.62f};
    json barrelLeft = part("barrel left", {-0.7f, 1.35f, 0.0f}, "cylinder", {0.6f, 0.9f, 0.6f}, barrel);
    content::addComponent(barrelLeft, "BoxCollider", {{"size", {0.6f, 0.9f, 0.6f}}});
    json barrelRight = part("barrel right", {0.7f, 1.35f, 0.0f}, "cylinder", {0.6f, 0.9f, 0.6f}, {0.8f, 0.16f, 0.1f});
    content::addComponent(barrelRight, "BoxCollider", {{"size", {0.6f, 0.9f, 0.6f}}});
    o["children"] = json::array({
        part("rack base", {0.0f, 0.05f, 0.0f}, "box", {2.4f, 0.1f, 0.9f}, steel),
        part("shelf", {0.0f, 0.85f, 0.0f}, "box", {2.4f, 0.08f, 0.9f}, steel, true),
        part("left upright", {-1.15f, 0.9f, 0.0f}, "box", {0.08f, 1.8f, 0.9f}, steel, true),
        part("right upright", {1.15f, 0.9f, 0.0f}, "box", {0.08f, 1.8f, 0.9f}, steel, true),
        part("low barrels", {0.0f, 0.45f, 0.0f}, "box", {2.0f, 0.7f, 0.7f}, {0.15f, 0.4f, 0.2f}, true),
        std::move(barrelLeft),
        std::move(barrelRight),
    });
    return o;
}

// A stand with the trigger volume round it.
void addStand(std::vector<json>& out, json stand) {
    const std::string name = stand["name"];
    const Vec base = stand["position"].get<Vec>();
    out.push_back(trigger(name + " trigger", base, {standReach, 3.0f, standReach}, name, "kaantyy"));
    out.push_back(std::move(stand));
}

// Chimney smoke: missing on some roofs, by the smoke's own draw when it is made.
json smoke(const std::string& name, const Vec& at) {
    json o = content::object(name, at);
    content::addComponent(o, "ParticleSystem",
                          {{"startColor", {0.55f, 0.55f, 0.57f, 0.45f}},
                           {"rate", 6.0f},
                           {"startSpeed", 1.2f},
                           {"startSize", 1.4f},
                           {"startLifetime", 3.5f},
                           {"playOnAwake", true}});
    content::addComponent(o, "SchornsteinRauch", json::object());
    return o;
}

// A road flare: a small glowing block that blinks (its mesh starts hidden; the first flip shows it).
json flare(const std::string& name, const Vec& base) {
    json o = content::object(name, plus(base, {0.0f, 0.15f, 0.0f}));
    content::addComponent(o, "MeshRenderer",
                          {{"shape", {{"shape", "box"}, {"size", {0.25f, 0.3f, 0.25f}}}},
                           {"materials", {{{"shader", "Unlit/Color"}, {"color", {1.0f, 0.25f, 0.1f, 1.0f}}}}}},
                          false);
    content::addComponent(o, "flarekoodi", json::object());
    return o;
}

// A sign on a post whose board spins by `suunta` (0 rolls slowly, 11 and others flip fast).
json spinningSign(const std::string& name, const Vec& base, float yaw, int suunta, const Vec& color) {
    json o = content::object(name, base, {0, yaw, 0});
    json board = part("board", {0.0f, 3.2f, 0.0f}, "box", {1.8f, 1.8f, 0.1f}, color);
    content::addComponent(board, "pyorii", {{"suunta", suunta}});
    o["children"] = json::array({part("post", {0.0f, 1.5f, 0.0f}, "cylinder", {0.14f, 3.0f, 0.14f}, {0.3f, 0.3f, 0.32f}, false),
                                 std::move(board)});
    content::addComponent(o, "BoxCollider", {{"center", {0.0f, 1.5f, 0.0f}}, {"size", {0.2f, 3.0f, 0.2f}}});
    return o;
}

// A house of the park's little town with a chimney and its smoke.
json house(const std::string& name, const Vec& base, const Vec& wall, const Vec& roof) {
    json o = content::object(name, base);
    content::addShape(o, "box", {8.0f, 5.0f, 6.0f}, wall);
    o["position"] = json::array({base[0], base[1] + 2.5f, base[2]});
    content::addComponent(o, "BoxCollider", {{"size", {8.0f, 5.0f, 6.0f}}});
    o["children"] = json::array({
        part("roof", {0.0f, 3.1f, 0.0f}, "box", {8.6f, 1.2f, 6.6f}, roof),
        part("chimney", {2.4f, 4.0f, 1.2f}, "box", {0.7f, 1.8f, 0.7f}, {0.5f, 0.3f, 0.24f}),
        smoke("chimney smoke", {2.4f, 5.1f, 1.2f}),
    });
    return o;
}

}  // namespace

std::vector<json> parkScenery() {
    std::vector<json> out;
    // Two stalls and an oil rack beside the main line, past the first gap jump.
    addStand(out, marketStall("marketstall 1", {-14.0f, 0.0f, 142.0f}, 90.0f, {0.85f, 0.2f, 0.16f}));
    addStand(out, marketStall("marketstall 2", {-14.0f, 0.0f, 150.0f}, 90.0f, {0.2f, 0.5f, 0.85f}));
    addStand(out, oilRack("oilteline 1", {14.0f, 0.0f, 146.0f}, -90.0f));

    // A crane by the right-hand quarter pipe: its load hangs over a trigger pad and drops once.
    const Vec crane{30.0f, 0.0f, 262.0f};
    const Vec yellow{0.95f, 0.75f, 0.12f};
    out.push_back(part("crane mast", plus(crane, {-6.0f, 7.0f, 0.0f}), "box", {1.0f, 14.0f, 1.0f}, yellow, true));
    out.push_back(part("crane jib", plus(crane, {-2.0f, 14.2f, 0.0f}), "box", {10.0f, 0.6f, 0.8f}, yellow));
    json hoist = content::object("crane 1", plus(crane, {0.0f, 0.0f, 0.0f}));
    content::addComponent(hoist, "nosturi", json::object());
    json load = part("crane load", {0.0f, 9.0f, 0.0f}, "box", {2.0f, 1.0f, 2.0f}, {0.62f, 0.3f, 0.22f}, true);
    hoist["children"] = json::array({part("crane cable", {0.0f, 11.8f, 0.0f}, "box", {0.06f, 4.6f, 0.06f}, {0.15f, 0.15f, 0.15f}),
                                     std::move(load)});
    out.push_back(std::move(hoist));
    out.push_back(trigger("crane 1 trigger", crane, {8.0f, 3.0f, 8.0f}, "crane 1", "kaantyy"));
    out.push_back(part("crane pad", plus(crane, {0.0f, 0.01f, 0.0f}), "box", {6.0f, 0.02f, 6.0f}, {0.9f, 0.8f, 0.1f}));

    // Tipping plates: each turns over its middle when the bike rides onto it, the far end rising
    // ten degrees into a kicker (they face back down the course, so the near end sinks).
    for (int i = 0; i < 2; ++i) {
        const std::string name = "tipping plate " + std::to_string(i + 1);
        const Vec at{i == 0 ? -14.0f : 14.0f, 0.15f, 60.0f + 30.0f * i};
        json plate = part(name, at, "box", {5.0f, 0.3f, 8.0f}, {0.35f, 0.37f, 0.4f}, true, {0, 180, 0});
        // It keeps its pairs with the ground beneath it: leaving them out would reorder the
        // contacts the solver meets and change how rides on this map play out.
        content::addComponent(plate, "RigidBody", {{"isKinematic", true}, {"staticContacts", true}});
        content::addComponent(plate, "ridiglaatta", {{"loppukulma", 10.0f}});
        out.push_back(std::move(plate));
        out.push_back(trigger(name + " trigger", {at[0], 0.0f, at[2]}, {5.0f, 2.0f, 8.0f}, name, "kaantyy"));
    }

    // The park's little town behind the start: shown on map 0 only.
    json master = content::object("townmaster", {0.0f, 0.0f, -34.0f});
    content::addComponent(master, "townmaster", json::object());
    json town = content::object("parktown", {0.0f, 0.0f, 0.0f});
    town["active"] = false;
    json houses = json::array();
    const Vec walls[] = {{0.85f, 0.78f, 0.62f}, {0.7f, 0.75f, 0.8f}, {0.9f, 0.86f, 0.8f}, {0.72f, 0.6f, 0.5f}};
    const Vec roofs[] = {{0.6f, 0.22f, 0.15f}, {0.3f, 0.3f, 0.34f}};
    int n = 0;
    for (const float x : {-80.0f, -62.0f, -44.0f, 44.0f, 62.0f, 80.0f}) {
        houses.push_back(house("house " + std::to_string(n + 1), {x, 0.0f, 0.0f}, walls[n % 4], roofs[n % 2]));
        ++n;
    }
    houses.push_back(spinningSign("park sign", {-22.0f, 0.0f, 4.0f}, 0.0f, 0, {0.95f, 0.55f, 0.1f}));
    houses.push_back(spinningSign("tyre sign", {22.0f, 0.0f, 4.0f}, 0.0f, 11, {0.15f, 0.45f, 0.85f}));
    town["children"] = std::move(houses);
    master["children"] = json::array({std::move(town)});
    out.push_back(std::move(master));

    // Flares round the stalls, blinking.
    for (int i = 0; i < 4; ++i) out.push_back(flare("flare " + std::to_string(i + 1), {-8.5f, 0.0f, 136.0f + 6.0f * i}));
    return out;
}

// ---- the new city: town pieces, one object each, drawn with the town's shared paints ----------

namespace {

using town::Piece;

// A piece built round its own origin, placed at `at` turned by `yaw`.
template <class Build>
json townPiece(const std::string& name, const Vec& at, float yaw, Build build) {
    Piece p(name, {0.0f, 0.0f, 0.0f});
    build(p);
    json o = p.toJson();
    o["position"] = at;
    if (yaw != 0.0f) o["rotation"] = json::array({0.0f, yaw, 0.0f});
    return o;
}

json townStall(const std::string& name, const Vec& base, float yaw, const char* canopy) {
    json o = content::object(name, base, {0, yaw, 0});
    content::addComponent(o, "hajoavateline", {{"brokenwood", {{"resource", "brokenwood"}}}});
    json children = json::array();
    auto add = [&](const char* n, const Vec& at, const Vec& size, const char* paintName, bool solid, const Vec& rot) {
        json c = townPiece(n, at, 0.0f, [&](Piece& p) {
            p.mesh().box({0, 0, 0}, size, paintName);
            if (solid) p.solid({0, 0, 0}, size);
        });
        if (rot != Vec{0, 0, 0}) c["rotation"] = rot;
        children.push_back(std::move(c));
    };
    add("price sign", {0.0f, 1.25f, -0.42f}, {0.6f, 0.3f, 0.04f}, "townbarrier", false, {0, 0, 0});
    add("canopy", {0.0f, 2.3f, 0.1f}, {2.8f, 0.12f, 1.8f}, canopy, true, {-8, 0, 0});
    // The posts lean a little, so once loose they topple and the canopy slides off.
    add("left post", {-1.25f, 1.1f, 0.0f}, {0.12f, 2.2f, 0.12f}, "towntrunk", true, {0, 0, 5});
    add("right post", {1.25f, 1.1f, 0.0f}, {0.12f, 2.2f, 0.12f}, "towntrunk", true, {4, 0, -5});
    add("counter", {0.0f, 0.5f, -0.1f}, {2.4f, 1.0f, 0.8f}, "towncrate", true, {0, 0, 0});
    add("produce", {0.0f, 1.08f, -0.1f}, {2.0f, 0.16f, 0.6f}, "townawning4", false, {0, 0, 0});
    o["children"] = std::move(children);
    return o;
}

json townOilRack(const std::string& name, const Vec& base, float yaw) {
    json o = content::object(name, base, {0, yaw, 0});
    content::addComponent(o, "hajoavateline", json::object());
    json children = json::array();
    auto add = [&](const char* n, const Vec& at, const Vec& size, const char* paintName, bool round) {
        children.push_back(townPiece(n, at, 0.0f, [&](Piece& p) {
            if (round) p.mesh().cylinder({0, 0, 0}, size[0] * 0.5f, size[1], paintName, 12);
            else p.mesh().box({0, 0, 0}, size, paintName);
            p.solid({0, 0, 0}, size);
        }));
    };
    add("rack base", {0.0f, 0.05f, 0.0f}, {2.4f, 0.1f, 0.9f}, "townlamppost", false);
    add("shelf", {0.0f, 0.85f, 0.0f}, {2.4f, 0.08f, 0.9f}, "townlamppost", false);
    add("left upright", {-1.15f, 0.9f, 0.0f}, {0.08f, 1.8f, 0.9f}, "townlamppost", false);
    add("right upright", {1.15f, 0.9f, 0.0f}, {0.08f, 1.8f, 0.9f}, "townlamppost", false);
    add("low barrels", {0.0f, 0.45f, 0.0f}, {2.0f, 0.7f, 0.7f}, "towncar2", false);
    add("barrel left", {-0.7f, 1.35f, 0.0f}, {0.6f, 0.9f, 0.6f}, "towncar2", true);
    add("barrel right", {0.7f, 1.35f, 0.0f}, {0.6f, 0.9f, 0.6f}, "townbarrierstripe", true);
    o["children"] = std::move(children);
    return o;
}

json townFlare(const std::string& name, const Vec& base) {
    json o = townPiece(name, {base[0], base[1] + 0.15f, base[2]}, 0.0f,
                       [](Piece& p) { p.mesh().box({0, 0, 0}, {0.25f, 0.3f, 0.25f}, "townflare"); });
    o["components"][0]["enabled"] = false;   // the first flip shows it
    content::addComponent(o, "flarekoodi", json::object());
    return o;
}

json townGroup(const std::string& name, const Vec& at, float yaw, const std::string& component, std::vector<json> variants) {
    json o = content::object(name, at, {0, yaw, 0});
    for (json& v : variants) v["active"] = false;
    o["children"] = std::move(variants);
    content::addComponent(o, component, json::object());
    return o;
}

std::vector<json> townCars() {
    std::vector<json> out;
    for (const char* body : {"towncar1", "towncar2", "towncar6"})
        out.push_back(townPiece(std::string(body) + " parked", {0, 0, 0}, 0.0f,
                                [&](Piece& p) { town::parkedCar(p, {0, 0, 0}, 0.0f, body); }));
    return out;
}

std::vector<json> townProps() {
    std::vector<json> out;
    out.push_back(townPiece("bench", {0, 0, 0}, 0.0f, [](Piece& p) { town::bench(p, {0, 0, 0}, 0.0f); }));
    out.push_back(townPiece("bin", {0, 0, 0}, 0.0f, [](Piece& p) {
        p.mesh().cylinder({0, 0.5f, 0}, 0.3f, 1.0f, "townleaves3", 10);
        p.solid({0, 0.5f, 0}, {0.6f, 1.0f, 0.6f});
    }));
    out.push_back(townPiece("planter", {0, 0, 0}, 0.0f, [](Piece& p) {
        p.mesh().box({0, 0.4f, 0}, {1.6f, 0.8f, 0.8f}, "townbarrier");
        p.mesh().sphere({0, 1.1f, 0}, 0.6f, "townleaves2", 8);
        p.solid({0, 0.4f, 0}, {1.6f, 0.8f, 0.8f});
    }));
    out.push_back(townPiece("vending machine", {0, 0, 0}, 0.0f, [](Piece& p) {
        p.mesh().box({0, 0.95f, 0}, {1.0f, 1.9f, 0.8f}, "towncar1");
        p.mesh().box({0, 1.2f, 0.41f}, {0.7f, 0.9f, 0.02f}, "towncarglass");
        p.solid({0, 0.95f, 0}, {1.0f, 1.9f, 0.8f});
    }));
    out.push_back(townPiece("barrier", {0, 0, 0}, 0.0f, [](Piece& p) {
        p.mesh().box({0, 0.5f, 0}, {2.0f, 1.0f, 0.3f}, "townbarrierstripe");
        p.solid({0, 0.5f, 0}, {2.0f, 1.0f, 0.3f});
    }));
    out.push_back(townPiece("crate stack", {0, 0, 0}, 0.0f, [](Piece& p) {
        p.mesh().box({0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, "towncrate");
        p.mesh().box({0.1f, 1.4f, 0}, {0.8f, 0.8f, 0.8f}, "towncrateband");
        p.solid({0, 0.9f, 0}, {1.0f, 1.8f, 1.0f});
    }));
    return out;
}

std::vector<json> townMotorbikes() {
    std::vector<json> out;
    for (const char* colour : {"towncar1", "townleaves1", "towncar4"})
        out.push_back(townPiece(std::string(colour) + " motorbike", {0, 0, 0}, 0.0f, [&](Piece& p) {
            for (const float z : {0.7f, -0.7f}) p.mesh().cylinder({0, 0.33f, z}, 0.33f, 0.14f, "towntyre", 10, {0, 0, 90});
            p.mesh().box({0, 0.8f, 0.15f}, {0.35f, 0.3f, 0.8f}, colour);
            p.mesh().box({0, 0.82f, -0.45f}, {0.3f, 0.12f, 0.7f}, "towncar4");
            p.mesh().box({0, 1.05f, 0.55f}, {0.75f, 0.05f, 0.05f}, "townlamppost");
            p.solid({0, 0.55f, 0}, {0.5f, 1.1f, 2.0f});
        }));
    return out;
}

}  // namespace

std::vector<json> newcityScenery() {
    std::vector<json> out;
    auto stand = [&](json s) {
        const std::string name = s["name"];
        const Vec base = s["position"].get<Vec>();
        out.push_back(trigger(name + " trigger", base, {standReach, 3.0f, standReach}, name, "kaantyy"));
        out.push_back(std::move(s));
    };
    // The plaza's south-west corner: a small market, off the spawn's way out, with road flares.
    stand(townStall("marketstall 1", {-30.0f, 0.0f, -32.0f}, 30.0f, "townawning1"));
    stand(townStall("marketstall 2", {-18.0f, 0.0f, -38.0f}, 10.0f, "townawning3"));
    stand(townOilRack("oilteline 1", {-40.0f, 0.0f, -18.0f}, 90.0f));
    for (int i = 0; i < 2; ++i) out.push_back(townFlare("flare " + std::to_string(i + 1), {-33.0f + 8.0f * i, 0.0f, -24.0f}));

    // Parked cars, street props and motorbikes round the plaza's edges.
    const Vec carSpots[] = {{-41.0f, 0.0f, 0.0f}, {-41.0f, 0.0f, -10.0f}};
    for (int i = 0; i < 2; ++i) out.push_back(townGroup("parkedcars " + std::to_string(i + 1), carSpots[i], 0.0f, "randomautot", townCars()));
    const Vec propSpots[] = {{-20.0f, 0.0f, 41.0f}, {30.0f, 0.0f, -41.0f}};
    for (int i = 0; i < 2; ++i)
        out.push_back(townGroup("streetprops " + std::to_string(i + 1), propSpots[i], i == 0 ? 180.0f : 0.0f, "randomjutut", townProps()));
    out.push_back(townGroup("parkedbikes 1", {41.0f, 0.0f, -20.0f}, 90.0f, "randommotor", townMotorbikes()));

    // A factory chimney at the plaza's corner, smoking; a sign spinning over the plaza.
    out.push_back(townPiece("factory chimney", {-44.0f, 0.0f, -44.0f}, 0.0f, [](Piece& p) {
        p.mesh().cylinder({0, 9.0f, 0}, 0.8f, 18.0f, "towntiles1", 12);
        p.solid({0, 9.0f, 0}, {1.6f, 18.0f, 1.6f});
    }));
    out.push_back(smoke("factory smoke", {-44.0f, 18.5f, -44.0f}));
    json sign = townPiece("plaza sign", {-15.0f, 0.0f, 15.0f}, 45.0f, [](Piece& p) {
        p.mesh().cylinder({0, 1.5f, 0}, 0.07f, 3.0f, "townlamppost", 8);
        p.solid({0, 1.5f, 0}, {0.2f, 3.0f, 0.2f});
    });
    json board = townPiece("board", {0.0f, 3.2f, 0.0f}, 0.0f, [](Piece& p) { p.mesh().box({0, 0, 0}, {1.8f, 1.8f, 0.1f}, "townramp1"); });
    content::addComponent(board, "pyorii", {{"suunta", 0}});
    sign["children"] = json::array({std::move(board)});
    out.push_back(std::move(sign));

    // A mill at the pond's east shore: its paddle wheel turns in the water.
    const Vec mill{-184.0f, 0.0f, 100.0f};
    out.push_back(townPiece("mill house", plus(mill, {3.5f, 0.0f, 0.0f}), 0.0f, [](Piece& p) {
        p.mesh().box({0, 2.5f, 0}, {5.0f, 5.0f, 6.0f}, "townwall2");
        p.mesh().gable({0, 5.0f, 0}, 5.4f, 6.4f, 2.0f, false, "towntiles2");
        p.solid({0, 2.5f, 0}, {5.0f, 5.0f, 6.0f});
    }));
    // The wheel sets its own local angles every frame, so the mount carries its heading.
    json mount = content::object("mill wheel mount", plus(mill, {0.4f, 2.2f, 0.0f}), {0, 90, 0});
    json wheel = townPiece("mill wheel", {0.0f, 0.0f, 0.0f}, 0.0f, [](Piece& p) {
        for (int k = 0; k < 4; ++k) p.mesh().box({0, 0, 0}, {4.4f, 0.3f, 0.9f}, "towntrunk", {0, 0, 45.0f * k});
        p.mesh().cylinder({0, 0, 0}, 0.5f, 1.0f, "townlamppost", 10, {90, 0, 0});
    });
    content::addComponent(wheel, "Muehlenrad", json::object());
    mount["children"] = json::array({std::move(wheel)});
    out.push_back(std::move(mount));

    // A wind pump in the diagonal park, and a wind turbine in its far corner.
    const Vec pump{140.0f, 0.0f, 62.0f};
    out.push_back(townPiece("wind pump tower", pump, 0.0f, [](Piece& p) {
        p.mesh().box({0, 4.0f, 0}, {0.6f, 8.0f, 0.6f}, "townlamppost");
        p.solid({0, 4.0f, 0}, {0.6f, 8.0f, 0.6f});
    }));
    json rotor = townPiece("wind pump rotor", plus(pump, {0.0f, 8.2f, -0.5f}), 0.0f, [](Piece& p) {
        for (int k = 0; k < 3; ++k) p.mesh().box({0, 0, 0}, {0.35f, 3.6f, 0.05f}, "towncar3", {0, 0, 60.0f * k});
    });
    content::addComponent(rotor, "Windrad", {{"speed", 80.0f}});
    out.push_back(std::move(rotor));

    json turbine = townPiece("wind turbine", {130.0f, 0.0f, 135.0f}, 0.0f, [](Piece& p) {
        p.mesh().cylinder({0, 12.0f, 0}, 0.6f, 24.0f, "towncar3", 12);
        p.mesh().box({0, 24.3f, 0.6f}, {1.4f, 1.4f, 3.2f}, "towncar3");
        p.solid({0, 12.0f, 0}, {1.2f, 24.0f, 1.2f});
    });
    content::addComponent(turbine, "ClipPlayer",
                          {{"playAutomatically", true},
                           {"defaultClip", "Anim_WindTurbine_Play"},
                           {"clips", json::array({{{"name", "Anim_WindTurbine_Play"},
                                                    {"loop", true},
                                                    {"tracks", json::array({{{"path", "rotor"},
                                                                             {"rotation", {{0, 0, 0, 0}, {1, 0, 0, 120}, {2, 0, 0, 240}, {3, 0, 0, 360}}}}})}}})}});
    content::addComponent(turbine, "animhiastaja", json::object());
    turbine["children"] = json::array({townPiece("rotor", {0.0f, 24.3f, -0.9f}, 0.0f, [](Piece& p) {
        for (int k = 0; k < 3; ++k) p.mesh().box({0, 0, 0}, {0.6f, 18.0f, 0.1f}, "towncar3", {0, 0, 120.0f * k});
    })});
    out.push_back(std::move(turbine));
    return out;
}

}  // namespace kaasu::props

#include "content/generators/course_blocks.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/generators/content_json.h"
#include "content/generators/course_pieces.h"
#include "content/generators/traffic_cars.h"
#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace course;

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float degToRad = pi / 180.0f;
constexpr float chainHeight = 6.0f;   // metres of the deck over the set's ground
constexpr float deckWidth = 10.0f;
constexpr float deckDepth = 0.6f;
constexpr float laneX[] = {-3.2f, 0.0f, 3.2f};   // lanes 0, 1, 2 across the deck
constexpr int blocksPerStyle = 10;
// The start block climbs to the chain's height at about 7 degrees, then runs level.
constexpr float startRamp = 48.0f;
constexpr float startLevel = 12.0f;

struct Style {
    const char* name;
    Paint deck;
    Paint edge;
    Paint pillar;
};
const Style cityStyle{"city", paint::asphalt, paint::white, paint::concrete};
const Style lavaStyle{"lava", paint::steel, paint::yellow, paint::rust};

json vec(Vec3 v) { return {v.x, v.y, v.z}; }

// A block laid piece after piece along +z from its near end; `z` is where the next piece goes.
class BlockBuilder {
public:
    explicit BlockBuilder(const Style& style) : style_(style), g_(standardGroups(b_)), deck_(b_.group("deck", tag::street)) {}

    CourseBuilder& builder() { return b_; }
    float length() const { return z_; }

    // Level deck, `width` wide, centred on `x`.
    void deck(float length, float width = deckWidth, float x = 0.0f) {
        slab(length, width, x);
        for (const float side : {-1.0f, 1.0f})
            b_.box(g_.decor, style_.edge, {x + side * (width * 0.5f - 0.3f), 0.006f, z_ + length * 0.5f},
                   {0.15f, 0.012f, length}, Vec3(0.0f), false);
        z_ += length;
    }
    // Open air to jump.
    void gap(float length) { z_ += length; }
    // Open air over a lava pan: a rider who drops short lands in it.
    void lavaGap(float length) {
        lavaUnder(length);
        z_ += length;
    }
    // A wedge rising `height` over `length`, on deck.
    void kicker(float length, float height) {
        b_.wedge(g_.ramps, paint::plywood, {0.0f, 0.0f, z_}, 0.0f, deckWidth - 2.0f, height, length);
        deck(length);
    }
    // A wedge falling from `height` to the deck over `length`.
    void landing(float length, float height) {
        b_.wedge(g_.ramps, paint::plywood, {0.0f, 0.0f, z_ + length}, 180.0f, deckWidth - 2.0f, height, length);
        deck(length);
    }
    // A table `height` high, to ride along after a kicker of the same height.
    void table(float length, float height) {
        b_.box(g_.ramps, paint::timber, {0.0f, height * 0.5f, z_ + length * 0.5f}, {deckWidth - 2.0f, height, length});
        deck(length);
    }
    // Kerbs across the deck to bump over.
    void kerbs(float length, int count) {
        for (int i = 0; i < count; ++i)
            b_.box(g_.ramps, i % 2 ? paint::red : paint::white, {0.0f, 0.07f, z_ + length * (i + 0.5f) / count},
                   {deckWidth - 1.0f, 0.14f, 0.5f});
        deck(length);
    }
    // A lava pan across the deck, to wheelie over.
    void pan(float length) {
        lavaPool(b_, g_.lava, {0.0f, 0.02f, z_ + length * 0.5f}, {deckWidth - 0.6f, 0.04f, length});
        deck(length);
    }
    // A narrow deck; with `overLava` a bridge over a lava pan the deck's full width.
    void narrow(float length, float width, bool overLava) {
        if (overLava) lavaUnder(length);
        deck(length, width);
    }
    // An S: the deck swings `dx` aside and back over `length`, so the block leaves as it came.
    void jog(float length, float dx, float width, bool overLava) {
        if (overLava) lavaUnder(length);
        constexpr int pieces = 14;
        auto xAt = [&](float t) { return dx * 0.5f * (1.0f - std::cos(2.0f * pi * t)); };
        for (int i = 0; i < pieces; ++i) {
            const float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
            const float x0 = xAt(t0), x1 = xAt(t1);
            const float along = length / pieces;
            const float yaw = std::atan2(x1 - x0, along) / degToRad;
            const Vec3 centre{(x0 + x1) * 0.5f, -deckDepth * 0.5f, z_ + along * (i + 0.5f)};
            // A little longer than the step, so the turned pieces overlap without seams.
            b_.box(deck_, style_.deck, centre, {width, deckDepth, std::hypot(x1 - x0, along) + 0.4f}, {0.0f, yaw, 0.0f});
        }
        z_ += length;
    }

    // Pillars down to the ground under both ends.
    void pillars() {
        for (const float z : {1.0f, z_ - 1.0f})
            for (const float x : {-deckWidth * 0.3f, deckWidth * 0.3f})
                b_.post(g_.decor, style_.pillar, {x, -chainHeight, z}, 0.35f, chainHeight - deckDepth, false, 8);
    }

private:
    void slab(float length, float width, float x) {
        b_.box(deck_, style_.deck, {x, -deckDepth * 0.5f, z_ + length * 0.5f}, {width, deckDepth, length});
    }
    // A lava pan 1.2 m under the deck in a steel tray.
    void lavaUnder(float length) {
        const float zc = z_ + length * 0.5f;
        lavaPool(b_, g_.lava, {0.0f, -1.2f, zc}, {deckWidth, 0.04f, length});
        b_.box(g_.walls, paint::rust, {0.0f, -1.5f, zc}, {deckWidth + 0.6f, 0.56f, length});
    }

    const Style& style_;
    CourseBuilder b_;
    Groups g_;
    int deck_ = -1;
    float z_ = 0.0f;
};

// A wheel of a car model wrapped so that the wrapper's own x is the axle: a turn about x rolls it.
json axleWrapped(json wheel) {
    json wrapper = content::object(wheel["name"].get<std::string>(), {0, 0, 0});
    wrapper["position"] = wheel["position"];
    wheel["position"] = {0.0f, 0.0f, 0.0f};
    wheel["name"] = "wheel";
    wrapper["children"] = json::array({std::move(wheel)});
    return wrapper;
}

constexpr std::array<float, 3> carPaints[] = {{0.8f, 0.1f, 0.1f}, {0.15f, 0.35f, 0.8f}, {0.9f, 0.75f, 0.15f},
                                              {0.2f, 0.6f, 0.3f}, {0.85f, 0.85f, 0.88f}};
const char* const carKinds[] = {"sedan", "hatch", "van"};

// A car that drives at the bike: its root's -x faces back down the chain (world -z), its model
// (front along its own +z) turned to match; body at child 0 of the model, wheels at 1 to 4.
json movingCar(int n, Vec3 at, int lane, bool slow) {
    json root = content::object(slow ? "challengecar2" : "challengecar", {at.x, at.y, at.z}, {0, -90, 0});
    root["tag"] = "car";
    json parts = carModel(carKinds[n % 3], carPaints[n % 5]);
    json model = content::object("model", {0, 0, 0}, {0, -90, 0});
    model["children"] = json::array({parts[0]});
    for (int i = 1; i <= 4; ++i) model["children"].push_back(axleWrapped(parts[i]));
    root["children"] = json::array({std::move(model)});
    // Kinematic: it is moved step by step, not pushed; the bike still meets it. It also meets the
    // static scenery, where whatever it runs into ahead stops it.
    content::addComponent(root, "RigidBody", {{"isKinematic", true}, {"useGravity", false}, {"staticContacts", true}});
    content::addComponent(root, "BoxCollider", {{"center", {0.0f, 0.85f, 0.0f}}, {"size", {4.4f, 1.6f, 1.9f}}});
    if (slow) content::addComponent(root, "challengecar2", json::object());
    else content::addComponent(root, "challengecar", {{"kaista", lane}});
    return root;
}

// A parked car to ride round: an obstacle that throws the rider.
json parkedCar(int n, Vec3 at, float yaw) {
    json root = content::object("parkedcar", {at.x, at.y, at.z}, {0, yaw, 0});
    root["tag"] = tag::obstacle;
    root["children"] = carModel(carKinds[n % 3], carPaints[(n + 2) % 5]);
    content::addComponent(root, "BoxCollider", {{"center", {0.0f, 0.85f, 0.0f}}, {"size", {1.9f, 1.6f, 4.6f}}});
    return root;
}

Vec3 lane(int k, float z) { return {laneX[k], 0.0f, z}; }

// The pieces of block `number` in `style`, and the cars it carries.
void layBlock(BlockBuilder& b, const Style& style, int number, std::vector<json>& cars) {
    const bool lava = &style == &lavaStyle;
    switch (lava ? number + blocksPerStyle : number) {
    // The city: straights, kerbs, jumps, parked cars, an S and an alley, and oncoming traffic.
    case 1: b.deck(40.0f); break;
    case 2: b.deck(6.0f); b.kerbs(30.0f, 6); b.deck(4.0f); break;
    case 3: b.deck(10.0f); b.kicker(6.0f, 1.2f); b.gap(8.0f); b.landing(7.0f, 1.0f); b.deck(9.0f); break;
    case 4:
        b.deck(40.0f);
        for (int i = 0; i < 3; ++i) cars.push_back(parkedCar(i, {i % 2 ? 2.6f : -2.6f, 0.0f, 9.0f + 11.0f * i}, i % 2 ? 8.0f : -8.0f));
        break;
    case 5: b.deck(6.0f); b.jog(28.0f, 3.5f, 7.0f, false); b.deck(6.0f); break;
    case 6: b.deck(4.0f); b.kicker(5.0f, 1.0f); b.gap(5.0f); b.landing(6.0f, 0.8f); b.kicker(5.0f, 1.0f); b.gap(5.0f); b.landing(6.0f, 0.8f); b.deck(4.0f); break;
    case 7: b.deck(8.0f); b.kicker(6.0f, 1.5f); b.table(10.0f, 1.5f); b.landing(7.0f, 1.5f); b.deck(9.0f); break;
    case 8: b.deck(6.0f); b.narrow(24.0f, 3.5f, false); b.deck(10.0f); break;
    case 9:
        b.deck(40.0f);
        cars.push_back(movingCar(0, lane(0, 34.0f), 0, false));
        cars.push_back(movingCar(1, lane(2, 22.0f), 2, false));
        break;
    case 10:
        b.deck(12.0f); b.kerbs(8.0f, 3); b.deck(20.0f);
        cars.push_back(movingCar(2, lane(1, 34.0f), 1, true));
        cars.push_back(movingCar(3, lane(0, 20.0f), 0, false));
        break;
    // The lava: pans to wheelie over, bridges, jumps over lava and oncoming traffic.
    case 11: b.deck(40.0f); break;
    case 12: b.deck(12.0f); b.pan(8.0f); b.deck(20.0f); break;
    case 13: b.deck(8.0f); b.narrow(24.0f, 3.0f, true); b.deck(8.0f); break;
    case 14: b.deck(10.0f); b.kicker(6.0f, 1.2f); b.lavaGap(8.0f); b.landing(7.0f, 1.0f); b.deck(9.0f); break;
    case 15: b.deck(6.0f); b.pan(6.0f); b.deck(8.0f); b.pan(6.0f); b.deck(14.0f); break;
    case 16: b.deck(6.0f); b.jog(28.0f, 3.5f, 3.5f, true); b.deck(6.0f); break;
    case 17: b.deck(8.0f); b.kicker(5.0f, 0.8f); b.pan(10.0f); b.deck(17.0f); break;
    case 18:
        b.deck(14.0f); b.pan(6.0f); b.deck(20.0f);
        cars.push_back(movingCar(4, lane(0, 36.0f), 0, false));
        cars.push_back(movingCar(0, lane(2, 28.0f), 2, false));
        break;
    case 19: b.deck(8.0f); b.kicker(6.0f, 1.5f); b.lavaGap(10.0f); b.landing(7.0f, 1.5f); b.deck(9.0f); break;
    case 20:
        b.deck(8.0f); b.narrow(12.0f, 3.0f, true); b.deck(20.0f);
        cars.push_back(movingCar(1, lane(1, 36.0f), 1, true));
        break;
    default: throw eng::ContentError(std::string(style.name) + "palikka" + std::to_string(number) + ": no such block");
    }
}

// The entry trigger across the near end, a direct child of the block (the contact table marks
// its parent passed), standing on the deck.
json entryTrigger() {
    constexpr Vec3 size{deckWidth + 2.0f, 4.0f, 1.2f};
    json o = {{"name", "palikkatrigger"}, {"tag", "challengepalikka1"}, {"position", {0.0f, 0.0f, 1.0f}}};
    o["components"] = json::array({{{"type", "BoxCollider"},
                                    {"fields", {{"isTrigger", true}, {"center", {0.0f, size.y * 0.5f, 0.0f}}, {"size", vec(size)}}}}});
    return o;
}

eng::GameObject& buildBlock(eng::World& templates, const Style& style, int number) {
    const std::string name = std::string(style.name) + "palikka" + std::to_string(number);
    BlockBuilder b(style);
    std::vector<json> cars;
    layBlock(b, style, number, cars);
    b.pillars();
    json block = b.builder().build(name, FramePose{});
    block["tag"] = tag::crate;   // "palikka": a restart clears the chain by this tag
    content::addComponent(block, "challengecube", json::object());
    block["children"].push_back(entryTrigger());
    block["children"].push_back(content::object("uudenpaikkaa", {0.0f, 0.0f, b.length()}));
    for (json& car : cars) block["children"].push_back(std::move(car));
    return b.builder().load(templates, block, name);
}

}  // namespace

void addBlockChain(json& set, const FramePose& frame, float spawnYaw, const std::string& style, Vec3 start) {
    const bool lava = style == "lava";
    json fields = {{"islava", lava ? 1 : 0}};
    for (int n = 1; n <= blocksPerStyle; ++n)
        fields["palikka" + std::to_string(n)] = {{"resource", style + "palikka" + std::to_string(n)}};
    set["components"].push_back({{"type", "challenge"}, {"fields", std::move(fields)}});

    // The start block: up to the chain's height, then level to the first block's place.
    const Style& s = lava ? lavaStyle : cityStyle;
    CourseBuilder b;
    const Groups g = standardGroups(b);
    const int deck = b.group("deck", tag::street);
    b.wedge(g.ramps, s.deck, {0.0f, 0.0f, 0.0f}, 0.0f, deckWidth, chainHeight, startRamp);
    b.box(deck, s.deck, {0.0f, chainHeight - deckDepth * 0.5f, startRamp + startLevel * 0.5f}, {deckWidth, deckDepth, startLevel});
    for (const float x : {-deckWidth * 0.3f, deckWidth * 0.3f})
        b.post(g.decor, s.pillar, {x, 0.0f, startRamp + startLevel - 1.0f}, 0.35f, chainHeight - deckDepth, false, 8);
    json block = b.build("challengestart", FramePose{});
    content::addComponent(block, "challengecube", json::object());
    block["children"].push_back(entryTrigger());
    block["children"].push_back(content::object("uudenpaikka", {0.0f, chainHeight, startRamp + startLevel}));
    // In the set root's axes: the ride frame turns by its own yaw, and world +z lies `spawnYaw`
    // to the left of the frame's +z.
    block["position"] = vec(frame.position + eng::eulerToQuat(Vec3(0.0f, frame.yaw, 0.0f)) * start);
    block["rotation"] = {0.0f, frame.yaw - spawnYaw, 0.0f};
    set["children"].push_back(std::move(block));
}

void registerChallengeBlocks() {
    for (const Style* style : {&cityStyle, &lavaStyle})
        for (int n = 1; n <= blocksPerStyle; ++n)
            eng::Resources::instance().registerBuilder(std::string(style->name) + "palikka" + std::to_string(n),
                                                       [style, n](eng::World& templates) -> eng::GameObject& {
                                                           return buildBlock(templates, *style, n);
                                                       });
}

}  // namespace kaasu

/*
 * Builds the templates for walkers, for the ragdolls they leave and for a herd of pigs, and
 * returns JSON for placing walkers and a farmyard. Each generator first assembles a JSON tree and
 * loads it into the templates world. The walker and ragdoll generators then add to the loaded
 * object what comes from engine calls: a rig, clips or bodies, and last the dressing of the bones.
 * The parts are joined by strings: a walker's `rigidbodyhahmo` field names its ragdoll resource,
 * and placements refer to resources called "hahmo_" plus the kind.
 */
#include "content/generators/world_people.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/generators/content_json.h"
#include "content/generators/dress_bones.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_poses.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/anim/quadruped_rig.h"
#include "engine/anim/ragdoll.h"
#include "engine/anim/ragdoll_description.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using json = nlohmann::json;
using content::addComponent;
using content::addShape;
using content::Vec;

namespace {

// The cyclist sits this high on the saddle: the pelvis of its rig at about 0.95 m.
constexpr Vec cyclistRigAt{0.0f, 0.04f, -0.12f};
// Metres; also the height of the axles, so that the tyres touch the ground at y = 0.
constexpr float wheelRadius = 0.34f;
constexpr float wheelBase = 1.05f;   // metres between the axles
constexpr Vec frameColor{0.1f, 0.45f, 0.25f};
constexpr Vec tyreColor{0.08f, 0.08f, 0.08f};
// Metres round a walker's feet that its animated rig (and a cyclist's bicycle) stays within.
constexpr float walkerBoundsRadius = 2.5f;

struct WalkerKind {
    const char* kind;
    const char* component;
    const char* ragdoll;   // resource
};
// One row for each walker class. The two cat kinds share one ragdoll, so a change to
// "ragdoll_kissa" shows in both.
constexpr WalkerKind walkerKinds[] = {
    {"kavelija", "kavelija", "ragdoll_kavelija"},
    {"kissakavelija", "kissakavelija", "ragdoll_kissa"},
    {"polkija", "polkija", "ragdoll_polkija"},
    {"seisovakissa", "seisovakissa", "ragdoll_kissa"},
    {"seisovapossu", "seisovapossu", "ragdoll_possu"},
};

// Finds the row for params "kind". The reference points into the constant table and so outlives
// the call. A missing kind reads as "", which matches no row and ends in the same error as a
// misspelt one.
const WalkerKind& walkerKind(const json& params, const std::string& name) {
    const std::string kind = params.value("kind", "");
    for (const WalkerKind& k : walkerKinds)
        if (kind == k.kind) return k;
    throw eng::ContentError("content/resources/" + name + ".json: /params/kind: expected a walker class, got \"" + kind + "\"");
}

// Loads a tree assembled here under the label of the resource's own JSON file, since the tree
// itself exists in no file.
eng::GameObject& load(eng::World& templates, const json& root, const std::string& name) {
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    return loader.loadObject(root, "content/resources/" + name + ".json (people generator)");
}

// A pedestrian's wave: the right arm up beside the head, the forearm swinging twice a second.
eng::AnimClip waveClip() {
    // Starts from the standing pose and replaces the rotation keys of three bones; the others keep
    // their stance. The loop edits tracks that the pose already has and adds none, so a bone
    // without a track there would stay still.
    eng::AnimClip clip = eng::standingPose("wave");
    clip.length = 1.0f;
    for (eng::AnimTrack& t : clip.tracks) {
        if (t.path == eng::bones::rightUpperArm) t.rotation = {{0.0f, {0, 0, 150}}};
        // Two swings between -25 and 20 degrees in the one second of the clip. The last key equals
        // the first, so a repeated pass joins on without a jump.
        if (t.path == eng::bones::rightForeArm)
            t.rotation = {{0.0f, {0, 0, -25}}, {0.25f, {0, 0, 20}}, {0.5f, {0, 0, -25}}, {0.75f, {0, 0, 20}}, {1.0f, {0, 0, -25}}};
        if (t.path == eng::bones::head) t.rotation = {{0.0f, {0, 0, 0}}, {0.5f, {-4, 6, 0}}, {1.0f, {0, 0, 0}}};
    }
    eng::sortKeys(clip);
    return clip;
}

// The bicycle under a cyclist: a frame, a saddle, handlebars and two wheels (the ragdoll's
// parts are these with bodies of their own).
json bicycleFrame() {
    // Positions are relative to a point on the ground midway between the axles. The front of the
    // bicycle is at +z: the fork stands at 0.525 - 0.04 = 0.485 m, just behind the front axle.
    json o = content::object("runko", {0.0f, 0.0f, 0.0f});
    json tube = content::object("putki", {0.0f, 0.62f, 0.0f}, {-12.0f, 0.0f, 0.0f});
    addShape(tube, "box", {0.05f, 0.05f, wheelBase * 0.8f}, frameColor);
    json down = content::object("alaputki", {0.0f, 0.5f, 0.15f}, {40.0f, 0.0f, 0.0f});
    addShape(down, "box", {0.05f, 0.05f, 0.6f}, frameColor);
    json seatPost = content::object("satula", {0.0f, 0.85f, -0.2f});
    addShape(seatPost, "box", {0.14f, 0.05f, 0.24f}, tyreColor);
    json bar = content::object("tanko", {0.0f, 1.02f, 0.42f});
    addShape(bar, "box", {0.55f, 0.04f, 0.04f}, tyreColor);
    json fork = content::object("haarukka", {0.0f, 0.68f, wheelBase * 0.5f - 0.04f}, {-15.0f, 0.0f, 0.0f});
    addShape(fork, "box", {0.04f, 0.7f, 0.04f}, frameColor);
    o["children"] = json::array({tube, down, seatPost, bar, fork});
    return o;
}

// The quarter turn about z lays the cylinder on its side, so the wheel's own y axis becomes the
// axle. Anything added to the wheel, such as the collider of a loose one, must be measured in that
// turned space.
json bicycleWheel(const std::string& name, float z) {
    json o = content::object(name, {0.0f, wheelRadius, z}, {0.0f, 0.0f, 90.0f});
    addShape(o, "cylinder", {wheelRadius * 2.0f, 0.05f, 0.0f}, tyreColor);
    json hub = content::object("napa", {0.0f, 0.0f, 0.0f});
    // The hub disc is 0.055 m thick against the tyre's 0.05 m, so its faces stand 2.5 mm proud on
    // each side and are not hidden inside the tyre's cylinder.
    addShape(hub, "cylinder", {wheelRadius * 1.5f, 0.055f, 0.0f}, {0.75f, 0.75f, 0.78f});
    o["children"] = json::array({hub});
    return o;
}

// A loose bicycle part of the cyclist's ragdoll: its own body, falling free.
void loosePart(json& part, const Vec& colliderSize, const Vec& centre, float mass) {
    // Size and centre are in the part's own space, before its position and rotation are applied.
    addComponent(part, "BoxCollider", {{"size", colliderSize}, {"center", centre}, {"friction", 0.7f}});
    addComponent(part, "RigidBody", {{"mass", mass}, {"angularDrag", 0.3f}});
}

eng::QuadrupedSize animalSize(bool pig) { return pig ? eng::pigSize() : eng::catSize(); }

// Builds the rig under the root and then shifts it; `at` is relative to the root, so whatever else
// hangs there, such as the bicycle, stays where it is.
void addHumanoid(eng::World& templates, eng::GameObject& root, const eng::HumanoidSize& size, const Vec& at) {
    eng::GameObject& rig = eng::buildHumanoid(templates, root.transform(), size);
    rig.transform().setLocalPosition(eng::Vec3(at[0], at[1], at[2]));
}

}  // namespace

// The kind serves both as the object's name and, after "hahmo_", as the resource to instance, so a
// resource of that name must exist for each kind placed.
json walkerAt(const std::string& kind, float x, float y, float z, float yaw) {
    json o = content::object(kind, {x, y, z}, {0.0f, yaw, 0.0f});
    o["instance"] = "hahmo_" + kind;
    return o;
}

// The JSON part must be loaded before anything else, because the rig and the clips are attached to
// the object that the load returns. That object lives in `templates`; the caller gets a reference
// to it.
eng::GameObject& generateWalker(eng::World& templates, const json& params, const std::string& name) {
    const WalkerKind& k = walkerKind(params, name);
    const std::string kind = k.kind;
    json root = content::object(kind, {0, 0, 0});
    root["tag"] = "seisoja";
    json fields = {{"rigidbodyhahmo", {{"resource", k.ragdoll}}}};
    // Only the standing pig gets this field: 1 when params "fast" is true, otherwise 0.
    if (kind == "seisovapossu") fields["randomsika"] = params.value("fast", false) ? 1 : 0;
    addComponent(root, k.component, fields);
    // Only looked at: the animation system may pose it less often far away, and not out of view.
    if (kind == "polkija") {
        // The controller is looked up by name, so it must match the "cyclist" that the animation
        // module registers. A bounds radius above 0 is what lets the system skip poses.
        addComponent(root, "Animator", {{"controller", "cyclist"}, {"boundsRadius", walkerBoundsRadius}});
        // The axles lie at z = 0.525 and -0.525, which gives the 1.05 m wheelbase.
        root["children"] = json::array({bicycleFrame(), bicycleWheel("etupyora", wheelBase * 0.5f),
                                        bicycleWheel("takapyora", -wheelBase * 0.5f)});
    } else {
        // Created without clips; these come from functions and are assigned below, once the
        // component exists.
        addComponent(root, "ClipPlayer", {{"playAutomatically", false}, {"boundsRadius", walkerBoundsRadius}});
    }
    eng::GameObject& walker = load(templates, root, name);
    if (kind == "kavelija") {
        addHumanoid(templates, walker, eng::pedestrianSize(), {0, 0, 0});
        auto& clips = walker.component<eng::ClipPlayer>();
        // The default clip is chosen by name, so "wave" below must stay equal to the name given to
        // waveClip().
        clips.clips = {waveClip(), eng::standingPose("idle")};
        clips.defaultClip = "wave";
    } else if (kind == "polkija") {
        addHumanoid(templates, walker, eng::cyclistSize(), cyclistRigAt);
    } else {
        // The remaining kinds are the two cats and the pig; all three share the quadruped rig and
        // differ in size and clip.
        const bool pig = kind == "seisovapossu";
        eng::buildQuadruped(templates, walker.transform(), animalSize(pig));
        auto& clips = walker.component<eng::ClipPlayer>();
        if (kind == "kissakavelija") {
            eng::AnimClip walk = eng::quadrupedWalkClip("walk");
            walk.speed = 1.4f;   // a cat's short legs at 0.5 m/s
            clips.clips = {walk};
        } else {
            // The pig's idle clip carries another name than the cat's, so a caller that plays it
            // by name must use the one that fits the animal.
            clips.clips = {eng::quadrupedIdleClip(pig ? "C4D Animation Take" : "idle", pig ? 3.0f : 2.0f)};
        }
    }
    // Comes after every branch, because the bones it dresses exist only once a rig has been built.
    dressBones(walker);
    return walker;
}

// Humanoid kinds get a Ragdoll component with a list of bodies for the bones; animals get a single
// box body on the root. The kinds accepted here are not quite those of the walker table: the
// animals are "kissa" and "possu".
eng::GameObject& generateWalkerRagdoll(eng::World& templates, const json& params, const std::string& name) {
    const std::string kind = params.value("kind", "");
    json root = content::object("ragdoll_" + kind, {0, 0, 0});
    if (kind == "kavelija" || kind == "polkija") {
        const bool cyclist = kind == "polkija";
        addComponent(root, "Ragdoll", {{"useGravity", false}});
        addComponent(root, cyclist ? "polkijarigidbody" : "kavelijarigidbody", json::object());
        eng::GameObject& doll = load(templates, root, name);
        const eng::HumanoidSize size = cyclist ? eng::cyclistSize() : eng::pedestrianSize();
        // The bodies and the rig must come from the same size, or the capsules and joints would
        // not fit the bones.
        doll.component<eng::Ragdoll>().bodies = eng::walkerRagdoll(size);
        // The order of the next steps fixes the child indices: rig 0, "hahmo" 1, then for the
        // cyclist the frame 2, front wheel 3 and rear wheel 4. Loading them in another order would
        // break code that finds the parts by index.
        addHumanoid(templates, doll, size, cyclist ? cyclistRigAt : Vec{0, 0, 0});
        eng::ContentLoader loader(templates, &eng::Resources::instance());
        const std::string file = "content/resources/" + name + ".json (people generator)";
        loader.loadObject(content::object("hahmo", {0, 0, 0}), file, &doll.transform());
        if (cyclist) {
            // The same builders as for the living cyclist, so the bicycle looks unchanged when the
            // ragdoll takes its place.
            json frame = bicycleFrame();
            // One box stands for the whole frame: centred at 0.7 m and 0.5 m high, it reaches from
            // 0.45 to 0.95 m above the ground.
            loosePart(frame, {0.1f, 0.5f, wheelBase * 0.8f}, {0.0f, 0.7f, 0.0f}, 9.0f);
            loader.loadObject(frame, file, &doll.transform());
            for (const auto& [wheel, z] : {std::pair{"etupyora", wheelBase * 0.5f}, std::pair{"takapyora", -wheelBase * 0.5f}}) {
                json w = bicycleWheel(wheel, z);
                // Thin along y because the wheel is turned on its side: 0.68 by 0.68 m across and
                // 0.05 m along the axle.
                loosePart(w, {wheelRadius * 2.0f, 0.05f, wheelRadius * 2.0f}, {0, 0, 0}, 1.5f);
                loader.loadObject(w, file, &doll.transform());
            }
        }
        dressBones(doll);
        return doll;
    }
    // Must come before the line that picks pig or cat, which would take any other word for a cat.
    // A missing kind also ends here, before anything has been loaded.
    if (kind != "kissa" && kind != "possu")
        throw eng::ContentError("content/resources/" + name + ".json: /params/kind: expected kavelija, polkija, kissa or possu");
    const bool pig = kind == "possu";
    const eng::QuadrupedSize s = animalSize(pig);
    // Legs plus body; centring the box at half this height puts its underside at y = 0, level with
    // the feet.
    const float height = s.legLength + s.bodyHeight;
    addComponent(root, "BoxCollider", {{"size", {s.bodyWidth, height, s.bodyLength + s.headSize}},
                                       {"center", {0.0f, height * 0.5f, 0.0f}}, {"friction", 0.6f}});
    addComponent(root, "RigidBody", {{"mass", pig ? 90.0f : 4.0f}, {"useGravity", false}, {"angularDrag", 0.5f}});
    addComponent(root, pig ? "possurigidbody" : "kissarigidbody", json::object());
    eng::GameObject& doll = load(templates, root, name);
    eng::buildQuadruped(templates, doll.transform(), s);
    dressBones(doll);
    return doll;
}

namespace {
// The yard is thus 18 m square, centred on its position.
constexpr float yardHalf = 9.0f;   // metres, the fence's half side
constexpr Vec fenceColor{0.55f, 0.4f, 0.25f};
}  // namespace

// Adds a margin of 4 m outside the fence, so the tested square reaches just under 13 m from the
// centre along x and z. Height is ignored.
bool inFarmyard(const std::array<float, 3>& yard, float x, float z) {
    return std::abs(x - yard[0]) < yardHalf + 4.0f && std::abs(z - yard[2]) < yardHalf + 4.0f;
}

// The yard and the gate trigger are siblings under a parent at the origin, so `yard` and `gate`
// are given in the same space, while everything inside the yard is placed relative to its centre.
json farmyardJson(const std::array<float, 3>& yard, const std::array<float, 3>& gate, float gateWidth) {
    json root = content::object("farmyard", yard);
    addComponent(root, "sikalaan", {{"pigsss", {{"resource", "pigherd"}}}});
    json children = json::array();
    children.push_back(content::object("pigplace", {0.0f, 0.0f, 0.0f}));
    // Two rails on posts round the yard, open towards the track.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along x at z = 9 and -9; sides 2 and 3 run along z at x = 9 and -9.
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        for (float h : {0.45f, 0.9f}) {
            json rail = content::object("fence", alongX ? Vec{0.0f, h, sign * yardHalf} : Vec{sign * yardHalf, h, 0.0f});
            // Side 2 gets a 9 m rail centred at z = -4.5. It covers z from -9 to 0 and leaves the
            // half from 0 to 9 open.
            const float length = side == 2 ? yardHalf : 2.0f * yardHalf;   // the gap on the track side
            if (side == 2) rail["position"] = Vec{yardHalf, h, -yardHalf * 0.5f};
            addShape(rail, "box", alongX ? Vec{length, 0.12f, 0.06f} : Vec{0.06f, 0.12f, length}, fenceColor);
            children.push_back(std::move(rail));
        }
    }
    // The walls reach from -8.5 to -4.5 in x and from -8.5 to -5.5 in z, which keeps the shed half
    // a metre inside the fence.
    json shed = content::object("shed", {-yardHalf + 2.5f, 1.25f, -yardHalf + 2.0f});
    addShape(shed, "box", {4.0f, 2.5f, 3.0f}, {0.62f, 0.18f, 0.14f});
    addComponent(shed, "BoxCollider", {{"size", {4.0f, 2.5f, 3.0f}}});
    json roof = content::object("roof", {0.0f, 1.45f, 0.0f});
    addShape(roof, "box", {4.4f, 0.25f, 3.4f}, {0.3f, 0.3f, 0.32f});
    shed["children"] = json::array({roof});
    children.push_back(std::move(shed));
    // A slab from y = 0 to 0.04, so its top lies a little above the ground and is not lost in it.
    json mud = content::object("mud", {2.0f, 0.02f, 2.0f});
    addShape(mud, "box", {7.0f, 0.04f, 6.0f}, {0.36f, 0.27f, 0.18f});
    children.push_back(std::move(mud));
    root["children"] = std::move(children);

    json trigger = content::object("farmgate", gate);
    addComponent(trigger, "BoxCollider", {{"isTrigger", true}, {"size", {gateWidth, 3.0f, 2.0f}}});
    // The event finds its target by name: "farmyard" must stay the name of the object above that
    // carries `sikalaan`.
    addComponent(trigger, "TriggerEvent",
                 {{"rootName", "mopo"}, {"onlyFirst", true}, {"onEnter", {{"targetName", "farmyard"}, {"operation", "hitnow"}}}});
    json both = content::object("farm", {0.0f, 0.0f, 0.0f});
    both["children"] = json::array({std::move(root), std::move(trigger)});
    return both;
}

eng::GameObject& generatePigHerd(eng::World& templates, const json& params, const std::string& name) {
    // Pigs loose in the yard, in two loose rows, some turned away from the track.
    const int count = params.value("count", 7);
    json root = content::object("pigs", {0, 0, 0});
    json children = json::array();
    for (int i = 0; i < count; ++i) {
        // Four pigs to a row, 2.6 m apart, and each further row is shifted by half that spacing.
        // Pig 5 is the second of row 1: x = 2.6 - 4 + 1.3 = -0.1 and z = 3 - 1.5 = 1.5.
        const float x = static_cast<float>(i % 4) * 2.6f - 4.0f + (i / 4) * 1.3f;
        const float z = static_cast<float>(i / 4) * 3.0f - 1.5f;
        // Steps of 67 degrees wrapped at 360 scatter the directions but give the same herd each
        // time: pig 5 faces 335 degrees, pig 6 faces 402 - 360 = 42.
        json pig = walkerAt("seisovapossu", x, 0.0f, z, static_cast<float>((i * 67) % 360));
        // Every second pig is an instance of another resource, which must exist beside
        // "hahmo_seisovapossu".
        if (i % 2 == 1) pig["instance"] = "hahmo_seisovapossu2";
        children.push_back(std::move(pig));
    }
    root["children"] = std::move(children);
    return load(templates, root, name);
}

// The strings are what a resource file gives as its generator, so a resource of these kinds can be
// built only after this has run.
void registerPeopleGenerators() {
    eng::Resources::instance().registerGenerator("walker", generateWalker);
    eng::Resources::instance().registerGenerator("walkerragdoll", generateWalkerRagdoll);
    eng::Resources::instance().registerGenerator("pigherd", generatePigHerd);
}

}  // namespace kaasu

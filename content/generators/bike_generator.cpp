#include "content/generators/bike_generator.h"

#include <algorithm>
#include <initializer_list>

#include "content/generators/bike_look_names.h"
#include "content/generators/bike_table.h"
#include "content/generators/content_json.h"
#include "content/generators/dress_bones.h"
#include "content/generators/part_sockets.h"
#include "content/generators/rider_helmets.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace kaasu {

using nlohmann::json;
using namespace content;

namespace {

// Body proportions per kind: seat height, body length factor, body colour share.
struct KindShape {
    float seatHeight = 0.8f;
    float bodyHeight = 0.35f;
    float bodyWidth = 0.28f;
    bool fairing = false;
    bool quad = false;
    bool footboard = false;
};

KindShape shapeOf(const std::string& kind) {
    KindShape k;
    if (kind == "scooter") { k.seatHeight = 0.72f; k.footboard = true; k.bodyWidth = 0.34f; }
    else if (kind == "moped") { k.seatHeight = 0.78f; }
    else if (kind == "sport") { k.seatHeight = 0.84f; k.fairing = true; k.bodyWidth = 0.32f; }
    else if (kind == "naked") { k.seatHeight = 0.84f; }
    else if (kind == "cross") { k.seatHeight = 0.95f; k.bodyWidth = 0.26f; }
    else if (kind == "cruiser") { k.seatHeight = 0.68f; k.bodyWidth = 0.36f; }
    else if (kind == "quad") { k.seatHeight = 0.85f; k.quad = true; k.bodyWidth = 0.9f; }
    return k;
}

std::string lookName(const char* group, const BikeRow& row) { return bikeLookMaterial(group, row.number); }

// Names the material of an object's renderer, so every renderer naming it shares it, and tags it.
void lookGroup(json& o, const std::string& material, const char* tag) {
    for (json& c : o["components"])
        if (c["type"] == "MeshRenderer") c["fields"]["materials"][0]["name"] = material;
    if (tag) o["tag"] = tag;
}

// The saved look's lights: "neonvalot", four glowing strips under the frame, each with its light,
// and "etuvalot", five lamps at the front, lamp 4 with a spot-bright light; all off until fitted.
json neonJson(float half, float y, float width) {
    json neon = object("neonvalot", {0, y, 0});
    json& strips = neon["children"] = json::array();
    const std::array<std::array<float, 3>, 4> colours{{{0.1f, 0.9f, 1.0f}, {1.0f, 0.1f, 0.8f}, {0.2f, 1.0f, 0.2f}, {1.0f, 0.5f, 0.05f}}};
    for (int i = 0; i < 4; ++i) {
        json strip = object("neon" + std::to_string(i + 1), {0, 0, 0});
        addShape(strip, "box", {width, 0.02f, half * 1.4f}, colours[i]);
        strip["components"][0]["fields"]["materials"][0]["shader"] = "Unlit/Color";
        // The fitted neon runs its light at intensity 10: a dimmed colour keeps that a glow under
        // the bike rather than a white disc.
        const std::array<float, 3> glow{colours[i][0] * 0.35f, colours[i][1] * 0.35f, colours[i][2] * 0.35f};
        addComponent(strip, "Light", {{"type", "point"}, {"color", glow}, {"intensity", 0.0f}, {"range", 2.5f}});
        strip["active"] = false;
        strips.push_back(strip);
    }
    return neon;
}

json frontLightsJson(float half, float y) {
    json lamps = object("etuvalot", {0, y, half + 0.05f});
    json& list = lamps["children"] = json::array();
    const float xs[5] = {-0.12f, 0.12f, -0.06f, 0.06f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        json lamp = object("etuvalo" + std::to_string(i + 1), {xs[i], i == 4 ? 0.1f : 0.0f, 0});
        addShape(lamp, "sphere", {i == 4 ? 0.12f : 0.07f, 0, 0}, {1.0f, 0.97f, 0.85f});
        lamp["components"][0]["fields"]["materials"][0]["shader"] = "Unlit/Color";
        // Lamp 4 shines at intensity 10 or 5 when fitted: its dimmed warm colour makes that a beam
        // on the road ahead, not glare.
        if (i == 4)
            addComponent(lamp, "Light", {{"type", "point"}, {"color", {0.16f, 0.155f, 0.13f}}, {"intensity", 0.0f}, {"range", 9.0f}});
        lamp["active"] = false;
        list.push_back(lamp);
    }
    return lamps;
}

json wheelJson(const std::string& name, float radius, float width, bool quad, const std::string& rimMaterial) {
    json wheel = object(name, {0, 0, 0});
    // The visual wheel's own collider rolls the wreck after a crash; it is off until then.
    addComponent(wheel, "SphereCollider", {{"radius", radius}}, false);
    // Cylinders stand on their y axis: turned onto the axle (x).
    json tyre = object("tyre", {0, 0, 0}, {0, 0, 90});
    addShape(tyre, "cylinder", {radius * 2.0f, width, radius * 2.0f}, {0.08f, 0.08f, 0.08f});
    json rim = object("rim", {0, 0, 0}, {0, 0, 90});
    addShape(rim, "cylinder", {radius * 1.2f, width + 0.02f, radius * 1.2f}, {0.75f, 0.75f, 0.78f});
    lookGroup(rim, rimMaterial, nullptr);
    json spoke = object("spoke", {0, 0, 0});
    addShape(spoke, "box", {width * 0.5f, radius * 1.7f, 0.05f}, {0.55f, 0.55f, 0.58f});
    wheel["children"] = json::array({tyre, rim, spoke});
    if (quad) {
        // A quad's axle carries a wheel on each side; the controller drives them as one.
        json left = object("left", {-0.45f, 0, 0});
        json right = object("right", {0.45f, 0, 0});
        left["children"] = json::array({tyre, rim});
        right["children"] = json::array({tyre, rim});
        wheel["children"] = json::array({left, right, spoke});
    }
    return wheel;
}

}  // namespace

float suspensionLift(const BikeRow& row) { return row.number >= 12 ? 0.75f : 0.0f; }

json bikeModelJson(const BikeRow& row) {
    const KindShape k = shapeOf(row.kind);
    const float half = row.wheelbase * 0.5f;
    const float rf = row.wheelRadius[0];
    const float rr = row.wheelRadius[1];
    const std::array<float, 3> paint = row.color;
    const std::array<float, 3> dark{0.12f, 0.12f, 0.13f};
    const std::array<float, 3> chrome{0.7f, 0.7f, 0.72f};
    const float tyreWidth = k.quad ? 0.25f : (row.kind == "cross" ? 0.11f : 0.13f + rr * 0.1f);
    // The rider: the seat's top and where the rider's hips sit along the bike.
    const eng::HumanoidSize rider = eng::riderSize();
    constexpr float pelvisHalfHeight = 0.08f;   // metres, the rig's pelvis box
    const float seatTop = k.seatHeight + 0.045f;
    const float riderZ = -half * 0.3f;          // in the root's coordinates

    json root = object("mopo", {0, 0, 0});
    // The machine, rider and ballast. The controller's forces are sized for a heavy body.
    const float bodyMass = 1200.0f + row.mass * 3.0f;
    addComponent(root, "RigidBody", {{"mass", bodyMass}, {"drag", 0.02f}, {"angularDrag", 10.0f},
                                     {"centerOfMass", {0.0f, 0.35f, 0.0f}}, {"maxAngularVelocity", 7.0f}});
    addComponent(root, "BoxCollider", {{"center", {0.0f, k.seatHeight * 0.7f, 0.0f}},
                                       {"size", {k.quad ? 1.0f : 0.36f, k.seatHeight * 0.6f, row.wheelbase * 0.85f}}});
    // Cars on the navigation mesh steer round the bike; a police spawn switches this off.
    addComponent(root, "NavObstacle", {{"radius", row.wheelbase * 0.5f + 0.3f}, {"height", 1.6f}});

    // Bikes 12 and up hang their wheels on a long, high-set suspension (travel 1 m, spring target
    // 0.9): their wheel mounts sit higher by the extra travel used at rest, so every bike stands
    // with its root on the ground and none drops from the spawn point.
    const float lift = suspensionLift(row);
    // Axles hold the visual wheels; the controller moves them for the suspension.
    json axleFront = object("AxleFront", {0, rf + lift, half});
    axleFront["children"] = json::array({wheelJson("WheelFront", rf, tyreWidth, k.quad, lookName("vanne1material", row))});
    json axleBack = object("AxleBack", {0, rr + lift, -half});
    axleBack["children"] = json::array({wheelJson("WheelBack", rr, tyreWidth * (k.quad ? 1.0f : 1.25f), k.quad, lookName("vanne2material", row))});

    // The visual body: frame, tank, seat, optional fairing or footboard, fork, swing arm.
    // The visual body pivots where the rear tyre meets the ground, so a wheelie lifts the front
    // about the rear wheel and a lean rolls the bike about its tyres; the frame inside it sits
    // back at the root's origin, so every part below is placed in the root's coordinates.
    json body = object("MainBody", {0, 0, -half});
    json frame = object("bodyframe", {0, 0, half});
    json& parts = frame["children"] = json::array();
    auto part = [&](const std::string& name, const std::array<float, 3>& at, const std::array<float, 3>& size,
                    const std::array<float, 3>& color, const std::string& shape = "box",
                    const std::array<float, 3>& rot = {0, 0, 0}) {
        json p = object(name, at, rot);
        addShape(p, shape, size, color);
        parts.push_back(p);
    };
    const float midY = (rf + rr) * 0.5f + 0.15f;
    part("frame", {0, midY + 0.1f, 0}, {0.1f, 0.12f, row.wheelbase * 0.7f}, dark);
    part("tank", {0, k.seatHeight - 0.05f, half * 0.25f}, {k.bodyWidth, k.bodyHeight * 0.7f, row.wheelbase * 0.3f}, paint);
    part("seat", {0, k.seatHeight, -half * 0.35f}, {k.bodyWidth * 0.9f, 0.09f, row.wheelbase * 0.35f}, {0.1f, 0.08f, 0.07f});
    part("tail", {0, k.seatHeight + 0.02f, -half * 0.8f}, {k.bodyWidth * 0.8f, 0.12f, row.wheelbase * 0.2f}, paint);
    part("engine", {0, midY - 0.05f, 0.05f}, {k.bodyWidth * 0.85f, 0.3f, 0.35f}, chrome);
    part("swingarm", {0, rr + 0.02f, -half * 0.5f}, {0.08f, 0.06f, half}, dark);
    part("fork", {0, (rf + k.seatHeight) * 0.5f + 0.1f, half - 0.08f}, {0.06f, k.seatHeight - rf + 0.2f, 0.06f}, chrome,
         "box", {-20, 0, 0});
    if (k.fairing) part("fairing", {0, k.seatHeight + 0.1f, half * 0.6f}, {k.bodyWidth * 1.05f, 0.38f, 0.4f}, paint,
                        "box", {-25, 0, 0});
    if (k.footboard) part("footboard", {0, rr + 0.12f, 0}, {0.34f, 0.06f, row.wheelbase * 0.45f}, paint);
    if (k.quad) {
        part("bodywork", {0, k.seatHeight - 0.1f, 0}, {1.0f, 0.25f, row.wheelbase * 1.1f}, paint);
        part("rackfront", {0, k.seatHeight + 0.05f, half + 0.1f}, {0.8f, 0.05f, 0.35f}, dark);
    }
    part("exhaust", {0.18f, midY - 0.05f, -half * 0.55f}, {0.09f, row.wheelbase * 0.45f, 0.09f}, chrome, "cylinder",
         {90, 0, 0});
    part("headlight", {0, k.seatHeight + 0.15f, half + 0.02f}, {0.16f, 0.16f, 0.06f}, {1.0f, 0.95f, 0.7f});

    // The colour groups the garage paints: body panels, frame pieces, seat.
    for (json& p : parts) {
        const std::string n = p["name"];
        if (n == "tank" || n == "tail" || n == "fairing" || n == "footboard" || n == "bodywork")
            lookGroup(p, lookName("bodymaterial", row), "body");
        else if (n == "frame" || n == "swingarm")
            lookGroup(p, lookName("chassismaterial", row), "chassis");
        else if (n == "seat")
            lookGroup(p, lookName("seatmaterial", row), nullptr);
    }
    // Bike 6's panels are two-tone: an upper band (slot 0), a black pinstripe (slot 1) and the
    // lower panel (slot 2), both bands in the body colour until painted apart.
    if (row.number == 6)
        for (json& p : parts) {
            if (p.value("tag", "") != "body") continue;
            json& f = p["components"][0]["fields"];
            const auto size = f["shape"]["size"];
            const float w = size[0], h = size[1], l = size[2];
            f.erase("shape");
            f["parts"] = json::array({{{"shape", "box"}, {"size", {w, h * 0.45f, l}}, {"position", {0, h * 0.275f, 0}}, {"material", 0}},
                                      {{"shape", "box"}, {"size", {w * 1.02f, h * 0.1f, l * 1.02f}}, {"position", {0, 0, 0}}, {"material", 1}},
                                      {{"shape", "box"}, {"size", {w, h * 0.45f, l}}, {"position", {0, -h * 0.275f, 0}}, {"material", 2}}});
            const json body = {{"name", lookName("bodymaterial", row)}, {"color", {paint[0], paint[1], paint[2], 1.0f}}};
            f["materials"] = json::array({body, {{"color", {0.04f, 0.04f, 0.04f, 1.0f}}}, body});
        }
    parts.push_back(neonJson(half, midY - 0.3f, k.quad ? 0.5f : 0.05f));
    parts.push_back(frontLightsJson(half, k.seatHeight + 0.05f));

    // Handlebar with its grips; the controller turns it with the front wheel.
    json bar = object("Handlebar", {0, k.seatHeight + 0.28f, half - 0.2f});
    addShape(bar, "box", {k.quad ? 0.7f : 0.62f, 0.04f, 0.04f}, dark);
    // The grips are the rider's hand targets, turned so that a hand held in their pose reaches
    // forward over the bar.
    constexpr content::Vec gripTurn{-70, 0, 0};
    bar["children"] = json::array({object("Lefthandle", {-0.3f, 0, 0}, gripTurn), object("Righthandle", {0.3f, 0, 0}, gripTurn)});
    parts.push_back(bar);
    // Footrests: where the rider's ankles go, a little outside the frame (on the footboard of a
    // scooter). No shape: the rider's feet show where they are.
    const float pegX = k.footboard ? 0.13f : (k.quad ? 0.4f : 0.2f);
    const float pegY = k.footboard ? rr + 0.15f + rider.ankleHeight : seatTop - 0.45f;
    const float pegZ = riderZ + (k.footboard ? 0.32f : 0.26f);
    parts.push_back(object("Leftfootrest", {-pegX, pegY, pegZ}));
    parts.push_back(object("Rightfootrest", {pegX, pegY, pegZ}));

    // Rider anchor and the camera's view points: behind, cockpit, far behind, roadside, low front.
    json views = object("views", {0, 0, 0});
    // Point 1 is the cockpit view (the camera rides at the rider's eyes), point 2 a far chase.
    views["children"] = json::array({object("view0", {0, 2.0f, -4.5f}),
                                     object("view1", {0, k.seatHeight + 0.75f, half * 0.1f}),
                                     object("view2", {0, 3.2f, -7.5f}),
                                     object("view3", {3.5f, 1.4f, 0.5f}, {0, -90, 0}),
                                     object("view4", {0, 0.6f, half + 2.5f}, {0, 180, 0})});
    // The rider sits on the visual body itself: that is where it is seated again after a fall.
    // The rig stands on its object's origin, so the object goes down until the seated pelvis
    // rests on the seat.
    json player = object("Player", {0, seatTop - (rider.hipHeight() - pelvisHalfHeight), riderZ + half});
    // The riding pose, the ragdoll it turns into on a crash (its root body is the pelvis, the
    // first child of the armature) and the behaviour that switches between them.
    addComponent(player, "Animator", {{"controller", "rider"}});
    addComponent(player, "Ragdoll", {{"preset", "rider"}});
    addComponent(player, "BikeAnimation", {
        {"ikActive", true},
        {"IKPoints", {{"leftHand", "mopo/MainBody/bodyframe/Handlebar/Lefthandle"},
                      {"rightHand", "mopo/MainBody/bodyframe/Handlebar/Righthandle"},
                      {"leftFoot", "mopo/MainBody/bodyframe/Leftfootrest"},
                      {"rightFoot", "mopo/MainBody/bodyframe/Rightfootrest"}}},
        {"myBike", "mopo"},
        {"player", "mopo/MainBody/Player"},
        {"eventPoint", "mopo/eventPoint"},
        {"crashSound", "mopo/sounds/RiderCrash"},
    });
    json bikerMan = object("bikerMan", {0, k.seatHeight + 0.6f, 0});
    json eventPoint = object("eventPoint", {0, k.seatHeight * 0.7f, half + rf + 0.05f});

    // Exhaust fire: two flames at the pipe's end (child 1 is the second pipe's).
    json tuli = object("tuli", {0.18f, midY, -half - 0.05f});
    json flame0 = object("flame0", {0, 0, 0});
    addComponent(flame0, "ParticleSystem", {{"startColor", {1.0f, 0.55f, 0.1f, 1.0f}}, {"rate", 60.0f},
                                            {"startSpeed", 2.0f}, {"startSize", 0.18f}, {"startLifetime", 0.25f}, {"coneAngle", 12.0f},
                                            {"playOnAwake", false}});
    json flame1 = flame0;
    flame1["name"] = "flame1";
    flame1["position"] = {-0.36f, 0.0f, 0.0f};
    flame0["active"] = false;
    flame1["active"] = false;
    tuli["children"] = json::array({flame0, flame1});

    // Nitro flame, active only while nitro burns.
    json nitroFlame = object("nitroflame", {0, midY, -half - 0.1f});
    nitroFlame["active"] = false;
    addComponent(nitroFlame, "ParticleSystem", {{"startColor", {0.3f, 0.5f, 1.0f, 1.0f}}, {"rate", 120.0f},
                                                {"startSpeed", 4.0f}, {"startSize", 0.22f}, {"startLifetime", 0.2f}, {"coneAngle", 10.0f}});

    // Engine sounds: small single or big four-stroke sets.
    const std::string set = row.engine == "big" ? "engine_big_" : "engine_small_";
    auto sound = [](const std::string& name, const std::string& clip, bool loop, float volume, bool playOnAwake) {
        json s = object(name, {0, 0.5f, 0});
        addComponent(s, "AudioSource", {{"clip", clip}, {"loop", loop}, {"volume", volume}, {"playOnAwake", playOnAwake}});
        return s;
    };
    json sounds = object("sounds", {0, 0, 0});
    sounds["children"] = json::array({sound("Idle", set + "idle", true, 1.0f, true), sound("Low", set + "low", true, 0.0f, true),
                                      sound("High", set + "high", true, 0.0f, true),
                                      sound("LowCrashSound", "crash", false, 1.0f, false),
                                      sound("Nitro", "nitro", true, 1.0f, false),
                                      sound("GearSound", "gear_shift", false, 0.8f, false),
                                      sound("RiderCrash", "crash", false, 1.0f, false)});

    // Rear brake light (child 0 of "Components") and the odometer.
    json componentsObj = object("Components", {0, k.seatHeight + 0.05f, -half - 0.05f});
    json brakeLight = object("brakelight", {0, 0, 0});
    brakeLight["active"] = false;
    addComponent(brakeLight, "Light", {{"type", "point"}, {"color", {1.0f, 0.1f, 0.05f}}, {"intensity", 2.0f}, {"range", 3.0f}});
    addShape(brakeLight, "box", {0.14f, 0.06f, 0.03f}, {1.0f, 0.1f, 0.1f});
    componentsObj["children"] = json::array({brakeLight});
    // Instruments facing the rider, where the cockpit view (the camera at "view1", the rider's
    // eyes) sees them at the bottom of the picture: 0.65 m ahead of the eyes and 0.30 m below
    // them (25 degrees down, inside the 30 of the lower half of the view), a few centimetres
    // tall, so they read like a dashboard and leave the road clear. Larger or nearer, the digits
    // filled the bottom of the screen and ran off it.
    const float eyeY = k.seatHeight + 0.75f;
    const float eyeZ = half * 0.1f;
    const float dashY = eyeY - 0.30f;
    const float dashZ = eyeZ + 0.65f;
    json odo = object("gaugetext3", {0, dashY - 0.06f, dashZ - 0.02f}, {40, 0, 0});
    addComponent(odo, "TextMesh", {{"text", "0"}, {"characterSize", 0.008f}, {"color", {0.2f, 1.0f, 0.3f, 1.0f}}});

    // The 3D rev needle "neula3d" on a round face (the camera turns it about its local z), the 3D
    // gear text "gaugetext2" and the cockpit's digital speed "gaugetext". Only the bikes with a
    // full instrument cluster have them.
    const auto listed = [&](std::initializer_list<int> bikes) {
        return std::find(bikes.begin(), bikes.end(), row.number) != bikes.end();
    };
    const bool cluster = listed({0, 7, 9, 12, 14, 15, 16, 17, 18});
    json gauges = json::array();
    if (cluster) {
        json needle = object("neula3d", {-0.06f, dashY, dashZ}, {40, 0, 0});
        json face = object("face", {0, 0, 0.002f}, {90, 0, 0});
        addShape(face, "cylinder", {0.07f, 0.004f, 0.07f}, {0.05f, 0.05f, 0.06f});
        json rim = object("rim", {0, 0, 0.003f}, {90, 0, 0});
        addShape(rim, "cylinder", {0.078f, 0.003f, 0.078f}, chrome);
        json pointer = object("pointer", {0, 0.014f, -0.001f});
        addShape(pointer, "box", {0.005f, 0.03f, 0.002f}, {1.0f, 0.3f, 0.1f});
        needle["children"] = json::array({pointer, face, rim});
        gauges.push_back(needle);
        json digital = object("gaugetext", {0.05f, dashY + 0.01f, dashZ}, {40, 0, 0});
        addComponent(digital, "TextMesh", {{"text", ""}, {"characterSize", 0.008f}, {"bold", true},
                                           {"color", {0.3f, 0.9f, 1.0f, 1.0f}}});
        gauges.push_back(digital);
    }
    if (listed({9, 14, 16, 17})) {
        json gear = object("gaugetext2", {0.05f, dashY - 0.025f, dashZ + 0.02f}, {40, 0, 0});
        addComponent(gear, "TextMesh", {{"text", ""}, {"characterSize", 0.007f}, {"bold", true},
                                        {"color", {1.0f, 0.75f, 0.2f, 1.0f}}});
        gauges.push_back(gear);
    }

    addPartSockets(row, parts, axleFront["children"][0], axleBack["children"][0], axleBack);
    parts.push_back(axleFront);
    parts.push_back(axleBack);
    // "Body": an empty marker at the bike root's origin, which the lap clock samples for the
    // ghost's path (the ghost bike's origin matches it).
    body["children"] = json::array({frame, player, object("Body", {0, 0, half})});
    // The engine sounds come first: the in-ride pause switches off the bike's first child, which
    // silences the engine while the bike stays in view.
    root["children"] = json::array({sounds, body, bikerMan, eventPoint, views, tuli, nitroFlame,
                                    componentsObj, odo});
    for (json& g : gauges) root["children"].push_back(std::move(g));

    // The controller and the records that tie it to the model.
    json setting = row.setting;
    setting["bikerMan"] = "mopo/bikerMan";
    setting["MainBody"] = "mopo/MainBody";
    setting["bikeSteer"] = "mopo/MainBody/bodyframe/Handlebar";
    setting["cameraSwitchView"] = json::array({"mopo/views/view0", "mopo/views/view1", "mopo/views/view2",
                                               "mopo/views/view3", "mopo/views/view4"});
    // Suspension sized for the heavy body: about a third of the travel used when standing.
    setting["springs"] = bodyMass * 9.81f * 0.5f / 0.12f;
    setting["dampers"] = bodyMass * 3.0f;
    setting["brakePower"] = 8000.0f;
    setting["hitGround"] = json::array({
        {{"tag", "Street"}, {"grounded", false}, {"brakeSound", "tyre_screech"}, {"groundSound", ""},
         {"brakeColor", {0.85f, 0.85f, 0.85f, 0.6f}}},
        {{"tag", "Grass"}, {"grounded", true}, {"brakeSound", "tyre_screech"}, {"groundSound", ""},
         {"brakeColor", {0.45f, 0.35f, 0.2f, 0.7f}}},
        {{"tag", "ramp"}, {"grounded", false}, {"brakeSound", "tyre_screech"}, {"groundSound", ""},
         {"brakeColor", {0.8f, 0.8f, 0.8f, 0.6f}}},
    });
    addComponent(root, "BikeControl", {
        {"bikeWheels", {{"wheels", {{"wheelFront", "mopo/MainBody/bodyframe/AxleFront/WheelFront"},
                                    {"wheelBack", "mopo/MainBody/bodyframe/AxleBack/WheelBack"},
                                    {"AxleFront", "mopo/MainBody/bodyframe/AxleFront"},
                                    {"AxleBack", "mopo/MainBody/bodyframe/AxleBack"}}},
                        {"setting", {{"Radius", std::max(rf, rr)}, {"Weight", 60.0f}, {"Distance", 0.2f + lift}}}}},
        {"bikeSounds", {{"IdleEngine", "mopo/sounds/Idle"}, {"LowEngine", "mopo/sounds/Low"}, {"HighEngine", "mopo/sounds/High"},
                        {"lowCrash", "mopo/sounds/LowCrashSound"}, {"nitro", "mopo/sounds/Nitro"},
                        {"switchGear", "mopo/sounds/GearSound"}}},
        {"bikeParticles", {{"brakeParticlePrefab", {{"resource", "wheeldust"}}}, {"shiftParticle2", "mopo/nitroflame"}}},
        {"bikeSetting", setting},
        {"lighton", "lamp_warning_on"},
        {"lightoff", "lamp_warning_off"},
    });
    return root;
}

void validateBikeSetting(const json& setting, const std::string& where) {
    // Values the drivetrain divides by or indexes with: caught here as content errors rather than
    // as NaNs in the middle of a ride.
    const float maxSteerAngle = setting.value("maxSteerAngle", 30.0f);
    const float shiftUpRPM = setting.value("shiftUpRPM", 4000.0f);
    const float idleRPM = setting.value("idleRPM", 700.0f);
    const std::vector<float> gears = setting.value("gears", std::vector<float>{-10, 9, 6, 4.5f, 3, 2.5f});
    if (maxSteerAngle <= 1.0f)
        throw eng::ContentError(where + ": /setting/maxSteerAngle: expected more than 1 (it divides the steering)");
    if (shiftUpRPM <= idleRPM)
        throw eng::ContentError(where + ": /setting/shiftUpRPM: expected above idleRPM (it divides the engine pitch)");
    if (gears.size() < 2)
        throw eng::ContentError(where + ": /setting/gears: expected a reverse ratio and at least one forward gear");
    if (!(gears[0] < 0.0f))
        throw eng::ContentError(where + ": /setting/gears/0: expected a negative reverse ratio");
}

eng::GameObject& generateBike(eng::World& templates, const json& params, const std::string& name) {
    const int number = params.value("number", -1);
    const BikeRow& row = bikeRow(number);
    validateBikeSetting(row.setting, "content/bikes/bikes.json: bike " + std::to_string(number));
    eng::ContentLoader loader(templates, &eng::Resources::instance());
    eng::GameObject& bike = loader.loadObject(bikeModelJson(row), "content/resources/" + name + ".json (bike generator)");
    // The rider: a person built from primitives, seated on the bike.
    eng::Transform& player = bike.transform().find("MainBody/Player");
    eng::HumanoidSize rider = eng::riderSize();
    rider.helmet = false;   // the helmet models and the bare head go on the head instead
    eng::GameObject& armature = eng::buildHumanoid(templates, player, rider);
    dressBones(player.gameObject());
    eng::Transform& head = armature.transform().find(std::string(eng::bones::pelvis) + "/" + std::string(eng::bones::spine) +
                                                     "/" + std::string(eng::bones::chest) + "/" +
                                                     std::string(eng::bones::neck) + "/" + std::string(eng::bones::head));
    addHelmetModels(templates, head);
    addBareHead(templates, head);
    return bike;
}

}  // namespace kaasu

#include "engine/anim/quadruped_rig.h"

#include <array>

#include "engine/anim/rig_parts.h"
#include "engine/core/angles.h"
#include "engine/core/world.h"

namespace eng {

namespace {
struct LegPlace {
    const char* leg;
    const char* shin;
    float side;    // -1 left, +1 right
    float end;     // +1 front, -1 back
};
constexpr std::array<LegPlace, 4> legs{{
    {"Leg FL", "Shin FL", -1.0f, 1.0f},
    {"Leg FR", "Shin FR", 1.0f, 1.0f},
    {"Leg BL", "Shin BL", -1.0f, -1.0f},
    {"Leg BR", "Shin BR", 1.0f, -1.0f},
}};
// For the cat this puts the hips 0.048 to each side and 0.184 ahead of or behind the body's
// centre.
constexpr float legInset = 0.8f;   // legs stand at this fraction of the body's half length and half width

// Adds a track without looking for an existing one on the same path. Adding another may move
// earlier tracks in memory, so fill the returned one before calling this again.
AnimTrack& track(AnimClip& clip, const char* path) {
    clip.tracks.push_back(AnimTrack{});
    clip.tracks.back().path = path;
    return clip.tracks.back();
}
}  // namespace

QuadrupedSize catSize() { return QuadrupedSize{}; }

QuadrupedSize pigSize() {
    QuadrupedSize s;
    s.bodyLength = 0.95f;
    s.bodyHeight = 0.45f;
    s.bodyWidth = 0.42f;
    s.legLength = 0.25f;
    s.legRadius = 0.05f;
    s.headSize = 0.30f;
    s.tailLength = 0.12f;
    s.tailRadius = 0.02f;
    s.tailRaise = 30.0f;
    s.body = Color{0.95f, 0.70f, 0.70f, 1.0f};
    s.head = Color{0.95f, 0.65f, 0.65f, 1.0f};
    return s;
}

GameObject& buildQuadruped(World& w, Transform& parent, const QuadrupedSize& s) {
    GameObject& armature = w.createObject("Armature", &parent);
    addRigPart(w, armature.transform(), "Skin_Mesh", Vec3(0.0f));
    // The body's origin is its centre; legs hang from its underside. Named "Trunk", not "Body":
    // content finds a marker by that name, and a lookup by name must not land on an animal.
    GameObject& body = addRigPart(w, armature.transform(), "Trunk", Vec3(0, s.legLength + s.bodyHeight * 0.5f, 0));
    addShape(body, BoneShapeKind::Capsule, Vec3(s.bodyWidth, s.bodyHeight, s.bodyLength), Vec3(0.0f), s.body);

    GameObject& head = addRigPart(w, body.transform(), "Head",
                                  Vec3(0, s.bodyHeight * 0.4f, s.bodyLength * 0.5f + s.headSize * 0.3f));
    addShape(head, BoneShapeKind::Box, Vec3(s.headSize), Vec3(0, 0, s.headSize * 0.2f), s.head);

    GameObject& tail = addRigPart(w, body.transform(), "Tail", Vec3(0, s.bodyHeight * 0.25f, -s.bodyLength * 0.5f));
    tail.transform().setLocalRotation(angleAxis(s.tailRaise, Vec3(1, 0, 0)));
    addShape(tail, BoneShapeKind::Capsule, Vec3(2 * s.tailRadius, 2 * s.tailRadius, s.tailLength),
             Vec3(0, 0, -s.tailLength * 0.5f), s.body);

    const float half = s.legLength * 0.5f;
    for (const LegPlace& p : legs) {
        const Vec3 hip(p.side * s.bodyWidth * 0.5f * legInset, -s.bodyHeight * 0.5f, p.end * s.bodyLength * 0.5f * legInset);
        GameObject& leg = addRigPart(w, body.transform(), p.leg, hip);
        addShape(leg, BoneShapeKind::Capsule, Vec3(2 * s.legRadius, half + s.legRadius, 2 * s.legRadius),
                 Vec3(0, -half * 0.5f, 0), s.body);
        GameObject& shin = addRigPart(w, leg.transform(), p.shin, Vec3(0, -half, 0));
        addShape(shin, BoneShapeKind::Capsule, Vec3(2 * s.legRadius * 0.8f, half, 2 * s.legRadius * 0.8f),
                 Vec3(0, -half * 0.5f, 0), s.head);
    }
    return armature;
}

AnimClip quadrupedWalkClip(std::string name) {
    constexpr float swing = 25.0f;   // degrees each leg swings forward and back
    constexpr float lift = 35.0f;    // degrees the shin folds while the leg swings forward
    AnimClip clip;
    clip.name = std::move(name);
    clip.loop = true;
    clip.length = 1.0f;
    for (const LegPlace& p : legs) {
        // Front-left pairs with back-right: those two lead by half a stride.
        const bool lead = (p.side < 0) == (p.end > 0);
        const float s = lead ? 1.0f : -1.0f;
        AnimTrack& leg = track(clip, p.leg);
        // Negative x is forward. A leading leg starts at -25, goes back to 25 by 0.5 and swings
        // forward again by 1; the other pair does the opposite. First and last keys match, so the
        // loop has no jump.
        leg.rotation = {{0.0f, Vec3(-swing * s, 0, 0)}, {0.5f, Vec3(swing * s, 0, 0)}, {1.0f, Vec3(-swing * s, 0, 0)}};
        AnimTrack& shin = track(clip, p.shin);
        const float t0 = lead ? 0.75f : 0.25f;   // folded mid-way through the forward swing
        // The fold takes up just the forward swing: 0.5 to 1 for a leading leg, 0 to 0.5 for the
        // others. Two keys then share time 1 or time 0, both with zero rotation.
        shin.rotation = {{0.0f, Vec3(0.0f)}, {t0 - 0.25f, Vec3(0.0f)}, {t0, Vec3(lift, 0, 0)},
                         {t0 + 0.25f, Vec3(0.0f)}, {1.0f, Vec3(0.0f)}};
    }
    AnimTrack& tail = track(clip, "Tail");
    tail.rotation = {{0.0f, Vec3(40, -10, 0)}, {0.5f, Vec3(40, 10, 0)}, {1.0f, Vec3(40, -10, 0)}};
    return clip;
}

// Keys sit at the start, middle and end, so the motion stretches with `seconds`: at 2, the head is
// lowest at 1. The legs have no tracks here.
AnimClip quadrupedIdleClip(std::string name, float seconds) {
    AnimClip clip;
    clip.name = std::move(name);
    clip.loop = true;
    clip.length = seconds;
    AnimTrack& head = track(clip, "Head");
    head.rotation = {{0.0f, Vec3(0.0f)}, {seconds * 0.5f, Vec3(12, 5, 0)}, {seconds, Vec3(0.0f)}};
    AnimTrack& tail = track(clip, "Tail");
    tail.rotation = {{0.0f, Vec3(45, -20, 0)}, {seconds * 0.5f, Vec3(50, 20, 0)}, {seconds, Vec3(45, -20, 0)}};
    return clip;
}

}  // namespace eng

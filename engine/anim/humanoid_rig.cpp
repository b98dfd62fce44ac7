/*
 * Turns one HumanoidSize into a tree of bones with simple shapes, working outwards from the
 * pelvis. buildHumanoid makes the trunk and head itself, and hands the pelvis to buildLeg and the
 * chest to buildArm, once per side. Each bone is placed relative to its parent's joint, so a
 * changed length moves everything further along the chain. Creation order matters as well as
 * names, because it sets the child indexes that ragdoll lookups rely on.
 */
#include "engine/anim/humanoid_rig.h"

#include "engine/anim/humanoid_names.h"
#include "engine/anim/rig_parts.h"
#include "engine/core/world.h"

namespace eng {

namespace {
constexpr float waistAbovePelvis = 0.02f;    // metres: the spine starts just above the hip joints
constexpr float shoulderBelowNeck = 0.03f;   // metres
constexpr float shoulderInset = 0.05f;       // metres: shoulder bone root from the middle

// `side` is -1 for left and 1 for right, and only the hip offset uses it: knee and ankle hang
// straight below the hip, so both legs share the same rest pose.
void buildLeg(World& w, Transform& pelvis, const HumanoidSize& s, float side, std::string_view thighName,
              std::string_view calfName, std::string_view footName) {
    GameObject& thigh = addRigPart(w, pelvis, thighName, Vec3(side * s.hipHalfWidth, 0.0f, 0.0f));
    // The capsule is one radius longer than the bone and centred halfway down it, so half a radius
    // passes each joint and the knee shows no gap when bent. With the defaults it is 0.515 long,
    // from 0.0375 above the hip to 0.0375 below the knee.
    addShape(thigh, BoneShapeKind::Capsule, Vec3(2 * s.thighRadius, s.thighLength + s.thighRadius, 2 * s.thighRadius),
             Vec3(0, -s.thighLength * 0.5f, 0), s.bottom);
    GameObject& calf = addRigPart(w, thigh.transform(), calfName, Vec3(0, -s.thighLength, 0));
    addShape(calf, BoneShapeKind::Capsule, Vec3(2 * s.calfRadius, s.calfLength + s.calfRadius, 2 * s.calfRadius),
             Vec3(0, -s.calfLength * 0.5f, 0), s.bottom);
    GameObject& foot = addRigPart(w, calf.transform(), footName, Vec3(0, -s.calfLength, 0));
    // The box reaches down exactly ankleHeight, which puts the sole on the ground. Shifting it
    // forward by 0.3 of its length leaves a short heel: for 0.26, toes 0.208 ahead of the ankle
    // and heel 0.052 behind.
    addShape(foot, BoneShapeKind::Box, Vec3(0.1f, s.ankleHeight, s.footLength),
             Vec3(0, -s.ankleHeight * 0.5f, s.footLength * 0.3f), s.shoes);
}

void buildArm(World& w, Transform& chest, const HumanoidSize& s, float side, std::string_view shoulderName,
              std::string_view upperName, std::string_view foreName, std::string_view handName) {
    GameObject& shoulder =
        addRigPart(w, chest, shoulderName, Vec3(side * shoulderInset, s.chestLength - shoulderBelowNeck, 0));
    // The shoulder bone already stands shoulderInset out, so that part is taken off here and the
    // arm joint lands at shoulderHalfWidth: 0.05 + 0.16 = 0.21.
    GameObject& upper = addRigPart(w, shoulder.transform(), upperName, Vec3(side * (s.shoulderHalfWidth - shoulderInset), 0, 0));
    addShape(upper, BoneShapeKind::Capsule,
             Vec3(2 * s.upperArmRadius, s.upperArmLength + s.upperArmRadius, 2 * s.upperArmRadius),
             Vec3(0, -s.upperArmLength * 0.5f, 0), s.top);
    GameObject& fore = addRigPart(w, upper.transform(), foreName, Vec3(0, -s.upperArmLength, 0));
    addShape(fore, BoneShapeKind::Capsule, Vec3(2 * s.foreArmRadius, s.foreArmLength + s.foreArmRadius, 2 * s.foreArmRadius),
             Vec3(0, -s.foreArmLength * 0.5f, 0), s.top);
    GameObject& hand = addRigPart(w, fore.transform(), handName, Vec3(0, -s.foreArmLength, 0));
    addShape(hand, BoneShapeKind::Box, Vec3(0.08f, s.handLength, 0.04f), Vec3(0, -s.handLength * 0.5f, 0), s.skin);
}
}  // namespace

HumanoidSize riderSize() {
    HumanoidSize s;
    s.helmet = true;
    s.skinMeshFirst = false;
    s.top = Color{0.12f, 0.12f, 0.14f, 1.0f};      // leather jacket
    s.bottom = Color{0.15f, 0.15f, 0.18f, 1.0f};
    s.torsoDepth = 0.23f;                           // padded gear
    s.upperArmRadius = 0.055f;
    return s;
}

HumanoidSize pedestrianSize() { return HumanoidSize{}; }

HumanoidSize cyclistSize() {
    HumanoidSize s;
    // Only the lengths along the limbs and trunk are scaled; head, neck, hands, feet and widths
    // keep their size. hipHeight() sums the scaled leg lengths, 0.94 * 0.96 = 0.9024, so the feet
    // still meet the ground.
    constexpr float scale = 0.96f;   // a little shorter than the pedestrian, so the two read apart
    s.ankleHeight *= scale;
    s.calfLength *= scale;
    s.thighLength *= scale;
    s.spineLength *= scale;
    s.chestLength *= scale;
    s.upperArmLength *= scale;
    s.foreArmLength *= scale;
    s.top = Color{0.95f, 0.80f, 0.10f, 1.0f};       // bright jersey
    s.bottom = Color{0.05f, 0.05f, 0.05f, 1.0f};
    s.thighRadius = 0.065f;
    return s;
}

GameObject& buildHumanoid(World& w, Transform& parent, const HumanoidSize& s) {
    GameObject& armature = w.createObject(std::string(bones::armature), &parent);
    // Exactly one of the two skinMeshFirst tests adds Skin_Mesh, before or after the pelvis, which
    // makes the pelvis child 1 or child 0 of the armature.
    if (s.skinMeshFirst) addRigPart(w, armature.transform(), bones::skinMesh, Vec3(0.0f));
    GameObject& pelvis = addRigPart(w, armature.transform(), bones::pelvis, Vec3(0, s.hipHeight(), 0));
    if (!s.skinMeshFirst) addRigPart(w, armature.transform(), bones::skinMesh, Vec3(0.0f));
    // Wide enough to reach the outer side of both thighs: 2 * (0.09 + 0.075) = 0.33 with the
    // defaults.
    addShape(pelvis, BoneShapeKind::Box, Vec3(2 * (s.hipHalfWidth + s.thighRadius), 0.16f, s.torsoDepth), Vec3(0.0f),
             s.bottom);

    // Left leg, right leg, then spine: this order makes them pelvis children 0, 1 and 2, so a new
    // part belongs after them.
    buildLeg(w, pelvis.transform(), s, -1.0f, bones::leftThigh, bones::leftCalf, bones::leftFoot);
    buildLeg(w, pelvis.transform(), s, 1.0f, bones::rightThigh, bones::rightCalf, bones::rightFoot);

    GameObject& spine = addRigPart(w, pelvis.transform(), bones::spine, Vec3(0, waistAbovePelvis, 0));
    addShape(spine, BoneShapeKind::Box, Vec3(s.torsoWidth * 0.9f, s.spineLength, s.torsoDepth * 0.95f),
             Vec3(0, s.spineLength * 0.5f, 0), s.top);
    GameObject& chest = addRigPart(w, spine.transform(), bones::chest, Vec3(0, s.spineLength, 0));
    addShape(chest, BoneShapeKind::Box, Vec3(s.torsoWidth, s.chestLength, s.torsoDepth), Vec3(0, s.chestLength * 0.5f, 0),
             s.top);
    GameObject& neck = addRigPart(w, chest.transform(), bones::neck, Vec3(0, s.chestLength, 0));
    addShape(neck, BoneShapeKind::Cylinder, Vec3(0.09f, s.neckLength, 0.09f), Vec3(0, s.neckLength * 0.5f, 0), s.skin);
    GameObject& head = addRigPart(w, neck.transform(), bones::head, Vec3(0, s.neckLength, 0));
    // The head is slightly taller than wide. Its centre is one radius above the neck joint but its
    // half height is 1.1 radii, so it sinks 0.1 radius into the neck and hides the seam.
    addShape(head, BoneShapeKind::Sphere, Vec3(2 * s.headRadius, 2.2f * s.headRadius, 2 * s.headRadius),
             Vec3(0, s.headRadius, 0.01f), s.skin);
    if (s.helmet) {
        const float r = s.headRadius;
        // The helmet bone sits at the centre of the head shape, so the shell, 2.5 radii across
        // against the head's 2 by 2.2, clears it on every side.
        GameObject& helmet = addRigPart(w, head.transform(), bones::helmet, Vec3(0, r, 0.01f));
        addShape(helmet, BoneShapeKind::Sphere, Vec3(2.5f * r), Vec3(0.0f), s.helmetColor);
        // A dark visor across the front, at eye level: it shows which way the rider looks.
        GameObject& visor = addRigPart(w, helmet.transform(), bones::visor, Vec3(0.0f));
        // The box spans 0.75r to 1.25r forward, so its front just meets the foremost point of the
        // shell, and it stands out at the sides where the shell curves back.
        addShape(visor, BoneShapeKind::Box, Vec3(1.6f * r, 0.6f * r, 0.5f * r), Vec3(0, -0.1f * r, r), s.visorColor);
    }

    // The arms come after the neck, so the chest's children are neck, left shoulder, right
    // shoulder.
    buildArm(w, chest.transform(), s, -1.0f, bones::leftShoulder, bones::leftUpperArm, bones::leftForeArm, bones::leftHand);
    buildArm(w, chest.transform(), s, 1.0f, bones::rightShoulder, bones::rightUpperArm, bones::rightForeArm,
             bones::rightHand);
    return armature;
}

}  // namespace eng

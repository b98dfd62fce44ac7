#pragma once
// Procedural humanoid rig for content: a bone hierarchy with a primitive shape on each bone
// (BoneShape), standing upright facing +z, feet on the parent's origin, every bone at rest with no
// rotation (so pose angles read the same on every rig: x swings a limb forward or back, z out
// to the side).
//
// Built under `parent` (appended as its next child):
//   Armature
//     Skin_Mesh                         (child 0, or 1 when skinMeshFirst is false)
//      Pelvis                          (child 1, or 0)
//        L Thigh /  L Calf /  L Foot  (pelvis child 0)
//        R Thigh /  R Calf /  R Foot  (pelvis child 1)
//        Spine /  Chest               (pelvis child 2)
//                   Neck /  Head [/ helmet / visor]
//                   L Shoulder /  L UpperArm /  L ForeArm /  L Hand
//                   R Shoulder /  R UpperArm /  R ForeArm /  R Hand
// Bone names begin with a space, as game code looks them up (see humanoid_names.h).
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {

class World;

struct HumanoidSize {
    // Joint to joint, metres.
    float ankleHeight = 0.08f;        // ankle joint above the sole
    float calfLength = 0.42f;         // knee to ankle
    float thighLength = 0.44f;        // hip to knee
    float hipHalfWidth = 0.09f;       // hip joint from the middle
    float spineLength = 0.22f;        // waist joint to chest joint
    float chestLength = 0.26f;        // chest joint to neck
    float neckLength = 0.10f;
    float headRadius = 0.11f;
    float shoulderHalfWidth = 0.21f;  // shoulder joint from the middle
    float upperArmLength = 0.29f;
    float foreArmLength = 0.26f;
    float handLength = 0.18f;
    float footLength = 0.26f;
    // Thickness, metres.
    float thighRadius = 0.075f;
    float calfRadius = 0.055f;
    float upperArmRadius = 0.05f;
    float foreArmRadius = 0.042f;
    float torsoWidth = 0.34f;
    float torsoDepth = 0.21f;
    // Rig options.
    bool helmet = false;          // a "helmet" socket with a shell and visor on the head (the rider only:
                                  // the ride looks the helmet up by name, so no one else has one)
    bool skinMeshFirst = true;    // Skin_Mesh before  Pelvis under the armature
    // Colours.
    Color skin{0.87f, 0.68f, 0.55f, 1.0f};
    Color top{0.20f, 0.35f, 0.65f, 1.0f};      // shirt or jacket: torso and arms
    Color bottom{0.22f, 0.22f, 0.28f, 1.0f};   // trousers: pelvis and legs
    Color shoes{0.10f, 0.10f, 0.10f, 1.0f};
    Color helmetColor{0.85f, 0.10f, 0.10f, 1.0f};
    Color visorColor{0.08f, 0.09f, 0.12f, 1.0f};

    float hipHeight() const { return ankleHeight + calfLength + thighLength; }
};

// Riding gear, helmet on, pelvis as the first child of the armature (the rider's ragdoll root is
// the first child of the first child of its object).
HumanoidSize riderSize();
// An adult walking in town; Skin_Mesh first, so the walker ragdoll's bones sit at 0/1, 0/1/0 ...
HumanoidSize pedestrianSize();
// A slightly smaller adult in a bright jersey, same layout as the pedestrian.
HumanoidSize cyclistSize();

// Builds the rig under `parent` and returns the armature.
GameObject& buildHumanoid(World& world, Transform& parent, const HumanoidSize& size);

}  // namespace eng

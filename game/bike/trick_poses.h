#pragma once
// The six trick poses of the rider: for each trick the bones it moves and their target local
// rotations, written as the pose sheet gives them (Euler degrees in a limb frame where a bone
// runs along its own x axis). `boneTarget` turns a sheet angle into a rotation for our rig,
// whose bones hang along -y.
#include <array>
#include <span>

#include "engine/core/math.h"

namespace kaasu {

// Indices into BikeControl::stuntosa, the rider bones tricks move.
enum TrickBone : int {
    rightThigh = 0, rightCalf, leftThigh, leftCalf, leftUpperArm, leftForeArm, leftHand, pelvisBone, rightHand,
    trickBoneCount
};

struct TrickBoneTarget {
    int bone;
    eng::Vec3 sheetDegrees;
};

struct TrickPose {
    std::span<const TrickBoneTarget> bones;
    bool spherical;          // slerp toward the targets (else a normalised lerp)
    bool standsUp;           // the pelvis rises off the seat and both hands hold the grips
    eng::Vec3 pelvisSheetOffset{0.0f};   // where the pelvis goes, in the sheet's frame
};

inline constexpr int trickCount = 6;

// Trick 0 to 5; null for any other number.
const TrickPose* poseOfTrick(int trick);

// The target local rotation of `bone` for a sheet angle.
eng::Quat boneTarget(int bone, eng::Vec3 sheetDegrees);

// The pelvis' local position for a sheet offset, from where it sits on the seat.
eng::Vec3 pelvisTarget(eng::Vec3 seated, eng::Vec3 sheetOffset);

}  // namespace kaasu

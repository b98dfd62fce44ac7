#include "game/bike/trick_poses.h"

#include "engine/core/angles.h"

namespace kaasu {

namespace {
using eng::Vec3;

constexpr TrickBoneTarget trick0[] = {{rightThigh, {0, 100, -144}}, {rightCalf, {-65, 0, 0}},
                                      {leftThigh, {0, -100, -130}}, {leftCalf, {90, 0, 0}}};
constexpr TrickBoneTarget trick1[] = {{leftUpperArm, {95, -70, -90}}, {leftForeArm, {0, 0, 0}},
                                      {leftHand, {100, 0, 0}}};
constexpr TrickBoneTarget trick2[] = {{rightThigh, {0, 180, 60}}, {rightCalf, {0, 0, 22}},
                                      {leftThigh, {0, -189, 60}}, {leftCalf, {0, 0, 45}}};
constexpr TrickBoneTarget trick3[] = {{rightThigh, {-220, 10, 34}}, {rightCalf, {50, 0, 30}},
                                      {leftThigh, {0, 200, -155}}, {leftCalf, {0, 0, 30}}};
constexpr TrickBoneTarget trick4[] = {{pelvisBone, {-86, 0, 70}}, {leftThigh, {-19, 172, 12}}};
constexpr TrickBoneTarget trick5[] = {{pelvisBone, {-86, 0, 51}}, {leftThigh, {14, 172, -94}},
                                      {leftCalf, {0.475f, 7.722f, 131}}, {rightThigh, {179, 5.42f, 79}},
                                      {rightCalf, {5.04f, -8.37f, 133.5f}}};

const TrickPose poses[trickCount] = {
    {trick0, false, false},
    {trick1, false, false},
    {trick2, true, false},
    {trick3, true, false},
    {trick4, true, true, Vec3(0.293f, 0.037f, 0.189f)},
    {trick5, true, true, Vec3(0.284f, 0.036f, 0.36f)},
};

// The sheet's limb frames against our rig. A sheet rotation L of a bone is ours as
// pre * L * post: `post` turns our bone (hanging along -y) into the sheet's bone frame, `pre`
// carries the sheet's parent frame into ours. The sheet's knees bend about its z axis; the
// thigh frames are chosen so that every trick on the sheet keeps the legs clear of the machine
// and of each other: spread up and forward, straight back, crossed high in front, kicked back
// and knees forward for standing on the seat.
struct BoneFrame {
    Vec3 pre;
    Vec3 post;
};
constexpr Vec3 none{0, 0, 0};
constexpr Vec3 legFrame{0, 90, 270};        // sheet x down the leg, z across the body
constexpr Vec3 legFrameInverse{90, 0, 90};
constexpr Vec3 shoulderFrame{90, 0, 0};     // the sheet's collarbone points the arm forward

const BoneFrame frames[trickBoneCount] = {
    {{255, 225, 120}, {0, 180, 270}},  // right thigh
    {legFrame, legFrameInverse},      // right calf
    {{345, 255, 135}, {0, 90, 180}},  // left thigh
    {legFrame, legFrameInverse},      // left calf
    {shoulderFrame, none},            // left upper arm
    {none, none},                     // left forearm
    {none, none},                     // left hand
    {none, none},                     // pelvis: see pelvisRest below
    {none, none},                     // right hand (held at the grip, never rotated)
};

// The sheet's pelvis stands at (-90, 0, 90) on its seat, with x up the spine; ours at rest is
// the identity.
constexpr Vec3 pelvisRest{-90, 0, 90};
constexpr Vec3 pelvisFrame{0, 270, 90};

}  // namespace

const TrickPose* poseOfTrick(int trick) { return trick >= 0 && trick < trickCount ? &poses[trick] : nullptr; }

eng::Quat boneTarget(int bone, Vec3 sheetDegrees) {
    const eng::Quat sheet = eng::eulerToQuat(sheetDegrees);
    if (bone == pelvisBone) {
        // The change from the sheet's seated pelvis, carried into our pelvis frame.
        const eng::Quat frame = eng::eulerToQuat(pelvisFrame);
        return glm::normalize(frame * glm::inverse(eng::eulerToQuat(pelvisRest)) * sheet * glm::inverse(frame));
    }
    const BoneFrame& f = frames[bone];
    return glm::normalize(eng::eulerToQuat(f.pre) * sheet * eng::eulerToQuat(f.post));
}

Vec3 pelvisTarget(Vec3 seated, Vec3 sheetOffset) {
    // Sheet x is up, z toward the tail and y across: the rider stands up and back over the seat.
    return seated + Vec3(sheetOffset.y, sheetOffset.x, -sheetOffset.z);
}

}  // namespace kaasu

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

// The sheet's limb frame against our rig. On the sheet a leg or arm bone runs along its x axis
// and bends about z, and the pelvis stands with x up; our bones hang along -y and bend about x.
// A sheet rotation L between a parent and a child bone is ours as parentFrame * L * childFrame⁻¹,
// so `pre` is the parent's frame and `post` the inverse of the bone's own. The sheet draws the
// left side; `mirror` reflects a bone's rotation across the body's middle plane for the right.
struct BoneFrame {
    Vec3 pre;
    Vec3 post;
    bool mirror;
};
constexpr Vec3 legFrame{0, 90, 270};        // sheet x down the leg, z across the body
constexpr Vec3 legFrameInverse{90, 0, 90};
constexpr Vec3 pelvisFrame{0, 270, 90};     // sheet x up the spine
constexpr Vec3 none{0, 0, 0};
constexpr Vec3 shoulderFrame{90, 0, 0};     // the sheet's collarbone points the arm forward

const BoneFrame frames[trickBoneCount] = {
    {pelvisFrame, legFrameInverse, true},    // right thigh
    {legFrame, legFrameInverse, true},       // right calf
    {pelvisFrame, legFrameInverse, false},   // left thigh
    {legFrame, legFrameInverse, false},      // left calf
    {shoulderFrame, none, false},            // left upper arm
    {none, none, false},                     // left forearm
    {none, none, false},                     // left hand
    {none, none, false},                     // pelvis: see pelvisRest below
    {none, none, false},                     // right hand (held at the grip, never rotated)
};

// The sheet's pelvis stands at (-90, 0, 90) on its seat; ours at rest is the identity.
constexpr Vec3 pelvisRest{-90, 0, 90};

eng::Quat mirrored(eng::Quat q) { return eng::Quat(q.w, q.x, -q.y, -q.z); }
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
    const eng::Quat q = glm::normalize(eng::eulerToQuat(f.pre) * sheet * eng::eulerToQuat(f.post));
    return f.mirror ? mirrored(q) : q;
}

Vec3 pelvisTarget(Vec3 seated, Vec3 sheetOffset) {
    // Sheet x is up, y backward and z toward the left of the rider.
    return seated + Vec3(-sheetOffset.z, sheetOffset.x, -sheetOffset.y);
}

}  // namespace kaasu

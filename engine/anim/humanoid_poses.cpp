#include "engine/anim/humanoid_poses.h"

#include <string_view>
#include <vector>

#include "engine/anim/humanoid_names.h"

namespace eng {

namespace {
// Builds a clip one bone key at a time.
class ClipBuilder {
public:
    ClipBuilder(std::string name, bool loop, float length) {
        clip_.name = std::move(name);
        clip_.loop = loop;
        clip_.length = length;
    }
    ClipBuilder& rotate(std::string_view bone, Vec3 euler) { return key(bone, 0.0f, euler); }
    // A second key for the same bone and time replaces the first.
    ClipBuilder& key(std::string_view bone, float time, Vec3 euler) {
        std::vector<AnimKey>& keys = track(bone).rotation;
        for (AnimKey& k : keys)
            if (k.time == time) {
                k.value = euler;
                return *this;
            }
        keys.push_back(AnimKey{time, euler});
        return *this;
    }
    AnimClip done() {
        sortKeys(clip_);
        return std::move(clip_);
    }

private:
    AnimTrack& track(std::string_view bone) {
        for (AnimTrack& t : clip_.tracks)
            if (t.path == bone) return t;
        clip_.tracks.push_back(AnimTrack{});
        clip_.tracks.back().path = std::string(bone);
        return clip_.tracks.back();
    }
    AnimClip clip_;
};

// Keys a looping x swing from its values at quarter loops, shifted by `halfLoops` halves
// (0 or 1: the two legs of a gait run half a loop apart).
void cycle(ClipBuilder& b, std::string_view bone, int halfLoops, float q0, float q1, float q2, float q3) {
    const float v[4] = {q0, q1, q2, q3};
    for (int k = 0; k <= 4; ++k) b.key(bone, 0.25f * static_cast<float>(k), Vec3(v[(k + 2 * halfLoops) % 4], 0, 0));
}

// Upper body and arms reaching forward to a motorbike's grips.
void riderArms(ClipBuilder& b, float spineX, float chestX) {
    b.rotate(bones::spine, Vec3(spineX, 0, 0));
    b.rotate(bones::chest, Vec3(chestX, 0, 0));
    const float torso = spineX + chestX;
    // Keep the head up, looking along the road.
    b.rotate(bones::neck, Vec3(-torso * 0.45f, 0, 0));
    b.rotate(bones::head, Vec3(-torso * 0.35f, 0, 0));
    // Upper arms about 55 degrees below horizontal in the world, elbows a little out.
    const float upper = -(90.0f - 55.0f) - torso - 20.0f;
    b.rotate(bones::leftUpperArm, Vec3(upper, 0, -12));
    b.rotate(bones::rightUpperArm, Vec3(upper, 0, 12));
    b.rotate(bones::leftForeArm, Vec3(-30, 0, 0));
    b.rotate(bones::rightForeArm, Vec3(-30, 0, 0));
    b.rotate(bones::leftHand, Vec3(0.0f));
    b.rotate(bones::rightHand, Vec3(0.0f));
}

// A leg on a footrest: thigh forward and a little out, shin back down to the peg.
void footrestLeg(ClipBuilder& b, float side, float outDegrees) {
    const bool left = side < 0;
    b.rotate(left ? bones::leftThigh : bones::rightThigh, Vec3(-75, 0, side * outDegrees));
    b.rotate(left ? bones::leftCalf : bones::rightCalf, Vec3(95, 0, 0));
    b.rotate(left ? bones::leftFoot : bones::rightFoot, Vec3(-20, 0, 0));
}

// A leg reaching down to the ground beside the bike.
void groundLeg(ClipBuilder& b, float side) {
    const bool left = side < 0;
    b.rotate(left ? bones::leftThigh : bones::rightThigh, Vec3(-30, 0, side * 20));
    b.rotate(left ? bones::leftCalf : bones::rightCalf, Vec3(25, 0, 0));
    b.rotate(left ? bones::leftFoot : bones::rightFoot, Vec3(5, 0, 0));
}
}  // namespace

AnimClip standingPose(std::string name) {
    ClipBuilder b(std::move(name), true, 0.0f);
    for (std::string_view bone : {bones::pelvis, bones::spine, bones::chest, bones::neck, bones::head, bones::leftThigh,
                                  bones::rightThigh, bones::leftCalf, bones::rightCalf, bones::leftFoot, bones::rightFoot,
                                  bones::leftHand, bones::rightHand})
        b.rotate(bone, Vec3(0.0f));
    b.rotate(bones::leftUpperArm, Vec3(0, 0, -6));
    b.rotate(bones::rightUpperArm, Vec3(0, 0, 6));
    b.rotate(bones::leftForeArm, Vec3(-10, 0, 0));
    b.rotate(bones::rightForeArm, Vec3(-10, 0, 0));
    return b.done();
}

AnimClip walkCycle(std::string name) {
    ClipBuilder b(std::move(name), true, 1.0f);
    // Quarter-loop thigh angles: forward at heel strike, back at push-off.
    cycle(b, bones::leftThigh, 0, -25, -5, 20, 0);
    cycle(b, bones::rightThigh, 1, -25, -5, 20, 0);
    // The knee folds most while the leg swings through.
    cycle(b, bones::leftCalf, 0, 5, 10, 20, 60);
    cycle(b, bones::rightCalf, 1, 5, 10, 20, 60);
    // Arms swing against the legs.
    cycle(b, bones::leftUpperArm, 0, 18, 0, -18, 0);
    cycle(b, bones::rightUpperArm, 1, 18, 0, -18, 0);
    cycle(b, bones::leftForeArm, 0, -15, -20, -30, -20);
    cycle(b, bones::rightForeArm, 1, -15, -20, -30, -20);
    b.key(bones::pelvis, 0.0f, Vec3(0, 5, 0)).key(bones::pelvis, 0.5f, Vec3(0, -5, 0)).key(bones::pelvis, 1.0f, Vec3(0, 5, 0));
    b.key(bones::chest, 0.0f, Vec3(3, -6, 0)).key(bones::chest, 0.5f, Vec3(3, 6, 0)).key(bones::chest, 1.0f, Vec3(3, -6, 0));
    return b.done();
}

AnimClip fallingPose(std::string name) {
    ClipBuilder b(std::move(name), true, 0.0f);
    b.rotate(bones::spine, Vec3(-10, 0, 0));
    b.rotate(bones::chest, Vec3(-5, 0, 0));
    b.rotate(bones::head, Vec3(-15, 0, 0));
    b.rotate(bones::leftUpperArm, Vec3(-20, 0, -120));
    b.rotate(bones::rightUpperArm, Vec3(-20, 0, 120));
    b.rotate(bones::leftForeArm, Vec3(-30, 0, 0));
    b.rotate(bones::rightForeArm, Vec3(-30, 0, 0));
    b.rotate(bones::leftThigh, Vec3(-40, 0, -10));
    b.rotate(bones::rightThigh, Vec3(-20, 0, 10));
    b.rotate(bones::leftCalf, Vec3(60, 0, 0));
    b.rotate(bones::rightCalf, Vec3(40, 0, 0));
    return b.done();
}

AnimClip riderSeatedPose(std::string name, float lean, bool tucked) {
    constexpr float leanSpine = 9.0f;    // degrees per unit of lean, on each of spine and chest
    constexpr float kneeOut = 12.0f;     // degrees, both knees
    constexpr float innerKnee = 15.0f;   // degrees more for the knee inside the turn
    ClipBuilder b(std::move(name), true, 0.0f);
    riderArms(b, tucked ? 30.0f : 18.0f, tucked ? 32.0f : 14.0f);
    // Leaning into a turn: the body goes towards the inside (z < 0 leans towards +x, the right).
    b.rotate(bones::pelvis, Vec3(0, 0, -4.0f * lean));
    b.rotate(bones::spine, Vec3(tucked ? 30.0f : 18.0f, 0, -leanSpine * lean));
    b.rotate(bones::chest, Vec3(tucked ? 32.0f : 14.0f, 0, -leanSpine * lean));
    b.rotate(bones::head, Vec3(tucked ? -22.0f : -11.0f, 0, 2.0f * leanSpine * lean));
    footrestLeg(b, -1.0f, kneeOut + (lean < 0 ? -lean * innerKnee : 0.0f));
    footrestLeg(b, 1.0f, kneeOut + (lean > 0 ? lean * innerKnee : 0.0f));
    return b.done();
}

AnimClip riderIdlePose(std::string name) {
    ClipBuilder b(std::move(name), true, 0.0f);
    riderArms(b, 10.0f, 8.0f);
    b.rotate(bones::pelvis, Vec3(0, 0, 3));   // weight on the left foot
    groundLeg(b, -1.0f);
    footrestLeg(b, 1.0f, 12.0f);
    return b.done();
}

AnimClip riderReversePose(std::string name) {
    ClipBuilder b(std::move(name), true, 0.0f);
    riderArms(b, 5.0f, 5.0f);
    b.rotate(bones::pelvis, Vec3(0.0f));
    groundLeg(b, -1.0f);
    groundLeg(b, 1.0f);
    return b.done();
}

AnimClip riderAirPose(std::string name) {
    ClipBuilder b(std::move(name), true, 0.0f);
    riderArms(b, 30.0f, 18.0f);
    b.rotate(bones::pelvis, Vec3(0.0f));
    b.rotate(bones::leftThigh, Vec3(-45, 0, -8));
    b.rotate(bones::rightThigh, Vec3(-45, 0, 8));
    b.rotate(bones::leftCalf, Vec3(70, 0, 0));
    b.rotate(bones::rightCalf, Vec3(70, 0, 0));
    b.rotate(bones::leftFoot, Vec3(-25, 0, 0));
    b.rotate(bones::rightFoot, Vec3(-25, 0, 0));
    return b.done();
}

AnimClip pedalCycle(std::string name) {
    ClipBuilder b(std::move(name), true, 1.0f);
    b.rotate(bones::spine, Vec3(15, 0, 0));
    b.rotate(bones::chest, Vec3(10, 0, 0));
    b.rotate(bones::head, Vec3(-12, 0, 0));
    b.rotate(bones::leftUpperArm, Vec3(-50, 0, -8));
    b.rotate(bones::rightUpperArm, Vec3(-50, 0, 8));
    b.rotate(bones::leftForeArm, Vec3(-25, 0, 0));
    b.rotate(bones::rightForeArm, Vec3(-25, 0, 0));
    // One crank turn: the knee rises to the top, pushes forward and down, and comes back up.
    cycle(b, bones::leftThigh, 0, -80, -60, -40, -60);
    cycle(b, bones::rightThigh, 1, -80, -60, -40, -60);
    cycle(b, bones::leftCalf, 0, 100, 60, 45, 90);
    cycle(b, bones::rightCalf, 1, 100, 60, 45, 90);
    return b.done();
}

}  // namespace eng

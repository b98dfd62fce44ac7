#pragma once
// Inverse-kinematics goals of a humanoid animator: where a hand or foot should be after the
// animation pose, and how strongly. Set from an AnimatorIKListener each animated frame.
#include <array>

#include "engine/core/math.h"

namespace eng {

class Animator;

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int ikGoalCount = 4;

struct IkGoalState {
    Vec3 position{0.0f};                 // world target
    Quat rotation = identityRotation();  // world target of the hand or foot bone
    float positionWeight = 0.0f;         // 0 = animation, 1 = on the target
    float rotationWeight = 0.0f;
};

// Pole hints: the direction each elbow or knee bends towards, in the animator object's axes
// (x right, y up, z forward). Only the part across the limb's reach counts.
struct IkSettings {
    static constexpr bool isRecord = true;
    Vec3 leftElbowHint{-1.0f, -0.3f, -0.8f};   // out to the left, a little down, back
    Vec3 rightElbowHint{1.0f, -0.3f, -0.8f};   // out to the right, a little down, back
    Vec3 leftKneeHint{-0.15f, 0.0f, 1.0f};     // forward, a little out
    Vec3 rightKneeHint{0.15f, 0.0f, 1.0f};
};

// Components that set IK goals implement this. The animator calls it on every such component of
// its own object, and on components added with Animator::addIKListener, after the animation pose
// is written and before the limbs are solved. Each goal's target starts the call at the animated
// hand or foot, so a goal with weight but no new target stays where the animation put it.
class AnimatorIKListener {
public:
    virtual ~AnimatorIKListener() = default;
    virtual void onAnimatorIK(Animator&) {}
};

}  // namespace eng

#pragma once
// Analytic two-bone limb solver (upper arm, forearm, hand; thigh, calf, foot).
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

struct TwoBoneTarget {
    Vec3 position{0.0f};                 // world
    Quat rotation = identityRotation();  // world rotation for the end bone
    float positionWeight = 1.0f;
    float rotationWeight = 0.0f;
    Vec3 hint{0.0f, 0.0f, 1.0f};         // world direction the middle joint bends towards
};

// Turns `upper` and `middle` so that `end` reaches the target (weighted towards it from where it
// is). Bone lengths are taken from the current pose. A target out of reach straightens the limb
// towards it; one too close folds it as far as the lengths allow. The middle joint bends towards
// the part of the hint across the reach, so it never flips to the other side while the target
// moves; with no usable hint it keeps the side the pose already bends to. Then `end` turns to
// the target rotation by rotationWeight.
void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneTarget& target);

}  // namespace eng

/*
 * Bends a limb by moving its goal from the current tip towards the target, placing the middle
 * joint by triangle geometry, then turning the upper bone and after it the middle one. Turning a
 * bone carries the joints below it, so positions are read again between the two turns and the
 * end's own rotation comes last.
 */
#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"

namespace eng {

namespace {
constexpr float tiny = 1e-5f;   // metres; below this a length or direction counts as zero

// The part of v across the unit direction axis, or zero.
Vec3 across(Vec3 v, Vec3 axis) { return v - axis * glm::dot(v, axis); }

Vec3 anyPerpendicular(Vec3 axis) {
    // Near the y axis the helper switches to x, since a cross product of almost parallel vectors
    // is too short to normalize.
    const Vec3 other = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}
}  // namespace

void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneTarget& target) {
    const float wp = std::clamp(target.positionWeight, 0.0f, 1.0f);
    if (wp > 0.0f) {
        const Vec3 root = upper.position();
        const Vec3 joint = middle.position();
        const Vec3 tip = end.position();
        const float a = glm::length(joint - root);
        const float b = glm::length(tip - joint);
        const Vec3 goal = tip + (target.position - tip) * wp;
        const Vec3 toGoal = goal - root;
        const float reach = glm::length(toGoal);
        if (a > tiny && b > tiny && reach > tiny) {
            const Vec3 dir = toGoal / reach;
            // The margin keeps d above zero for equal bones, as the next step divides by it;
            // lengths 0.3 and 0.2 allow about 0.1 to 0.5.
            const float d = std::clamp(reach, std::fabs(a - b) + tiny, a + b);
            // Elbow: x along the reach from the root, h across it (law of cosines).
            const float x = (a * a - b * b + d * d) / (2.0f * d);
            // With a = b = 0.5 and d = 0.6, x is 0.3 and h is 0.4. Rounding at full stretch can
            // make the difference negative, hence the max.
            const float h = std::sqrt(std::max(0.0f, a * a - x * x));
            Vec3 bend = across(target.hint, dir);
            if (glm::length(bend) < tiny) bend = across(joint - root, dir);
            bend = glm::length(bend) < tiny ? anyPerpendicular(dir) : glm::normalize(bend);
            const Vec3 wantedJoint = root + dir * x + bend * h;

            upper.setRotation(fromToRotation(joint - root, wantedJoint - root) * upper.rotation());
            const Vec3 newJoint = middle.position();
            const Vec3 newTip = end.position();
            const Vec3 wantedTip = root + dir * d;
            middle.setRotation(fromToRotation(newTip - newJoint, wantedTip - newJoint) * middle.rotation());
        }
    }
    const float wr = std::clamp(target.rotationWeight, 0.0f, 1.0f);
    if (wr > 0.0f) end.setRotation(slerp(end.rotation(), target.rotation, wr));
}

}  // namespace eng

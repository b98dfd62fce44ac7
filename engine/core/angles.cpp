#include "engine/core/angles.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float degToRad = 0.017453292519943295f;
constexpr float radToDeg = 57.29577951308232f;

constexpr float fullTurn = 360.0f;
constexpr float halfTurn = 180.0f;

// Below this cos(x) the pitch counts as straight up or down, and z can no longer be told from y.
constexpr float gimbalCosLimit = 1e-4f;

// Shortest smoothing time; a smaller one would make the spring blow up.
constexpr float minSmoothTime = 0.0001f;

// Above this cosine two rotations are close enough for a normalised lerp to equal slerp.
constexpr float slerpLinearDot = 0.9995f;

// Two unit directions whose sum is shorter than this (squared) count as opposite.
constexpr float oppositeHalfVectorSquared = 1e-12f;

Quat axisTurn(float degrees, float x, float y, float z) {
    const float half = degrees * degToRad * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), x * s, y * s, z * s);
}

Vec3 anyPerpendicular(Vec3 v) {
    Vec3 axis = glm::cross(Vec3(1.0f, 0.0f, 0.0f), v);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0.0f, 1.0f, 0.0f), v);
    return glm::normalize(axis);
}

}  // namespace

// ---- Euler angles and axis rotations ----

Quat eulerToQuat(Vec3 degrees) {
    const Quat qx = axisTurn(degrees.x, 1.0f, 0.0f, 0.0f);
    const Quat qy = axisTurn(degrees.y, 0.0f, 1.0f, 0.0f);
    const Quat qz = axisTurn(degrees.z, 0.0f, 0.0f, 1.0f);
    return qy * qx * qz;
}

Vec3 quatToEuler(Quat q) {
    const float lengthSquared = glm::dot(q, q);
    if (lengthSquared == 0.0f) return Vec3(0.0f);
    q = q / std::sqrt(lengthSquared);

    // The entries (row, column) of the matrix Ry * Rx * Rz the angles are read from:
    //   m12 = -sin x,  m10 = cos x sin z,  m11 = cos x cos z,  m02 = cos x sin y,  m22 = cos x cos y.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // atan2 of sin x against |cos x| keeps x in [-90, 90] and stays accurate near +-90,
    // where asin would not.
    const float sinX = -m12;
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float x = std::atan2(sinX, cosX);

    float y = 0.0f;
    float z = 0.0f;
    if (cosX > gimbalCosLimit) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Straight up: m00 = cos(y - z), m01 = sin(y - z). Straight down: m00 = cos(y + z),
        // m01 = -sin(y + z). With z = 0 both give y directly.
        const float sign = sinX >= 0.0f ? 1.0f : -1.0f;
        y = std::atan2(sign * m01, m00);
    }
    return Vec3(normalizeDegrees(x * radToDeg), normalizeDegrees(y * radToDeg), normalizeDegrees(z * radToDeg));
}

Quat angleAxis(float degrees, Vec3 axis) {
    const float lengthSquared = glm::dot(axis, axis);
    if (lengthSquared == 0.0f) return identityRotation();
    const Vec3 unit = axis / std::sqrt(lengthSquared);
    return axisTurn(degrees, unit.x, unit.y, unit.z);
}

float normalizeDegrees(float degrees) {
    float r = std::fmod(degrees, fullTurn);  // exact, in (-360, 360)
    if (r < 0.0f) r += fullTurn;
    if (r >= fullTurn) r = 0.0f;  // a tiny negative rounds up to 360
    return r + 0.0f;              // no negative zero
}

// ---- Scalars ----

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    float delta = repeat(target - current, fullTurn);
    if (delta > halfTurn) delta -= fullTurn;
    return delta;
}

float moveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::fabs(difference) <= maxDelta) return target;
    return difference > 0.0f ? current + maxDelta : current - maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (std::fabs(delta) <= maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 difference = target - current;
    const float distanceSquared = glm::dot(difference, difference);
    if (distanceSquared == 0.0f || (maxDistance >= 0.0f && distanceSquared <= maxDistance * maxDistance)) {
        return target;
    }
    return current + difference / std::sqrt(distanceSquared) * maxDistance;
}

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float smoothStep(float from, float to, float t) {
    const float s = clamp01(t);
    const float eased = s * s * (3.0f - 2.0f * s);
    return to * eased + from * (1.0f - eased);
}

// ---- Smoothing ----

namespace {

struct Spring {
    float omega = 0.0f;   // 1 / s
    float decay = 0.0f;   // approximates exp(-omega * deltaTime)
};

Spring criticallyDamped(float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return Spring{omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(minSmoothTime, smoothTime);
    const Spring spring = criticallyDamped(smoothTime, deltaTime);

    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    const float change = std::min(std::max(current - target, -maxChange), maxChange);
    const float goal = current - change;

    const float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    float output = goal + (change + temp) * spring.decay;

    const bool passed = (current < target && output > target) || (current > target && output < target);
    if (passed) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(minSmoothTime, smoothTime);
    const Spring spring = criticallyDamped(smoothTime, deltaTime);

    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    Vec3 change = current - target;
    const float changeSquared = glm::dot(change, change);
    if (changeSquared > maxChange * maxChange) change = change / std::sqrt(changeSquared) * maxChange;
    const Vec3 goal = current - change;

    const Vec3 temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    Vec3 output = goal + (change + temp) * spring.decay;

    // Past the target when the output lies beyond it as seen from current.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3(0.0f);
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

// ---- Rotations ----

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0.0f) {  // q and -q are the same rotation; take the shorter arc
        b = -b;
        cosAngle = -cosAngle;
    }
    if (cosAngle > slerpLinearDot) return glm::normalize(a + (b - a) * t);
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return glm::normalize(a * wa + b * wb);
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA == 0.0f || lengthB == 0.0f) return a + (b - a) * t;
    const Vec3 dirA = a / lengthA;
    const Vec3 dirB = b / lengthB;
    const float cosAngle = std::clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float length = lengthA + (lengthB - lengthA) * t;
    if (cosAngle > slerpLinearDot) return glm::normalize(dirA + (dirB - dirA) * t) * length;
    Vec3 axis = glm::cross(dirA, dirB);
    if (glm::dot(axis, axis) < oppositeHalfVectorSquared) axis = anyPerpendicular(dirA);
    const float angle = std::acos(cosAngle) * t;
    return (glm::angleAxis(angle, glm::normalize(axis)) * dirA) * length;
}

Quat lerpRotation(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat mixed = a + (b - a) * t;
    const float lengthSquared = glm::dot(mixed, mixed);
    if (lengthSquared == 0.0f) return identityRotation();
    return mixed / std::sqrt(lengthSquared);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float forwardSquared = glm::dot(forward, forward);
    if (forwardSquared == 0.0f) return identityRotation();
    const Vec3 f = forward / std::sqrt(forwardSquared);

    // Columns of the rotation: local x, y, z in world space. With x right, y up, z forward,
    // right = up x forward.
    const Vec3 side = glm::cross(up, f);
    const float sideSquared = glm::dot(side, side);
    if (sideSquared < 1e-12f) return fromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    const Vec3 right = side / std::sqrt(sideSquared);
    const Vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees) return to;
    if (maxDegrees <= 0.0f) return from;
    return slerp(from, to, maxDegrees / angle);
}

float angleBetween(Quat a, Quat b) {
    // The relative turn conj(a) * b; atan2 of its parts is accurate for small angles, unlike
    // acos of the dot product.
    const Quat r = glm::conjugate(a) * b;
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * radToDeg;
}

float angleBetween(Vec3 from, Vec3 to) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return 0.0f;
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * radToDeg;
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const float fromSquared = glm::dot(from, from);
    const float toSquared = glm::dot(to, to);
    if (fromSquared == 0.0f || toSquared == 0.0f) return identityRotation();
    const Vec3 a = from / std::sqrt(fromSquared);
    const Vec3 b = to / std::sqrt(toSquared);

    // With h = a + b, (|h|^2 / 2, a x h) is (1 + cos, sin * axis): normalised, the turn by the
    // angle about the axis. Both parts come from the short vector h, so they stay accurate when
    // a and b are nearly opposite, where 1 + dot(a, b) would lose every digit.
    const Vec3 h = a + b;
    const float hSquared = glm::dot(h, h);
    if (hSquared < oppositeHalfVectorSquared) {
        const Vec3 axis = anyPerpendicular(a);
        return Quat(0.0f, axis.x, axis.y, axis.z);
    }
    const Vec3 axis = glm::cross(a, h);
    return glm::normalize(Quat(0.5f * hSquared, axis.x, axis.y, axis.z));
}

}  // namespace eng

#pragma once
// Angles in degrees, rotations, and the interpolation and smoothing helpers the game's rules
// and cameras use.
//
// Euler convention (game rules read these raw angles, so it is exact): angles are degrees,
// applied z first, then x, then y, i.e. rotation = Ry * Rx * Rz with the usual right-hand-rule
// matrices. Examples: (0, 90, 0) turns forward (0, 0, 1) to (1, 0, 0); (90, 0, 0) turns forward
// to (0, -1, 0); (0, 0, 90) turns right (1, 0, 0) to (0, 1, 0).
#include <limits>

#include "engine/core/math.h"

namespace eng {

inline constexpr float noSpeedLimit = std::numeric_limits<float>::infinity();

// ---- Euler angles and axis rotations ----

Quat eulerToQuat(Vec3 degrees);

// Euler angles of a rotation, each in [0, 360), with x in [0, 90] or [270, 360): a pitch past
// 90 reads back as the equivalent (180 - x, y + 180, z + 180), so (100, 0, 0) reads (80, 180, 180).
// Pointing straight up or down (x = 90 or 270) only y + z or y - z is defined; z reads 0 and y
// carries the whole turn. A non-unit quaternion is normalised first; a zero one reads (0, 0, 0).
Vec3 quatToEuler(Quat q);

// Rotation of `degrees` about `axis` (any length; a zero axis gives no rotation).
Quat angleAxis(float degrees, Vec3 axis);

// The same angle in [0, 360).
float normalizeDegrees(float degrees);

// ---- Scalars ----

// t wrapped into [0, length]: repeat(370, 360) = 10, repeat(-10, 360) = 350. 0 when length is 0.
float repeat(float t, float length);

// Shortest signed turn from current to target, in (-180, 180]: deltaAngle(350, 10) = 20.
float deltaAngle(float current, float target);

// current moved towards target by at most maxDelta; stops on the target.
float moveTowards(float current, float target, float maxDelta);

// As moveTowards, along the shorter way round. Stops on target as given (not normalised).
float moveTowardsAngle(float current, float target, float maxDelta);

// current moved towards target by a distance of at most maxDistance; stops on the target.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

float clamp01(float t);

// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

// lerp of an angle along the shorter way round, t clamped. The result is not normalised.
float lerpAngle(float a, float b, float t);

// From `from` to `to` with an ease-in-out curve (3t^2 - 2t^3), t clamped.
float smoothStep(float from, float to, float t);

// ---- Smoothing ----

// Critically damped approach of current towards target, reaching it in roughly smoothTime
// seconds. `velocity` is kept by the caller between frames (start it at 0). The distance the
// spring pulls over is capped at maxSpeed * smoothTime, which holds the speed to about maxSpeed.
// A step never passes the target (it stops on it with zero velocity). With deltaTime <= 0 it
// returns current and leaves velocity untouched; smoothTime below 0.0001 counts as 0.0001.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = noSpeedLimit);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = noSpeedLimit);

// smoothDamp of an angle in degrees, turning the shorter way round. The result is not
// normalised (it may run past 360 or below 0).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = noSpeedLimit);

// ---- Rotations ----

// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);

// Spherical interpolation of vectors, t clamped: the direction turns along the great circle from
// a to b while the length changes linearly. A zero vector at either end gives a straight lerp;
// opposite directions turn about some axis perpendicular to a.
Vec3 slerp(Vec3 a, Vec3 b, float t);

// Normalised linear interpolation along the shorter arc, t clamped. Cheaper than slerp; the
// speed is not constant.
Quat lerpRotation(Quat a, Quat b, float t);

// Rotation whose local +z points along forward, with local +y as close to up as possible.
// A zero forward gives identity; an up parallel to forward (or zero) gives the smallest turn
// from +z to forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// from turned towards to by at most maxDegrees; returns to once within reach. maxDegrees <= 0
// leaves from.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Angle in degrees, [0, 180], of the turn from one rotation to the other.
float angleBetween(Quat a, Quat b);

// Angle in degrees, [0, 180], between two directions; 0 if either is zero.
float angleBetween(Vec3 from, Vec3 to);

// Smallest rotation turning direction from onto direction to. Identity if either is zero; for
// opposite directions, a half turn about some axis perpendicular to from.
Quat fromToRotation(Vec3 from, Vec3 to);

}  // namespace eng

#pragma once
// How two bodies (or a body and the world) are joined: hinges and cone-twists for ragdolls and
// props, fixed welds and springs.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class PhysicsBody;

enum class JointType : std::uint8_t {
    Hinge,      // turns about one axis, optionally between two angles
    ConeTwist,  // ball joint whose swing stays in a cone and whose twist is limited (shoulders, hips)
    Fixed,      // welded
    Spring,     // anchors pulled together by a spring and damper on each axis, rotation free
};

struct JointSettings {
    JointType type = JointType::Hinge;
    PhysicsBody* bodyA = nullptr;           // required
    PhysicsBody* bodyB = nullptr;           // null: joined to the world where the anchor is now
    Vec3 anchor{0.0f};                      // metres, in A's object space
    Vec3 axis{1.0f, 0.0f, 0.0f};            // in A's object space: hinge axis, cone-twist twist axis
    bool useLimits = false;                 // hinge only
    float lowerAngle = -45.0f;              // degrees, hinge
    float upperAngle = 45.0f;               // degrees, hinge
    float swingLimit1 = 45.0f;              // degrees, cone-twist swing about the first normal
    float swingLimit2 = 45.0f;              // degrees, about the second normal
    float twistLimit = 30.0f;               // degrees, cone-twist twist either way
    float spring = 100.0f;                  // N/m, spring joint
    float damper = 1.0f;                    // N·s/m, spring joint
    bool collideConnected = false;          // whether the two joined bodies still collide
    void* userData = nullptr;
};

}  // namespace eng

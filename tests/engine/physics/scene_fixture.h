/*
 * Runs a scene at sixty frames a second and records the contact callbacks that reach a component,
 * so that tests can check their order and number. A test builds its objects, adds the log to the
 * side it wants to listen to, and then runs frames, during which callbacks append lines. The 3D
 * collision callbacks also keep details of the latest contact, while trigger and 2D callbacks
 * leave text only. The log has to be attached before the frames of interest, since it cannot know
 * of earlier contacts.
 */
#pragma once
// A tiny scene for physics tests: objects with colliders and bodies, a component that writes down
// every contact callback, and frames run for a while.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"

namespace eng::test {

inline void runSeconds(World& world, float seconds) {
    // Rounded, not cut off, so that 0.1 s gives 6 frames even if the product lands just below 6.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
}

// Writes "enter ground", "stay ground", "trigger exit zone", "enter2D floor" ... one line per callback.
struct ContactLog : Component {
    std::vector<std::string> lines;
    std::string lastTag;
    std::string lastRoot;
    Vec3 lastRelativeVelocity{0.0f};
    Vec3 lastNormal{0.0f};

    void onCollisionEnter(const Collision& c) override { note("enter", c); }
    void onCollisionStay(const Collision& c) override { note("stay", c); }
    void onCollisionExit(const Collision& c) override { note("exit", c); }
    void onTriggerEnter(const Collider& c) override { lines.push_back("trigger enter " + c.gameObject().name()); }
    void onTriggerStay(const Collider& c) override { lines.push_back("trigger stay " + c.gameObject().name()); }
    void onTriggerExit(const Collider& c) override { lines.push_back("trigger exit " + c.gameObject().name()); }
    void onCollisionEnter2D(const Collision2D& c) override { lines.push_back("enter2D " + c.gameObject->name()); }
    void onTriggerEnter2D(const Collider2D& c) override { lines.push_back("trigger2D " + c.gameObject().name()); }

    // Shared by the three 3D collision callbacks, so the `last` fields are overwritten by stays
    // and exits too. A collision without contact points leaves the previous normal in place.
    void note(const char* phase, const Collision& c) {
        lines.push_back(std::string(phase) + " " + c.gameObject->name());
        lastTag = c.tag();
        lastRoot = c.root().name();
        lastRelativeVelocity = c.relativeVelocity;
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    // Whole lines are compared, so "enter ground" does not count "trigger enter ground".
    int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // The lines with repeats of the same line folded into one.
    std::vector<std::string> folded() const {
        // Only neighbours are folded: enter, stay, stay, exit becomes enter, stay, exit, but a
        // stay after that exit is listed again.
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    }
};

// Without a rigid body the collider is static. The position is set after parenting.
inline GameObject& staticBox(World& world, const std::string& name, Vec3 position, Vec3 size, Transform* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// The collider keeps its default unit size, so on a ground at 0 the object rests at y = 0.5.
inline GameObject& dynamicBox(World& world, const std::string& name, Vec3 position, float mass = 1.0f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<RigidBody>().setMass(mass);
    o.addComponent<BoxCollider>();
    return o;
}

}  // namespace eng::test

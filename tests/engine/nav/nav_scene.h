#pragma once
// A tiny set for navigation tests: a 100 m street plane (x and z from -50 to 50) with boxes on
// it, a surface that bakes it, agents and frames run for a while.
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/collider.h"

namespace eng::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct NavScene {
    World world;
    GameObject& set = world.createObject("set");

    NavScene() {
        registerNavTypes();   // copies go through the registry
        box("ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, "Street");
    }

    GameObject& box(const std::string& name, Vec3 center, Vec3 size, const std::string& tag = "Untagged") {
        GameObject& o = world.createObject(name, &set.transform());
        o.setTag(tag);
        o.transform().setPosition(center);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // A 20 m block, 5 m tall, in the middle of the plane.
    GameObject& block(const std::string& roofTag = "Untagged") {
        return box("block", {0.0f, 2.5f, 0.0f}, {20.0f, 5.0f, 20.0f}, roofTag);
    }
    NavMeshSurface& surface() {
        NavMeshSurface& s = set.addComponent<NavMeshSurface>();
        return s;
    }
    // Adds the surface and runs the frame in which it starts.
    NavMeshSurface& bake() {
        NavMeshSurface& s = surface();
        frame();
        return s;
    }
    NavSystem& nav() { return world.system<NavSystem>(); }

    NavAgent& agent(const std::string& name, Vec3 at, float speed = 10.0f, float radius = 0.5f) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        NavAgent& a = o.addComponent<NavAgent>();
        a.speed = speed;
        a.radius = radius;
        return a;
    }
    void frame() { world.frame(kFrame); }
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) frame();
    }
    // Runs until `done` or `limit` seconds; returns the seconds run.
    template <class Done>
    float runUntil(Done done, float limit) {
        int frames = 0;
        while (!done() && frames * kFrame < limit) {
            frame();
            ++frames;
        }
        return frames * kFrame;
    }
};

inline float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace eng::test

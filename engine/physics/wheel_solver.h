#pragma once
// Runs the wheels of every body in a step: ray casts for the ground, suspension forces, then a
// small iterative solver for brakes and tyre friction, so several wheels on one body share the
// work without fighting. Friction is solved as an impulse that would stop the tyre slipping,
// limited by the friction curve times the load: while the slip stays below the curve's extremum
// the limit is the peak grip (a parked or rolling tyre holds like static friction, so nothing
// creeps); past it the limit follows the curve down to the sliding value.
#include <span>

namespace eng {

class PhysicsBody;
class PhysicsWheel;
class PhysicsWorld;

class WheelSolver {
public:
    WheelSolver(PhysicsWorld& world, int iterations) : world_(world), iterations_(iterations) {}

    void run(std::span<PhysicsBody* const> bodies, float dt);

private:
    void probe(PhysicsWheel& wheel) const;
    void carry(PhysicsBody& body, float dt) const;   // wheels of kinematic and static bodies
    void solve(PhysicsBody& body, float dt) const;   // wheels of a dynamic body

    PhysicsWorld& world_;
    int iterations_ = 10;
};

}  // namespace eng

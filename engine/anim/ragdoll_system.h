#pragma once
// Runs the world's ragdolls in each fixed step, right after the physics step: each one puts
// bones that the solver let drift from their joints back on them, and goes to sleep once it has
// lain still for a moment (see Ragdoll::afterPhysicsStep). Ragdolls join when they wake.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace eng {

class Ragdoll;

class RagdollSystem : public WorldSystem {
public:
    explicit RagdollSystem(World&) {}

    int order() const override { return -90; }   // after the PhysicsSystem (-100), before other step work

    void add(Ragdoll& ragdoll);
    void remove(const Ragdoll& ragdoll);

    void fixedStep(World& world) override;
    void sceneCleared(World&) override { ragdolls_.clear(); }

private:
    std::vector<Ref<Ragdoll>> ragdolls_;
};

}  // namespace eng

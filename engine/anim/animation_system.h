#pragma once
// Runs the world's animation in the animate hook (after lateUpdate): every active animator
// (state machine, bone pose, then IK), then every active clip player. Animators and clip players
// join when they wake; disabled or inactive ones are skipped and write nothing.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace eng {

class Animator;
class ClipPlayer;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World&) {}

    void add(Animator& animator);
    void remove(const Animator& animator);
    void add(ClipPlayer& player);
    void remove(const ClipPlayer& player);

    void animate(World& world) override;
    void sceneCleared(World&) override;

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> players_;
};

}  // namespace eng

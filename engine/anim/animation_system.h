#pragma once
// Runs the world's animation in the animate hook (after lateUpdate): every active animator
// (state machine, bone pose, then IK), then every active clip player. Animators and clip players
// join when they wake; disabled or inactive ones are skipped and write nothing.
//
// Those with a bounds radius are posed as often as the main camera's view asks (AnimationView):
// less often far away, not while out of view. Far ones are spread over the frames by the order
// in which they joined, so the work does not come in bursts.
#include <cstdint>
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
    template <class T>
    struct Entry {
        Ref<T> item;
        std::uint32_t phase = 0;   // which of every n frames it is posed on
    };
    template <class T>
    void addOnce(std::vector<Entry<T>>& list, T& item);

    std::vector<Entry<Animator>> animators_;
    std::vector<Entry<ClipPlayer>> players_;
    std::uint32_t frame_ = 0;
    std::uint32_t joined_ = 0;
};

}  // namespace eng

/*
 * Keeps the lists of Animators and ClipPlayers and moves them on once per animate call, animators
 * first, all with the same frame time. add and remove maintain the lists, and sceneCleared empties
 * them.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"

namespace eng {

namespace {
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    // Without this check, an item added twice would advance twice in a frame.
    for (const auto& r : list)
        if (r.get() == &item) return;
    list.emplace_back(&item);
}
}  // namespace

void AnimationSystem::add(Animator& animator) { addOnce(animators_, animator); }
void AnimationSystem::add(ClipPlayer& player) { addOnce(players_, player); }

void AnimationSystem::remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.get() == &animator; });
}

void AnimationSystem::remove(const ClipPlayer& player) {
    std::erase_if(players_, [&](const Ref<ClipPlayer>& r) { return r.get() == &player; });
}

void AnimationSystem::animate(World& world) {
    const float dt = world.time().deltaTime;
    // Index loops: an IK listener may create animated objects, which run from the next frame.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        // Both steps share one guarded call, with the IK working on the pose just evaluated; if
        // evaluate throws, solveIK is skipped.
        world.guarded(*a, "animate", [&] {
            a->evaluate(dt);
            a->solveIK();
        });
    }
    const std::size_t players = players_.size();
    for (std::size_t i = 0; i < players; ++i) {
        ClipPlayer* p = players_[i].get();
        if (!p || !p->isActiveAndEnabled()) continue;
        world.guarded(*p, "animate", [&] { p->advance(dt); });
    }
    // Dead references are dropped after both loops, because erasing during a loop would shift the
    // items and skip one.
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    std::erase_if(players_, [](const Ref<ClipPlayer>& r) { return !r; });
}

void AnimationSystem::sceneCleared(World&) {
    animators_.clear();
    players_.clear();
}

}  // namespace eng

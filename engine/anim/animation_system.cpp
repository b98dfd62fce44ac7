/*
 * Keeps one list of animators and one of clip players and advances both once a frame, animators
 * first. For each entry it decides whether the bones are written this frame, but the clock is
 * advanced in either case. Entries hold handles, so a destroyed component reads as null and is
 * skipped until its entry is swept out.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation_view.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Whether an object is posed this frame, by its distance and view.
bool posedNow(const AnimationView& view, const Component& c, float boundsRadius, std::uint32_t frame,
              std::uint32_t phase) {
    // Without a bounds radius an object takes no part in the thinning out.
    if (boundsRadius <= 0.0f) return true;
    const int every = view.interval(c.transform().position(), boundsRadius);
    // An interval of 0 means out of view and is tested first, which also keeps it out of the
    // modulo. With an interval of 4, phase 1 is posed on frames 3, 7, 11 and phase 2 on frames 2,
    // 6, 10.
    return every > 0 && (frame + phase) % static_cast<std::uint32_t>(every) == 0;
}
}  // namespace

template <class T>
void AnimationSystem::addOnce(std::vector<Entry<T>>& list, T& item) {
    for (const auto& e : list)
        if (e.item.get() == &item) return;
    // One counter gives the phases for both lists.
    list.push_back({Ref<T>(&item), joined_++});
}

void AnimationSystem::add(Animator& animator) { addOnce(animators_, animator); }
void AnimationSystem::add(ClipPlayer& player) { addOnce(players_, player); }

void AnimationSystem::remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Entry<Animator>& e) { return e.item.get() == &animator; });
}

void AnimationSystem::remove(const ClipPlayer& player) {
    std::erase_if(players_, [&](const Entry<ClipPlayer>& e) { return e.item.get() == &player; });
}

void AnimationSystem::animate(World& world) {
    const float dt = world.time().deltaTime;
    const AnimationView view = AnimationView::ofMainCamera(world);
    ++frame_;
    // Index loops: an IK listener may create animated objects, which run from the next frame.
    const std::size_t animators = animators_.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = animators_[i].item.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        const bool pose = posedNow(view, *a, a->boundsRadius, frame_, animators_[i].phase);
        world.guarded(*a, "animate", [&] {
            a->evaluate(dt, pose);
            // IK corrects the pose just written, so it is left out when none was.
            if (pose) a->solveIK();
        });
    }
    const std::size_t players = players_.size();
    for (std::size_t i = 0; i < players; ++i) {
        ClipPlayer* p = players_[i].item.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        const bool pose = posedNow(view, *p, p->boundsRadius, frame_, players_[i].phase);
        world.guarded(*p, "animate", [&] { p->advance(dt, pose); });
    }
    // Swept only after both loops, since erasing earlier would shift entries under the running
    // index.
    std::erase_if(animators_, [](const Entry<Animator>& e) { return !e.item; });
    std::erase_if(players_, [](const Entry<ClipPlayer>& e) { return !e.item; });
}

void AnimationSystem::sceneCleared(World&) {
    animators_.clear();
    players_.clear();
}

}  // namespace eng

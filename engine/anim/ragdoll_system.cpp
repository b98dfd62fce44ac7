/*
 * Keeps one handle for each ragdoll added and passes the fixed time step to those that are active
 * and enabled.
 */
#include "engine/anim/ragdoll_system.h"

#include <algorithm>

#include "engine/anim/ragdoll.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

void RagdollSystem::add(Ragdoll& ragdoll) {
    for (const auto& r : ragdolls_)
        if (r.get() == &ragdoll) return;
    ragdolls_.emplace_back(&ragdoll);
}

void RagdollSystem::remove(const Ragdoll& ragdoll) {
    std::erase_if(ragdolls_, [&](const Ref<Ragdoll>& r) { return r.get() == &ragdoll; });
}

void RagdollSystem::fixedStep(World& world) {
    for (std::size_t i = 0; i < ragdolls_.size(); ++i) {
        Ragdoll* r = ragdolls_[i].get();
        if (!r || !r->isActiveAndEnabled()) continue;
        world.guarded(*r, "afterPhysicsStep", [&] { r->afterPhysicsStep(Time::fixedDeltaTime); });
    }
    // Null handles are skipped above and dropped only here, so that this erase shifts no index the
    // loop is using.
    std::erase_if(ragdolls_, [](const Ref<Ragdoll>& r) { return !r; });
}

}  // namespace eng

/*
 * Runs the calls in onEnter when a new root enters the trigger, keeping one inside_ entry per
 * body. Entering prunes stale entries before testing the root; leaving removes by body alone.
 */
#include "engine/physics/trigger_event.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace eng {

void TriggerEvent::onTriggerEnter(const Collider& other) {
    GameObject& root = other.gameObject().transform().root().gameObject();
    if (!rootName.empty() && root.name() != rootName) return;
    // A body that was destroyed or switched off inside never says it left.
    std::erase_if(inside_, [](const Inside& i) {
        const GameObject* b = i.body.get();
        return !b || !b->activeInHierarchy() || !i.root;
    });
    GameObject& body = other.bodyObject();
    // Tested before the push below, or the entering body would count as its own root's presence.
    // With two bodies of one root, the first finds no entry and fires, the second finds the first.
    const bool already = std::any_of(inside_.begin(), inside_.end(), [&](const Inside& i) { return i.root.get() == &root; });
    if (std::none_of(inside_.begin(), inside_.end(), [&](const Inside& i) { return i.body.get() == &body; }))
        inside_.push_back({Ref<GameObject>(&body), Ref<GameObject>(&root)});
    if (already || (onlyFirst && fired_ > 0)) return;
    ++fired_;
    onEnter.invoke(*this);
}

void TriggerEvent::onTriggerExit(const Collider& other) {
    GameObject& body = other.bodyObject();
    std::erase_if(inside_, [&](const Inside& i) { return i.body.get() == &body || !i.body; });
}

}  // namespace eng

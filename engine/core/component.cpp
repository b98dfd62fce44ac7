/*
 * Passes a component's calls on to the object that owns it and to that object's world. Only
 * isActiveAndEnabled and typeName work before GameObject::attach has set the owner; the rest
 * dereference it, so a component's constructor is too early for them.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

// Tests the owner before using it, so an unattached component answers false.
bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

// type_ is also null until the component is attached.
std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

void Component::invoke(std::string_view operation, float delaySeconds) {
    world().addInvoke(*this, operation, delaySeconds, -1.0f);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    world().addInvoke(*this, operation, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) { world().cancelInvokes(*this, operation); }
void Component::cancelInvoke() { world().cancelInvokes(*this, {}); }
bool Component::isInvoking(std::string_view operation) const { return world().hasInvoke(*this, operation); }

void startRoutine(Component& owner, Routine routine) { owner.world().startRoutine(owner, std::move(routine)); }
void stopRoutines(Component& owner) { owner.world().stopRoutines(owner); }

}  // namespace eng

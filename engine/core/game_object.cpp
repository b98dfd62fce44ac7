/*
 * Keeps an object's own state and the world's view of it in step. Renames and retags store the new
 * value, then pass the world the old one. A change of active flag is worked out again for the
 * whole subtree, and only objects whose effective flag flips cause callbacks. Components enter
 * through attach, which sets owner, type and hooks before the world hears of them.
 */
#include "engine/core/game_object.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string name, std::uint64_t serial)
    : world_(&world), name_(std::move(name)), serial_(serial), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_->renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->retagged(*this, old);
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    hierarchyChanged();
}

void GameObject::hierarchyChanged() {
    const Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

// Switching a parent off gives a child with activeSelf_ true now = false and was = true, so it is
// disabled too; a child whose own flag is false stays at false and nothing is called.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (now != was) {
        if (now) {
            world_->activated(*this);
        } else {
            // A component that has not awoken gets no onDisable.
            for (const auto& c : components_)
                if (c->awoken_) world_->guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
    }
    for (Transform* c : transform_.children()) c->gameObject().refreshActive(now);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = Registry::instance().find(std::type_index(typeid(c)));
    // An unregistered class gets all hooks and type id 0, which makes componentAs use
    // dynamic_cast.
    c.hooks_ = c.type_ ? c.type_->hooks : static_cast<std::uint8_t>(HookAll);
    c.typeId_ = c.type_ ? c.type_->id : 0;
    components_.push_back(std::move(component));
    world_->componentAdded(c);
}

Component& GameObject::addComponentByName(std::string_view typeName) {
    const ComponentType* t = Registry::instance().find(typeName);
    if (!t) throw MissingContent("no component type \"" + std::string(typeName) + "\"");
    attach(t->make());
    return *components_.back();
}

Component* GameObject::tryComponentByName(std::string_view typeName) const {
    const ComponentType* t = Registry::instance().find(typeName);
    if (!t) return nullptr;
    for (const auto& c : components_)
        if (c->type() && c->type()->isA(t)) return c.get();
    return nullptr;
}

}  // namespace eng

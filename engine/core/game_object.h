/*
 * Holds one object's identity, flags, place in the tree and components, with the typed lookups
 * over them. A lookup runs componentAs over the owned components in the order they were attached,
 * and the tree versions repeat that on each object reached through the transform. activeSelf_ is
 * what the caller set, while activeInHierarchy_ also needs the parent's flag to be true; the
 * downward searches test the second, the upward one tests neither.
 */
#pragma once
// A scene object: name, one tag, active flag, layer, transform, ordered children and components.
// Created and destroyed only through its World.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::uint64_t serial);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    std::uint64_t serial() const { return serial_; }   // creation order
    bool destroyPending() const { return destroyPending_; }

    // Required lookups throw MissingContent naming what was missing; try* return null. T may be
    // any class a component derives from or implements (componentAs).
    template <class T>
    T* tryComponent() const {
        // The first match wins, so with two components that are both a T, the one attached earlier
        // is returned.
        for (const auto& c : components_)
            if (T* t = componentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    T& component() const {
        if (T* t = tryComponent<T>()) return *t;
        throw MissingContent("no component on \"" + name_ + "\"");
    }
    template <class T>
    T* tryComponentInChildren(bool includeInactive = false) const;
    // Appends to out without clearing it, so a caller that reuses a vector must empty it first.
    // Parents come before their children.
    template <class T>
    void componentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* tryComponentInParent() const;

    // T's constructor runs before attach sets the owner, so it must not rely on its game object.
    // The returned reference stays valid when more components are added, because the vector holds
    // pointers and only those move.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& addComponentByName(std::string_view typeName);   // throws MissingContent
    // Null both for a type name the registry does not know and for a known type this object lacks.
    Component* tryComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deep copy target for instantiate: the world adds an already-built component.
    void attach(std::unique_ptr<Component> component);

private:
    friend class World;
    friend class Transform;
    void hierarchyChanged();
    void refreshActive(bool parentActive);

    World* world_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t serial_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool everActive_ = false;
    std::size_t worldIndex_ = 0;  // where the world's list of objects holds it
    // Declared before components_, so it is destroyed after them and still exists while component
    // destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::tryComponentInChildren(bool includeInactive) const {
    // Stopping at an inactive object loses nothing, since its descendants are inactive in the
    // hierarchy too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = tryComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().tryComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::componentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (T* t = componentAs<T>(*c)) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().componentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::tryComponentInParent() const {
    // Starts at this object, so its own component is found before a parent's.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().tryComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng

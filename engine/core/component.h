#pragma once
// A behaviour on a game object. The world calls the lifecycle hooks; a component never calls
// them itself. Override only what the component handles.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct ComponentType;

// Defined by engine/physics.
struct Collision;
class Collider;
struct Collision2D;
class Collider2D;

// The per-frame hooks a component class overrides, as bits: the world keeps one list per hook of
// the components whose class overrides it, so a frame never visits a component for a hook its
// class leaves alone.
enum FrameHook : std::uint8_t {
    HookFixedUpdate = 1,
    HookUpdate = 2,
    HookLateUpdate = 4,
    HookOnGUI = 8,
    HookAll = 15,
};
inline constexpr int frameHookCount = 4;   // bit 1 << i of FrameHook is the world's hook list i

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    bool enabled = true;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    // True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type of this component (null for types never registered).
    const ComponentType* type() const { return type_; }
    // Dense number of the registered type, 0 for a class never registered (see ComponentType::id).
    std::uint32_t typeId() const { return typeId_; }
    std::string_view typeName() const;

    // Lifecycle.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts, delivered to every component of the object that owns the rigid body.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(const Collider&) {}
    virtual void onTriggerStay(const Collider&) {}
    virtual void onTriggerExit(const Collider&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(const Collider2D&) {}

    // Delayed calls of a registered operation of this component, in scaled time. They stack:
    // two invokes of one operation run it twice.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint32_t typeId_ = 0;
    std::uint8_t hooks_ = HookAll;   // a class never registered gets every hook called
    bool awoken_ = false;
    bool started_ = false;
    std::array<std::uint32_t, frameHookCount> hookIndex_{};   // where each of the world's hook lists holds it
};

}  // namespace eng

#pragma once
// A world holds the live objects of the running scene, their clock and the engine systems, and
// runs the frame. Objects are found by name and tag (active ones only, oldest first), destroyed
// at the end of the frame, and copied from templates by instantiate.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/value.h"
#include "engine/core/world_system.h"

namespace eng {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // Objects. A template world (resources) is never run; its objects are only copied.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& find(std::string_view nameOrPath) const;      // throws MissingContent
    GameObject* tryFind(std::string_view nameOrPath) const;
    GameObject* tryFindLast(std::string_view name) const;    // the newest active object of that name
    void findAllWithName(std::string_view name, std::vector<GameObject*>& out) const;   // creation order
    GameObject& findWithTag(std::string_view tag) const;      // throws MissingContent
    GameObject* tryFindWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;   // creation order
    template <class T>
    T* tryFindComponent() const;                              // first active object carrying T
    template <class T>
    void findComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Deferred to the end of the frame (or `delaySeconds` of scaled time later): until then the
    // object is still found by name and tag; after it every Ref to it reads null.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // Destroys every object now (a scene change), with onDestroy, and drops invokes and routines.
    void clear();

    // Deep copy of `source` (from this or another world) with every reference inside the copy
    // remapped to the copy; the root is named "<name>(Clone)". awake runs now, start later.
    GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // The same copy with its root left inactive (no awake yet): for loaders that set fields first.
    // The caller activates it with setActive(true).
    GameObject& instantiateInactive(const GameObject& source, Transform* parent = nullptr);

    // By-name operations. A message runs the operation on every component of the object that
    // registers it; with no receiver it logs one line and returns false.
    bool sendMessage(GameObject& target, std::string_view operation, const Value& arg = {});
    void broadcastToTag(std::string_view tag, std::string_view operation, const Value& arg = {});
    bool call(Component& target, std::string_view operation, const Value& arg = {});

    // Runs `fn` as callback `what` of `c`; a MissingContent (or any error) is logged as
    // "<Type>.<what>: <message>" and the frame goes on.
    template <class Fn>
    void guarded(const Component& c, std::string_view what, Fn&& fn);

    // Runs one frame of `unscaledSeconds`.
    void frame(float unscaledSeconds);

    // Engine systems, created on first use.
    template <class S>
    S& system();
    template <class S>
    S* trySystem() const;

    // Used by components and routines.
    void addInvoke(Component& c, std::string_view op, float delay, float repeat);
    void cancelInvokes(const Component& c, std::string_view op);
    bool hasInvoke(const Component& c, std::string_view op) const;
    void startRoutine(Component& c, Routine routine);
    void stopRoutines(const Component& c);
    void componentAdded(Component& c);
    bool isTemplateWorld() const { return templateWorld_; }
    void setTemplateWorld(bool t) { templateWorld_ = t; }

private:
    friend class GameObject;
    struct Invocation {
        Ref<Component> target;
        std::string operation;
        double due = 0.0;
        float repeat = -1.0f;
        std::uint64_t sequence = 0;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        double wake = 0.0;
        std::int64_t frame = 0;
        WaitKind kind = WaitKind::None;
    };

    void renamed(GameObject& o, const std::string& oldName);
    void retagged(GameObject& o, const std::string& oldTag);
    void activated(GameObject& o);
    void awakeComponent(Component& c);
    void flushStarts();
    void runFixedStep();
    void runInvokes();
    void runRoutines();
    bool resumeRoutine(RoutineEntry& e);   // false when the routine has finished
    void scheduleRoutine(RoutineEntry& e);
    void flushDestroys();
    void destroyNow(GameObject& o);
    void forgetComponent(Component& c);
    void compactObjects();
    void compactComponents();
    void runHook(FrameHook hook, std::string_view what, void (Component::*call)());
    void sortSystems();
    GameObject* findPath(std::string_view path) const;
    GameObject& copyOf(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation,
                       bool activate);

    Time time_;
    Random random_{1};
    bool templateWorld_ = false;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextInvokeSequence_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;                 // creation order
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byTag_;
    // Per frame hook, the components whose class overrides it, in the order they were added: the
    // order their handlers run in. A destroyed component leaves a null until the end of the frame.
    std::array<std::vector<Component*>, frameHookCount> hookLists_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    std::vector<Invocation> invokes_;
    std::vector<Invocation> dueInvokes_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemsById_;   // by systemId<S>(); null where this world has none
    bool componentsDirty_ = false;   // a hook list holds a destroyed component's null
    bool objectsDirty_ = false;      // objects_ holds a destroyed object's null
};

void logCallbackError(const Component& c, std::string_view what, const char* message);

template <class Fn>
void World::guarded(const Component& c, std::string_view what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logCallbackError(c, what, e.what());
    }
}

template <class T>
T* World::tryFindComponent() const {
    for (const auto& o : objects_)  // a destroyed object leaves a hole until the batch ends
        if (o && o->activeInHierarchy())
            if (T* t = o->tryComponent<T>()) return t;
    return nullptr;
}

template <class T>
void World::findComponents(std::vector<T*>& out) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy())
            for (const auto& c : o->components())
                if (T* t = componentAs<T>(*c)) out.push_back(t);
}

namespace detail {
std::size_t nextSystemId();
// A small number per system class, handed out on first use: the world's systems are found by
// indexing a vector with it instead of hashing the class's type name.
template <class S>
std::size_t systemId() {
    static const std::size_t id = nextSystemId();
    return id;
}
}  // namespace detail

template <class S>
S& World::system() {
    if (S* s = trySystem<S>()) return *s;
    const std::size_t id = detail::systemId<S>();
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    if (id >= systemsById_.size()) systemsById_.resize(id + 1, nullptr);
    systemsById_[id] = owned.get();
    systems_.push_back(std::move(owned));
    sortSystems();
    return ref;
}

template <class S>
S* World::trySystem() const {
    const std::size_t id = detail::systemId<S>();
    return id < systemsById_.size() ? static_cast<S*>(systemsById_[id]) : nullptr;
}

}  // namespace eng

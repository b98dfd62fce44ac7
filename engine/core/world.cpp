/*
 * Keeps a world's objects and drives them through each frame. Creating or copying an object enters
 * it in the object list, the name and tag indexes and, through its components, the per-hook lists
 * that the frame later walks. Components awake once their object is active, wait in a queue for
 * their start, and get their hooks only after it. Destroying an object during a frame only queues
 * it; the queue is carried out after drawing. Removal leaves null holes in the object and hook
 * lists, because passes walk them by index, and compaction closes the holes afterwards.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

namespace eng {

namespace {
// A frame's scaled time may fall a hair short of a step boundary through rounding; this keeps
// 1/60 s frames running exactly 5 steps in 6 frames.
constexpr double stepEpsilon = 1e-9;

// Keeps the order of the remaining entries, which the name and tag lists depend on; an object that
// is not in the list changes nothing.
template <class V>
void eraseFrom(V& v, GameObject* o) {
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

// The list must already be sorted by serial, that is by creation. Into serials 2, 5, 9 an object
// with serial 7 goes before 9. So a renamed or retagged object takes the place its age gives it,
// and lookups that return the first or last match stay independent of when names changed.
void insertBySerial(std::vector<GameObject*>& v, GameObject* o) {
    auto at = std::upper_bound(v.begin(), v.end(), o,
                               [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
    v.insert(at, o);
}
}  // namespace

// One counter for the whole process, counting from 0, so no two calls get the same id whichever
// thread makes them.
std::size_t detail::nextSystemId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void logCallbackError(const Component& c, std::string_view what, const char* message) {
    std::string line(c.typeName());
    line += '.';
    line += what;
    line += ": ";
    line += message;
    logError(line);
}

World::World() = default;

// Clearing here, before the members are torn down, lets onDestroy callbacks and systems still use
// a working world.
World::~World() { clear(); }

GameObject& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextSerial_++);
    GameObject& o = *owned;
    // Read before the push, so it is the slot the object is about to take; destroyNow finds the
    // object by it.
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // The new serial is the highest so far, so appending keeps both lists in creation order
    // without a search.
    byName_[o.name()].push_back(&o);
    byTag_[o.tag()].push_back(&o);
    // False keeps the local pose, so the new object sits at its parent's origin instead of staying
    // at the world's.
    if (parent) o.transform().setParent(parent, false);
    return o;
}

// Expects the object to carry its new name already: the old name only locates the list to leave. A
// list that becomes empty stays in the map, so a lookup that finds the key must still cope with no
// objects.
void World::renamed(GameObject& o, const std::string& oldName) {
    if (auto it = byName_.find(oldName); it != byName_.end()) eraseFrom(it->second, &o);
    insertBySerial(byName_[o.name()], &o);
}

void World::retagged(GameObject& o, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) eraseFrom(it->second, &o);
    insertBySerial(byTag_[o.tag()], &o);
}

// Splits off the first name and resolves the rest below each active root that bears it:
// "Town/Gate/Door" looks for "Gate/Door" under every root "Town" until one has it. The object
// found must be active as well, though the search passes through inactive ones. With nothing after
// the slash, the root itself is the result.
GameObject* World::findPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (!o->activeInHierarchy() || o->transform().parent()) continue;
        if (Transform* t = o->transform().tryFind(path.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::tryFind(std::string_view nameOrPath) const {
    // A slash always means a path, so an object whose own name contains one cannot be found by
    // that name.
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath);
    auto it = byName_.find(nameOrPath);
    if (it == byName_.end()) return nullptr;
    // Creation order makes the oldest active object win among equals.
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

// Walks the same list backwards, so the most recently created active object wins. The argument is
// a plain name; paths are not split here.
GameObject* World::tryFindLast(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (auto o = it->second.rbegin(); o != it->second.rend(); ++o)
        if ((*o)->activeInHierarchy()) return *o;
    return nullptr;
}

// Appends to what `out` already holds, in creation order; a caller that reuses the vector clears
// it first.
void World::findAllWithName(std::string_view name, std::vector<GameObject*>& out) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
}

GameObject& World::find(std::string_view nameOrPath) const {
    if (GameObject* o = tryFind(nameOrPath)) return *o;
    throw MissingContent("no object \"" + std::string(nameOrPath) + "\"");
}

GameObject* World::tryFindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject& World::findWithTag(std::string_view tag) const {
    if (GameObject* o = tryFindWithTag(tag)) return *o;
    throw MissingContent("no object tagged \"" + std::string(tag) + "\"");
}

void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
}

// ---- components and their lifecycle -------------------------------------------------------

void World::componentAdded(Component& c) {
    for (int h = 0; h < frameHookCount; ++h) {
        // Bit h of hooks_ enters the component in list h: with bits 0 and 2 set it joins lists 0
        // and 2. hookIndex_ remembers the slot for forgetComponent.
        if (!(c.hooks_ & (1u << h))) continue;
        c.hookIndex_[h] = static_cast<std::uint32_t>(hookLists_[h].size());
        hookLists_[h].push_back(&c);
    }
    // A template world lists its components but wakes none: this return and the one in activated
    // keep them out of awake, onEnable and the start queue.
    if (templateWorld_) return;
    if (c.gameObject().activeInHierarchy()) awakeComponent(c);
}

void World::awakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the callback, so an activation that awake() itself triggers does not wake the
    // component a second time.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    // Asked only after awake(), which may have deactivated its own object; onEnable is then left
    // to the next activation.
    if (c.gameObject().activeInHierarchy()) guarded(c, "onEnable", [&] { c.onEnable(); });
    pendingStarts_.emplace_back(&c);
}

void World::activated(GameObject& o) {
    if (templateWorld_) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // The first activation goes through awakeComponent, which calls onEnable itself; later
        // ones need onEnable alone.
        if (!c.awoken_)
            awakeComponent(c);
        else
            guarded(c, "onEnable", [&] { c.onEnable(); });
    }
}

void World::flushStarts() {
    // start() may create objects whose components queue their own start; they run in this pass.
    // Components that wait to be active and enabled stay queued; when none started and none went,
    // the queue is left as it is.
    bool changed = false;
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // The queue holds references that read null once their component is gone, so destroying a
        // waiting component needs no search here.
        Component* c = pendingStarts_[i].get();
        if (!c || c->started_) {
            changed = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;   // starts when first active and enabled
        // From here on runHook calls the component's hooks, and the cleanup below drops it from
        // the queue.
        c->started_ = true;
        changed = true;
        guarded(*c, "start", [&] { c->start(); });
    }
    if (!changed) return;
    // Erasing waits until the loop is over, because a start() may append to the queue while it is
    // walked by index. Those still waiting keep their order.
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                        [](const Ref<Component>& r) {
                                            Component* c = r.get();
                                            return !c || c->started_;
                                        }),
                         pendingStarts_.end());
}

// ---- destroy ---------------------------------------------------------------------------------

void World::destroy(GameObject& object, float delaySeconds) {
    // The due time is on the scaled clock: asked at 10 s with a delay of 2.5, the object goes at
    // 12.5, and not while time stands still. Zero or negative delays join this frame's queue.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.emplace_back(time_.time + delaySeconds, Ref<GameObject>(&object));
        return;
    }
    // A repeated request is dropped, so an object is queued once however many callers destroy it.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroys_.emplace_back(&object);
}

// Unlike an object, a component goes at once: the erase frees it, and the reference passed in is
// dead on return. onDestroy and forgetComponent come first because both still need the component.
// One that never awoke gets no onDestroy.
void World::destroy(Component& component) {
    GameObject& o = component.gameObject();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (o.components_[i].get() != &component) continue;
        if (component.awoken_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
        forgetComponent(component);
        o.components_.erase(o.components_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void World::destroyNow(GameObject& o) {
    // Children first, so a parent's onDestroy still sees a consistent (childless) object.
    while (o.transform().childCount() > 0) destroyNow(o.transform().children().back()->gameObject());
    for (const auto& c : o.components_) {
        if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        forgetComponent(*c);
    }
    // Systems are told while the object still has its components, name and parent, before the
    // links below are cut.
    for (auto& s : systems_) s->objectDestroyed(o);
    // Leaving the parent's list is also what ends the parent's own loop over its children above.
    if (Transform* p = o.transform().parent()) p->detachChild(&o.transform());
    o.transform().parent_ = nullptr;
    // Both indexes hold plain pointers, so the object must leave them before it is freed.
    if (auto it = byName_.find(o.name()); it != byName_.end()) eraseFrom(it->second, &o);
    if (auto it = byTag_.find(o.tag()); it != byTag_.end()) eraseFrom(it->second, &o);
    // Frees the object: its slot's generation moves on. The list is compacted after the batch.
    if (o.worldIndex_ < objects_.size() && objects_[o.worldIndex_].get() == &o) {
        // A hole instead of an erase keeps every other object's worldIndex_ right until
        // compactObjects renumbers them.
        objects_[o.worldIndex_].reset();
        objectsDirty_ = true;
    }
}

// The lists keep their holes (null) until compacted, so each removal is found by its index
// rather than by a scan of every component or object: destroying a town stays linear.
void World::forgetComponent(Component& c) {
    for (int h = 0; h < frameHookCount; ++h) {
        if (!(c.hooks_ & (1u << h))) continue;
        auto& list = hookLists_[h];
        // The slot is cleared only if it still holds this very component, so forgetting it twice
        // cannot remove another.
        if (c.hookIndex_[h] < list.size() && list[c.hookIndex_[h]] == &c) {
            list[c.hookIndex_[h]] = nullptr;
            componentsDirty_ = true;
        }
    }
}

void World::compactObjects() {
    std::erase_if(objects_, [](const auto& p) { return !p; });
    // Closing holes shifts what lies behind them: A, null, C becomes A, C, and C's index drops
    // from 2 to 1. Without renumbering, destroyNow would look in the wrong slot.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
    objectsDirty_ = false;
}

// Moves entries, so it must not run while runHook walks a list, or components would be skipped.
// Within a frame it runs from flushDestroys, after the last hook.
void World::compactComponents() {
    for (int h = 0; h < frameHookCount; ++h) {
        auto& list = hookLists_[h];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_[h] = static_cast<std::uint32_t>(i);
    }
    componentsDirty_ = false;
}

void World::flushDestroys() {
    // A due object moves to the pending queue and is freed in this same flush. Its reference is
    // reset, so the erase below removes it together with entries whose object went some other way.
    for (auto& [due, ref] : delayedDestroys_)
        if (GameObject* o = ref.get(); o && due <= time_.time + stepEpsilon) {
            destroy(*o);
            ref.reset();
        }
    std::erase_if(delayedDestroys_, [](const auto& d) { return !d.second; });

    // The size is read anew each round, so objects that an onDestroy destroys are freed in this
    // pass too. A child queued along with its parent is already gone when its turn comes and reads
    // null.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (GameObject* o = pendingDestroys_[i].get()) destroyNow(*o);
    pendingDestroys_.clear();
    // Most frames destroy nothing: the lists are left alone then.
    if (objectsDirty_) compactObjects();
    if (componentsDirty_) compactComponents();
}

void World::clear() {
    // Routines go first, while their owners still exist: destroying a suspended coroutine runs the
    // destructors of its locals.
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
    routines_.clear();
    invokes_.clear();
    pendingStarts_.clear();
    pendingDestroys_.clear();
    delayedDestroys_.clear();
    // Roots in reverse creation order; destroyNow takes each subtree with it. Objects that an
    // onDestroy makes meanwhile are added behind the pass and taken by the next one.
    while (!objects_.empty()) {
        bool destroyedAny = false;
        // Walking down by index leaves objects that callbacks append out of this pass, and holes
        // keep the remaining slots in place.
        for (std::size_t i = objects_.size(); i-- > 0;) {
            GameObject* o = i < objects_.size() ? objects_[i].get() : nullptr;
            if (o && !o->transform().parent()) {
                destroyNow(*o);
                destroyedAny = true;
            }
        }
        compactObjects();
        // Without a root a further pass would destroy nothing either, so this keeps the loop from
        // running forever.
        if (!destroyedAny) break;
    }
    objects_.clear();
    compactComponents();
    for (auto& s : systems_) s->sceneCleared(*this);
}

// ---- instantiate -----------------------------------------------------------------------------

namespace {
// Copies one object and, recursively, its children in their order. On the way it records source
// slot to copy in `table` and each source component with its copy in `pairs`, which copyOf needs
// once the tree is complete. Only the root gets the "(Clone)" suffix, so paths below it still
// resolve by the source's names.
GameObject& copyTree(World& w, const GameObject& src, Transform* parent, RemapTable& table,
                     std::vector<std::pair<const Component*, Component*>>& pairs, bool root) {
    GameObject& copy = w.createObject(root ? src.name() + "(Clone)" : src.name());
    copy.setTag(src.tag());
    copy.layer = src.layer;
    copy.setActive(false);   // components attach quietly; activation below wakes them in order
    // Parented only after being made inactive, so an active parent does not wake the copy. The
    // local pose is then copied as it stands, which places the copy under its parent as the source
    // is under its own.
    if (parent) copy.transform().setParent(parent, false);
    copy.transform().setLocalPosition(src.transform().localPosition());
    copy.transform().setLocalRotation(src.transform().localRotation());
    copy.transform().setLocalScale(src.transform().localScale());
    table.objects[src.slot()] = &copy;
    for (const auto& c : src.components()) {
        const ComponentType* t = c->type();
        if (!t || !t->clone)
            throw MissingContent("component on \"" + src.name() + "\" cannot be copied (unregistered type)");
        std::unique_ptr<Component> cc = t->clone(*c);
        // Ownership moves into the object on attach, so the plain pointer for the pair is taken
        // before.
        Component* raw = cc.get();
        copy.attach(std::move(cc));
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : src.transform().children())
        copyTree(w, child->gameObject(), &copy.transform(), table, pairs, false);
    return copy;
}

void restoreActive(GameObject& copy, const GameObject& src) {
    // Children first with their own flags, then the object itself, so activation runs top-down once.
    const auto& sc = src.transform().children();
    const auto& cc = copy.transform().children();
    // Pairs children by position, which works because copyTree makes them in the source's order.
    for (std::size_t i = 0; i < sc.size() && i < cc.size(); ++i) restoreActive(cc[i]->gameObject(), sc[i]->gameObject());
    // Copies begin inactive, so only a true flag needs setting.
    if (src.activeSelf()) copy.setActive(true);
}
}  // namespace

GameObject& World::copyOf(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation,
                          bool activate) {
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = copyTree(*this, source, parent, table, pairs, true);
    // These are world values, so they are applied after parenting, when the parent's pose can be
    // taken out of them. Null keeps the source's local value; scale is the source's local scale in
    // either case.
    if (position) copy.transform().setPosition(*position);
    if (rotation) copy.transform().setRotation(*rotation);
    // Waits for the whole tree, since a component may refer to an object copied after its own, and
    // comes before activation, so awake() already sees the remapped fields.
    for (auto& [from, to] : pairs) Registry::instance().remapFields(*to->type(), *to, table);
    // Children take their own flags while the root is still inactive (no callbacks yet); then
    // activating the root wakes the whole copy top-down.
    const auto& sc = source.transform().children();
    const auto& cc = copy.transform().children();
    for (std::size_t i = 0; i < sc.size() && i < cc.size(); ++i) restoreActive(cc[i]->gameObject(), sc[i]->gameObject());
    // A source that is itself inactive yields an inactive copy, even when activation is asked for.
    if (activate && source.activeSelf()) copy.setActive(true);
    return copy;
}

GameObject& World::instantiate(const GameObject& source, Transform* parent) {
    return copyOf(source, parent, nullptr, nullptr, true);
}

GameObject& World::instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return copyOf(source, parent, &position, &rotation, true);
}

// Only the root is held back; the children already carry their own flags. The caller can set up
// components first and then activate the root to wake the copy.
GameObject& World::instantiateInactive(const GameObject& source, Transform* parent) {
    return copyOf(source, parent, nullptr, nullptr, false);
}

// ---- by-name operations -------------------------------------------------------------------------

bool World::call(Component& target, std::string_view operation, const Value& arg) {
    const ComponentType* t = target.type();
    const OperationInfo* op = t ? t->findOperation(operation) : nullptr;
    // False means only that no such operation is registered for the type; once it is found and
    // called, the result is true.
    if (!op) return false;
    guarded(target, operation, [&] { op->call(target, arg); });
    return true;
}

bool World::sendMessage(GameObject& target, std::string_view operation, const Value& arg) {
    bool received = false;
    // Index loop: an operation may add components to the object.
    Ref<GameObject> keep(&target);
    // `keep` is tested each round because an operation may free the object. The call stands left
    // of the ||, so the remaining components still get the message after one has received it.
    for (std::size_t i = 0; keep && i < target.components_.size(); ++i)
        received = call(*target.components_[i], operation, arg) || received;
    if (!received) logWarning("message \"" + std::string(operation) + "\" has no receiver on \"" + target.name() + "\"");
    return received;
}

void World::broadcastToTag(std::string_view tag, std::string_view operation, const Value& arg) {
    std::vector<GameObject*> targets;
    findAllWithTag(tag, targets);
    // Operations may destroy or retag objects, so the targets are fixed up front and held by
    // references that read null once an object is gone.
    std::vector<Ref<GameObject>> refs(targets.begin(), targets.end());
    for (auto& r : refs)
        if (GameObject* o = r.get()) sendMessage(*o, operation, arg);
}

// ---- invokes -------------------------------------------------------------------------------

void World::addInvoke(Component& c, std::string_view op, float delay, float repeat) {
    // With the time at 3, a delay of 0.5 and a repeat of 2, the calls fall due at 3.5, 5.5 and
    // 7.5. A negative delay counts as 0, and a repeat of 0 or less means one call.
    invokes_.push_back(Invocation{Ref<Component>(&c), std::string(op), time_.time + std::max(0.0f, delay), repeat,
                                  nextInvokeSequence_++});
}

// An empty operation name matches all of the component's invokes, here and in hasInvoke.
void World::cancelInvokes(const Component& c, std::string_view op) {
    std::erase_if(invokes_, [&](const Invocation& i) {
        return i.target.get() == &c && (op.empty() || i.operation == op);
    });
}

bool World::hasInvoke(const Component& c, std::string_view op) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& i) {
        return i.target.get() == &c && (op.empty() || i.operation == op);
    });
}

void World::runInvokes() {
    dueInvokes_.clear();
    const double now = time_.time + stepEpsilon;
    // The due ones are copied out first, because the operations called below may add or cancel
    // invokes and so change invokes_.
    for (auto& inv : invokes_)
        if (inv.due <= now) dueInvokes_.push_back(inv);
    if (dueInvokes_.empty()) return;
    // One-shot entries leave before their call, so an operation can schedule itself again without
    // this erase taking the new entry.
    std::erase_if(invokes_, [&](const Invocation& i) { return i.due <= now && i.repeat <= 0.0f; });
    // Advances from the due time, not from now, so the rhythm does not drift. It moves one
    // interval a frame: due at 1.0 with repeat 0.1 and now 1.35, it becomes 1.1 and runs again
    // next frame.
    for (auto& inv : invokes_)
        if (inv.due <= now) inv.due += inv.repeat;   // repeating ones stay, moved to their next time
    // Equal due times fall back on the order in which the invokes were added.
    std::sort(dueInvokes_.begin(), dueInvokes_.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& inv : dueInvokes_) {
        Component* c = inv.target.get();
        // An earlier call in this loop may have destroyed the target.
        if (!c) continue;
        if (!call(*c, inv.operation))
            logWarning(std::string(c->typeName()) + ": no operation \"" + inv.operation + "\" to invoke");
    }
    std::erase_if(invokes_, [](const Invocation& i) { return !i.target; });
}

// ---- routines ------------------------------------------------------------------------------

void World::scheduleRoutine(RoutineEntry& e) {
    auto& p = e.handle.promise();
    e.kind = p.waitKind;
    e.frame = time_.frameCount;
    // Realtime waits use the unscaled clock and so go on while the time scale is 0; other timed
    // waits stand still then.
    e.wake = p.waitKind == WaitKind::Realtime ? time_.unscaledTime + p.waitSeconds : time_.time + p.waitSeconds;
}

// Runs the routine to its next wait and books that wait. False means it has ended or failed, and
// the caller must then destroy the handle.
bool World::resumeRoutine(RoutineEntry& e) {
    e.handle.resume();
    auto& p = e.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            if (Component* c = e.owner.get()) logCallbackError(*c, "routine", ex.what());
        } catch (...) {
        }
        return false;
    }
    if (e.handle.done()) return false;
    scheduleRoutine(e);
    return true;
}

void World::startRoutine(Component& c, Routine routine) {
    RoutineEntry e;
    e.owner = &c;
    e.handle = routine.release();
    if (!e.handle) return;
    // The first stretch runs at once, inside this call; a routine that ends without waiting never
    // enters the list.
    if (!resumeRoutine(e)) {
        e.handle.destroy();
        return;
    }
    routines_.push_back(e);
}

void World::stopRoutines(const Component& c) {
    for (auto& e : routines_)
        if (e.handle && e.owner.get() == &c) {
            e.handle.destroy();
            // The entry stays as an empty one, since runRoutines may be walking the list by index;
            // it is removed at the end of that pass.
            e.handle = {};
        }
}

void World::runRoutines() {
    // Index loop: a resumed routine may start others, which are appended and run from next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        // An inactive object ends its routines for good instead of pausing them. The component's
        // own enabled flag plays no part.
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->gameObject().destroyPending()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        bool due = false;
        switch (e.kind) {
            // Strictly later, so a routine that began its wait in frame 7 resumes in frame 8 at
            // the earliest, even if it was started just before this pass.
            case WaitKind::Frame: due = time_.frameCount > e.frame; break;
            case WaitKind::Realtime: due = e.wake <= time_.unscaledTime + stepEpsilon; break;
            default: due = e.wake <= time_.time + stepEpsilon; break;
        }
        if (!due) continue;
        RoutineEntry copy = e;   // resuming may grow routines_ and move `e`
        const bool alive = resumeRoutine(copy);
        // Looked up again by index, because `e` may point into storage the vector has given up.
        RoutineEntry& again = routines_[i];
        if (alive) {
            again = copy;
        } else {
            copy.handle.destroy();
            again.handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- the frame -----------------------------------------------------------------------------------

void World::sortSystems() {
    // A stable sort keeps systems of equal order in their present sequence; the frame calls them
    // in this order in each phase.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// Index loop over the hook's list: a handler may add components (appended, so they are reached in
// this pass once started) or destroy them (left as null until the end of the frame).
void World::runHook(FrameHook hook, std::string_view what, void (Component::*call)()) {
    // A hook is a single bit, and counting its trailing zeros gives the list number: the value 8
    // gives 3, matching the 1u << h in componentAdded.
    const auto& list = hookLists_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hook)))];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabled && c->gameObject().activeInHierarchy())
            guarded(*c, what, [&] { (c->*call)(); });
    }
}

void World::runFixedStep() {
    time_.inFixedStep = true;
    // Code that reads deltaTime during a step gets the step's length; frame() puts the frame's own
    // value back after the last step.
    time_.deltaTime = Time::fixedDeltaTime;
    // Run before every step, so components created in one step are started before the next.
    flushStarts();
    runHook(HookFixedUpdate, "fixedUpdate", &Component::fixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this);
    ++time_.stepCount;
    time_.inFixedStep = false;
}

void World::frame(float unscaledSeconds) {
    // A long hitch is cut to maxFrame, which bounds the fixed steps one frame may have to catch up
    // on; a negative time becomes 0. The unscaled clock advances by the cut value too.
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, Time::maxFrame);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    // A negative scale counts as 0. The scaled clock then stands still and no fixed step falls
    // due, but update, routines and drawing go on.
    const float scaled = unscaledSeconds * std::max(0.0f, time_.timeScale);
    const double frameEnd = time_.time + scaled;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);
    flushStarts();

    // Fixed steps at exact multiples of 0.02 s of scaled time; `time` reads the step's time.
    while (time_.fixedTime + Time::fixedDeltaTime <= frameEnd + stepEpsilon) {
        // What is short of a full step is carried over. At 1/60 s a frame, the first ends at
        // 0.0167 and runs no step, the second at 0.0333 and runs the one at 0.02.
        time_.fixedTime += Time::fixedDeltaTime;
        time_.time = time_.fixedTime;
        runFixedStep();
    }
    // The steps left the clock at the last step's time; invokes and routines below compare against
    // the frame's end.
    time_.time = frameEnd;
    time_.deltaTime = scaled;

    // Catches components that the fixed steps created or activated, so they get their first update
    // in this frame.
    flushStarts();
    runHook(HookUpdate, "update", &Component::update);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);
    runInvokes();
    runRoutines();
    runHook(HookLateUpdate, "lateUpdate", &Component::lateUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
    runHook(HookOnGUI, "onGUI", &Component::onGUI);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui(*this);
    // After the last hook and drawing, so queued objects stay allocated for everything above;
    // endFrame then sees the lists without them.
    flushDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
}

}  // namespace eng

#pragma once
// Generation-checked handles. Every engine object (game object or component) owns a slot in one
// process-wide table; destroying the object bumps the slot's generation, so every Ref to it reads
// as null afterwards instead of dangling.
#include <cstdint>
#include <vector>

namespace eng {

class Object;

class ObjectTable {
public:
    static std::uint32_t acquire(Object* object);   // returns the slot index (never 0)
    static void release(std::uint32_t index);
    // Inline: every Ref read comes here, many thousand times a frame.
    static Object* lookup(std::uint32_t index, std::uint32_t generation) {
        if (index == 0 || index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static std::uint32_t generation(std::uint32_t index) { return slots_[index].generation; }
    // Counts the objects freed so far. A Ref turns null only when this moves, so a list of Refs
    // that was pruned at one reading holds no dead entry while the reading stays the same.
    static std::uint64_t releases() { return releases_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised, so objects made during any static initialisation find them ready.
    // Slot 0 (the null slot) is added by the first acquire.
    static constinit inline std::vector<Slot> slots_{};
    static constinit inline std::vector<std::uint32_t> freeList_{};
    static constinit inline std::uint64_t releases_ = 0;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : slot_(ObjectTable::acquire(this)), generation_(ObjectTable::generation(slot_)) {}
    Object(const Object&) : Object() {}              // a copy is a new object with its own slot
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::release(slot_); }

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {   // NOLINT: implicit on purpose, a pointer to a live object is a valid Ref
        if (object) {
            index_ = object->slot();
            generation_ = object->generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(ObjectTable::lookup(index_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Raw identity, for remapping references inside an instantiated copy.
    std::uint32_t index() const { return index_; }
    std::uint32_t storedGeneration() const { return generation_; }
    void reset() { index_ = 0; generation_ = 0; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng

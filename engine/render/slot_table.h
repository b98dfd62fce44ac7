#pragma once
// A table of renderer resources addressed by generation-checked RenderIds.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/render_ids.h"

namespace eng {

template <class Id, class T>
class SlotTable {
public:
    Id add(T item) {
        std::uint32_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.item = std::move(item);
        s.used = true;
        return Id{pack(index, s.generation)};
    }

    // The item, or null when the id is none, stale or was never handed out.
    T* tryGet(Id id) {
        const std::uint32_t index = indexOf(id);
        if (index >= slots_.size()) return nullptr;
        Slot& s = slots_[index];
        return s.used && pack(index, s.generation) == id.value ? &s.item : nullptr;
    }
    const T* tryGet(Id id) const { return const_cast<SlotTable*>(this)->tryGet(id); }

    // Removes the item and returns it (so the caller can free what it holds); false when missing.
    bool remove(Id id, T& removed) {
        T* item = tryGet(id);
        if (!item) return false;
        const std::uint32_t index = indexOf(id);
        removed = std::move(*item);
        slots_[index].item = T{};
        slots_[index].used = false;
        slots_[index].generation = (slots_[index].generation + 1) & generationMask;
        if (slots_[index].generation == 0) slots_[index].generation = 1;
        free_.push_back(index);
        return true;
    }

    template <class F>
    void forEach(F&& f) {
        for (Slot& s : slots_)
            if (s.used) f(s.item);
    }

private:
    static constexpr std::uint32_t indexBits = 20;
    static constexpr std::uint32_t indexMask = (1u << indexBits) - 1;
    static constexpr std::uint32_t generationMask = (1u << (32 - indexBits)) - 1;

    // Index 0 with generation 1 packs to a non-zero value, so no live id is ever "none".
    static std::uint32_t pack(std::uint32_t index, std::uint32_t generation) {
        return (generation << indexBits) | (index & indexMask);
    }
    static std::uint32_t indexOf(Id id) { return id.value & indexMask; }

    struct Slot {
        T item{};
        std::uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace eng

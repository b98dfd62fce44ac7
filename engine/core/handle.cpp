/*
 * Hands out and takes back the slots behind every Ref, reusing the most recently freed slot first.
 */
#include "engine/core/handle.h"

namespace eng {

std::uint32_t ObjectTable::acquire(Object* object) {
    if (slots_.empty()) slots_.emplace_back();   // slot 0 is the null slot
    if (!freeList_.empty()) {
        const std::uint32_t index = freeList_.back();
        freeList_.pop_back();
        slots_[index].object = object;
        return index;
    }
    slots_.push_back(Slot{object, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void ObjectTable::release(std::uint32_t index) {
    slots_[index].object = nullptr;
    // A Ref made at generation 1 stays null when the slot's next owner gets 2.
    ++slots_[index].generation;
    freeList_.push_back(index);
    ++releases_;
}

}  // namespace eng

/*
 * Hands out table slots and takes them back. The most recently freed index is reused first, and
 * its changed generation tells the new owner from the old one.
 */
#include "engine/core/handle.h"

namespace eng {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    static std::vector<Slot> s(1);   // slot 0 is the null slot
    return s;
}

std::vector<std::uint32_t>& ObjectTable::freeList() {
    static std::vector<std::uint32_t> f;
    return f;
}

std::uint32_t ObjectTable::acquire(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        const std::uint32_t index = f.back();
        f.pop_back();
        // The generation stays as release left it: a slot first used at 1 is reused at 2.
        s[index].object = object;
        return index;
    }
    s.push_back(Slot{object, 1});
    return static_cast<std::uint32_t>(s.size() - 1);
}

void ObjectTable::release(std::uint32_t index) {
    auto& s = slots();
    s[index].object = nullptr;
    ++s[index].generation;
    freeList().push_back(index);
}

}  // namespace eng

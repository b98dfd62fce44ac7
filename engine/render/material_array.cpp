/*
 * Keeps two parallel vectors in step: the slots that hold the materials, and a flat list of raw
 * pointers that drawing reads. Methods that replace a material or change the slot count end in
 * refreshPointers, so the list matches the slots.
 */
#include "engine/render/material_array.h"

#include <algorithm>

namespace eng {

MaterialArray::MaterialArray(const MaterialArray& other) : slots_(other.slots_) {
    for (Slot& slot : slots_)
        if (slot.owned && slot.material) slot.material = std::make_shared<Material>(*slot.material);
    refreshPointers();
}

MaterialArray& MaterialArray::operator=(const MaterialArray& other) {
    // The temporary does the cloning and the move assignment then takes its vectors, so an
    // exception while copying leaves this array as it was.
    if (this != &other) *this = MaterialArray(other);
    return *this;
}

void MaterialArray::resize(int count) {
    slots_.resize(static_cast<size_t>(std::max(count, 0)));
    refreshPointers();
}

const MaterialRef& MaterialArray::shared(int i) const {
    // A static null gives out-of-range calls something to return by reference.
    static const MaterialRef none;
    return i >= 0 && i < count() ? slots_[static_cast<size_t>(i)].material : none;
}

void MaterialArray::setShared(int i, MaterialRef material) {
    if (i < 0) return;
    if (i >= count()) slots_.resize(static_cast<size_t>(i) + 1);
    slots_[static_cast<size_t>(i)] = {std::move(material), false};
    refreshPointers();
}

Material& MaterialArray::instance(int i) {
    i = std::max(i, 0);
    if (i >= count()) slots_.resize(static_cast<size_t>(i) + 1);
    Slot& slot = slots_[static_cast<size_t>(i)];
    if (!slot.owned) {
        // Copying before slot.material is replaced keeps the shared material alive and unchanged.
        Material copy = slot.material ? *slot.material : Material{};
        copy.name += " (Instance)";
        slot.material = std::make_shared<Material>(std::move(copy));
        slot.owned = true;
        refreshPointers();
    }
    return *slot.material;
}

bool MaterialArray::isInstance(int i) const {
    return i >= 0 && i < count() && slots_[static_cast<size_t>(i)].owned;
}

void MaterialArray::refreshPointers() {
    pointers_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) pointers_[i] = slots_[i].material.get();
}

}  // namespace eng

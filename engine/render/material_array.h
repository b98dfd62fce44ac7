#pragma once
// The materials of one renderer, one per mesh part. Each slot either shares a material with other
// renderers or holds this renderer's own copy: `instance(i)` makes the copy the first time it is
// asked for (copy on write), so changing it leaves every other user of the shared one alone.
#include <vector>

#include "engine/render/material.h"

namespace eng {

class MaterialArray {
public:
    MaterialArray() = default;
    explicit MaterialArray(MaterialRef shared) { setShared(0, std::move(shared)); }
    // A copy shares the shared materials and gets copies of this renderer's own ones, so an
    // instantiated object never paints the original's private material.
    MaterialArray(const MaterialArray& other);
    MaterialArray& operator=(const MaterialArray& other);
    MaterialArray(MaterialArray&&) noexcept = default;
    MaterialArray& operator=(MaterialArray&&) noexcept = default;

    int count() const { return static_cast<int>(slots_.size()); }
    void resize(int count);

    // The material in slot i as assigned (shared or this renderer's copy); null past the end.
    const MaterialRef& shared(int i) const;
    // Puts a shared material in slot i (growing the array); forgets this renderer's copy.
    void setShared(int i, MaterialRef material);

    // This renderer's own copy of slot i, made from the shared one on first use ("<name> (Instance)").
    // Slot i is created, with a default material, when it does not exist.
    Material& instance(int i);
    bool isInstance(int i) const;

    // Plain pointers to the materials in slot order, for a render list. Valid until the next change.
    const std::vector<const Material*>& pointers() const { return pointers_; }

private:
    struct Slot {
        MaterialRef material;
        bool owned = false;
    };
    void refreshPointers();

    std::vector<Slot> slots_;
    std::vector<const Material*> pointers_;
};

}  // namespace eng

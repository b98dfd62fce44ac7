#include "engine/ui/pointer_router.h"

#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace eng {

bool PointerRouter::isCaptured(int pointerId) const {
    for (const Capture& c : captures_)
        if (c.pointer == pointerId) return true;
    return false;
}

bool PointerRouter::isHeldByLiveControl(int pointerId, bool dragging) const {
    for (const Capture& c : captures_)
        if (c.pointer == pointerId)
            if (const UiSelectable* t = c.target.get(); t && (!dragging || t->dragReadsLayout())) return true;
    return false;
}

bool PointerRouter::needsLayout(const Input& input) const {
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        switch (touch.phase) {
        case TouchPhase::Began: return true;
        case TouchPhase::Ended:
            if (isHeldByLiveControl(touch.fingerId)) return true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (isHeldByLiveControl(touch.fingerId, true)) return true;
            break;
        case TouchPhase::Canceled: break;
        }
    }
    const auto buttons = input.buttons();
    for (std::size_t b = 0; b < buttons.size(); ++b)
        if (buttons[b].held && !isHeldByLiveControl(UiPointer::bindingId(static_cast<int>(b)))) return true;
    return false;
}

void PointerRouter::press(UiSelectable& target, const UiPointer& p) {
    // Recorded before the handler runs, so the pointer already counts as captured inside
    // pointerDown.
    captures_.push_back({p.id, Ref<UiSelectable>(&target)});
    target.pointerDown(p);
}

void PointerRouter::drag(const UiPointer& p) {
    // Indexing stays valid if a handler adds a capture and the vector reallocates, where an
    // iterator would not.
    for (std::size_t i = 0; i < captures_.size(); ++i)
        if (captures_[i].pointer == p.id)
            if (UiSelectable* t = captures_[i].target.get()) t->pointerDrag(p);
}

void PointerRouter::release(const UiPointer& p, const UiLayout& layout, bool clickable) {
    // Take this pointer's captures out first: the calls they make may press or release others.
    for (std::size_t i = 0; i < captures_.size();) {
        if (captures_[i].pointer != p.id) {
            ++i;
            continue;
        }
        Ref<UiSelectable> target = captures_[i].target;
        // The next entry slides into this index, so i stays put.
        captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
        UiSelectable* t = target.get();
        if (!t) continue;
        // The up goes to the pressed control even when the pointer left it or it was hidden.
        t->pointerUp(p);
        // pointerUp may have destroyed the control, so the Ref is checked again before t is used.
        if (!clickable || !target.get() || !t->isInteractable()) continue;
        // A binding clicks without a hit test; a touch must end over the control it pressed.
        if (p.fromBinding || layout.hitTest(p.position).handler == t) t->pointerClick(p);
    }
}

void PointerRouter::route(const Input& input, const UiLayout& layout, UiSystem& system) {
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        UiPointer p;
        p.id = touch.fingerId;
        p.position = touch.position;
        p.delta = touch.deltaPosition;
        p.layout = &layout;
        switch (touch.phase) {
        case TouchPhase::Began: {
            if (isCaptured(p.id)) release(p, layout, false);   // an end we never saw
            const UiLayout::Hit hit = layout.hitTest(p.position);
            system.pointerWentDown(hit.handler);
            if (hit.handler) press(*hit.handler, p);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            drag(p);
            break;
        case TouchPhase::Ended:
            release(p, layout, true);
            break;
        case TouchPhase::Canceled:
            release(p, layout, false);
            break;
        }
    }

    // A control destroyed while held (a scene reloaded under a finger or key) lets go of it.
    std::erase_if(captures_, [](const Capture& c) { return !c.target.get(); });

    const auto buttons = input.buttons();
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        const ButtonState& state = buttons[b];
        if (!state.held && !state.released) continue;
        UiPointer p;
        p.id = UiPointer::bindingId(static_cast<int>(b));
        p.fromBinding = true;
        p.layout = &layout;
        // Held and pressing nothing: the button of its name is pressed once it is on screen, so
        // a key held through a scene load or a parked panel is not lost.
        if (state.held && !isCaptured(p.id)) {
            for (const UiNode& n : layout.nodes()) {
                auto* button = dynamic_cast<UiButton*>(n.selectable);
                if (!button || !n.onScreen || !button->isInteractable() || button->inputName() != state.name) continue;
                p.position = n.bounds.center();
                press(*button, p);
            }
        }
        if (state.released) release(p, layout, true);
    }
}

}  // namespace eng

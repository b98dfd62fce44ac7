#pragma once
// Turns this frame's touches and named input buttons into control events. A touch that begins
// hits the UI top-down and the control it lands on is pressed and captures that finger; moves
// drag it; the end releases it wherever the finger is, with a click when it lifts over the
// control (a cancelled touch releases without a click). A named input button (binding table,
// scripts) presses every on-screen UiButton of that name that is on screen and interactable,
// the same way; its release clicks.
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class Input;
class UiLayout;
class UiSelectable;
class UiSystem;

class PointerRouter {
public:
    // `system` hears of every touch that begins (to move the text focus).
    void route(const Input& input, const UiLayout& layout, UiSystem& system);

    // Whether `route` would read the layout this frame: a touch that begins (it hits the UI), a
    // touch that ends on a control it holds (the click needs it lifted over the control), a
    // finger dragging a control that follows it over the layout (a slider), or a named input
    // button held without a control (it looks for its button). Fingers that merely hold a
    // button, cancelled touches and released named buttons need none.
    bool needsLayout(const Input& input) const;

    // Drops every capture without events (scene change).
    void clear() { captures_.clear(); }
    bool isCaptured(int pointerId) const;

private:
    // Captured by a control that still exists; `dragging`: one whose drag reads the layout.
    bool isHeldByLiveControl(int pointerId, bool dragging = false) const;

    struct Capture {
        int pointer = 0;
        Ref<UiSelectable> target;
    };

    void press(UiSelectable& target, const UiPointer& p);
    void drag(const UiPointer& p);
    void release(const UiPointer& p, const UiLayout& layout, bool clickable);

    std::vector<Capture> captures_;
};

}  // namespace eng

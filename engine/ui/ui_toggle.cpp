/*
 * Each change of state here ends in showGraphic, which sets the check mark's alpha, and only
 * setIsOn goes on to call the listeners.
 */
#include "engine/ui/ui_toggle.h"

#include "engine/ui/ui_graphic.h"

namespace eng {

void UiToggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    const Value v(on);
    onValueChanged.invoke(*this, &v);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

// The registered isOn field writes isOn_ past the setters, so the graphic catches up here.
void UiToggle::awake() { showGraphic(); }

void UiToggle::pointerClick(const UiPointer&) { setIsOn(!isOn_); }

void UiToggle::showGraphic() const {
    if (UiGraphic* g = graphic.get()) g->shownAlpha_ = isOn_ ? 1.0f : 0.0f;
}

}  // namespace eng

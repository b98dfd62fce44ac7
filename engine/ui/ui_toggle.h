#pragma once
// An on/off control. A click flips it; the value-changed calls get the new state (a bool). They
// run on every change: a user's click and a code change through setIsOn. setIsOnWithoutNotify
// changes the state silently (for code that restores a saved setting).
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selectable.h"

namespace eng {

class UiGraphic;

class UiToggle : public UiSelectable {
public:
    Ref<UiGraphic> graphic;   // the check mark, shown while on
    UiEvent onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void awake() override;

protected:
    void pointerClick(const UiPointer& p) override;

private:
    friend void registerUiTypes();
    void showGraphic() const;

    bool isOn_ = true;
};

}  // namespace eng

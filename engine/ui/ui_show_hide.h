#pragma once
// Shows and hides another object from a control's event, for content that needs a panel to come
// and go without code of its own (a confirm box): bind "show" or "hide" to a button.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class GameObject;

class UiShowHide : public Component {
public:
    Ref<GameObject> panel;   // the object activated and deactivated

    void show();
    void hide();
};

}  // namespace eng

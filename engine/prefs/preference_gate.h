#pragma once
// PreferenceGate: wakes an inactive scene object when a saved int asks for it, once. At awake,
// when the int preference `key` holds `value`, the object `target` is activated and `key` is
// written back as `reset`. A scene that serves several kinds of ride keeps the pieces of one kind
// asleep this way until a menu asks for that kind: the request is used up by the ride it starts.
#include <string>

#include "engine/core/component.h"

namespace eng {

class PreferenceGate : public Component {
public:
    std::string key;
    int value = 1;
    int reset = 0;
    Ref<GameObject> target;

    void awake() override;
};

// Registers the preference components with the content registry.
void registerPrefsTypes();

}  // namespace eng

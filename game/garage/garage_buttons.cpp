/*
 * Helpers for the garage: they reach buttons by name under "Canvas" to switch them, and add to a
 * balance without saving it.
 */
#include "game/garage/garage_buttons.h"

#include <algorithm>
#include <limits>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

namespace kaasu {

eng::GameObject& canvasObject(eng::World& world, const char* name) {
    return world.find("Canvas").transform().find(name).gameObject();
}

void setButtonsInteractable(eng::World& world, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) canvasObject(world, name).component<eng::UiButton>().interactable = on;
}

int addCoins(int balance, long long amount) {
    // Widened before adding: 2147483000 + 1000 exceeds int and is then cut to 2147483647.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kaasu

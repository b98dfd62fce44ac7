#include "game/garage/hidewhileopen.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace kaasu {

namespace {
constexpr float parkedFrom = 9000.0f;   // panels are parked at x 9990 or 99990
}

bool hidewhileopen::anyOpen() const {
    for (const eng::Ref<eng::GameObject>& p : panels)
        if (const eng::GameObject* panel = p.get();
            panel && panel->activeInHierarchy() && std::abs(panel->transform().localPosition().x) < parkedFrom)
            return true;
    return false;
}

// Late in the frame, after the buttons of this frame have moved the panels, so the first screen
// is drawn already without the hidden controls.
void hidewhileopen::lateUpdate() {
    const bool open = anyOpen();
    if (open == hiding_) return;
    hiding_ = open;
    for (const eng::Ref<eng::GameObject>& h : hidden)
        if (eng::GameObject* o = h.get()) o->setActive(!open);
}

void registerhidewhileopen() {
    eng::Registry::instance()
        .component<hidewhileopen>("hidewhileopen")
        .field("panels", &hidewhileopen::panels)
        .field("hidden", &hidewhileopen::hidden);
}

}  // namespace kaasu

/*
 * Darkens the screen in two halves: update raises the level while fading, and onGUI paints a black
 * rectangle with that level as its opacity.
 */
#include "game/modes/screenfader.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/immediate_gui.h"

namespace kaasu {

void screenfader::fadeIn() {
    fading = true;
}

void screenfader::update() {
    if (!fading || level >= 1.0f) return;
    // With a duration of 1 and frames of 0.02 s, black takes about 50 frames; a zero or negative
    // duration jumps there at once.
    level = duration > 0.0f ? std::min(1.0f, level + world().time().deltaTime / duration) : 1.0f;
}

void screenfader::onGUI() {
    if (level <= 0.0f) return;
    const eng::Vec2 s = eng::ImmediateGui::screenSize();
    eng::ImmediateGui::fillRect(eng::GuiRect{0.0f, 0.0f, s.x, s.y}, eng::Color{0.0f, 0.0f, 0.0f, level});
}

void registerscreenfader() {
    eng::Registry::instance()
        .component<screenfader>("screenfader")
        .field("duration", &screenfader::duration)
        .operation("fadeIn", &screenfader::fadeIn);
}

}  // namespace kaasu

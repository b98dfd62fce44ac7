/*
 * Draws centred text through the immediate GUI and leaves a scene by way of its fader. The labels
 * take their width from screen, which falls back to a fixed size when the GUI reports none.
 */
#include "game/modes/demo_gui.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/immediate_gui.h"
#include "game/modes/screenfader.h"

namespace kaasu::demo {

namespace {
constexpr float fadeToLoad = 1.0f;   // seconds between the fade starting and the load
}

eng::Vec2 screen() {
    const eng::Vec2 s = eng::ImmediateGui::screenSize();
    return s.x > 0.0f ? s : eng::Vec2(1280.0f, 720.0f);
}

void label(float x, float y, std::string_view text, float fontSize, eng::Color color) {
    eng::GuiStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignH = eng::TextAlignH::Center;
    style.alignV = eng::TextAlignV::Middle;
    // Wide enough for a title line; the text is centred on the point, never cut.
    const float w = screen().x;
    // The rectangle reaches equally far to both sides of the point: at width 1280 and x = 320 it
    // runs from -960 to 1600, with its middle at 320.
    eng::ImmediateGui::label(eng::GuiRect{x - w, y - fontSize, 2.0f * w, 2.0f * fontSize}, text, style);
}

void shadowLabel(float x, float y, std::string_view text, float fontSize, float offset, eng::Color first,
                 eng::Color second) {
    label(x, y, text, fontSize, first);
    label(x - offset, y - offset, text, fontSize, second);
}

// `scene` is taken by value because the routine outlives the call: a reference to the caller's
// string could be dead after the wait. `world` must still exist then.
eng::Routine fadeAndLoad(eng::World& world, std::string scene) {
    if (eng::GameObject* f = world.tryFind("fader"))
        if (auto* fader = f->tryComponent<screenfader>()) fader->fadeIn();
    co_await eng::wait(fadeToLoad);
    world.system<eng::SceneManager>().loadScene(scene);
}

}  // namespace kaasu::demo

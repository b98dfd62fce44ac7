/*
 * Two pointer operations set the tint and the pressed flag together, so what the player sees and
 * what other components read agree.
 */
#include "game/bike/nappivari.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_image.h"

namespace kaasu {

void nappivari::tint(eng::Color color) {
    if (auto* image = gameObject().tryComponent<eng::UiImage>()) image->color = color;
    // childtoo is checked at each tint, and a button without children or images is simply skipped.
    if (childtoo == 1) {
        const auto& children = transform().children();
        if (!children.empty())
            if (auto* image = children.front()->gameObject().tryComponent<eng::UiImage>()) image->color = color;
    }
}

void nappivari::clicknow() {
    tint(eng::Color{0.5f, 0.5f, 0.5f, 1.0f});
    pressed = 1;
}

void nappivari::clicknow2() {
    // Release writes opaque white and does not bring back an earlier colour.
    tint(eng::Color{1.0f, 1.0f, 1.0f, 1.0f});
    pressed = 0;
}

void registernappivari() {
    eng::Registry::instance()
        .component<nappivari>("nappivari")
        .field("childtoo", &nappivari::childtoo)
        .field("pressed", &nappivari::pressed)
        .operation("clicknow", &nappivari::clicknow)
        .operation("clicknow2", &nappivari::clicknow2);
}

}  // namespace kaasu

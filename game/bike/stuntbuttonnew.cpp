/*
 * A press lights the highlight before starting its particles, since an inactive object would not
 * show them; nothing here switches the highlight off again, so later presses only replay the
 * effect.
 */
#include "game/bike/stuntbuttonnew.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/common/engine_bits.h"

namespace kaasu {

void stuntbuttonnew::clickmenow() {
    eng::GameObject& highlight = transform().child(1).gameObject();   // required: the button's highlight
    highlight.setActive(true);
    playParticles(highlight);
}

void registerstuntbuttonnew() {
    eng::Registry::instance().component<stuntbuttonnew>("stuntbuttonnew").operation("clickmenow",
                                                                                   &stuntbuttonnew::clickmenow);
}

}  // namespace kaasu

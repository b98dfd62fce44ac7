#include "game/garage/sliderpaintchange.h"

#include "engine/core/registry.h"

namespace kaasu {

void registersliderpaintchange() {
    eng::Registry::instance()
        .component<sliderpaintchange>("sliderpaintchange")
        .field("specialpaint13", &sliderpaintchange::specialpaint13)
        .field("specialpaint0", &sliderpaintchange::specialpaint0)
        .field("vanne1material", &sliderpaintchange::vanne1material)
        .field("vanne2material", &sliderpaintchange::vanne2material);
}

}  // namespace kaasu

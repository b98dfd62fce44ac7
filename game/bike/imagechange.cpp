/*
 * Counts physics steps and maps the count to a sprite name, written to the image on the same
 * object. The count restarts on the step that selects kuva1.
 */
#include "game/bike/imagechange.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_image.h"

namespace kaasu {

int imagechange::pictureAt(float t, int laskurr) {
    const float l = static_cast<float>(laskurr);
    // Largest limit first, because a high count passes the lower tests too. With laskurr 10,
    // counts 11 to 20 give kuva2, 21 to 30 kuva4, 31 to 40 kuva3, 41 to 150 kuva2, and 151 gives
    // kuva1.
    if (t > 15.0f * l) return 1;
    if (t > 4.0f * l) return 2;
    if (t > 3.0f * l) return 3;
    if (t > 2.0f * l) return 4;
    if (t > l) return 2;
    return 0;
}

void imagechange::fixedUpdate() {
    mytime += 1.0f;
    const int picture = pictureAt(mytime, laskurr);
    if (picture == 1) mytime = 0.0f;
    // Counts up to laskurr leave the image alone: kuva1 stays from the restart, and in the first
    // cycle the scene's own sprite does.
    if (picture == 0) return;
    const std::string& name = picture == 1 ? kuva1 : picture == 2 ? kuva2 : picture == 3 ? kuva3 : kuva4;
    // Written only on a change, so the step neither copies nor allocates while a picture holds.
    if (auto* image = gameObject().tryComponent<eng::UiImage>(); image && image->sprite != name) image->sprite = name;
}

void registerimagechange() {
    eng::Registry::instance()
        .component<imagechange>("imagechange")
        .field("kuva1", &imagechange::kuva1)
        .field("kuva2", &imagechange::kuva2)
        .field("kuva3", &imagechange::kuva3)
        .field("kuva4", &imagechange::kuva4)
        .field("mytime", &imagechange::mytime)
        .field("laskurr", &imagechange::laskurr);
}

}  // namespace kaasu

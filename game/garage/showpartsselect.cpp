/*
 * Points the shared variant panel at one slot. selectpartss first passes parttypeis to the five
 * buy buttons and the save button, then openpartss looks up the bike on show, reads its fitted
 * variant from the preferences and sets the buttons' colours and locks from it.
 */
#include "game/garage/showpartsselect.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_panel.h"
#include "game/garage/saveparts.h"
#include "game/garage/selectparts.h"

namespace kaasu {

void showpartsselect::selectpartss() {
    eng::World& w = world();
    w.find("partsmenu2").transform().setLocalPosition(w.find("menuparent2").transform().localPosition());
    // The panel is shared between slots, so the buttons must learn the new slot before one of them
    // is pressed.
    for (int v = 1; v <= 5; ++v) w.find("buyparts" + std::to_string(v)).component<selectparts>().selectedpartis = parttypeis;
    auto& save = w.find("savepartsbutton").component<saveparts>();
    save.selectedpartstype = parttypeis;
    save.selectedpartsnumber = 0;   // nothing previewed in this slot yet
    setText(w.find("partinfotext"), "");
    openpartss();
}

void showpartsselect::openpartss() {
    eng::World& w = world();
    mopo = bikeOnShow(w);
    // Preference keys count slots from 1, so parttypeis 10 reads slot 11.
    const int slot = parttypeis + 1;
    colourVariantButtons(w, eng::Preferences::instance().getInt(partKey(mopo, slot)));
    lockUpperVariants(w);
    applyUnlockLadder(w, mopo, slot);
}

void registershowpartsselect() {
    eng::Registry::instance()
        .component<showpartsselect>("showpartsselect")
        .field("parttypeis", &showpartsselect::parttypeis)
        .field("mopo", &showpartsselect::mopo)
        .operation("selectpartss", &showpartsselect::selectpartss)
        .operation("openpartss", &showpartsselect::openpartss);
}

}  // namespace kaasu

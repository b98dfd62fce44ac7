/*
 * Fits a previewed part to the bike and shows fitted parts on the preview model. The variant
 * buttons fill in the slot, variant and price; saveparts2 charges, stores the variant under a key
 * of bike and slot, and has avaalukot2 refresh the buttons. The loadpartss path reads the same
 * keys back for 19 slots. Keys count slots from 1, whereas selectedpartstype counts from 0.
 */
#include "game/garage/saveparts.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_look.h"
#include "game/garage/parts_panel.h"
#include "game/garage/sliderpaintchange.h"

namespace kaasu {

namespace {

eng::GameObject& priceText(eng::World& w) { return w.find("savepartsbutton").transform().child(1).gameObject(); }

}  // namespace

void saveparts::saveparts2() {
    // Nothing previewed in the open slot: there is nothing to fit (a variant of another slot
    // must not land here).
    if (selectedpartsnumber < 1 || selectedpartsnumber > 5) return;
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    coins = prefs.getInt("coins");
    // With a price of 0, as the variant buttons set it, an empty balance still passes.
    if (coins < prize) return;
    prefs.setInt("coins", coins - prize);
    // Taken before the keys are built, and avaalukot2 later uses the same member for the unlock
    // ladder.
    mopo = bikeOnShow(w);
    // A selectedpartstype of 4 means slot 5.
    const int slot = selectedpartstype + 1;
    prefs.setInt(partKey(mopo, slot), selectedpartsnumber);
    // The mark is made per variant, while the key above holds one number per slot: fitting another
    // variant replaces that number, and this code leaves earlier marks set.
    prefs.setInt(partPaidKey(mopo, slot, selectedpartsnumber), 1);
    prefs.setInt("mopo", mopo);
    if (eng::GameObject* sound = w.tryFind("sound1")) sound->component<sound1>().soitaosto();
    setText(w.find("coins"), eng::coinTextNoEightDigitBand(coins - prize));
    avaalukot2(selectedpartsnumber);
}

// Relies on `mopo` being the bike just fitted, so saveparts2 sets it first. The price text is
// blanked here, unlike in check, which prints a 0.
void saveparts::avaalukot2(int variant) {
    eng::World& w = world();
    setText(priceText(w), "");
    colourVariantButtons(w, variant);
    applyUnlockLadder(w, mopo, selectedpartstype + 1);
}

void saveparts::check() { setText(priceText(world()), std::to_string(prize)); }

void saveparts::clearprizes() { prize = 0; }

// The bike and its keys are read after the wait, so the bike on show at that moment is the one
// dressed.
eng::Routine saveparts::loadpartss() {
    co_await eng::wait(0.15f);
    showSavedParts();
}

void saveparts::showSavedParts() {
    eng::World& w = world();
    const auto& prefs = eng::Preferences::instance();
    const int bike = bikeOnShow(w);
    const int savedBike = prefs.getInt("mopo");
    eng::GameObject& model = previewBike(w);
    const auto& paints = w.find("savepaintbutton").component<sliderpaintchange>();
    for (int slot = 1; slot <= 19; ++slot) {
        // Each slot's variant stays here: the slot the next save fits is the open panel's.
        const int variant = prefs.getInt(partKey(bike, slot));
        showPartVariant(modelPart(model, "parts" + std::to_string(slot)), variant);
        applyPartFinish(model, paints, slot, variant, bike, savedBike, FinishUse::Saved);
    }
    // Done once after the loop, when the slots already show their final variants.
    alignToRearWheel(model);
}

void saveparts::loadparts() {
    eng::World& w = world();
    eng::GameObject& model = previewBike(w);
    // Uses slot 0, which lies outside the 1 to 19 that showSavedParts walks.
    selectedpartstype = eng::Preferences::instance().getInt(partKey(bikeOnShow(w), 0));
    if (selectedpartstype == 0 || selectedpartstype == 1) {
        eng::GameObject& pipe = modelPart(model, "putkenpaikka1");
        // Leaves only the first of five children active; the holder must have at least five.
        for (int i = 0; i < 5; ++i) pipe.transform().child(i).gameObject().setActive(i == 0);
    }
    for (const char* name : {"parts2", "parts4", "takahamppi", "parts14"}) alignPartToRearWheel(model, name);
}

void saveparts::clear() {
    prize = 0;
    check();
    alignPartToRearWheel(previewBike(world()), "WheelBack1");
}

void registersaveparts() {
    eng::Registry::instance()
        .component<saveparts>("saveparts")
        .field("prize", &saveparts::prize)
        .field("mopo", &saveparts::mopo)
        .field("coins", &saveparts::coins)
        .field("selectedpartstype", &saveparts::selectedpartstype)
        .field("selectedpartsnumber", &saveparts::selectedpartsnumber)
        .operation("saveparts2", &saveparts::saveparts2)
        .operation("check", &saveparts::check)
        .operation("clearprizes", &saveparts::clearprizes)
        .routine("loadpartss", &saveparts::loadpartss)
        .operation("loadparts", &saveparts::loadparts)
        .operation("clear", &saveparts::clear);
}

}  // namespace kaasu

/*
 * Computes a bike's ride ratings from its base values, fitted parts and tuning, shows them on the
 * garage's bars and saves them. calculatepowers3() is the centre: savetunes() and resettunes()
 * first write the amounts to the preferences and then call it, and it reads them back from there.
 * checkstatus() asks whether the bike is open, arranges the buttons and the unlock panel to match,
 * and ends in the same computation either way. `paidparts` outlives a computation, while the
 * tuning amounts are fetched anew each time.
 */
#include "game/garage/rendertiedot.h"

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_slider.h"
#include "game/common/engine_bits.h"
#include "game/garage/bike_locks.h"
#include "game/garage/garage_buttons.h"
#include "game/garage/performance_model.h"
#include "game/garage/ride_handover.h"
#include "game/garage/saved_tuning.h"
#include "game/garage/selectglobalmopo.h"

namespace kaasu {

namespace {

eng::UiSlider& slider(eng::World& w, const char* name) { return w.find(name).component<eng::UiSlider>(); }

}  // namespace

void rendertiedot::takeResults(const RideRatings& r) {
    totalspeed = r.totalspeed;
    totalacc = r.totalacc;
    totalwheelie = r.totalwheelie;
    totalgrip = r.totalgrip;
    totalbraking = r.totalbraking;
    totalturning = r.totalturning;
    totalstability = r.totalstability;
}

void rendertiedot::calculatepowers3() {
    eng::World& w = world();
    const SavedAmounts amounts = savedTuningAmounts(mopo);
    nitroamount = amounts.nitro;
    camshaftamount = amounts.camshaft;
    wheelamount = amounts.wheel;
    airamount = amounts.air;
    // Only the first pass takes the variants from the preferences. Later passes use `paidparts` as
    // it stands, so a variant placed there for preview is not overwritten.
    if (loadfrompre == 1) {
        paidparts = savedPartVariants(mopo);
        loadfrompre = 0;
    }
    slider(w, "wheelslider").setValueWithoutNotify(wheelamount);
    slider(w, "airslider").setValueWithoutNotify(airamount);

    const BaseRatings base{speed, acc, wheelie, grip, braking, turning, stability};
    // The tuning goes in as wheel, camshaft, air, which is not the order of SavedAmounts; the
    // values are all floats, so a swap would compile unnoticed. Nitro takes no part in the
    // ratings.
    takeResults(computeRideRatings(base, paidparts, {wheelamount, camshaftamount, airamount}));

    const std::pair<const char*, int> bars[] = {
        {"scalespeed", totalspeed},     {"scaleacc", totalacc},         {"scalewheelie", totalwheelie},
        {"scalegrip", totalgrip},       {"scaleturning", totalturning}, {"scalestability", totalstability},
        {"scalebraking", totalbraking}};
    for (const auto& [bar, value] : bars) slider(w, bar).setValueWithoutNotify(static_cast<float>(value));
    // Saves what the bars show, previewed variants included; handOverRide() computes from the
    // saved parts instead.
    tallennastatsit();
}

void rendertiedot::checkstatus() {
    eng::World& w = world();
    setText(w.find("globalname"), name);
    const bool open = isBikeOpen(mopo);
    // Goes by the bike's number alone and is not set back to 0 here; the buttons and the panel
    // follow `open`.
    if (mopo != lockedBike) unlocked = 1;
    setButtonsInteractable(w, {"gototestdrive2", "openpartsmenu", "openpaintmenu", "openupgradesmenu", "opensellmenu"}, open);
    eng::GameObject& panel = w.find("selectglobalmopo");
    eng::GameObject& lock = w.find("iapcamera").transform().child(0).gameObject();
    if (open) {
        // Moved far aside in world space, not switched off; the locked branch brings it back with
        // a local position of zero.
        panel.transform().setPosition(eng::Vec3(9990.0f, 0.0f, 0.0f));
        w.sendMessage(w.find("savepartsbutton"), "loadpartss");
        calculatepowers3();
        lock.setActive(false);
        return;
    }
    panel.transform().setLocalPosition(eng::Vec3(0.0f));
    lock.setActive(true);
    setText(w.find("selectglobalmopotext"), "Helmets found");
    auto& buy = panel.component<selectglobalmopo>();
    buy.prize = prize;
    buy.mopo = mopo;
    // The buy button names what it charges.
    setText(w.find("buybikebutton").transform().child(0).gameObject(), "BUY  " + eng::coinText(prize));
    setText(w.find("selectglobalprize"),
            std::to_string(eng::Preferences::instance().getInt("howmanyhiddenfound")) + "/" + std::to_string(helmetsToOpen));
    // A locked bike's ratings are shown and saved too.
    calculatepowers3();
}

// Turning and stability are left out of the copy because saveRideRatings() does not store them.
void rendertiedot::tallennastatsit() {
    RideRatings r;
    r.totalspeed = totalspeed;
    r.totalacc = totalacc;
    r.totalwheelie = totalwheelie;
    r.totalgrip = totalgrip;
    r.totalbraking = totalbraking;
    saveRideRatings(r);
}

void rendertiedot::savetunes() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    const std::string b = std::to_string(mopo);
    prefs.setFloat(b + "wheelamount", slider(w, "wheelslider").value());
    prefs.setFloat(b + "airamount", slider(w, "airslider").value());
    // Has to follow the two writes: it sets the sliders from the preferences and would otherwise
    // put them back to the old amounts. A slider at 0 is stored as 0, read as 1 and so moves to 1.
    calculatepowers3();
}

void rendertiedot::resettunes() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    const std::string b = std::to_string(mopo);
    // Nitro and camshaft are reset as well, though no slider is set for them here.
    for (const char* word : {"nitroamount", "camshaftamount", "wheelamount", "airamount"}) prefs.setFloat(b + word, 1.0f);
    slider(w, "wheelslider").setValueWithoutNotify(1.0f);
    slider(w, "airslider").setValueWithoutNotify(1.0f);
    calculatepowers3();
}

void registerrendertiedot() {
    eng::Registry::instance()
        .component<rendertiedot>("rendertiedot")
        .field("name", &rendertiedot::name)
        .field("prize", &rendertiedot::prize)
        .field("unlocked", &rendertiedot::unlocked)
        .field("mopo", &rendertiedot::mopo)
        .field("speed", &rendertiedot::speed)
        .field("acc", &rendertiedot::acc)
        .field("wheelie", &rendertiedot::wheelie)
        .field("grip", &rendertiedot::grip)
        .field("braking", &rendertiedot::braking)
        .field("turning", &rendertiedot::turning)
        .field("stability", &rendertiedot::stability)
        .field("totalspeed", &rendertiedot::totalspeed)
        .field("totalacc", &rendertiedot::totalacc)
        .field("totalwheelie", &rendertiedot::totalwheelie)
        .field("totalgrip", &rendertiedot::totalgrip)
        .field("totalbraking", &rendertiedot::totalbraking)
        .field("totalturning", &rendertiedot::totalturning)
        .field("totalstability", &rendertiedot::totalstability)
        .field("nitroamount", &rendertiedot::nitroamount)
        .field("camshaftamount", &rendertiedot::camshaftamount)
        .field("wheelamount", &rendertiedot::wheelamount)
        .field("airamount", &rendertiedot::airamount)
        .field("paidparts", &rendertiedot::paidparts)
        .field("loadfrompre", &rendertiedot::loadfrompre)
        .operation("calculatepowers3", &rendertiedot::calculatepowers3)
        .operation("checkstatus", &rendertiedot::checkstatus)
        .operation("tallennastatsit", &rendertiedot::tallennastatsit)
        .operation("savetunes", &rendertiedot::savetunes)
        .operation("resettunes", &rendertiedot::resettunes);
}

}  // namespace kaasu

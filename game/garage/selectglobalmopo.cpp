/*
 * Handles the unlock panel's button in one of two ways: a bike already unlocked is simply
 * selected, a locked one is paid for first. Both ways store the bike number, enable garage buttons
 * and move the panel out of view. The price, bike number and unlocked flag must be set before
 * click runs, since it takes them as they stand.
 */
#include "game/garage/selectglobalmopo.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/garage_buttons.h"

namespace kaasu {

namespace {
// The panel is hidden by distance, without changing its active state.
const eng::Vec3 parked(9990.0f, 0.0f, 0.0f);
}

void selectglobalmopo::click() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    if (unlocked == 1) {
        prefs.setInt("mopo", mopo);
        setButtonsInteractable(w, {"openpartsmenu", "openpaintmenu", "openupgradesmenu", "dailyeventbutton", "gototestdrive2"}, true);
        transform().setPosition(parked);
        return;
    }
    coinsis = prefs.getInt("coins");
    // Too few coins: the panel stays where it is and no preference is written.
    if (coinsis < prize) return;
    // Counts purchases over all bikes; the key carries no bike number.
    paidpart = prefs.getInt("paidmoped") + 1;
    prefs.setInt("paidmoped", paidpart);
    if (eng::GameObject* sound = w.tryFind("sound1")) sound->component<sound1>().soitaosto();
    coinsis -= prize;
    prefs.setInt("coins", coinsis);
    prefs.setInt("mopo", mopo);
    // Buying bike 7 sets the key "unlocked7" to 1.
    prefs.setInt("unlocked" + std::to_string(mopo), 1);
    setButtonsInteractable(w, {"gototestdrive2", "openpartsmenu", "openpaintmenu", "openupgradesmenu"}, true);
    transform().setPosition(parked);
    setText(w.find("coins"), eng::coinTextNoEightDigitBand(coinsis));
}

void registerselectglobalmopo() {
    eng::Registry::instance()
        .component<selectglobalmopo>("selectglobalmopo")
        .field("unlocked", &selectglobalmopo::unlocked)
        .field("prize", &selectglobalmopo::prize)
        .field("coinsis", &selectglobalmopo::coinsis)
        .field("mopo", &selectglobalmopo::mopo)
        .field("paidpart", &selectglobalmopo::paidpart)
        .operation("click", &selectglobalmopo::click);
}

}  // namespace kaasu

/*
 * Handles one press from start to end: open the link, add the bonus, show the balance, remove the
 * button.
 */
#include "game/online/facebutton.h"

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {
constexpr long long socialBonus = 50000;
}

void facebutton::buyy() {
    eng::Services& services = world().system<eng::Services>();
    services.application().openLink(services.settings().socialPageLink);
    // addCoins returns the balance with the bonus already in it, which spares a second read for
    // the text below.
    coins = addCoins(socialBonus);
    setText(world().find("coins"), eng::coinText(coins));
    world().destroy(gameObject());
}

void registerfacebutton() {
    eng::Registry::instance()
        .component<facebutton>("facebutton")
        .field("coins", &facebutton::coins)
        .operation("buyy", &facebutton::buyy);
}

}  // namespace kaasu

/*
 * Values the bike on show and carries out its sale in two passes. checkprize reads the bike from
 * the preview card and leaves its number, fitted parts and worth in the members; sellbike then
 * pays out and resets from those members without reading the card again. So checkprize has to run
 * for the bike on show before sellbike does; the menu router calls it when the sell panel opens.
 */
#include "game/garage/sellmenu.h"

#include <cmath>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_button.h"
#include "game/common/engine_bits.h"
#include "game/garage/garage_buttons.h"
#include "game/garage/parts_panel.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saved_tuning.h"

namespace kaasu {

// Example: price 17000, bike 2, one slot at variant 3 and the rest at 1 give 10000 + 200 * 2 * 2 +
// 1000 = 11800. Variant 1 adds nothing, and the last two array entries are not read.
int saleValue(int price, int bike, const std::array<int, 20>& variants) {
    const float quotient = static_cast<float>(price) / 1.7f;
    long long worth = static_cast<long long>(std::nearbyint(quotient));   // halves to even
    for (int s = 1; s <= 18; ++s) worth += 200LL * bike * (variants[static_cast<std::size_t>(s - 1)] - 1);
    return addCoins(0, worth + 1000);
}

// Bike 0 leaves early with the button off, so mopedworth and paidparts then keep their former
// values.
void sellmenu::checkprize() {
    eng::World& w = world();
    rendertiedot& card = previewCard(w);
    mopo = card.mopo;
    eng::GameObject& info = w.find("sellprizeinfo");
    auto& sell = w.find("sellnowbutton").component<eng::UiButton>();
    if (mopo == 0) {
        setText(info, "Cant sell\nfirst moped");
        sell.interactable = false;
        return;
    }
    sell.interactable = true;
    // What the bike is sold with is what is fitted, never a preview of the parts shop.
    paidparts = savedPartVariants(mopo);
    mopedworth = saleValue(card.prize, mopo, paidparts);
    setText(info, "Sell your\n" + card.name + "\nFor " + std::to_string(mopedworth) + " ?");
}

void sellmenu::sellbike() {
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    coins = addCoins(prefs.getInt("coins"), mopedworth);
    prefs.setInt("coins", coins);
    // The coin shower is decoration: without it the sale still completes.
    if (eng::GameObject* shower = w.tryFind("iapcamera2")) shower->transform().child(0).gameObject().setActive(true);
    if (eng::GameObject* coinsParent = w.tryFind("coinefektiparent")) {
        coinsParent->transform().child(0).gameObject().setActive(true);
        w.sendMessage(*coinsParent, "startt");
    }
    setText(w.find("coins"), eng::coinTextNoEightDigitBand(coins));
    for (int s = 1; s <= 18; ++s) {
        // Variant 1 is the one saleValue counts as nothing, so the reset takes the parts out of
        // the bike's worth.
        prefs.setInt(partKey(mopo, s), 1);
        for (int v = 1; v <= 5; ++v) prefs.setInt(partPaidKey(mopo, s, v), 0);
    }
    prefs.setInt("unlocked" + std::to_string(mopo), 0);
    // The saved choice falls back to bike 0, the one checkprize refuses to sell, so it cannot name
    // the bike just locked.
    prefs.setInt("mopo", 0);
    transform().setLocalPosition(eng::Vec3(9990.0f, 150.0f, 0.0f));
    w.find("renderplace").component<rendercamera>().previousmopo();
}

void registersellmenu() {
    eng::Registry::instance()
        .component<sellmenu>("sellmenu")
        .field("mopedworth", &sellmenu::mopedworth)
        .field("coins", &sellmenu::coins)
        .field("mopo", &sellmenu::mopo)
        .field("paidparts", &sellmenu::paidparts)
        .operation("checkprize", &sellmenu::checkprize)
        .operation("sellbike", &sellmenu::sellbike);
}

}  // namespace kaasu

/*
 * Prices a paint choice and turns it into stored preferences. A colour press ends in paint1,
 * paint2 or paint3, which prices one group for the bike on show and redraws the total;
 * savepainttomopo then charges the three prices together. The palette numbers are filled in from
 * outside by the colour button, while loadmopo fixes the bike whose keys the purchase writes. A
 * successful purchase ends by loading the garage scene again.
 */
#include "game/garage/savepaint.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/common/engine_bits.h"
#include "game/garage/paintcolors.h"
#include "game/garage/palette_paint.h"
#include "game/garage/rendercamera.h"

namespace kaasu {

namespace {

constexpr int garageScene = 0;

// Prices by colour number (rows) and bike class (bikes 0-5, 6-9, 10-20).
constexpr int prices[6][3] = {
    {5000, 10000, 20000},    // 1 to 6 (and any number below 7)
    {10000, 20000, 40000},   // 7
    {15000, 30000, 50000},   // 8
    {20000, 40000, 60000},   // 9
    {30000, 50000, 80000},   // 10
    {40000, 60000, 100000},  // 11
};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The palette colour, red, blue, green, into a group's colour keys, so the reloaded garage and
// the ride show what was bought.
void writeColourKeys(const paintcolors& pal, int c, const std::string& prefix) {
    // A number without a palette colour gives null, and the keys then keep the colour they held.
    const eng::MaterialDesc* colour = pal.colour(c);
    if (!colour) return;
    prefs().setFloat(prefix + "1", colour->color.r);
    // Suffix 2 carries blue and 3 carries green, so code reading these keys has to use the same
    // order.
    prefs().setFloat(prefix + "2", colour->color.b);
    prefs().setFloat(prefix + "3", colour->color.g);
}

}  // namespace

// Colour 9 on bike 7 gives class 1 and row 3, so 40000. Colour 11 lands on the last row, 5, which
// is why 12 and above must be refused before the lookup. On refusal `price` is left untouched.
bool savepaint::priceOf(int c, int bike, int& price) {
    if (c >= 12) return false;
    const int bikeClass = bike < 6 ? 0 : bike < 10 ? 1 : 2;
    const int row = c < 7 ? 0 : c - 6;
    price = prices[row][bikeClass];
    return true;
}

void savepaint::price(int& slot, int prizee) {
    int p = 0;
    // The slot is written only when a price exists, so a colour from 12 up leaves it as it was.
    if (priceOf(prizee, world().find("renderplace").component<rendercamera>().mopo, p)) slot = p;
    showTotal();
}

void savepaint::showTotal() { setText(gameObject().transform().child(1).gameObject(), eng::plainDecimal(static_cast<long long>(hinta) + hinta2 + hinta3)); }

void savepaint::paint1(int prizee) { price(hinta, prizee); }
void savepaint::paint2(int prizee) { price(hinta2, prizee); }
void savepaint::paint3(int prizee) { price(hinta3, prizee); }

// The stored numbers come back with all prices at 0: a group that is not chosen again costs
// nothing, and its number is written back unchanged on save.
void savepaint::loadmopo() {
    mopo = world().find("renderplace").component<rendercamera>().mopo;
    const std::string b = std::to_string(mopo);
    savedbody = prefs().getInt(b + "bodycolor");
    savedrim = prefs().getInt(b + "rimcolor");
    savedchassis = prefs().getInt(b + "chassiscolor");
    hinta = hinta2 = hinta3 = 0;
    setText(gameObject().transform().child(1).gameObject(), "0");
}

void savepaint::clear() {
    savedbody = savedrim = savedchassis = 0;
    hinta = hinta2 = hinta3 = 0;
    setText(gameObject().transform().child(1).gameObject(), "0");
}

void savepaint::savepainttomopo() {
    coins = prefs().getInt("coins");
    prize = hinta + hinta2 + hinta3;
    // Leaving here happens before the first write, so a refused purchase stores nothing. A balance
    // equal to the total is enough.
    if (coins < prize) return;
    eng::World& w = world();
    const std::string b = std::to_string(mopo);
    prefs().setInt("coins", coins - prize);
    prefs().setInt(b + "bodycolor", savedbody);
    prefs().setInt(b + "rimcolor", savedrim);
    prefs().setInt(b + "chassiscolor", savedchassis);
    const paintcolors& pal = palette(w);
    // Only the groups paid for in this purchase (a chosen colour has a price) change colour.
    if (hinta > 0) writeColourKeys(pal, savedbody, b + "bodycolor");
    // One rims choice fills two sets of colour keys, rim1color and rim2color, and is charged once.
    if (hinta2 > 0) {
        writeColourKeys(pal, savedrim, b + "rim1color");
        writeColourKeys(pal, savedrim, b + "rim2color");
    }
    if (hinta3 > 0) writeColourKeys(pal, savedchassis, b + "chassiscolor");
    prefs().setInt("mopo", mopo);
    // The clock goes back to normal speed before the garage scene is asked for.
    w.time().timeScale = 1.0f;
    w.system<eng::SceneManager>().loadScene(garageScene);
}

void registersavepaint() {
    using S = savepaint;
    eng::Registry::instance()
        .component<S>("savepaint")
        .field("mopo", &S::mopo)
        .field("savedbody", &S::savedbody)
        .field("savedrim", &S::savedrim)
        .field("savedchassis", &S::savedchassis)
        .field("hinta", &S::hinta)
        .field("hinta2", &S::hinta2)
        .field("hinta3", &S::hinta3)
        .field("coins", &S::coins)
        .field("prize", &S::prize)
        .operation("paint1", &S::paint1)
        .operation("paint2", &S::paint2)
        .operation("paint3", &S::paint3)
        .operation("loadmopo", &S::loadmopo)
        .operation("clear", &S::clear)
        .operation("savepainttomopo", &S::savepainttomopo);
}

}  // namespace kaasu

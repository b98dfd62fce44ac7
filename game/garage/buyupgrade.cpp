/*
 * Runs one upgrade row: loads its two saved levels, shows level and price, and moves between
 * levels on a tap. The active level never passes the paid level through the buttons, and the tap
 * either buys (both equal) or climbs back for free (active below paid). prize is what display()
 * last worked out, so the click charges what the row shows.
 */
#include "game/garage/buyupgrade.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr int priceChild = 0;
constexpr int levelChild = 2;
constexpr int minusChild = 3;
constexpr const char* upgradeNames[] = {"motor", "rpm", "suspension", "turbo"};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// A level never saved reads 0; the garage shows it as the first level.
int savedLevel(const std::string& key) {
    const int v = prefs().getInt(key);
    return v == 0 ? 1 : v;
}

}  // namespace

// Base 3000 at level 1: 3000 * 2 * 0.3 = 1800, so the next level costs 4800; at level 9 it costs
// 12000.
int buyupgrade::nextLevelPrice(int base, int level) {
    const float raise = static_cast<float>(base * (level + 1)) * 0.3f;
    return base + eng::roundHalfEvenInt(raise);
}

int buyupgrade::basePrice(int bike) {
    if (bike <= 4) return 3000;
    if (bike <= 9) return 6000;
    if (bike <= 19) return 10000;
    return 30000;
}

const char* buyupgrade::upgradeName(int isrpm) {
    if (isrpm < 0 || isrpm > 3)
        throw eng::MissingContent("an upgrade row's isrpm is " + std::to_string(isrpm) + "; it must be 0 to 3");
    return upgradeNames[isrpm];
}

std::string buyupgrade::levelKey(int bike, int isrpm) { return "mopo" + std::to_string(bike) + upgradeName(isrpm); }
std::string buyupgrade::paidKey(int bike, int isrpm) { return levelKey(bike, isrpm) + "paid"; }

// Level 1 gives 0.621 and level 10 gives 0.81.
float buyupgrade::turboScale(int level) { return 0.6f + 0.021f * static_cast<float>(level); }

void buyupgrade::load() {
    level = savedLevel(levelKey(bikenumber, isrpm));
    paidlevel = savedLevel(paidKey(bikenumber, isrpm));
}

// Only the two turbo bikes carry the model. It belongs to the showroom's preview, which is
// rebuilt whenever the bike on show changes, so a row may act while no model is there.
void buyupgrade::rescaleTurbo() {
    if (isrpm != 3 || (bikenumber != 15 && bikenumber != 16)) return;
    eng::GameObject* turbo = world().tryFind("turbo2");
    if (!turbo) return;
    const float s = turboScale(level);
    turbo->transform().setLocalScale({s, s, 0.6f});
}

void buyupgrade::saveLevel() { prefs().setInt(levelKey(bikenumber, isrpm), level); }

void buyupgrade::showMinus(bool on) { transform().child(minusChild).gameObject().setActive(on); }

void buyupgrade::setLevelText() {
    setText(transform().child(levelChild).gameObject(), std::to_string(level) + " / 10");
}

void buyupgrade::display() {
    eng::GameObject& price = transform().child(priceChild).gameObject();
    // Returns with prize unchanged; click() tests the level before the price, so nothing is
    // charged at the top.
    if (level >= maxLevel) {
        setText(price, "MAX");
        setText(transform().child(levelChild).gameObject(), "10 / 10");
        return;
    }
    // Below the paid level the next level is already paid for.
    prize = level == paidlevel ? nextLevelPrice(originalprize, level) : 0;
    setText(price, eng::coinText(prize));
    setLevelText();
}

void buyupgrade::start() {
    // Must come before display(), which overwrites prize with the next level's price or 0.
    originalprize = prize;
    load();
    rescaleTurbo();
    display();
    // At level 1 the minus button stays as the scene has it.
    if (level > 1) showMinus(true);
}

void buyupgrade::check() {
    prize = originalprize = basePrice(bikenumber);
    load();
    rescaleTurbo();
    display();
    showMinus(level > 1);
}

void buyupgrade::click() {
    eng::World& w = world();
    sound1* sound = nullptr;
    if (eng::GameObject* s = w.tryFind("sound1")) sound = &s->component<sound1>();
    coins = prefs().getInt("coins");
    // With level and paid level 1, base 3000 and 5000 coins, the price 4800 is met: both levels
    // become 2 and 200 coins remain. With too few coins neither branch runs and the tap changes
    // nothing.
    if (level < maxLevel && level == paidlevel && coins >= prize) {
        level = paidlevel = level + 1;
        paidpart = prefs().getInt("paidpart") + 1;
        prefs().setInt("paidpart", paidpart);
        if (sound) sound->soitaosto();
        saveLevel();
        prefs().setInt(paidKey(bikenumber, isrpm), paidlevel);
        rescaleTurbo();
        // Subtract before display(), which sets prize to the price of the level after this one.
        coins -= prize;
        prefs().setInt("coins", coins);
        setText(w.find("coins"), eng::coinText(coins));
        display();
    } else if (level < paidlevel) {
        // Active 3 with paid 5 becomes 4, whatever the balance; the price stays 0 until 5 is
        // reached.
        ++level;
        if (sound) sound->soitaalennus();
        saveLevel();
        rescaleTurbo();
        display();
    }
    if (level > 1) showMinus(true);
}

void buyupgrade::minuspower() {
    if (level > 1) {
        --level;
        // One step down always lands below the paid level, so climbing back is free.
        prize = 0;
        setText(transform().child(priceChild).gameObject(), eng::coinText(0));
        setLevelText();
        saveLevel();
        rescaleTurbo();
        if (eng::GameObject* s = world().tryFind("sound1")) s->component<sound1>().soitaalennus();
        // Above level 1 the button stays; reaching 1, or being there already, falls through to
        // hiding it.
        if (level > 1) return;
    }
    showMinus(false);
}

void registerbuyupgrade() {
    eng::Registry::instance()
        .component<buyupgrade>("buyupgrade")
        .field("isrpm", &buyupgrade::isrpm)
        .field("bikenumber", &buyupgrade::bikenumber)
        .field("prize", &buyupgrade::prize)
        .field("originalprize", &buyupgrade::originalprize)
        .field("level", &buyupgrade::level)
        .field("paidlevel", &buyupgrade::paidlevel)
        .field("coins", &buyupgrade::coins)
        .field("paidpart", &buyupgrade::paidpart)
        .operation("click", &buyupgrade::click)
        .operation("check", &buyupgrade::check)
        .operation("minuspower", &buyupgrade::minuspower);
}

}  // namespace kaasu

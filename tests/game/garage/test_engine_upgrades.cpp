// Engine upgrade rows: the level prices, purchases, the free steps down and back up, the turbo
// model's size, and the sounds of each, on rows made by hand; then the garage's own panel, where
// the menu shows the rows of the bike on show only.
#include <gtest/gtest.h>

#include <string>

#include "content/generators/upgrade_rows.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/ui_text.h"
#include "game/bike/sound1.h"
#include "game/common/engine_bits.h"
#include "game/garage/buyupgrade.h"
#include "game/garage/minuslevel.h"
#include "game/garage/showoptions2.h"
#include "tests/game/ride/menu_fixture.h"
#include "tests/game/sound/sound_fixture.h"

using namespace kaasu;

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }

TEST(UpgradePrices, NineLevelsOnEachBase) {
    struct Case {
        int base;
        int prices[9];   // from level 1 to level 9
        int total;
    };
    const Case cases[] = {
        {3000, {4800, 5700, 6600, 7500, 8400, 9300, 10200, 11100, 12000}, 75600},
        {6000, {9600, 11400, 13200, 15000, 16800, 18600, 20400, 22200, 24000}, 151200},
        {10000, {16000, 19000, 22000, 25000, 28000, 31000, 34000, 37000, 40000}, 252000},
        {30000, {48000, 57000, 66000, 75000, 84000, 93000, 102000, 111000, 120000}, 756000},
        {2000, {3200, 3800, 4400, 5000, 5600, 6200, 6800, 7400, 8000}, 50400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        int total = 0;
        for (int level = 1; level <= 9; ++level) {
            EXPECT_EQ(buyupgrade::nextLevelPrice(c.base, level), c.prices[level - 1]) << level;
            total += buyupgrade::nextLevelPrice(c.base, level);
        }
        EXPECT_EQ(total, c.total);
    }
    // Where the rounding shows: 15 x 0.3 is 4.5 exactly in single precision and goes to the even
    // 4; 95 x 0.3 is a little above 28.5 in single precision (28.5 in double) and gives 29.
    EXPECT_EQ(buyupgrade::nextLevelPrice(5, 2), 5 + 4);
    EXPECT_EQ(buyupgrade::nextLevelPrice(19, 4), 19 + 29);

    const std::pair<int, int> bases[] = {{0, 3000},   {4, 3000},   {5, 6000},  {9, 6000},
                                         {10, 10000}, {19, 10000}, {20, 30000}};
    for (const auto& [bike, base] : bases) EXPECT_EQ(buyupgrade::basePrice(bike), base) << bike;
}

// Rows built as the panel builds them, with a sound player whose clips are test tones, the
// garage's coin text and a turbo model.
class UpgradeRow : public kaasu::testing::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        eng::GameObject& s = world.createObject("sound1");
        s.setActive(false);
        auto& source = s.addComponent<eng::AudioSource>();
        source.playOnAwake = false;
        sound1& player = s.addComponent<sound1>();
        player.cash = "t_cash";
        player.moottoriminus = "t_minus";
        s.setActive(true);
        world.createObject("coins").addComponent<eng::UiText>();
        turbo = &world.createObject("turbo2");
        frames(1);
    }
    buyupgrade& row(int bike, int upgrade, int prize, bool minusShown = false) {
        eng::GameObject& r = world.createObject("row" + std::to_string(rows++));
        r.setActive(false);
        auto& b = r.addComponent<buyupgrade>();
        b.bikenumber = bike;
        b.isrpm = upgrade;
        b.prize = prize;
        for (const char* child : {"price", "info", "level", "minus"}) {
            eng::GameObject& c = world.createObject(child, &r.transform());
            if (std::string(child) == "minus") c.addComponent<minuslevel>();
            else c.addComponent<eng::UiText>();
        }
        r.transform().child(3).gameObject().setActive(minusShown);
        r.setActive(true);
        frames(1);
        return b;
    }
    static std::string child(const buyupgrade& b, int i) { return *shownText(b.transform().child(i).gameObject()); }
    static std::string price(const buyupgrade& b) { return child(b, 0); }
    static std::string levelText(const buyupgrade& b) { return child(b, 2); }
    static bool minusShown(const buyupgrade& b) { return b.transform().child(3).gameObject().activeSelf(); }
    static void minus(const buyupgrade& b) { b.transform().child(3).gameObject().component<minuslevel>().click(); }
    std::string coinText() { return *shownText(world.find("coins")); }
    // The clip the tap played, then quiet again for the next one.
    std::string tapSound(buyupgrade& b, bool viaMinus = false) {
        if (viaMinus) minus(b);
        else b.click();
        const std::string clip = heard();
        world.find("sound1").component<eng::AudioSource>().stop();
        return clip;
    }

    eng::GameObject* turbo = nullptr;
    int rows = 0;
};

TEST_F(UpgradeRow, AFreshRowIsAtLevelOneAndLeavesItsMinusAsTheSceneHasIt) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        buyupgrade& b = row(0, 0, 2000, shown);
        // The start prices from the row's own base; the check from the bike's.
        EXPECT_EQ(price(b), "3 200");
        EXPECT_EQ(levelText(b), "1 / 10");
        EXPECT_EQ(minusShown(b), shown);
        b.check();
        EXPECT_EQ(price(b), "4 800");
        EXPECT_EQ(b.originalprize, 3000);
        EXPECT_FALSE(minusShown(b));
    }
}

TEST_F(UpgradeRow, NinePurchasesReachTheTopAndTheTenthTapDoesNothing) {
    prefs().setInt("coins", 756000);
    prefs().setInt("paidpart", 7);   // purchases of other rows count on
    buyupgrade& b = row(20, 1, buyupgrade::basePrice(20));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(tapSound(b), "t_cash") << i;
    EXPECT_EQ(price(b), "120 000");
    EXPECT_EQ(tapSound(b), "t_cash");
    EXPECT_EQ(price(b), "MAX");
    EXPECT_EQ(levelText(b), "10 / 10");
    EXPECT_EQ(prefs().getInt("coins"), 0) << "exactly the price buys";
    EXPECT_EQ(coinText(), "0");
    EXPECT_EQ(prefs().getInt("mopo20rpm"), 10);
    EXPECT_EQ(prefs().getInt("mopo20rpmpaid"), 10);
    EXPECT_EQ(prefs().getInt("paidpart"), 16);
    EXPECT_EQ(b.paidpart, 16);
    EXPECT_TRUE(minusShown(b));

    prefs().setInt("coins", 1000000);
    EXPECT_EQ(tapSound(b), "silence");
    EXPECT_EQ(prefs().getInt("coins"), 1000000);
    EXPECT_EQ(prefs().getInt("mopo20rpm"), 10);
    EXPECT_EQ(prefs().getInt("paidpart"), 16);
    EXPECT_EQ(price(b), "MAX");
}

TEST_F(UpgradeRow, AShortBalanceBuysNothing) {
    prefs().setInt("coins", 4799);
    buyupgrade& b = row(0, 0, 3000);
    EXPECT_EQ(tapSound(b), "silence");
    EXPECT_EQ(prefs().getInt("coins"), 4799);
    for (const char* key : {"mopo0motor", "mopo0motorpaid", "paidpart"}) EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_EQ(price(b), "4 800");
    EXPECT_EQ(levelText(b), "1 / 10");
    EXPECT_FALSE(minusShown(b));
}

// Paid up to 5 on a 6000 base: down to 3 and back up cost nothing and count no purchase; at 5
// the next level has its price again and buys as usual.
TEST_F(UpgradeRow, StepsDownAndBackUpToThePaidLevelAreFree) {
    prefs().setInt("mopo5suspension", 5);
    prefs().setInt("mopo5suspensionpaid", 5);
    prefs().setInt("coins", 20000);
    prefs().setInt("paidpart", 4);
    buyupgrade& b = row(5, 2, 6000);
    EXPECT_EQ(price(b), "16 800");
    EXPECT_TRUE(minusShown(b));

    const struct {
        bool viaMinus;
        int level;
        const char* price;
    } steps[] = {{true, 4, "0"}, {true, 3, "0"}, {false, 4, "0"}, {false, 5, "16 800"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(tapSound(b, s.viaMinus), "t_minus");
        EXPECT_EQ(levelText(b), std::to_string(s.level) + " / 10");
        EXPECT_EQ(price(b), s.price);
        EXPECT_EQ(prefs().getInt("mopo5suspension"), s.level);
        EXPECT_EQ(prefs().getInt("mopo5suspensionpaid"), 5);
        EXPECT_EQ(prefs().getInt("coins"), 20000);
        EXPECT_EQ(prefs().getInt("paidpart"), 4);
    }
    EXPECT_EQ(tapSound(b), "t_cash");
    EXPECT_EQ(prefs().getInt("mopo5suspensionpaid"), 6);
    EXPECT_EQ(prefs().getInt("coins"), 3200);
    EXPECT_EQ(coinText(), "3 200");
    EXPECT_EQ(prefs().getInt("paidpart"), 5);
}

TEST_F(UpgradeRow, TheMinusHidesAtLevelOne) {
    prefs().setInt("mopo3rpm", 2);
    prefs().setInt("mopo3rpmpaid", 2);
    buyupgrade& b = row(3, 1, 3000);
    ASSERT_TRUE(minusShown(b));
    EXPECT_EQ(tapSound(b, true), "t_minus");
    EXPECT_FALSE(minusShown(b));
    EXPECT_EQ(prefs().getInt("mopo3rpm"), 1);
    // At level 1 a further step (a tap the scene let through) only hides it again.
    b.transform().child(3).gameObject().setActive(true);
    EXPECT_EQ(tapSound(b, true), "silence");
    EXPECT_FALSE(minusShown(b));
    EXPECT_EQ(b.level, 1);
}

// The turbo model of bikes 15 and 16 grows with every turbo change; other rows leave it alone.
TEST_F(UpgradeRow, TurboModelFollowsTheTurboLevelOfBikes15And16) {
    const auto scale = [&] { return turbo->transform().localScale(); };
    prefs().setInt("coins", 1000000);
    buyupgrade& t15 = row(15, 3, 10000);
    EXPECT_FLOAT_EQ(scale().x, 0.621f);
    EXPECT_FLOAT_EQ(scale().y, 0.621f);
    EXPECT_FLOAT_EQ(scale().z, 0.6f);
    for (int i = 0; i < 9; ++i) t15.click();
    EXPECT_FLOAT_EQ(scale().x, 0.81f);
    EXPECT_FLOAT_EQ(scale().y, 0.81f);
    EXPECT_FLOAT_EQ(scale().z, 0.6f);
    minus(t15);
    EXPECT_FLOAT_EQ(scale().x, buyupgrade::turboScale(9));
    t15.click();
    EXPECT_FLOAT_EQ(scale().x, 0.81f);

    turbo->transform().setLocalScale(eng::Vec3(1.0f));
    prefs().setInt("mopo16turbo", 4);
    row(16, 3, 10000);
    EXPECT_FLOAT_EQ(scale().x, buyupgrade::turboScale(4));
    turbo->transform().setLocalScale(eng::Vec3(1.0f));
    row(14, 3, 10000).click();
    row(15, 0, 10000).click();
    EXPECT_EQ(scale(), eng::Vec3(1.0f));
}

// ---- the garage's panel -------------------------------------------------------------------------

class UpgradePanel : public kaasu::testing::MenuFixture {
protected:
    void openPanel(int bike) {
        returningGarage(bike);
        world.find("openupgradesmenu").component<showoptions2>().showopti();
        frames(1);
    }
    int countActive(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->activeInHierarchy() && o->name() == name) ++n;
        return n;
    }
    std::string text(const char* name) { return *shownText(world.find(name)); }
};

TEST_F(UpgradePanel, OpensWithTheRowsOfTheBikeOnShowOnly) {
    prefs().setInt("mopo7rpm", 3);
    prefs().setInt("mopo7rpmpaid", 3);
    openPanel(7);
    for (const char* word : upgradeWords) {
        const std::string w = word;
        for (const std::string& name : {"upgrade" + w, w + "price", w + "level", "upgrade" + w + "minus"})
            EXPECT_EQ(countActive(name), name == "upgrade" + w + "minus" && w != "rpm" ? 0 : 1) << name;
        EXPECT_EQ(world.find("upgrade" + w).component<buyupgrade>().bikenumber, 7);
    }
    EXPECT_EQ(text("motorprice"), "9 600");
    EXPECT_EQ(text("rpmprice"), "13 200");
    EXPECT_EQ(text("rpmlevel"), "3 / 10");

    // Another bike, another group; the first one is off again.
    world.find("closeupgradesmenu").component<showoptions2>().hideoptions();
    world.find("renderplace").component<rendercamera>().mopo = 20;
    world.find("openupgradesmenu").component<showoptions2>().showopti();
    frames(1);
    EXPECT_EQ(countActive("upgrademotor"), 1);
    EXPECT_EQ(world.find("upgrademotor").component<buyupgrade>().bikenumber, 20);
    EXPECT_EQ(text("motorprice"), "48 000");
}

// The first-run values include "{b}suspension" and "{b}turbo" = 1, which are not the upgrade
// levels: a fresh install's rows all stand at level 1 with the first price.
TEST_F(UpgradePanel, AFreshInstallShowsEveryUpgradeAtLevelOne) {
    openPanel(0);
    ASSERT_EQ(prefs().getInt("0suspension"), 1);
    ASSERT_EQ(prefs().getInt("0turbo"), 1);
    for (const char* word : upgradeWords) {
        const std::string w = word;
        EXPECT_EQ(text((w + "level").c_str()), "1 / 10") << w;
        EXPECT_EQ(text((w + "price").c_str()), "4 800") << w;
        EXPECT_FALSE(prefs().hasKey("mopo0" + w)) << w;
    }
}

// Every row's scene price is its bike's base, so its start and its check show the same prices.
TEST_F(UpgradePanel, EveryRowStartsFromItsBikesBasePrice) {
    returningGarage(0);
    int rows = 0;
    for (const auto& o : world.objects()) {
        if (!o) continue;
        if (auto* b = o->tryComponent<buyupgrade>()) {
            ++rows;
            EXPECT_EQ(b->prize, buyupgrade::basePrice(b->bikenumber)) << o->name();
            EXPECT_EQ(o->name(), std::string("upgrade") + buyupgrade::upgradeName(b->isrpm));
            EXPECT_EQ(o->transform().parent()->gameObject().name(), upgradeGroupName(b->bikenumber));
            EXPECT_NE(o->transform().child(3).gameObject().tryComponent<minuslevel>(), nullptr) << o->name();
        }
    }
    EXPECT_EQ(rows, 21 * 4);
}

TEST_F(UpgradePanel, TheTurboBikesShowTheirTurboAtItsLevel) {
    prefs().setInt("unlocked15", 1);
    prefs().setInt("mopo15turbo", 10);
    prefs().setInt("mopo15turbopaid", 10);
    openPanel(15);
    const eng::Vec3 s = world.find("turbo2").transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 0.81f);
    EXPECT_FLOAT_EQ(s.y, 0.81f);
    EXPECT_FLOAT_EQ(s.z, 0.6f);
    world.clear();
    returningGarage(14);
    EXPECT_EQ(world.tryFind("turbo2"), nullptr) << "only bikes 15 and 16 have one";
}

}  // namespace

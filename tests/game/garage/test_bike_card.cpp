// The bike card on a preview bike: it reads the bike's saved parts and tuning (0 as stock),
// shows the seven results on the rating bars, saves the five ride ratings, keeps the tuning
// sliders in step without triggering them, and saves a tuning only when the player moves one.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_slider.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/tuneslider.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

const char* const barNames[] = {"scalespeed",   "scaleacc",       "scalewheelie", "scalegrip",
                                "scaleturning", "scalestability", "scalebraking"};
const char* const ratingKeys[] = {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"};

class BikeCard : public kaasu::testing::MenuFixture {
protected:
    eng::UiSlider& slider(const std::string& name, float lo, float hi) {
        auto& s = object(name).addComponent<eng::UiSlider>();
        s.setRange(lo, hi);
        return s;
    }
    // The garage's sliders (tuning 0.5 to 2, bars 0 to 1000) and a card for bike 4 on "mopo33"
    // with the given base ratings.
    rendertiedot& card(int speed = 60, int acc = 50, int wheelie = 50, int grip = 100, bool withAirSlider = true) {
        for (const char* bar : barNames) slider(bar, 0.0f, 1000.0f);
        for (const char* tuner : {"wheelslider", "airslider"}) {
            if (!withAirSlider && std::string(tuner) == "airslider") continue;
            eng::UiSlider& s = slider(tuner, 0.5f, 2.0f);
            s.gameObject().addComponent<tuneslider>();
            s.onValueChanged.addToSelf("valuechangee");
        }
        auto& c = object("mopo33").addComponent<rendertiedot>();
        c.mopo = 4;
        c.speed = speed;
        c.acc = acc;
        c.wheelie = wheelie;
        c.grip = grip;
        return c;
    }
    float bar(const char* name) { return world.find(name).component<eng::UiSlider>().value(); }
    float value(const char* name) { return world.find(name).component<eng::UiSlider>().value(); }
};

// The card's table: saved variants and amounts in, bars and saved ratings out.
TEST_F(BikeCard, SavedPartsAndTuningMakeTheRatingsOnTheBarsAndInTheRide) {
    struct Case {
        const char* what;
        int acc, wheelie;      // base ratings (speed 60, grip 100)
        int slot7;             // variant in slot 7
        float W, C, A;         // saved amounts (0: absent)
        int speed, accOut, wheelieOut, grip;
    };
    const Case cases[] = {
        {"stock", 50, 50, 0, 0, 0, 0, 79, 50, 50, 100},
        {"slot 7 at 5", 50, 50, 5, 0, 0, 0, 84, 110, 110, 40},   // sums +4, +60, +60, -60
        {"wheel 2", 50, 50, 0, 2.0f, 0, 0, 158, 18, 50, 100},
        {"wheel 1.01", 50, 50, 0, 1.01f, 0, 0, 80, 35, 50, 100},
        {"air 1.5", 50, 50, 0, 0, 0, 1.5f, 83, 50, 50, 45},
        {"camshaft 0.5", 50, 53, 0, 0, 0.5f, 0, 73, 50, 26, 200},   // 26.5 to even
        {"camshaft 1.5", 50, 50, 0, 0, 1.5f, 0, 86, 50, 90, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.clear();
        prefs().deleteAll();
        if (c.slot7) prefs().setInt("4parts7", c.slot7);
        if (c.W) prefs().setFloat("4wheelamount", c.W);
        if (c.C) prefs().setFloat("4camshaftamount", c.C);
        if (c.A) prefs().setFloat("4airamount", c.A);
        rendertiedot& k = card(60, c.acc, c.wheelie);
        k.calculatepowers3();
        EXPECT_EQ(k.totalspeed, c.speed);
        EXPECT_EQ(k.totalacc, c.accOut);
        EXPECT_EQ(k.totalwheelie, c.wheelieOut);
        EXPECT_EQ(k.totalgrip, c.grip);
        EXPECT_EQ(k.totalturning, 80);
        EXPECT_EQ(k.totalstability, 30);
        EXPECT_EQ(k.totalbraking, 30);
        const int shown[] = {k.totalspeed, k.totalacc, k.totalwheelie, k.totalgrip, k.totalturning, k.totalstability, k.totalbraking};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(bar(barNames[i]), static_cast<float>(shown[i])) << barNames[i];
        const int saved[] = {k.totalspeed, k.totalacc, k.totalwheelie, k.totalgrip, k.totalbraking};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(prefs().getInt(ratingKeys[i]), saved[i]) << ratingKeys[i];
        EXPECT_EQ(value("wheelslider"), c.W ? c.W : 1.0f);
        EXPECT_EQ(value("airslider"), c.A ? c.A : 1.0f);
    }
}

// A stored 0.0 counts as 1.0 and is left as it is; so is a stored variant 0.
TEST_F(BikeCard, StoredZerosActAsStockAndStay) {
    for (const char* k : {"4nitroamount", "4camshaftamount", "4wheelamount", "4airamount"}) prefs().setFloat(k, 0.0f);
    prefs().setInt("4parts4", 0);
    rendertiedot& k = card();
    k.calculatepowers3();
    EXPECT_EQ(k.totalspeed, 79);
    EXPECT_EQ(k.totalgrip, 100);
    EXPECT_EQ(k.wheelamount, 1.0f);
    EXPECT_EQ(k.nitroamount, 1.0f);
    EXPECT_EQ(k.paidparts[3], 1);
    for (const char* key : {"4nitroamount", "4camshaftamount", "4wheelamount", "4airamount"}) {
        EXPECT_TRUE(prefs().hasKey(key)) << key;
        EXPECT_EQ(prefs().getFloat(key, 7.0f), 0.0f) << key;
    }
}

// The saved variants are read at the card's first computation only: later ones keep what the
// parts shop previews in the card, whatever the preferences say by then.
TEST_F(BikeCard, VariantsLoadOncePerCard) {
    prefs().setInt("4parts7", 5);
    rendertiedot& k = card();
    EXPECT_EQ(k.loadfrompre, 1);
    k.calculatepowers3();
    EXPECT_EQ(k.loadfrompre, 0);
    EXPECT_EQ(k.paidparts[6], 5);
    prefs().setInt("4parts7", 1);
    k.paidparts[3] = 3;   // a previewed tyre
    k.calculatepowers3();
    EXPECT_EQ(k.paidparts[6], 5);
    EXPECT_EQ(k.totalgrip, 90);   // 100 + 25 * 3 + 10 - 15 * 5 - 5 * 4
}

// Without the air slider the computation stops there: the old ratings stay saved.
TEST_F(BikeCard, AMissingSliderStopsTheComputationBeforeAnythingIsSaved) {
    prefs().setInt("arvospeed", 7);
    rendertiedot& k = card(60, 50, 50, 100, false);
    eng::LogCapture log;
    world.sendMessage(k.gameObject(), "calculatepowers3");
    EXPECT_TRUE(log.contains("no object \"airslider\""));
    EXPECT_EQ(prefs().getInt("arvospeed"), 7);
    EXPECT_FALSE(prefs().hasKey("arvoacc"));
    EXPECT_EQ(bar("scalespeed"), 0.0f);
}

// The player's slider change saves both sliders for the card's bike and recomputes; the card
// setting the sliders does not save anything.
TEST_F(BikeCard, OnlyThePlayersSliderChangeSavesATuning) {
    rendertiedot& k = card();
    k.calculatepowers3();
    EXPECT_FALSE(prefs().hasKey("4wheelamount"));
    EXPECT_FALSE(prefs().hasKey("4airamount"));

    world.find("wheelslider").component<eng::UiSlider>().setValue(2.0f);
    EXPECT_EQ(prefs().getFloat("4wheelamount"), 2.0f);
    EXPECT_EQ(prefs().getFloat("4airamount"), 1.0f);
    EXPECT_EQ(k.totalspeed, 158);
    EXPECT_EQ(prefs().getInt("arvoacc"), 18);
}

TEST_F(BikeCard, ResetPutsEveryAmountBackToOne) {
    prefs().setFloat("4nitroamount", 1.8f);
    prefs().setFloat("4camshaftamount", 1.5f);
    prefs().setFloat("4wheelamount", 2.0f);
    prefs().setFloat("4airamount", 0.5f);
    rendertiedot& k = card();
    k.calculatepowers3();
    ASSERT_NE(k.totalspeed, 79);
    k.resettunes();
    for (const char* key : {"4nitroamount", "4camshaftamount", "4wheelamount", "4airamount"})
        EXPECT_EQ(prefs().getFloat(key), 1.0f) << key;
    EXPECT_EQ(value("wheelslider"), 1.0f);
    EXPECT_EQ(value("airslider"), 1.0f);
    EXPECT_EQ(k.totalspeed, 79);
    EXPECT_EQ(prefs().getInt("arvospeed"), 79);
}

}  // namespace

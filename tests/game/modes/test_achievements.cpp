// The achievement rows: progress texts by counter, the claim lit when a row is reached, a claim
// that pays once and stays, and rows that must not change. Each row is a small world of its own
// laid out as the garage's: the claim button, a title and the progress text.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/modes/achi.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// What a row holds before check() runs. Neither value is one the rows write, so finding them
// afterwards shows that the row was left alone.
constexpr const char* sceneSprite = "plate_dark";
constexpr const char* sceneText = "as the scene left it";

class Achievements : public kaasu::testing::GameWorldTest {
protected:
    // The balance text exists before a row does, because a claim writes the new balance to it.
    void SetUp() override {
        GameWorldTest::SetUp();
        setText(withText(world.createObject("coins")), "0");
    }
    static eng::GameObject& withText(eng::GameObject& o) {
        o.addComponent<eng::UiText>();
        return o;
    }
    // The order of creation sets the child indices: claim 0, title 1, progress text 2. The helpers
    // below read the children by these numbers, so a new child must go last.
    achi& row(int number, int working = 1) {
        eng::GameObject& r = world.createObject("achirow" + std::to_string(number));
        eng::GameObject& claim = world.createObject("achiclaim", &r.transform());
        claim.addComponent<eng::UiImage>().setSprite(sceneSprite);
        // Starts off, so a lit claim has to come from check().
        claim.addComponent<eng::UiButton>().interactable = false;
        withText(world.createObject("title", &r.transform()));
        setText(withText(world.createObject("achitext", &r.transform())), sceneText);
        auto& a = r.addComponent<achi>();
        a.achinumber = number;
        a.working = working;
        a.done = "achi_done";
        a.cash = "achi_cash";
        return a;
    }
    static std::string text(achi& a) { return *shownText(a.transform().child(2).gameObject()); }
    static std::string sprite(achi& a) { return a.transform().child(0).gameObject().component<eng::UiImage>().sprite; }
    static bool claimable(achi& a) { return a.transform().child(0).gameObject().component<eng::UiButton>().interactable; }
    std::string coinsText() { return *shownText(world.find("coins")); }
};

TEST_F(Achievements, ARowShowsItsProgressOrLightsItsClaimOnceReached) {
    struct Case {
        const char* key;
        bool decimal;
        float value;
        int number;
        const char* text;
        bool reached;
    };
    const Case cases[] = {
        {"myrecord", true, 1000.0f, 1, "1000/1000", true},
        {"myrecord", true, 999.4f, 1, "1000/1000", true},     // over the bound of 999
        {"myrecord", true, 998.6f, 1, "999/1000", false},
        {"myrecord", true, 0.0f, 1, "/1000", false},          // a record that rounds to 0 writes no digits
        {"myrecord", true, 10000.0f, 3, "10000/10000", false},   // exactly the target is not above it
        {"myrecord", true, 10000.5f, 3, "10000/10000", true},
        {"myrecord2", true, 99.5f, 5, "100/100", true},
        {"totalwheelies", true, 0.45f, 9, ".5/1", false},
        {"totalwheelies", true, 0.995f, 9, "1/1", true},
        {"totalwheelies", true, 12.34f, 10, "10/10", true},
        {"donutsrecord", false, 7.0f, 22, "7/20", false},
        {"donutsrecord", false, 20.0f, 22, "20/20", true},
        {"stuntsrecord", false, 0.0f, 13, "0/50", false},      // nothing writes it: stays at 0
        {"paidmoped", false, 19.0f, 38, "19/20", false},
        {"laprecord", false, 100.0f, 46, "100/100", true},
        {"bowlings", false, 10.0f, 51, "10/10", true},
        {"bowlings", false, 99.0f, 54, "99/100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value) + " row " + std::to_string(c.number));
        // Clears the last case's counter, since several cases use the same key with another value.
        prefs().deleteAll();
        if (c.decimal) prefs().setFloat(c.key, c.value);
        else prefs().setInt(c.key, static_cast<int>(c.value));
        achi& a = row(c.number);
        a.check();
        EXPECT_EQ(text(a), c.text);
        EXPECT_EQ(claimable(a), c.reached);
        EXPECT_EQ(sprite(a), c.reached ? "achi_cash" : sceneSprite);
    }
}

TEST_F(Achievements, AClaimPaysOnceAndTheRowStaysClaimedOnTheNextVisit) {
    prefs().setInt("donutsrecord", 20);
    prefs().setInt("coins", 100);
    achi& a = row(22);
    a.check();
    a.take();
    EXPECT_EQ(prefs().getInt("achidone22"), 1);
    // The 100 from before plus 50000 for row 22.
    EXPECT_EQ(prefs().getInt("coins"), 50100);
    EXPECT_EQ(coinsText(), "50 100");
    EXPECT_EQ(text(a), "");
    EXPECT_EQ(sprite(a), "achi_done");
    EXPECT_FALSE(claimable(a));
    a.take();   // pressed again
    EXPECT_EQ(prefs().getInt("coins"), 50100);

    // The window made again (another garage visit): the row comes up claimed, with no text.
    achi& again = row(22);
    again.check();
    EXPECT_EQ(text(again), "");
    EXPECT_EQ(sprite(again), "achi_done");
    EXPECT_FALSE(claimable(again));
}

TEST_F(Achievements, AClaimOfARowNotReachedOrUnknownPaysNothing) {
    prefs().setInt("donutsrecord", 7);
    achi& early = row(22);
    // Called without check() first: 7 of 20 pays nothing, and take() leaves the progress text
    // alone too.
    early.take();
    EXPECT_FALSE(prefs().hasKey("achidone22"));
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(text(early), sceneText);

    // With a number it does not know, neither check() nor take() may touch the row or the balance.
    achi& unknown = row(55);
    unknown.check();
    unknown.take();
    EXPECT_EQ(text(unknown), sceneText);
    EXPECT_EQ(sprite(unknown), sceneSprite);
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(coinsText(), "0");
}

TEST_F(Achievements, AnInertRowKeepsWhatTheSceneGaveIt) {
    prefs().setInt("donutsrecord", 20);
    // Row 21 would come up claimed and row 22 reached, so both ways a row can change are tried.
    // With `working` at 0 neither happens.
    prefs().setInt("achidone21", 1);
    for (int number : {21, 22}) {
        achi& a = row(number, 0);
        a.check();
        EXPECT_EQ(text(a), sceneText) << number;
        EXPECT_EQ(sprite(a), sceneSprite) << number;
        EXPECT_FALSE(claimable(a)) << number;
    }
}

}  // namespace

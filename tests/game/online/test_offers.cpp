// The garage's offers and links: the social bonus, the cross-promotion panel, the one-time rate
// prompt, the fuel offer and the coin showers' timer. Links go to the application stand-in, which
// records them (a headless world opens nothing).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/online/coinoffer.h"
#include "game/online/cointimer.h"
#include "game/online/facebutton.h"
#include "game/online/offer2.h"
#include "game/online/rate.h"
#include "tests/game/online/online_fixture.h"

using namespace kaasu;
using nlohmann::json;

namespace {

// The three values differ, so a link opened from the wrong setting fails the comparison with
// links().
const std::string social = "https://example.com/test/social";
const std::string other = "https://example.com/test/other";
const std::string store = "https://example.com/test/store";

class Offers : public kaasu::testing::OnlineTest {
protected:
    // The links go into settings before configure() runs, and the tests make their components only
    // after that.
    void SetUp() override {
        OnlineTest::SetUp();
        settings.socialPageLink = social;
        settings.otherGameLink = other;
        settings.storePageLink = store;
        configure();
    }
    json links() { return services().report()["links"]; }
    // Runs one frame before it looks, because a destroyed object stays in the world until the
    // frame ends. Each call therefore also moves the world on by a frame.
    bool gone(const char* name) {
        frames(1);
        return world.tryFind(name) == nullptr;
    }
    // An object with one component, as the garage has it.
    template <class T>
    T& make(const char* name) {
        return world.createObject(name).addComponent<T>();
    }
};

TEST_F(Offers, SocialButtonOpensThePagePaysShowsTheBalanceAndGoes) {
    eng::GameObject& coinsText = world.createObject("coins");
    coinsText.addComponent<eng::UiText>();
    // The bonus is 50 000: 1 184 567 + 50 000 = 1 234 567, a balance long enough to need two
    // separators in the shown text.
    prefs().setInt("coins", 1184567);
    world.sendMessage(make<facebutton>("facebutton").gameObject(), "buyy");
    EXPECT_EQ(prefs().getInt("coins"), 1234567);
    EXPECT_EQ(*shownText(coinsText), "1 234 567");
    EXPECT_EQ(links(), json::array({social}));
    EXPECT_TRUE(gone("facebutton"));

    // Nothing remembers the bonus: the button of the next garage load pays again.
    world.sendMessage(make<facebutton>("facebutton").gameObject(), "buyy");
    EXPECT_EQ(prefs().getInt("coins"), 1284567);
}

TEST_F(Offers, CrossPromotionOpensTheOtherGameAndStaysUntilClosed) {
    offer2& offer = make<offer2>("offer");
    world.sendMessage(offer.gameObject(), "buyy");
    EXPECT_EQ(links(), json::array({other}));
    // This check has already run a frame, so the panel outlived its own link and the reference is
    // still good for the message below.
    EXPECT_FALSE(gone("offer"));
    world.sendMessage(offer.gameObject(), "deletee");
    EXPECT_TRUE(gone("offer"));
}

class RatePrompt : public Offers {
protected:
    // A prompt parked out of view, as the garage holds it until it decides.
    eng::GameObject& prompt() {
        eng::GameObject& o = world.createObject("rateprompt");
        o.transform().setLocalPosition(eng::Vec3(9990.0f, 0.0f, 0.0f));
        o.addComponent<rate>();
        frames(1);
        return o;
    }
};

TEST_F(RatePrompt, ShowsOnlyAboveFiftyThousandMetresAndOnlyOnce) {
    // The limit itself is not enough: exactly 50 000 removes the prompt and leaves "israted" at 0,
    // so a later start can still show it. Half a metre more shows it.
    prefs().setFloat("totalwheelies", 50000.0f);
    prompt();
    ASSERT_TRUE(gone("rateprompt"));
    EXPECT_EQ(prefs().getInt("israted"), 0);

    prefs().setFloat("totalwheelies", 50000.5f);
    eng::GameObject& shown = prompt();
    EXPECT_EQ(shown.transform().localPosition(), eng::Vec3(0.0f));
    EXPECT_EQ(prefs().getInt("israted"), 1);   // stored when shown, not when rated
    EXPECT_EQ(shown.component<rate>().myaddress, store);
    world.sendMessage(shown, "killme");
    EXPECT_TRUE(gone("rateprompt"));

    // The distance is still above the limit, so only the stored "israted" can turn this second
    // prompt away.
    prompt();   // the next start
    EXPECT_TRUE(gone("rateprompt"));
    EXPECT_TRUE(links().empty());
}

TEST_F(RatePrompt, RatingOpensTheStorePageAndCloses) {
    prefs().setFloat("totalwheelies", 80000.0f);
    world.sendMessage(prompt(), "openmylink");
    EXPECT_EQ(links(), json::array({store}));
    EXPECT_TRUE(gone("rateprompt"));
}

class FuelOffer : public Offers {
protected:
    void SetUp() override {
        Offers::SetUp();
        panel = &world.createObject("coinoffers");
        panel->addComponent<coinoffer>();
    }
    // Owned by the world. It stays usable after "close", which moves the panel away instead of
    // destroying it.
    eng::GameObject* panel = nullptr;
};

TEST_F(FuelOffer, BuyingWithExactlyThePriceRefillsAndReloadsTheGarage) {
    // The balance equals the price, so the purchase must accept equality: 10 000 - 10 000 leaves
    // 0.
    prefs().setInt("coins", 10000);
    world.sendMessage(*panel, "buygas");
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(prefs().getInt("howmany"), 5);
    // The purchase only requests the load. The scene changes in the next frame, which is why the
    // index is read after frames(1).
    EXPECT_TRUE(world.system<eng::SceneManager>().loadPending());
    frames(1);
    EXPECT_EQ(world.system<eng::SceneManager>().activeSceneIndex(), 0);
}

TEST_F(FuelOffer, OneCoinShortChangesNothingAndStays) {
    prefs().setInt("coins", 9999);
    // A value other than the full 5, so that an unwanted refill would show.
    prefs().setInt("howmany", 2);
    world.sendMessage(*panel, "buygas");
    EXPECT_EQ(prefs().getInt("coins"), 9999);
    EXPECT_EQ(prefs().getInt("howmany"), 2);
    EXPECT_FALSE(world.system<eng::SceneManager>().loadPending());
    EXPECT_FALSE(gone("coinoffers"));
}

TEST_F(FuelOffer, CloseParksThePanel) {
    world.sendMessage(*panel, "close");
    EXPECT_EQ(panel->transform().localPosition(), eng::Vec3(9990.0f, 9990.0f, 0.0f));
}

class CoinShower : public Offers {
protected:
    // Each parent gets a child because showers() takes child 0 of both. The timer is already
    // started when a test body begins, so steps are counted from there.
    void SetUp() override {
        Offers::SetUp();
        for (const char* name : {"iapcamera2", "coinefektiparent"}) {
            eng::GameObject& parent = world.createObject(name);
            world.createObject("effect", &parent.transform());
        }
        timer = &world.find("coinefektiparent").addComponent<cointimer>();
        start();
    }
    // What the sale does: both showers on, then the timer.
    void start() {
        for (eng::GameObject* shower : showers()) shower->setActive(true);
        world.sendMessage(world.find("coinefektiparent"), "startt");
    }
    // Both children are named "effect", so a search by name could not tell them apart; they are
    // reached through their parents.
    std::vector<eng::GameObject*> showers() {
        return {&world.find("iapcamera2").transform().child(0).gameObject(),
                &world.find("coinefektiparent").transform().child(0).gameObject()};
    }
    // Also checks that the two showers agree, so one switched off alone fails the test even though
    // only the first one's state is returned.
    bool showersOn() {
        const auto s = showers();
        EXPECT_EQ(s[0]->activeSelf(), s[1]->activeSelf());
        return s[0]->activeSelf();
    }
    cointimer* timer = nullptr;
};

TEST_F(CoinShower, ShowersRun201StepsAndStop) {
    steps(200);
    EXPECT_TRUE(showersOn());
    EXPECT_EQ(timer->playing, 1);
    steps(1);
    EXPECT_FALSE(showersOn());
    EXPECT_EQ(timer->playing, 0);
    EXPECT_EQ(timer->timer, 0.0f);
    steps(300);   // idle: nothing switches them again
    EXPECT_EQ(timer->timer, 0.0f);
}

// Without a reset the first count would end 201 - 150 = 51 steps after the second start, well
// inside the 200 steps that must still show the effect.
TEST_F(CoinShower, ASecondStartRestartsTheCount) {
    steps(150);
    start();
    steps(200);
    EXPECT_TRUE(showersOn());
    steps(1);
    EXPECT_FALSE(showersOn());
}

}  // namespace

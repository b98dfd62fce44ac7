// The advert component on the stand-in client, whose answers come on its worker thread: the two
// loads, the rewarded advert's reward in the garage and in a ride, once per advert, and what a
// scene change, a skipped advert or a foreground notice must not do.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/services/local_adverts.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/online/mainosnayta.h"
#include "tests/game/online/online_fixture.h"

using namespace kaasu;

namespace {

class Adverts : public kaasu::testing::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        settings.adsWatch = 1.0;
        settings.interstitialUnit = "test-interstitial";
        settings.rewardedUnit = "test-rewarded";
        settings.requestKeyword = "motorbike";
        configure();
    }
    // The scene the advert object lives in: 0 is the garage, any other a ride.
    void sceneAt(int index) {
        // Two entries are needed so that index 1 can be loaded at all. Both name the same small
        // scene, so a garage and a ride differ here in nothing but the index.
        world.system<eng::SceneManager>().setSceneFiles({"scenes/demo_Select.json", "scenes/demo_Select.json"});
        world.system<eng::SceneManager>().loadNow(index);
        // These objects are made after the load, which would drop them with the old scene, and
        // before the advert object, so that they are there by name when it looks for them.
        coinsText = &world.createObject("coins");
        coinsText->addComponent<eng::UiText>().text = "500";
        world.createObject("doublecoins");
        world.createObject("menurestarttext2").addComponent<eng::UiText>().text = "Watch an advert";
        ads = &world.createObject("mainos").addComponent<mainosnayta>();
        frames(1);
    }
    // A rewarded advert can be shown only once its load has ended, so tests that show one call
    // this first.
    void loaded() { seconds(1.0f); }
    nlohmann::json adsJournal() { return services().report()["ads"]; }
    std::string shown(const char* name) { return *shownText(world.find(name)); }
    // Watches the rewarded advert to its end and one frame more.
    void watch() {
        // With a length of 1 second this waits 1.5: the extra half covers the reward from the
        // worker thread and the frame that pays it out.
        ads->ShowRewardedAd();
        seconds(settings.adsWatch + 0.5f);
    }

    eng::GameObject* coinsText = nullptr;
    mainosnayta* ads = nullptr;
};

TEST_F(Adverts, StartingLoadsTheInterstitialThenTheRewardedOnceAndClaimsNoConsent) {
    sceneAt(0);
    loaded();
    // Time for a repeated load to turn up: the comparison is with the whole list, so a third load
    // or a swapped order fails.
    seconds(3.0f);
    EXPECT_EQ(adsJournal()["loads"], nlohmann::json({"interstitial", "rewarded"}));
    const auto& consent = services().localAdverts().consent();
    EXPECT_EQ(consent.at("gdpr.consent"), "false");
    EXPECT_EQ(consent.at("privacy.consent"), "false");
}

TEST_F(Adverts, APressBeforeTheLoadOnlyLogs) {
    eng::LogCapture log;
    sceneAt(0);
    ads->ShowRewardedAd();
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet."));
    // The loads end here, after the press. The journal must still be empty, which shows that the
    // early press isn't kept and played later.
    loaded();
    EXPECT_TRUE(adsJournal()["shows"].empty());
}

TEST_F(Adverts, AGarageRewardPaysOnTheMainThreadAtTheNextFrame) {
    prefs().setInt("coins", 500);
    eng::LogCapture log;
    sceneAt(0);
    loaded();
    ads->ShowRewardedAd();
    // The paid event comes with the showing and pays nothing.
    frames(1);
    EXPECT_TRUE(log.contains("Rewarded ad received a paid event. (currency: USD, value: 1000"));
    EXPECT_EQ(prefs().getInt("coins"), 500);
    // The reward comes from another thread, so its frame isn't fixed. Going frame by frame stops
    // right after the log line appears, where a longer wait would run past the gap checked below;
    // 200 frames bound the loop if no reward comes.
    for (int i = 0; i < 200 && !log.contains("Rewarded ad granted a reward: 1"); ++i) frames(1);
    ASSERT_TRUE(log.contains("Rewarded ad granted a reward: 1"));
    EXPECT_EQ(prefs().getInt("coins"), 500) << "nothing changes before the next frame";
    frames(1);
    // 500 held plus 10000 for the advert. The preference, the text on screen and the component's
    // own field must all agree on the sum.
    EXPECT_EQ(prefs().getInt("coins"), 10500);
    EXPECT_EQ(shown("coins"), "10500");
    EXPECT_EQ(prefs().getInt("pensa"), 3);
    // The object is moved far away rather than destroyed, so it can still be found by name.
    EXPECT_EQ(world.find("doublecoins").transform().localPosition(), eng::Vec3(9999.0f, 9999.0f, 9999.0f));
    EXPECT_EQ(ads->coins, 10500);
    int said = 0;
    // The comparison adds 0 or 1, so this counts lines that hold the word, not the times it
    // occurs.
    for (const std::string& line : log.lines()) said += line.find("antoipalkan") != std::string::npos;
    EXPECT_EQ(said, 2) << "once in the garage's steps and once for both kinds of scene";
}

TEST_F(Adverts, ARideRewardSetsPensaToThreeAndPaysNoCoins) {
    prefs().setInt("coins", 500);
    // Starts at a value other than 3, so the check below proves that the reward wrote it.
    prefs().setInt("pensa", 7);
    sceneAt(1);
    loaded();
    watch();
    EXPECT_EQ(prefs().getInt("pensa"), 3);
    EXPECT_EQ(prefs().getInt("coins"), 500);
    EXPECT_EQ(shown("menurestarttext2"), "Restart");
}

TEST_F(Adverts, AnAdvertPaysOnceAndASkippedOnePaysNothing) {
    prefs().setInt("coins", 0);
    sceneAt(0);
    loaded();
    watch();
    ASSERT_EQ(prefs().getInt("coins"), 10000);
    eng::LogCapture log;
    // The first watch used up the loaded advert, so this press finds none. The log capture begins
    // after that first watch and holds lines of the second alone.
    watch();
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(prefs().getInt("coins"), 10000);
    EXPECT_EQ(adsJournal()["shows"].size(), 1u) << "no new load before the next scene";

    settings.adsSkip = true;
    configure();
    // A new scene brings a new advert component, which loads again; the old one has nothing left
    // to show.
    sceneAt(0);
    loaded();
    watch();
    EXPECT_EQ(prefs().getInt("coins"), 10000);
    EXPECT_EQ(adsJournal()["shows"].size(), 1u);
    EXPECT_TRUE(adsJournal()["rewards"].empty());
}

TEST_F(Adverts, ForegroundWithoutAnAppOpenAdvertShowsNothing) {
    sceneAt(0);
    loaded();
    eng::LogCapture log;
    // Losing and regaining the focus gives both state notices, but the start loads no app-open
    // advert, so the return has nothing to show.
    services().windowFocusChanged(false);
    services().windowFocusChanged(true);
    seconds(0.5f);
    EXPECT_TRUE(log.contains("App State is Background"));
    EXPECT_TRUE(log.contains("App State is Foreground"));
    EXPECT_TRUE(adsJournal()["shows"].empty());
}

TEST_F(Adverts, ASceneLoadWithARewardInFlightPaysNothingInTheNewScene) {
    prefs().setInt("coins", 500);
    sceneAt(0);
    loaded();
    eng::LogCapture log;
    ads->ShowRewardedAd();
    // The reward has been granted on the client's thread and waits for the next frame when the
    // scene changes: the old "mainos" is gone, and its handed-over work with it.
    for (int i = 0; i < 200 && !log.contains("Rewarded ad granted a reward"); ++i) frames(1);
    ASSERT_TRUE(log.contains("Rewarded ad granted a reward"));
    // No frame may run between the granted reward and this load, because a single one would pay
    // the coins.
    world.system<eng::SceneManager>().loadNow(0);
    seconds(1.0f);
    EXPECT_EQ(prefs().getInt("coins"), 500);
    // The reward would also have written this key, and nothing else in the test sets it, so its
    // absence shows that no part of the payment ran.
    EXPECT_FALSE(prefs().hasKey("pensa"));
}

TEST_F(Adverts, CoinsNearTheLimitSaturate) {
    // Five below the limit, so adding 10000 would overflow a signed int, which is undefined in
    // C++. The sum must stop at INT_MAX.
    prefs().setInt("coins", INT_MAX - 5);
    sceneAt(0);
    loaded();
    watch();
    EXPECT_EQ(prefs().getInt("coins"), INT_MAX);
}

TEST_F(Adverts, TheUnusedKindsRunOnTheStandIn) {
    sceneAt(0);
    loaded();
    eng::LogCapture log;
    ads->RequestBannerAd();
    ads->RequestAndLoadRewardedInterstitialAd();
    ads->RequestAndLoadAppOpenAd();
    seconds(1.0f);
    EXPECT_TRUE(log.contains("Banner view loaded an ad"));
    EXPECT_TRUE(log.contains("Rewarded Interstitial ad loaded."));
    EXPECT_TRUE(ads->IsAppOpenAdAvailable());
    // The expiry is a moment on the services' clock, four hours (14400 seconds) after the load.
    // The 2 seconds of slack cover the wait above.
    EXPECT_NEAR(ads->appOpenExpireTime - services().now(), 4 * 3600.0, 2.0);
    // Coming back to the foreground now shows the app-open advert.
    services().windowFocusChanged(true);
    seconds(0.5f);
    EXPECT_EQ(adsJournal()["shows"], nlohmann::json({"app_open"}));
    EXPECT_FALSE(ads->IsAppOpenAdAvailable()) << "shown once";
    ads->ShowRewardedInterstitialAd();
    // The reward comes only at the end of the showing, so the whole length has to pass before the
    // log is checked.
    seconds(settings.adsWatch + 0.5f);
    EXPECT_TRUE(log.contains("Rewarded Interstitial ad granted a reward: 1"));
    ads->OpenAdInspector();
    EXPECT_TRUE(log.contains("Opening Ad inspector."));
    ads->LoadUmpScene();
    EXPECT_TRUE(log.contains("No consent-form scene"));
    ads->DestroyBannerAd();
    ads->DestroyAppOpenAd();
    EXPECT_EQ(ads->bannerView, nullptr);
}

}  // namespace

/*
 * Loads, shows and releases adverts for the scene it sits in, and pays the reward for a watched
 * one. start sets up the client; its ready callback queues the interstitial and rewarded loads on
 * the main thread; each load callback stores the advert in its member and, for all kinds but the
 * banner, wires the shared handlers. The members are the shared state: a null pointer means
 * nothing is held, and the show methods test for it. A granted reward goes back through
 * onMainThread to annapalkka, which writes the preferences and the scene texts.
 */
#include "game/online/mainosnayta.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {
constexpr int garageScene = 0;
constexpr int garageReward = 10000;
constexpr int pensaPerReward = 3;
// A place far away to which annapalkka moves "doublecoins", so the object is out of reach yet
// stays in the scene.
const eng::Vec3 parked{9999.0f, 9999.0f, 9999.0f};
const char* const umpSceneName = "UmpScene";
}  // namespace

eng::Adverts& mainosnayta::adverts() { return world().system<eng::Services>().adverts(); }

double mainosnayta::now() { return world().system<eng::Services>().now(); }

void mainosnayta::PrintStatus(const std::string& message) { eng::logInfo(message); }

// Posts a parameterless method to the main thread. The queued lambda holds a Ref, not a raw this,
// and get() gives null once the component has gone, so late work is skipped rather than run on a
// dead object.
void mainosnayta::onMainThread(void (mainosnayta::*work)()) {
    eng::Ref<mainosnayta> self = this;
    adverts().runOnMainThread([self, work] {
        if (mainosnayta* me = self.get()) (me->*work)();
    });
}

// Same hand-over as onMainThread, but for a data member: the pointer-to-member names which event
// list to invoke, and it is looked up on the component only when the work runs.
void mainosnayta::raise(eng::OperationCalls mainosnayta::*event) {
    eng::Ref<mainosnayta> self = this;
    adverts().runOnMainThread([self, event] {
        if (mainosnayta* me = self.get()) (me->*event).invoke(*me);
    });
}

void mainosnayta::start() {
    // The client's option to pause the app in the background matters only on one phone system;
    // the stand-in has nothing to set.
    adverts().initialise(this, [this] { HandleInitCompleteAction(); });
    adverts().setAppStateHandler(this, [this](bool foreground) { OnAppStateChanged(foreground); });
    // Nothing in the game asks the player, so no consent is claimed for them.
    adverts().setConsent("gdpr.consent", "false");
    adverts().setConsent("privacy.consent", "false");
}

// Both loads go in one queued piece of work, interstitial first. They wait for the main thread
// because they read the world's settings, and this callback may arrive on the client's thread.
void mainosnayta::HandleInitCompleteAction() {
    PrintStatus("Initialization complete.");
    eng::Ref<mainosnayta> self = this;
    adverts().runOnMainThread([self] {
        if (mainosnayta* me = self.get()) {
            me->RequestAndLoadInterstitialAd();
            me->RequestAndLoadRewardedAd();
        }
    });
}

void mainosnayta::OnAppStateChanged(bool foreground) {
    PrintStatus(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    if (foreground) onMainThread(&mainosnayta::ShowAppOpenAd);
}

// Builds a fresh request with one keyword from the settings, the same for every advert kind. The
// const_cast is there only to reach world() from a const method; nothing is changed through it.
eng::AdRequest mainosnayta::CreateAdRequest() const {
    eng::AdRequest request;
    request.keywords.push_back(const_cast<mainosnayta*>(this)->world().system<eng::Services>().settings().requestKeyword);
    return request;
}

// Wires the log lines and scene events of one advert. kind is captured by value because the
// handlers can run long after this call, when the caller's string is gone. With kind "App open"
// the opened handler logs "App open ad opening."
void mainosnayta::attachHandlers(eng::Advert& advert, const std::string& kind) {
    advert.events.opened = [this, kind] {
        PrintStatus(kind + " ad opening.");
        raise(&mainosnayta::OnAdOpeningEvent);
    };
    advert.events.closed = [this, kind] {
        PrintStatus(kind + " ad closed.");
        raise(&mainosnayta::OnAdClosedEvent);
    };
    // No this is captured here: PrintStatus is static, and these two events raise nothing in the
    // scene.
    advert.events.impression = [kind] { PrintStatus(kind + " ad recorded an impression."); };
    advert.events.clicked = [kind] { PrintStatus(kind + " ad recorded a click."); };
    advert.events.failedToShow = [this, kind](const eng::ServiceError& error) {
        PrintStatus(kind + " ad failed to show with error: " + error.message);
        raise(&mainosnayta::OnAdFailedToShowEvent);
    };
    // The format keeps its unclosed bracket as the log has always shown it.
    advert.events.paid = [kind](const std::string& currency, long long value) {
        PrintStatus(kind + " ad received a paid event. (currency: " + currency + ", value: " + std::to_string(value));
    };
}

void mainosnayta::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // A held advert goes before the new load starts, so a load that fails leaves none.
    DestroyInterstitialAd();
    const std::string& unit = world().system<eng::Services>().settings().interstitialUnit;
    adverts().load(this, eng::AdKind::Interstitial, unit, CreateAdRequest(),
                   [this](std::shared_ptr<eng::Advert> ad, const eng::ServiceError* error) {
                       if (error) {
                           PrintStatus("Interstitial ad failed to load with error: " + error->message);
                           return;
                       }
                       if (!ad) {
                           PrintStatus("Interstitial ad failed to load.");
                           return;
                       }
                       PrintStatus("Interstitial ad loaded.");
                       interstitialAd = std::move(ad);
                       // The move has emptied ad, so the handlers are attached through the member.
                       attachHandlers(*interstitialAd, "Interstitial");
                   });
}

void mainosnayta::ShowInterstitialAd() {
    // The advert stays held after it is shown, unlike the rewarded one, so canShow decides whether
    // a second call may show it.
    if (interstitialAd && interstitialAd->canShow()) {
        PrintStatus("Showing interstitial ad.");
        interstitialAd->show();
    } else {
        PrintStatus("Interstitial ad is not ready yet.");
    }
}

// Does nothing when none is held, so it can be called before every load. destroy comes before
// reset because reset drops only this reference, and a shared_ptr elsewhere could keep the advert
// alive.
void mainosnayta::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    PrintStatus("Destroying interstitial ad.");
    interstitialAd->destroy();
    interstitialAd.reset();
}

// Asks for a new rewarded advert without releasing a held one first; the old pointer is replaced
// only when a load succeeds, so a failed load leaves it in place.
void mainosnayta::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    const std::string& unit = world().system<eng::Services>().settings().rewardedUnit;
    adverts().load(this, eng::AdKind::Rewarded, unit, CreateAdRequest(),
                   [this](std::shared_ptr<eng::Advert> ad, const eng::ServiceError* error) {
                       if (error) {
                           PrintStatus("Rewarded ad failed to load with error: " + error->message);
                           return;
                       }
                       if (!ad) {
                           PrintStatus("Rewarded ad failed to load.");
                           return;
                       }
                       PrintStatus("Rewarded ad loaded.");
                       rewardedAd = std::move(ad);
                       attachHandlers(*rewardedAd, "Rewarded");
                   });
}

void mainosnayta::ShowRewardedAd() {
    if (!rewardedAd) {
        PrintStatus("Rewarded ad is not ready yet.");
        return;
    }
    PrintStatus("Showing rewarded ad.");
    // A rewarded advert pays once: it is let go as it is shown, so a second press finds none
    // (and nothing new is loaded before the next scene).
    std::shared_ptr<eng::Advert> shown = std::move(rewardedAd);
    shown->show([this](const eng::AdReward& reward) {
        // The amount the advert reports reaches only the log; what is paid is fixed by the
        // constants used in annapalkka.
        PrintStatus("Rewarded ad granted a reward: " + eng::formatGeneral(static_cast<float>(reward.amount)));
        onMainThread(&mainosnayta::annapalkka);
    });
}

// Pays according to the scene that is active when it runs. With 2 stored under "pensa", a ride
// sets the value to 3, while the garage raises it to 5 and adds 10000 coins.
void mainosnayta::annapalkka() {
    auto& prefs = eng::Preferences::instance();
    if (world().system<eng::SceneManager>().activeSceneIndex() != garageScene) {
        prefs.setInt("pensa", pensaPerReward);
        setText(world().find("menurestarttext2"), "Restart");
    } else {
        eng::logInfo("antoipalkan");
        coins = addCoins(garageReward);
        prefs.setInt("pensa", prefs.getInt("pensa") + pensaPerReward);
        setText(world().find("coins"), eng::plainDecimal(static_cast<long long>(coins)));
        world().find("doublecoins").transform().setLocalPosition(parked);
    }
    eng::logInfo("antoipalkan");
}

// ---- the kinds no part of the game uses ---------------------------------------------------

void mainosnayta::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    DestroyBannerAd();
    adverts().load(this, eng::AdKind::Banner, world().system<eng::Services>().settings().interstitialUnit,
                   CreateAdRequest(), [this](std::shared_ptr<eng::Advert> ad, const eng::ServiceError* error) {
                       // Error and missing advert share one branch, so the text must cope with a
                       // null error and falls back to "no advert". The banner is the one kind that
                       // raises the loaded and failed-to-load events.
                       if (error || !ad) {
                           PrintStatus("Banner view failed to load with error: " +
                                       (error ? error->message : std::string("no advert")));
                           raise(&mainosnayta::OnAdFailedToLoadEvent);
                           return;
                       }
                       PrintStatus("Banner view loaded an ad with response.");
                       bannerView = std::move(ad);
                       raise(&mainosnayta::OnAdLoadedEvent);
                   });
}

void mainosnayta::DestroyBannerAd() {
    if (!bannerView) return;
    PrintStatus("Destroying banner ad.");
    bannerView->destroy();
    bannerView.reset();
}

void mainosnayta::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    adverts().load(this, eng::AdKind::RewardedInterstitial, world().system<eng::Services>().settings().rewardedUnit,
                   CreateAdRequest(), [this](std::shared_ptr<eng::Advert> ad, const eng::ServiceError* error) {
                       if (error) {
                           PrintStatus("Rewarded Interstitial ad failed to load with error: " + error->message);
                           return;
                       }
                       if (!ad) {
                           PrintStatus("Rewarded Interstitial ad failed to load.");
                           return;
                       }
                       PrintStatus("Rewarded Interstitial ad loaded.");
                       rewardedInterstitialAd = std::move(ad);
                       attachHandlers(*rewardedInterstitialAd, "Rewarded Interstitial");
                   });
}

void mainosnayta::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->canShow()) {
        PrintStatus("Rewarded Interstitial ad is not ready yet.");
        return;
    }
    PrintStatus("Showing rewarded interstitial ad.");
    rewardedInterstitialAd->show([](const eng::AdReward& reward) {
        PrintStatus("Rewarded Interstitial ad granted a reward: " + eng::formatGeneral(static_cast<float>(reward.amount)));
    });
}

void mainosnayta::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    DestroyAppOpenAd();
    adverts().load(this, eng::AdKind::AppOpen, world().system<eng::Services>().settings().interstitialUnit,
                   CreateAdRequest(), [this](std::shared_ptr<eng::Advert> ad, const eng::ServiceError* error) {
                       if (error) {
                           PrintStatus("App open ad failed to load with error: " + error->message);
                           return;
                       }
                       if (!ad) {
                           PrintStatus("App open ad failed to load.");
                           return;
                       }
                       PrintStatus("App Open ad loaded.");
                       appOpenAd = std::move(ad);
                       attachHandlers(*appOpenAd, "App open");
                   });
    // Set when the request goes out, so the four hours include the loading time: a request at run
    // time 100 gives 14500.
    appOpenExpireTime = now() + APPOPEN_TIMEOUT;
}

// The null test comes first because canShow is called through the pointer. The comparison is
// strict, so an advert expiring at 14500 is already refused at exactly 14500. The const_cast is
// there because now() is not const.
bool mainosnayta::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->canShow() &&
           const_cast<mainosnayta*>(this)->now() < appOpenExpireTime;
}

void mainosnayta::ShowAppOpenAd() {
    // Returns without a log line, as this runs on each return to the foreground, whether or not an
    // app-open advert was ever loaded.
    if (!IsAppOpenAdAvailable()) return;
    PrintStatus("Showing app open ad.");
    appOpenAd->show();
}

void mainosnayta::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    PrintStatus("Destroying app open ad.");
    appOpenAd->destroy();
    appOpenAd.reset();
}

void mainosnayta::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    // The stand-in client has no inspector to open.
    PrintStatus("Ad inspector failed to open with error: no inspector in this client");
}

void mainosnayta::LoadUmpScene() {
    auto& scenes = world().system<eng::SceneManager>();
    // A negative index means there is no such scene to load; the call then ends with a log line
    // and the current scene stays.
    if (scenes.indexOf(umpSceneName) < 0) {
        PrintStatus(std::string("No consent-form scene \"") + umpSceneName + "\"");
        return;
    }
    scenes.loadScene(std::string_view(umpSceneName));
}

// The registry knows the members by these strings, so renaming a member in the class does not
// change the name it is reached by.
void registermainosnayta() {
    eng::Registry::instance()
        .component<mainosnayta>("mainosnayta")
        .field("OnAdLoadedEvent", &mainosnayta::OnAdLoadedEvent)
        .field("OnAdFailedToLoadEvent", &mainosnayta::OnAdFailedToLoadEvent)
        .field("OnAdOpeningEvent", &mainosnayta::OnAdOpeningEvent)
        .field("OnAdFailedToShowEvent", &mainosnayta::OnAdFailedToShowEvent)
        .field("OnUserEarnedRewardEvent", &mainosnayta::OnUserEarnedRewardEvent)
        .field("OnAdClosedEvent", &mainosnayta::OnAdClosedEvent)
        .field("coins", &mainosnayta::coins)
        .operation("ShowRewardedAd", &mainosnayta::ShowRewardedAd)
        .operation("ShowInterstitialAd", &mainosnayta::ShowInterstitialAd)
        .operation("DestroyInterstitialAd", &mainosnayta::DestroyInterstitialAd)
        .operation("RequestAndLoadInterstitialAd", &mainosnayta::RequestAndLoadInterstitialAd)
        .operation("RequestAndLoadRewardedAd", &mainosnayta::RequestAndLoadRewardedAd)
        .operation("annapalkka", &mainosnayta::annapalkka)
        .operation("RequestBannerAd", &mainosnayta::RequestBannerAd)
        .operation("DestroyBannerAd", &mainosnayta::DestroyBannerAd)
        .operation("RequestAndLoadRewardedInterstitialAd", &mainosnayta::RequestAndLoadRewardedInterstitialAd)
        .operation("ShowRewardedInterstitialAd", &mainosnayta::ShowRewardedInterstitialAd)
        .operation("RequestAndLoadAppOpenAd", &mainosnayta::RequestAndLoadAppOpenAd)
        .operation("ShowAppOpenAd", &mainosnayta::ShowAppOpenAd)
        .operation("DestroyAppOpenAd", &mainosnayta::DestroyAppOpenAd)
        .operation("OpenAdInspector", &mainosnayta::OpenAdInspector)
        .operation("LoadUmpScene", &mainosnayta::LoadUmpScene);
}

}  // namespace kaasu

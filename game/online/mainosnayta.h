#pragma once
// mainosnayta ("advert show"): on the scene object "mainos" of the garage and of every riding
// scene, so it starts again with each scene. It starts the advertising client, and once the
// client is ready loads one interstitial and one rewarded advert, once per scene. A control calls
// ShowRewardedAd; a watched rewarded advert grants `annapalkka`: 10000 coins and 3 `pensa` in the
// garage, `pensa` 3 and a restart label in a ride. The other advert kinds are wired as
// operations that no part of the game calls.
//
// The client answers on a thread of its own. Logging may happen there; everything that touches
// the game (the loads after start, the app-state handling, the reward, the scene events) is
// handed to the main thread, and work handed over for a component that has gone since is
// dropped. Consent is never asserted for the player: nothing in the game asks, so both consent
// values are given as false.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/operation_calls.h"
#include "engine/services/adverts.h"

namespace kaasu {

class mainosnayta : public eng::Component {
public:
    std::shared_ptr<eng::Advert> interstitialAd;
    std::shared_ptr<eng::Advert> rewardedAd;
    std::shared_ptr<eng::Advert> bannerView;
    std::shared_ptr<eng::Advert> rewardedInterstitialAd;
    std::shared_ptr<eng::Advert> appOpenAd;
    static constexpr double APPOPEN_TIMEOUT = 4.0 * 3600.0;   // seconds an app-open advert stays valid
    double appOpenExpireTime = 0.0;                           // run time when the held one expires

    eng::OperationCalls OnAdLoadedEvent;
    eng::OperationCalls OnAdFailedToLoadEvent;
    eng::OperationCalls OnAdOpeningEvent;
    eng::OperationCalls OnAdFailedToShowEvent;
    eng::OperationCalls OnUserEarnedRewardEvent;
    eng::OperationCalls OnAdClosedEvent;

    int coins = 0;   // the balance after the last reward

    void start() override;

    void HandleInitCompleteAction();
    void OnAppStateChanged(bool foreground);
    eng::AdRequest CreateAdRequest() const;

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void annapalkka();

    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void OpenAdInspector();
    void LoadUmpScene();

    static void PrintStatus(const std::string& message);

private:
    eng::Adverts& adverts();
    double now();
    // Runs work on the main thread at the next frame, unless this component has gone by then.
    void onMainThread(void (mainosnayta::*work)());
    // Raises a scene event on the main thread.
    void raise(eng::OperationCalls mainosnayta::*event);
    // The handlers of a loaded interstitial or rewarded advert; `kind` starts each log text.
    void attachHandlers(eng::Advert& advert, const std::string& kind);
};

void registermainosnayta();

}  // namespace kaasu

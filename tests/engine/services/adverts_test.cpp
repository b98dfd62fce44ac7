// The advert stand-in answers on its worker thread like the real client; what its handlers hand
// to the main-thread queue runs in the next frame. An advert shows once, for the watch time.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/services/local_adverts.h"
#include "tests/engine/services/services_fixture.h"

namespace {

using services_test::Asker;
using services_test::ServicesTest;

class AdvertsTest : public ServicesTest {
protected:
    // Loads a rewarded advert and waits for it; null on no fill or failure.
    std::shared_ptr<eng::Advert> loadRewarded(const eng::ServiceError** errorOut = nullptr) {
        std::shared_ptr<eng::Advert> ad;
        // Static so that the pointer given out through errorOut stays good after the return. The
        // next failing load overwrites it, so read it before loading again.
        static eng::ServiceError lastError;
        bool failed = false;
        live().adverts().load(nullptr, eng::AdKind::Rewarded, settings.rewardedUnit, eng::AdRequest{{"motorbike"}},
                              [&](std::shared_ptr<eng::Advert> a, const eng::ServiceError* e) {
                                  ad = std::move(a);
                                  // The error arrives as a pointer and is copied here, so nothing
                                  // depends on it after the callback ends.
                                  if (e) {
                                      lastError = *e;
                                      failed = true;
                                  }
                              });
        // The callback writes to locals of this method, so it has to run before the return; these
        // two frames give the worker's answer time to arrive.
        frames(2);
        // No fill and failure both return a null advert. The error tells them apart: null for no
        // fill, set for a failure.
        if (errorOut) *errorOut = failed ? &lastError : nullptr;
        return ad;
    }
};

TEST_F(AdvertsTest, CompletionsArriveOffTheMainThreadAndWhatTheyQueueRunsOnItNextFrame) {
    services();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id completedOn;
    std::thread::id queuedRanOn;
    // Different outcomes cannot hide behind the -1 defaults: if neither handler ran, the last
    // check would compare -1 with -1 + 1 = 0 and fail.
    std::int64_t queuedAt = -1, queuedRanAt = -1;
    live().adverts().initialise(nullptr, [&] {
        completedOn = std::this_thread::get_id();
        queuedAt = world.time().frameCount;
        live().adverts().runOnMainThread([&] {
            queuedRanOn = std::this_thread::get_id();
            queuedRanAt = world.time().frameCount;
        });
    });
    frames(3);
    EXPECT_NE(completedOn, mainThread);
    // Needed beside the check above it, since an id that was never set also differs from the main
    // thread's.
    EXPECT_EQ(completedOn, live().localAdverts().workerThread());
    EXPECT_EQ(queuedRanOn, mainThread);
    EXPECT_EQ(queuedRanAt, queuedAt + 1);
}

TEST_F(AdvertsTest, AShownAdvertPaysItsRewardOnceAndCannotShowAgain) {
    services(false);
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    std::atomic<int> rewards{0};
    ad->events.opened = [&] { events.push_back("opened"); };
    ad->events.impression = [&] { events.push_back("impression"); };
    ad->events.paid = [&](const std::string&, long long) { events.push_back("paid"); };
    ad->events.closed = [&] { events.push_back("closed"); };
    ad->events.failedToShow = [&](const eng::ServiceError&) { events.push_back("failed"); };
    ASSERT_TRUE(ad->canShow());
    ad->show([&](const eng::AdReward&) { ++rewards; });
    // canShow turns false inside show itself, before a frame has run, so a second press in the
    // same frame finds the advert used.
    EXPECT_FALSE(ad->canShow());
    EXPECT_FALSE(live().localAdverts().overlayLabel().empty());
    frames(30);   // half the watch time
    EXPECT_EQ(rewards, 0);
    // With 30 frames being half, the watch time is 60 frames, and 30 + 40 = 70 takes the advert
    // past its end.
    frames(40);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(live().localAdverts().overlayLabel().empty());
    // The second show is answered through failedToShow, which adds the final "failed" to the
    // events. Waiting 70 frames, longer than a full watch, shows that no late reward follows.
    ad->show([&](const eng::AdReward&) { ++rewards; });
    frames(70);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed", "failed"}));
    const auto report = live().report()["ads"];
    // The report lists one show although show was called twice, so a refused one is not counted.
    EXPECT_EQ(report["shows"], nlohmann::json::array({"rewarded"}));
    EXPECT_EQ(report["rewards"], nlohmann::json::array({"rewarded"}));
}

TEST_F(AdvertsTest, ASkippedAdvertClosesWithoutItsReward) {
    // Settings are taken up by services(), so they are changed before it is called.
    settings.adsSkip = true;
    services();
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    bool closed = false;
    int rewards = 0;
    ad->events.closed = [&] { closed = true; };
    ad->show([&](const eng::AdReward&) { ++rewards; });
    frames(120);
    // Without this check, zero rewards could simply mean that the advert was still on screen.
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(live().report()["ads"]["rewards"].empty());
}

TEST_F(AdvertsTest, NoFillIsNotAnErrorWhileInjectedFailuresAre) {
    const eng::ServiceError* error = nullptr;
    settings.adsFill = false;
    services();
    EXPECT_FALSE(loadRewarded(&error));
    EXPECT_EQ(error, nullptr);

    settings.adsFill = true;
    settings.adsFail = "load";
    services();
    EXPECT_FALSE(loadRewarded(&error));
    ASSERT_NE(error, nullptr);

    // A "show" failure leaves loading intact: the advert arrives as usual and the error comes
    // through failedToShow.
    settings.adsFail = "show";
    services();
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    bool failed = false;
    ad->events.failedToShow = [&](const eng::ServiceError&) { failed = true; };
    ad->show();
    frames(2);
    EXPECT_TRUE(failed);
}

TEST_F(AdvertsTest, AnswersForADestroyedOwnerAreDropped) {
    services();
    auto asker = std::make_unique<Asker>();
    bool answered = false;
    // Here the request has an owner, where the other tests pass nullptr and still get their
    // answers. The owner is destroyed before a frame runs, so the answer finds it gone.
    live().adverts().load(eng::Ref<eng::Object>(asker.get()), eng::AdKind::Interstitial, "unit", {},
                          [&](std::shared_ptr<eng::Advert>, const eng::ServiceError*) { answered = true; });
    asker.reset();
    frames(3);
    EXPECT_FALSE(answered);
}

TEST_F(AdvertsTest, FocusChangesReachTheAppStateHandlerOffTheMainThread) {
    services();
    std::vector<bool> states;
    std::thread::id on;
    live().adverts().setAppStateHandler(nullptr, [&](bool foreground) {
        states.push_back(foreground);
        on = std::this_thread::get_id();
    });
    live().windowFocusChanged(false);
    live().windowFocusChanged(true);
    frames(2);
    // Also proves that the handler ran, without which the thread id below would be unset and still
    // differ from this thread's.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_NE(on, std::this_thread::get_id());
}

}  // namespace

/*
 * Checks how ClipLibrary hands out clips by name, whether their samples are given at once,
 * promised for later or made on demand. The tests register makers, then watch through isReady,
 * tryFind and counters when a maker runs and how often. A lookup is where a clip is settled: it
 * waits for one in the making or gets it made, and later lookups share the result. Makers may run
 * on other threads, so the flags and counters they share with the tests are atomic.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace eng {
namespace {

TEST(ClipLibrary, FindsClipsByNameAndReturnsNullForUnknownNames) {
    ClipLibrary library;
    library.add("coin", {0.1f, 0.2f});
    const ClipRef coin = library.tryFind("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->samples.size(), 2u);
    EXPECT_EQ(library.tryFind("Coin"), nullptr) << "names are exact";
    EXPECT_EQ(library.tryFind("missing"), nullptr);

    // Replacing a clip leaves holders of the old one with a valid clip.
    library.add("coin", {0.3f});
    // The old reference still sees its two samples, while a new lookup gets the one-sample
    // replacement.
    EXPECT_EQ(coin->samples.size(), 2u);
    EXPECT_EQ(library.tryFind("coin")->samples.size(), 1u);
}

TEST(ClipLibrary, PendingClipIsKnownAtOnceAndLookupWaitsForIt) {
    ClipLibrary library;
    // Holds the maker back until the test lets it go, so that isReady is false below by design and
    // not by lucky timing.
    std::atomic<bool> release{false};
    library.addLater("music", [&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<float>(100, 0.25f);
    });
    EXPECT_TRUE(library.contains("music"));
    EXPECT_FALSE(library.isReady("music"));
    EXPECT_EQ(library.names(), std::vector<std::string>{"music"});

    // The release has to come from another thread, because this one is about to block in tryFind.
    // The 20 ms make it likely that the lookup is already waiting by then.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    const ClipRef music = library.tryFind("music");
    // Joined before the assertion: a failed ASSERT returns at once, and destroying a thread that
    // is still joinable ends the program.
    opener.join();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "music");
    EXPECT_EQ(music->samples.size(), 100u);
    EXPECT_TRUE(library.isReady("music"));
    EXPECT_EQ(library.tryFind("music"), music) << "made once, shared after";
}

TEST(ClipLibrary, OnDemandClipIsMadeOnceHoweverManyThreadsAskAtOnce) {
    ClipLibrary library;
    std::atomic<int> made{0};
    library.addOnDemand("coin", [&] {
        ++made;
        // Keeps the making under way long enough for the other askers to arrive in the middle of
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<float>(50, 0.5f);
    }, ClipMaking::OnLookup);
    EXPECT_EQ(made, 0) << "nothing is made until it is needed";
    EXPECT_TRUE(library.isReady("coin")) << "a lookup makes it without waiting on another thread";

    // Sized before the threads start, so each one writes its own element without a lock and the
    // references to the elements stay valid.
    std::vector<ClipRef> found(4);
    std::vector<std::thread> askers;
    for (ClipRef& f : found) askers.emplace_back([&] { f = library.tryFind("coin"); });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(made, 1);
    for (const ClipRef& f : found) EXPECT_EQ(f, found[0]);
    ASSERT_NE(found[0], nullptr);
    EXPECT_EQ(found[0]->samples.size(), 50u);
}

TEST(ClipLibrary, BackgroundClipStartsWhenAskedAboutUnlessHeld) {
    ClipLibrary library;
    std::atomic<int> made{0};
    library.addOnDemand("music", [&] {
        ++made;
        return std::vector<float>(10, 0.1f);
    }, ClipMaking::InBackground);
    library.holdBackground(true);
    EXPECT_FALSE(library.isReady("music"));
    // Without this pause the count could read 0 merely because a wrongly started thread had not
    // run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(made, 0) << "held: the question starts nothing";

    library.holdBackground(false);
    // The same question both starts the making and answers false; the lookup that follows waits
    // for that work, which keeps the count at 1.
    EXPECT_FALSE(library.isReady("music")) << "started now, on its own thread";
    const ClipRef music = library.tryFind("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->samples.size(), 10u);
    EXPECT_TRUE(library.isReady("music"));
    EXPECT_EQ(made, 1);
}

// Holding stops isReady from starting the work, but a lookup must still get its clip or it would
// wait for something that never begins.
TEST(ClipLibrary, HeldBackgroundClipIsStillMadeForALookup) {
    ClipLibrary library;
    library.holdBackground(true);
    library.addOnDemand("music", [] { return std::vector<float>(3, 0.1f); }, ClipMaking::InBackground);
    const ClipRef music = library.tryFind("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->samples.size(), 3u);
}

TEST(ClipLibrary, MakingAheadLeavesEveryOnDemandClipMadeAndAFailedMakerThrowsOnlyToItsLookup) {
    ClipLibrary library;
    std::atomic<int> made{0};
    for (const char* name : {"a", "b", "c"})
        library.addOnDemand(name, [&] {
            ++made;
            return std::vector<float>(4, 0.2f);
        }, ClipMaking::OnLookup);
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    library.addOnDemand("broken", []() -> std::vector<float> { throw std::runtime_error("no"); },
                        ClipMaking::OnLookup);
    EXPECT_THROW(library.tryFind("broken"), std::runtime_error);
    library.makeAheadInBackground();
    library.makeAheadInBackground();  // a second call starts no second thread
    for (const char* name : {"a", "b", "c"}) EXPECT_NE(library.tryFind(name), nullptr);
    EXPECT_EQ(made, 3) << "each clip made once, whether ahead or by the lookup";
}

TEST(ClipLibrary, DestroyedWhileMakingAheadStopsCleanly) {
    // Declared outside the block so that it outlives the library and can be read after the library
    // is gone.
    std::atomic<int> made{0};
    {
        ClipLibrary library;
        for (int i = 0; i < 50; ++i)
            library.addOnDemand("clip" + std::to_string(i), [&] {
                ++made;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return std::vector<float>(4, 0.2f);
            }, ClipMaking::OnLookup);
        library.makeAheadInBackground();
    }
    // Fifty makers at 2 ms each need at least 100 ms one after another, while the library is
    // destroyed right after the work starts. A destructor that finished all the work first would
    // bring the count to 50.
    EXPECT_LT(made, 50) << "the library's end stops the work ahead";
}

}  // namespace
}  // namespace eng

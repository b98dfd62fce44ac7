/*
 * Exercises the clip library through its public calls. Clips added with their samples are found by
 * exact name and handed out as shared references that outlive a replacement. Clips added with a
 * maker function are listed before they exist, and looking one up blocks until the maker returns.
 * The pending test holds its maker on a flag so that this in-between state can be observed.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
    EXPECT_EQ(coin->samples.size(), 2u);
    EXPECT_EQ(library.tryFind("coin")->samples.size(), 1u);
}

TEST(ClipLibrary, PendingClipIsKnownAtOnceAndLookupWaitsForIt) {
    ClipLibrary library;
    std::atomic<bool> release{false};
    library.addLater("music", [&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::vector<float>(100, 0.25f);
    });
    EXPECT_TRUE(library.contains("music"));
    // The maker loops until release is set, so the clip cannot become ready before this check.
    EXPECT_FALSE(library.isReady("music"));
    EXPECT_EQ(library.names(), std::vector<std::string>{"music"});

    // The release has to come from another thread, because tryFind below blocks this one. The
    // delay makes it likely that the lookup is already waiting.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    const ClipRef music = library.tryFind("music");
    opener.join();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "music");
    EXPECT_EQ(music->samples.size(), 100u);
    EXPECT_TRUE(library.isReady("music"));
    EXPECT_EQ(library.tryFind("music"), music) << "made once, shared after";
}

}  // namespace
}  // namespace eng

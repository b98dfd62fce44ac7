// The clip cache: what is stored comes back bit for bit; anything damaged, foreign or of another
// version reads as absent, so the clip is made again rather than played wrong.
#include "engine/audio/clip_cache.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so two tests running at the same time in
        // separate processes do not clear each other's files.
        root = fs::path(::testing::TempDir()) /
               ("clip_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, and its leftover clip would make the first
        // load in a test find something.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    const std::vector<float> samples{0.0f, 0.25f, -0.5f, 1.0f, -1.0f};
};

TEST_F(ClipCacheTest, StoredSamplesComeBackExactly) {
    const ClipCache cache(root.string(), "3");
    EXPECT_FALSE(cache.load("coin").has_value());
    ASSERT_TRUE(cache.store("coin", samples));
    const auto back = cache.load("coin");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, samples);
    EXPECT_TRUE(fs::exists(root / "clips-3" / "coin.clip"));
    EXPECT_FALSE(ClipCache(root.string(), "4").load("coin").has_value()) << "another version starts empty";
}

TEST_F(ClipCacheTest, DamagedFilesReadAsAbsent) {
    const ClipCache cache(root.string(), "1");
    ASSERT_TRUE(cache.store("coin", samples));
    const fs::path file = root / "clips-1" / "coin.clip";
    // Taken once for all the damages: each pass stores the same samples again, so the undamaged
    // size stays the same.
    const auto whole = fs::file_size(file);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&, std::uintmax_t);
    };
    // Cutting 3 bytes leaves a broken last float, while growing by 4 adds exactly one zero-filled
    // float, so a test for whole floats alone would let it through.
    const Damage damages[] = {
        {"cut short", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n - 3); }},
        {"grown", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n + 4); }},
        {"a sample changed",
         [](const fs::path& f, std::uintmax_t) {
             // Opening for both in and out keeps the contents; out alone would empty the file
             // first.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites the single byte at offset 20 and leaves the length as it was, so
             // comparing sizes cannot reveal this damage.
             io.seekp(8 + 8 + 4);
             io.put('\x7f');
         }},
        {"not ours",
         [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "RIFF...."; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Every damage must start from a whole file, so this also shows that store replaces a
        // damaged one.
        ASSERT_TRUE(cache.store("coin", samples));
        d.apply(file, whole);
        EXPECT_FALSE(cache.load("coin").has_value());
    }
}

TEST_F(ClipCacheTest, NamesUnfitForAFileAndAnUnwritableFolderAreNotCached) {
    const ClipCache cache(root.string(), "1");
    EXPECT_FALSE(cache.store("../escape", samples));
    EXPECT_FALSE(cache.store("", samples));
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape.clip"));
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // cache tries to use its path as a folder.
    std::ofstream(root.string() + "_file") << "x";  // a file where the folder should go
    const ClipCache blocked(root.string() + "_file", "1");
    EXPECT_FALSE(blocked.store("coin", samples));
    EXPECT_FALSE(blocked.load("coin").has_value());
    fs::remove(root.string() + "_file");
    EXPECT_TRUE(ClipCache("", "1").folder().empty());
}

TEST_F(ClipCacheTest, AGameClipMadeOnceIsKeptAndTheNextStartReadsIt) {
    // Opened with the synthesizer's own version, since the version is part of the folder name and
    // any other would look in a different folder.
    const ClipCache cache(root.string(), synthesizerVersion);
    {
        ClipLibrary first;
        synthesizeGameClips(first, {.music = false, .cacheFolder = root.string()});
        // The lookup is what gets the clip made and stored; "crash" is never looked up, which is
        // why it is absent below.
        ASSERT_NE(first.tryFind("coin"), nullptr);
    }
    const std::optional<std::vector<float>> kept = cache.load("coin");
    ASSERT_TRUE(kept.has_value()) << "a clip made is kept";
    const std::vector<float> made = synthesizeClip("coin");
    ASSERT_EQ(kept->size(), made.size());
    // Compares bits, where comparing floats would take 0.0 and -0.0 as equal. The size check above
    // keeps the read within both buffers.
    EXPECT_EQ(std::memcmp(kept->data(), made.data(), made.size() * sizeof(float)), 0);
    EXPECT_FALSE(cache.load("crash").has_value()) << "a clip never played is not made";

    // The next start reads the file rather than making the clip: a marked file shows it.
    ASSERT_TRUE(cache.store("coin", samples));
    ClipLibrary next;
    synthesizeGameClips(next, {.music = false, .cacheFolder = root.string()});
    const ClipRef coin = next.tryFind("coin");
    ASSERT_NE(coin, nullptr);
    // Five samples can only have come from the file, as the real clip is far longer.
    EXPECT_EQ(coin->samples, samples);
}

}  // namespace
}  // namespace eng

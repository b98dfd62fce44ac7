// Baked tiles kept between runs: a second bake of the same colliders reads them back and gives
// the same mesh; changed colliders or a damaged file bake afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_tile_cache.h"
#include "nav_scene.h"

namespace eng {
namespace {

using test::NavScene;
namespace fs = std::filesystem;

class NavTileCache : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this test's own: ctest runs the cases of this suite side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = (fs::path(::testing::TempDir()) /
                  ("nav_tile_cache_" + std::string(test->name()) + "_" + std::to_string(::getpid())))
                     .string();
        fs::remove_all(folder);
        NavMesh::tileCacheFolder() = folder;
    }
    void TearDown() override {
        NavMesh::tileCacheFolder().clear();
        NavMesh::shippedTileFolder().clear();
        fs::remove_all(folder);
        if (!shipped.empty()) fs::remove_all(shipped);
    }
    // Bakes the block once into the user cache and moves the file to a shipped folder of its own,
    // as the build would have left it: the mesh and the file's key.
    std::pair<int, float> shipBlock(std::uint64_t& key) {
        const auto mesh = bakeBlock();
        shipped = folder + "_shipped";
        fs::remove_all(shipped);
        fs::create_directories(shipped);
        const fs::path file = files().at(0);
        key = std::stoull(file.stem().string().substr(std::string("navtiles-").size()), nullptr, 16);
        fs::rename(file, fs::path(shipped) / file.filename());
        NavMesh::shippedTileFolder() = shipped;
        return mesh;
    }
    // Polygons and the path round the block: what a bake gives.
    static std::pair<int, float> bakeBlock(Vec3 at = {0.0f, 0.0f, 0.0f}) {
        NavScene s;
        s.block();
        if (at != Vec3(0.0f)) s.box("second", at + Vec3(0.0f, 2.5f, 0.0f), {6.0f, 5.0f, 6.0f});
        s.bake();
        return {s.nav().mesh()->polygonCount(), s.nav().findPath({-30.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}).length};
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }
    std::string folder;
    std::string shipped;
};

TEST_F(NavTileCache, TheSecondBakeReadsTheTilesBackAndGivesTheSameMesh) {
    const auto first = bakeBlock();
    ASSERT_EQ(files().size(), 1u);
    EXPECT_FALSE(loadNavTiles(folder, 0).has_value()) << "another key finds nothing";
    const fs::path file = files()[0];
    const auto written = fs::last_write_time(file);

    const auto second = bakeBlock();
    EXPECT_EQ(second, first);
    EXPECT_EQ(fs::last_write_time(file), written) << "read back, not baked and written again";
    EXPECT_EQ(files().size(), 1u) << "no second file for the same colliders";

    const auto moved = bakeBlock({20.0f, 0.0f, 20.0f});
    EXPECT_NE(moved.first, first.first);
    EXPECT_EQ(files().size(), 2u) << "other colliders, other tiles";
}

TEST_F(NavTileCache, ADamagedFileIsBakedAgain) {
    const auto first = bakeBlock();
    const fs::path file = files().at(0);
    const auto whole = fs::file_size(file);
    for (const std::uintmax_t cut : {whole - 1, whole / 2, std::uintmax_t{4}}) {
        SCOPED_TRACE(cut);
        fs::resize_file(file, cut);
        EXPECT_EQ(bakeBlock(), first);
        EXPECT_EQ(fs::file_size(file), whole) << "written whole again";
    }
    {
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(static_cast<std::streamoff>(whole / 2));
        io.put('\x5a');
    }
    EXPECT_EQ(bakeBlock(), first);
}

TEST_F(NavTileCache, ShippedTilesAreReadBeforeTheUserCacheAndNeverWritten) {
    std::uint64_t key = 0;
    const auto whole = shipBlock(key);
    const fs::path file = fs::path(shipped) / fs::directory_iterator(shipped)->path().filename();
    const auto written = fs::last_write_time(file);

    EXPECT_EQ(bakeBlock(), whole);
    EXPECT_TRUE(files().empty()) << "read from the shipped folder: nothing baked into the user cache";

    // The user cache holds a good file under the same key with a tile short: the shipped one wins.
    std::vector<NavCachedTile> tiles = loadNavTiles(shipped, key).value();
    ASSERT_FALSE(tiles.empty());
    tiles.pop_back();
    ASSERT_TRUE(storeNavTiles(folder, key, tiles));
    EXPECT_EQ(bakeBlock(), whole);
    NavMesh::shippedTileFolder().clear();
    EXPECT_NE(bakeBlock().first, whole.first) << "the short file is what the user cache alone gives";
    EXPECT_EQ(fs::last_write_time(file), written);
}

TEST_F(NavTileCache, ADamagedShippedFileIsBakedAndKeptInTheUserCache) {
    std::uint64_t key = 0;
    const auto whole = shipBlock(key);
    const fs::path file = fs::path(shipped) / fs::directory_iterator(shipped)->path().filename();
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);

    EXPECT_EQ(bakeBlock(), whole);
    ASSERT_EQ(files().size(), 1u) << "baked afresh and kept in the user cache";
    EXPECT_EQ(files()[0].filename(), file.filename()) << "under the same key";
    EXPECT_EQ(fs::file_size(file), size / 2) << "the shipped folder is never written";
}

}  // namespace
}  // namespace eng

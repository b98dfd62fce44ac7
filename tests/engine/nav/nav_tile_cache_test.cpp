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
        fs::remove_all(folder);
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

}  // namespace
}  // namespace eng

// kaasu --bake-nav DIR: the build's bake of the towns' navigation tiles. A town reads them from
// there instead of baking, and they are byte for byte what a bake at the first start keeps in
// the user's cache, so the ride is the same either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "kaasu_run.h"

namespace {

namespace fs = std::filesystem;
using kaasu_test::KaasuRun;
using kaasu_test::slurp;

class NavBakeRun : public kaasu_test::KaasuRunTest {
protected:
    static std::set<std::string> tileNames(const fs::path& folder) {
        std::set<std::string> out;
        if (fs::is_directory(folder))
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().extension() == ".bin") out.insert(e.path().filename().string());
        return out;
    }
    // A headless ride of map 10 with its own user cache folder and the given shipped folder.
    KaasuRun ride(const std::string& name, const fs::path& shippedFolder) const {
        return run("--headless --map 10 --bike 0 --autopilot --seconds 2 --report --prefs " + (dir / (name + ".db")).string(),
                   "KAASU_NAV_TILES=" + shippedFolder.string() + " XDG_CACHE_HOME=" + (dir / name).string() +
                       " XDG_DATA_HOME=" + (dir / name / "data").string());
    }
};

TEST_F(NavBakeRun, TheBuildsTilesAreWhatTheFirstStartWouldBakeAndAreReadInstead) {
    const fs::path shipped = dir / "shipped";
    // Tiles of a town that has since changed are cleared away by the next bake.
    fs::create_directories(shipped);
    kaasu_test::KaasuRunTest::file("shipped/navtiles-0000000000000001.bin", "old");
    const KaasuRun bake = run("--bake-nav " + shipped.string());
    ASSERT_EQ(bake.code, 0) << bake.err;
    const std::set<std::string> baked = tileNames(shipped);
    EXPECT_EQ(baked.size(), 4u) << "newcity, nightcity and pelicity in both placements";
    EXPECT_FALSE(baked.count("navtiles-0000000000000001.bin"));

    const KaasuRun withTiles = ride("with", shipped);
    ASSERT_EQ(withTiles.code, 0) << withTiles.err;
    EXPECT_TRUE(tileNames(dir / "with" / "kaasu" / "nav").empty()) << "read from the shipped folder, not baked";

    const fs::path none = dir / "none";
    fs::create_directories(none);
    const KaasuRun fresh = ride("fresh", none);
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    const std::set<std::string> kept = tileNames(dir / "fresh" / "kaasu" / "nav");
    ASSERT_EQ(kept.size(), 1u);
    const std::string name = *kept.begin();
    EXPECT_TRUE(baked.count(name)) << "the same key";
    EXPECT_EQ(slurp(dir / "fresh" / "kaasu" / "nav" / name), slurp(shipped / name)) << "the same bytes";
    EXPECT_GT(fresh.report()["navmesh"]["polygons"].get<int>(), 0);
    EXPECT_EQ(withTiles.out, fresh.out) << "the same ride";
}

}  // namespace

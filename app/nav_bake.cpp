#include "app/nav_bake.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "app/game_loop.h"
#include "app/options.h"
#include "engine/core/time.h"

namespace kaasu {
namespace {

namespace fs = std::filesystem;

std::set<fs::path> tileFiles(const fs::path& folder) {
    std::set<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("navtiles-", 0) == 0 && it->path().extension() == ".bin") out.insert(it->path());
    }
    return out;
}

}  // namespace

const std::vector<int>& navBakedMaps() {
    static const std::vector<int> maps{1, 10, 13, 100};
    return maps;
}

std::string shippedNavFolder() {
    if (const char* env = std::getenv("KAASU_NAV_TILES")) return env;
#ifdef KAASU_NAV_TILES_DIR
    return KAASU_NAV_TILES_DIR;
#else
    return {};
#endif
}

int bakeShippedNav(const std::string& folder) {
    const fs::path dir(folder);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "kaasu: --bake-nav: cannot make folder %s\n", folder.c_str());
        return 1;
    }
    // Tiles of towns that have changed since the last bake would never be found again.
    for (const fs::path& old : tileFiles(dir)) fs::remove(old, ec);
    const fs::path prefs = dir / "bake-prefs.db";
    int code = 0;
    for (const int map : navBakedMaps()) {
        const std::set<fs::path> before = tileFiles(dir);
        Options run;
        run.headless = true;
        run.map = map;
        run.seconds = eng::Time::headlessFrame;   // the town's surface bakes as the scene starts
        run.prefsPath = prefs.string();
        run.bakeNavFolder = folder;
        if (runGame(run) != 0) {
            std::fprintf(stderr, "kaasu: --bake-nav: the run of map %d failed\n", map);
            code = 1;
        } else if (tileFiles(dir).size() == before.size()) {
            // Every map in the list has a town of its own: one without tiles means the list is out of date.
            std::fprintf(stderr, "kaasu: --bake-nav: map %d baked no navigation tiles of its own\n", map);
            code = 1;
        }
        fs::remove(prefs, ec);
    }
    return code;
}

}  // namespace kaasu

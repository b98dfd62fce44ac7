#pragma once
// The navigation tiles of the game's towns, baked when the game is built instead of on the
// player's machine at the first start. They are the very files a bake at run time would keep in
// the user's cache, under the same keys, so a town changed since the build simply finds none.
#include <string>
#include <vector>

namespace kaasu {

// The maps whose towns carry a navigation surface: newcity (1), nightcity (10) and pelicity in its
// two placements (13, and the challenge levels, which all share one: 100 stands for them).
const std::vector<int>& navBakedMaps();

// Where the game looks for the tiles baked with it: $KAASU_NAV_TILES when set (empty: nowhere),
// else the build's folder.
std::string shippedNavFolder();

// Bakes the tiles of navBakedMaps() into `folder` (made if missing; tiles of an earlier bake are
// removed first) with a headless run of each map. 0 when every map left its tiles there; else 1,
// with the reason on stderr.
int bakeShippedNav(const std::string& folder);

}  // namespace kaasu

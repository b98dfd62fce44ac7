/*
 * A press on an open level stores its map number, returns the clock to normal speed and leaves the
 * background load to `levelloader`.
 */
#include "game/ride/openchallengee.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/ride/levelloader.h"

namespace kaasu {

namespace {
constexpr int firstChallengeMap = 100;
constexpr int ridingScene = 1;
}  // namespace

void openchallengee::clickmee() {
    if (isopen != 1) return;   // a closed level ignores the press
    // Index 0 gives map 100 and index 7 gives 107. `startchallenge` counts from 101, so its number
    // 0 and index 1 here share a map.
    eng::Preferences::instance().setInt("maa", levelnumber + firstChallengeMap);
    world().time().timeScale = 1.0f;
    world().find("levelloader").component<levelloader>().LoadLevel(ridingScene);
}

void openchallengee::checkmee() {}

void registeropenchallengee() {
    eng::Registry::instance()
        .component<openchallengee>("openchallengee")
        .field("levelnumber", &openchallengee::levelnumber)
        .field("isopen", &openchallengee::isopen)
        .operation("clickmee", &openchallengee::clickmee)
        .operation("checkmee", &openchallengee::checkmee);
}

}  // namespace kaasu

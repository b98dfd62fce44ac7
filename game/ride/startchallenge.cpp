/*
 * Turns a press on a challenge button into a ride: two checks can drop the press, then the choice
 * is stored and the riding scene loaded. Level and bike travel as the preferences `maa` and
 * `mopo`, so both are written before handOverRide and loadScene run. A press that fails a check
 * writes nothing.
 */
#include "game/ride/startchallenge.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/garage/bike_locks.h"
#include "game/garage/rendercamera.h"
#include "game/garage/ride_handover.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
// Added to the button's number to give `maa`: number 0 gives 101, number 3 gives 104.
constexpr int firstStartMap = 101;
constexpr int ridingScene = 1;
}  // namespace

// Looked up afresh on each call, so the lock check and the stored `mopo` follow the showroom's
// current bike.
int startchallenge::shownBike() { return world().find("renderplace").component<rendercamera>().mopo; }

void startchallenge::click() {
    if (islocked != 0) return;
    if (!isBikeOpen(shownBike())) return;   // a locked bike is looked at, not ridden
    eng::World& w = world();
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("maa", challengenumber + firstStartMap);
    prefs.setInt("mopo", shownBike());
    w.find("bikespawn").component<kaasu::bikespawn>().makeloading();
    if (challengenumber == 0) prefs.setInt("maxlavalevel", 0);
    handOverRide(w);
    w.system<eng::SceneManager>().loadScene(ridingScene);
}

void registerstartchallenge() {
    eng::Registry::instance()
        .component<startchallenge>("startchallenge")
        .field("challengenumber", &startchallenge::challengenumber)
        .field("islocked", &startchallenge::islocked)
        .field("myrecord", &startchallenge::myrecord)
        .field("targettimetogold", &startchallenge::targettimetogold)
        .field("gold", &startchallenge::gold)
        .field("silver", &startchallenge::silver)
        .field("brown", &startchallenge::brown)
        .field("islava", &startchallenge::islava)
        .field("aika1", &startchallenge::aika1)
        .field("aika2", &startchallenge::aika2)
        .field("bikespawn", &startchallenge::bikespawn)
        .field("pressed", &startchallenge::pressed)
        .operation("click", &startchallenge::click);
}

}  // namespace kaasu

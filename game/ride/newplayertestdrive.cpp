/*
 * One button press saves the bike and map choice as preferences, then hands the ride over and
 * switches scene.
 */
#include "game/ride/newplayertestdrive.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/garage/ride_handover.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {
constexpr int testDriveBike = 14;
// Matches no case of gamemenu::sceneOfMap, which returns -1 for it, so changing a setting during
// the test drive saves it without reloading the scene.
constexpr int testDriveMap = 3000;
constexpr int ridingScene = 1;
const eng::Vec3 buttonParked{9990.0f, -200.0f, 0.0f};
}  // namespace

void newplayertestdrive::starttestdrive() {
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("mopo", testDriveBike);
    prefs.setInt("maa", testDriveMap);
    // The button is moved away, not deactivated, before the scene lookups and the load that
    // follow.
    transform().setLocalPosition(buttonParked);
    world().find("bikespawn").component<bikespawn>().makeloading();
    handOverRide(world());   // bike 14's own ratings, not those of the bike on show
    world().system<eng::SceneManager>().loadScene(ridingScene);
}

void registernewplayertestdrive() {
    eng::Registry::instance()
        .component<newplayertestdrive>("newplayertestdrive")
        .operation("starttestdrive", &newplayertestdrive::starttestdrive);
}

}  // namespace kaasu

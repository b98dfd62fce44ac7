#include "game/ride/restart.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

using eng::Vec3;

namespace {
constexpr int endlessHighwayMap = 11;
constexpr int endlessRoadMap = 12;
constexpr int endlessHighwayScene = 3;
constexpr int endlessRoadScene = 4;
const Vec3 menuParked{9990.0f, 0.0f, 0.0f};
const Vec3 refillParked{9999.0f, -20.0f, 0.0f};
}  // namespace

void restart::restart2() {
    eng::World& w = world();
    const int maa = eng::Preferences::instance().getInt("maa");
    // The two endless maps build their road as the ride goes, so a restart loads them afresh.
    if (maa == endlessHighwayMap || maa == endlessRoadMap) {
        w.find("mopo").component<BikeControl>().savetaodo();
        w.time().timeScale = 1.0f;
        w.system<eng::SceneManager>().loadScene(maa == endlessHighwayMap ? endlessHighwayScene : endlessRoadScene);
        return;
    }
    // In place. `maa` stays as it is, so a level whose finish already raised it restarts at the
    // next level.
    setText(w.find("menurestarttext"), "Restart");
    eng::Transform& menu = w.find("gamemenu").transform();
    menu.child(3).gameObject().setActive(false);
    menu.child(0).gameObject().setActive(true);
    w.find("mopo").component<BikeControl>().savetaodo();
    w.time().timeScale = 1.0f;
    w.find("bikespawn").component<bikespawn>().restartmopo();
    menu.setLocalPosition(menuParked);
}

void restart::plusone() { eng::Preferences::instance().setInt("howmany", howmany + 1); }

// The counter is written as it is: this does not count down.
void restart::minusone() { eng::Preferences::instance().setInt("howmany", howmany); }

void restart::fill5() {
    howmany = maxnumber;
    eng::World& w = world();
    w.find("gasbutton").transform().setLocalPosition(gasposition);
    w.find("refillwindow").transform().setLocalPosition(refillParked);
}

void restart::isold() {
    isoldnow = 1;
    maxnumber = 5;
}

void restart::removeall() { eng::Preferences::instance().deleteAll(); }

void registerrestart() {
    eng::Registry::instance()
        .component<restart>("restart")
        .field("howmany", &restart::howmany)
        .field("maxnumber", &restart::maxnumber)
        .field("gasposition", &restart::gasposition)
        .field("isoldnow", &restart::isoldnow)
        .field("isadsend", &restart::isadsend)
        .field("tonextlevel", &restart::tonextlevel)
        .operation("restart2", &restart::restart2)
        .operation("plusone", &restart::plusone)
        .operation("minusone", &restart::minusone)
        .operation("fill5", &restart::fill5)
        .operation("isold", &restart::isold)
        .operation("removeall", &restart::removeall);
}

}  // namespace kaasu

#include "game/ride/gamemenu.h"

#include <string_view>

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
// Where the layout parks the buttons a setting does not use: off screen, never drawn or hit.
const Vec3 gearsParked{9999.0f, -20.0f, 0.0f};
const Vec3 leanParked{9999.0f, 9990.0f, 0.0f};
// With steering buttons the buttons of the right-hand column move up to clear the lean buttons.
constexpr float steeringButtonsLift = 120.0f;

void moveTo(eng::GameObject* o, Vec3 local) {
    if (o) o->transform().setLocalPosition(local);
}

void lift(eng::GameObject* o, float dy) {
    if (!o) return;
    Vec3 p = o->transform().localPosition();
    p.y += dy;
    o->transform().setLocalPosition(p);
}
}  // namespace

int gamemenu::sceneOfMap(int maa) {
    if (maa < 10 || maa == 13) return 1;
    if (maa == 10) return 2;
    if (maa == 11) return 3;
    if (maa == 12) return 4;
    return -1;
}

void gamemenu::start() {
    auto& prefs = eng::Preferences::instance();
    gears = prefs.getInt("gears");
    tilting = prefs.getInt("tilting");
    eng::World& w = world();
    // The controls are looked up guarded: a scene without one of them still lays out the others.
    eng::GameObject* gearup = w.tryFind("gearup");
    eng::GameObject* geardown = w.tryFind("geardown");
    if (gears == 1) {
        if (eng::GameObject* t = w.tryFind("gearstext")) setText(*t, "Gears:\nManual");
    } else {
        // The automatic box has no gear buttons; with tilt steering the front brake takes the
        // place of the gear-up button.
        if (tilting == 0)
            if (eng::GameObject* brake = w.tryFind("Brake2place"); brake && gearup)
                brake->transform().setLocalPosition(gearup->transform().localPosition());
        moveTo(geardown, gearsParked);
        moveTo(gearup, gearsParked);
    }
    if (tilting != 0) {
        if (eng::GameObject* t = w.tryFind("controlmodetext")) setText(*t, "Steering:\nButton");
        for (const char* name : {"geardown", "gearup", "leanforward", "leanback"}) lift(w.tryFind(name), steeringButtonsLift);
    } else {
        moveTo(w.tryFind("leanright"), leanParked);
        moveTo(w.tryFind("leanleft"), leanParked);
    }
}

void gamemenu::showSetting(const char* key, int value) {
    // The label names the setting now saved: on the maps that do not reload it is the one the
    // next ride takes, not the one this ride still runs with.
    const bool gearbox = std::string_view(key) == "gears";
    const char* label = gearbox ? (value == 1 ? "Gears:\nManual" : "Gears:\nAuto")
                                : (value != 0 ? "Steering:\nButton" : "Steering:\nTilt");
    if (eng::GameObject* t = world().tryFind(gearbox ? "gearstext" : "controlmodetext")) setText(*t, label);
}

void gamemenu::flipAndReload(const char* key, int current) {
    // The reload starts a new bike, so the distance ridden so far is saved first, as the garage
    // button and the restart do. A press between a crash and the respawn finds no bike to save.
    if (eng::GameObject* bike = world().tryFind("mopo"))
        if (auto* control = bike->tryComponent<BikeControl>()) control->savetaodo();
    world().time().timeScale = 1.0f;
    auto& prefs = eng::Preferences::instance();
    prefs.setInt(key, current != 1 ? 1 : 0);
    showSetting(key, prefs.getInt(key));
    // On the numbered levels, a ride from the garage and the test drive the ride goes on; the
    // new setting applies from the next scene load.
    const int scene = sceneOfMap(prefs.getInt("maa"));
    if (scene >= 0) world().system<eng::SceneManager>().loadScene(scene);
}

void gamemenu::changetilting() { flipAndReload("tilting", tilting); }

void gamemenu::changegears() { flipAndReload("gears", gears); }

void gamemenu::togaragee() {
    eng::World& w = world();
    w.find("mopo").component<BikeControl>().savetaodo();
    w.find("bikespawn").component<bikespawn>().makeloading();
    w.time().timeScale = 1.0f;
    if (isnewplayer == 1) eng::Preferences::instance().setInt("mopo", 0);
    w.system<eng::SceneManager>().loadScene(0);
}

void registergamemenu() {
    eng::Registry::instance()
        .component<gamemenu>("gamemenu")
        .field("tilting", &gamemenu::tilting)
        .field("gears", &gamemenu::gears)
        .field("isnewplayer", &gamemenu::isnewplayer)
        .field("buttons", &gamemenu::buttons)
        .operation("changetilting", &gamemenu::changetilting)
        .operation("changegears", &gamemenu::changegears)
        .operation("togaragee", &gamemenu::togaragee);
}

}  // namespace kaasu

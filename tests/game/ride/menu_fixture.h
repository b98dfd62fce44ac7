#pragma once
// Worlds for the in-ride menu, restart and entry buttons: either a few named objects made by
// hand (the rule at its smallest) or a real scene of the game (the wiring). Preferences are in
// memory; the scene files are the game's own, so a load the code asks for really happens and
// `loadedScene()` tells which one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/bike/BikeControl.h"
#include "game/garage/rendercamera.h"
#include "game/ride/bikespawn.h"
#include "tests/game/support/game_env.h"

namespace kaasu::testing {

class MenuFixture : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        input.setScreenSize(1280, 720);
        world.system<eng::InputSystem>().useInput(input);
        world.system<eng::UiSystem>();
        world.system<eng::SceneManager>();
    }

    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    eng::SceneManager& scenes() { return world.system<eng::SceneManager>(); }
    // The scene index of the last load (-1 before any).
    int loadedScene() { return scenes().activeSceneIndex(); }
    // A marker of the hand-made world: gone once a scene load has replaced it.
    void markHandMade() { object("handmade"); }
    bool stillHandMade() const { return world.tryFind("handmade") != nullptr; }

    eng::GameObject& object(const std::string& name, eng::GameObject* parent = nullptr, eng::Vec3 at = eng::Vec3(0.0f)) {
        eng::GameObject& o = world.createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setLocalPosition(at);
        return o;
    }
    // A real bike as "mopo" that has ridden `odometer` metres. Its start is never run here: the
    // rules only save what it has ridden.
    BikeControl& bike(int number, float odometer) {
        prefs().setInt("mopo", number);
        eng::GameObject& b = world.instantiate(eng::Resources::instance().load(bikespawn::bikeResource(number)));
        b.setName("mopo");
        BikeControl& control = b.component<BikeControl>();
        control.odometer = odometer;
        return control;
    }
    // "bikespawn" with its loading icon template under "Canvas", as the garage and rides have it.
    bikespawn& rideSetup() {
        object("Main Camera");   // without a ride camera the set-up builds nothing when it starts
        object("Canvas");
        auto& setup = object("bikespawn").addComponent<bikespawn>();
        setup.loadingicon = &eng::Resources::instance().load("loadingicon");
        return setup;
    }
    // The garage's showroom with bike `bike` on show. Switched off: only its choice is wanted
    // here, not its start (which builds a preview in a full garage).
    rendercamera& showroom(int bike) {
        auto& r = object("renderplace").addComponent<rendercamera>();
        r.enabled = false;
        r.mopo = bike;
        return r;
    }
    // The garage with bike `bike` on show for a player who has been there before, one frame in.
    void returningGarage(int bike) {
        prefs().setInt("newplayergarages", 1);
        prefs().setInt("mopo", bike);
        scenes().loadNow(0);
        frames(1);
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->name() == name) ++n;
        return n;
    }

    // A ride in the riding scene `scene` on map `map` with bike `bike`, its set-up done.
    void ride(int scene, int map, int bikeNumber) {
        prefs().setInt("maa", map);
        prefs().setInt("mopo", bikeNumber);
        prefs().setInt("newplayer", 1);   // no first-ride help over the menu
        for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) prefs().setInt(k, 80);
        scenes().loadNow(scene);
        frames(2);
    }

};

}  // namespace kaasu::testing

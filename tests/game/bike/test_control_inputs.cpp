// The small ride inputs: gear buttons, tilt, the expert-mode switch, button press tint and the
// loose tail-light pieces that pay when they hit the ground.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_body_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"
#include "game/bike/expertmodee.h"
#include "game/bike/gearchange.h"
#include "game/bike/gyro.h"
#include "game/bike/nappivari.h"
#include "game/bike/sound1.h"
#include "game/bike/taillight.h"
#include "game/ride/bikespawn.h"
#include "tests/game/support/ride_fixture.h"

using namespace kaasu;

namespace {

// Shared base for the hand-built tests. It adds one trick to the ride fixture: an object put into
// the world by placeMarker disappears when a scene load rebuilds it, so its absence reveals a load
// that has already run.
class ControlInputs : public kaasu::testing::RideFixture {
protected:
    // A scene marker: a scene load rebuilds the world and takes it with it.
    void placeMarker() { world.createObject("test marker"); }
    // Place the marker first. Without one this returns true even if no load happened, and
    // world.clear() removes the marker as well.
    bool sceneWasReloaded() const { return world.tryFind("test marker") == nullptr; }
};

// ---------------------------------------------------------------------------------------------
// Expert mode

class ExpertMode : public ControlInputs {
protected:
    // The garage or ride layout: the toggle (off in content), its handler bound the way the
    // scenes bind it, and the gear button.
    eng::UiToggle& makeToggle(int ready) {
        // Everything is set before a frame runs, so the component's start-up code sees the final
        // `ready`. The toggle is switched off without notifying, and the handler is bound by name
        // before the component that has `click` is added.
        eng::GameObject& t = world.createObject("Toggle");
        auto& toggle = t.addComponent<eng::UiToggle>();
        toggle.setIsOnWithoutNotify(false);
        toggle.onValueChanged.addToSelf("click");
        t.addComponent<expertmodee>().ready = ready;
        world.createObject("gearbutton");
        return toggle;
    }
};

// One row of preferences and the expected fate of the gear button. It stays when `gears` is 1, or
// when `expertmode` is exactly 1 and the bike is not 0.
struct GearButtonCase {
    const char* what;
    bool saved;       // the preference `expertmode` exists
    int expertmode;
    int bike;
    bool kept;
    // The default lets the first six rows leave the value out; only the manual-box rows give a 1.
    int gears = 0;    // the gearbox preference: 1 manual
};

TEST_F(ExpertMode, GearButtonExistsInExpertModeOnABikeWithGearsAndWithTheManualBox) {
    const GearButtonCase cases[] = {
        {"on, bike 0", true, 1, 0, false},
        {"on, bike 5", true, 1, 5, true},
        {"on, bike 20", true, 1, 20, true},
        {"off, bike 5", true, 0, 5, false},
        {"never set, bike 5", false, 0, 5, false},
        {"odd value, bike 5", true, 2, 5, false},
        // The manual box shifts by the buttons alone: it keeps them on every bike.
        {"off, manual box, bike 5", true, 0, 5, true, 1},
        {"never set, manual box, bike 0", false, 0, 0, true, 1},
        {"on, manual box, bike 0", true, 1, 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& prefs = eng::Preferences::instance();
        // The "never set" rows need the key to be absent, not just 0, so whatever the previous row
        // stored has to go.
        prefs.deleteAll();
        if (c.saved) prefs.setInt("expertmode", c.expertmode);
        prefs.setInt("gears", c.gears);
        prefs.setInt("mopo", c.bike);
        eng::UiToggle& toggle = makeToggle(1);
        placeMarker();
        // The start-up code decides about the button, so frames must pass before its presence
        // means anything.
        frames(2);
        EXPECT_EQ(world.tryFind("gearbutton") != nullptr, c.kept);
        // The switch shows on for exactly 1, while `paalla` keeps the raw number. With a saved 2
        // the toggle is off and `paalla` is 2.
        EXPECT_EQ(toggle.isOn(), c.saved && c.expertmode == 1);
        EXPECT_EQ(world.find("Toggle").component<expertmodee>().paalla, c.saved ? c.expertmode : 0);
        // `ready` is 1 here, so a start-up notification would have reached the armed handler and
        // loaded the garage.
        EXPECT_FALSE(sceneWasReloaded());
        // Lookups go by name, so the next row must not find this row's Toggle or gearbutton.
        world.clear();
    }
}

TEST_F(ExpertMode, ShowingTheSavedStateAtStartDoesNotRunTheHandler) {
    // With notify the toggle's own handler would save and reload the garage at every start.
    eng::Preferences::instance().setInt("expertmode", 1);
    eng::Preferences::instance().setInt("mopo", 3);
    // Armed on purpose: with `ready` 0 the handler ignores calls, and the test would pass even if
    // start-up did notify.
    eng::UiToggle& toggle = makeToggle(1);
    placeMarker();
    frames(3);
    EXPECT_TRUE(toggle.isOn());
    // Two checks for two moments: loadPending catches a load still queued, the marker catches one
    // that already ran.
    EXPECT_FALSE(world.system<eng::SceneManager>().loadPending());
    EXPECT_FALSE(sceneWasReloaded());
}

TEST_F(ExpertMode, ClickIsIgnoredUntilArmed) {
    eng::UiToggle& toggle = makeToggle(0);
    frames(1);
    placeMarker();
    toggle.setIsOn(true);   // runs click through the binding
    // The direct call covers the handler itself, apart from the binding used on the line above.
    world.find("Toggle").component<expertmodee>().click();
    frames(2);
    // Asks for the key rather than its value, since a saved 0 could pass for a missing entry.
    EXPECT_FALSE(eng::Preferences::instance().hasKey("expertmode"));
    EXPECT_FALSE(sceneWasReloaded());
}

TEST_F(ExpertMode, ArmedClickSavesTheToggleAndLoadsTheGarage) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // The saved value is the opposite of the wanted one, so after start-up the toggle shows
        // the other state and setIsOn is a real change. For "switched on", 0 is saved, the toggle
        // starts off, and the click writes 1.
        eng::Preferences::instance().setInt("expertmode", on ? 0 : 1);
        eng::Preferences::instance().setInt("mopo", 4);
        eng::UiToggle& toggle = makeToggle(1);
        frames(1);
        placeMarker();
        toggle.setIsOn(on);   // the player's click: the value-changed binding runs click
        // The fallback of -1 separates a saved 0 from nothing saved. The value must be there
        // before any further frame, because the reloaded garage reads it at its start.
        EXPECT_EQ(eng::Preferences::instance().getInt("expertmode", -1), on ? 1 : 0);
        EXPECT_TRUE(world.system<eng::SceneManager>().loadPending());
        // The click just queues the load; the next frame carries it out, which is why the marker
        // is checked after this.
        frames(1);
        EXPECT_TRUE(sceneWasReloaded());
        EXPECT_EQ(world.system<eng::SceneManager>().activeSceneIndex(), 0);
        world.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Tilt input

TEST_F(ControlInputs, GyroFollowsTheAccelerometerEveryFrameOnlyInTiltMode) {
    // Mind the sense of the preference: 0 means the tilt is followed, 1 means it is not and the
    // power stays at 0.
    struct Case {
        int tilting;
        bool follows;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.tilting);
        eng::Preferences::instance().setInt("tilting", c.tilting);
        eng::GameObject& cam = world.createObject("tilt camera");
        auto& g = cam.addComponent<gyro>();
        auto& input = eng::Input::instance();
        // Both signs are tried, and y and z hold other values, so a result taken from the wrong
        // axis or stripped of its sign would show. In tilt mode -0.8 must come out as -0.8, with
        // no smoothing from the 0.35 before it.
        for (float x : {0.35f, -0.8f, 0.1f}) {
            input.setAcceleration(eng::Vec3(x, -0.5f, 0.2f));
            frames(1);
            EXPECT_FLOAT_EQ(g.gyropower, c.follows ? x : 0.0f);
            EXPECT_FLOAT_EQ(gyroPowerOf(cam), g.gyropower);
        }
        EXPECT_EQ(g.tilting, c.tilting);
        // Input is one shared instance, so an override left in place would leak into later tests.
        input.clearAccelerationOverride();
        world.destroy(cam);
        // Lets the destruction finish before the next case creates a camera with the same name.
        frames(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Button press tint

TEST_F(ControlInputs, PressTintsTheButtonAndOptionallyItsFirstChild) {
    const eng::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const eng::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Differs from both grey and white in every channel, alpha apart from neither: 0.8 against 1.
    // An image that was left alone can therefore be told from one that was tinted.
    const eng::Color start{0.2f, 0.6f, 0.9f, 0.8f};
    for (int childtoo : {0, 1}) {
        SCOPED_TRACE(childtoo);
        eng::GameObject& b = world.createObject("Brake test");
        auto& own = b.addComponent<eng::UiImage>();
        own.color = start;
        eng::GameObject& icon = world.createObject("icon", &b.transform());
        auto& iconImage = icon.addComponent<eng::UiImage>();
        iconImage.color = start;
        // Created after the icon, so it is the second child; it must keep its colour even with
        // `childtoo` set to 1.
        eng::GameObject& second = world.createObject("second", &b.transform());
        auto& secondImage = second.addComponent<eng::UiImage>();
        secondImage.color = start;
        auto& n = b.addComponent<nappivari>();
        n.childtoo = childtoo;

        // No frame runs between the set-up and the checks, so the tint has to be applied within
        // the message call itself.
        world.sendMessage(b, "clicknow");
        EXPECT_EQ(n.pressed, 1);
        EXPECT_EQ(own.color, grey);
        EXPECT_EQ(iconImage.color, childtoo ? grey : start);
        EXPECT_EQ(secondImage.color, start);

        world.sendMessage(b, "clicknow2");
        EXPECT_EQ(n.pressed, 0);
        // Release writes plain white and does not bring back the earlier colour: an image that
        // began at 0.2, 0.6, 0.9, 0.8 ends at 1, 1, 1, 1.
        EXPECT_EQ(own.color, white);
        EXPECT_EQ(iconImage.color, childtoo ? white : start);
        EXPECT_EQ(secondImage.color, start);
        world.destroy(b);
        frames(1);
    }
}

TEST_F(ControlInputs, PressTintWorksOnAButtonWithoutImages) {
    eng::GameObject& b = world.createObject("bare");
    auto& n = b.addComponent<nappivari>();
    // With the child option on, a button with neither an image nor a child goes through both
    // missing cases; the pressed state must still change.
    n.childtoo = 1;
    n.clicknow();
    EXPECT_EQ(n.pressed, 1);
    n.clicknow2();
    EXPECT_EQ(n.pressed, 0);
}

// ---------------------------------------------------------------------------------------------
// Gear buttons

TEST_F(ControlInputs, GearButtonsShiftTheBikeTheirWay) {
    BikeControl& bike = spawn(8);
    frames(2);
    eng::GameObject& up = world.createObject("gear up");
    up.addComponent<gearchange>().isup = 1;
    eng::GameObject& down = world.createObject("gear down");
    down.addComponent<gearchange>().isup = 0;
    // The test works with gears 2 and 3, so it stops here if the bike's gear table is too short.
    ASSERT_GT(bike.bikeSetting.gears.size(), 4u);

    // A known starting point: in gear, out of neutral and with no shift delay left, so one press
    // must give exactly 3.
    bike.currentGear = 2;
    bike.NeutralGear = false;
    bike.shiftDelay = 0.0f;
    world.sendMessage(up, "changegear");
    EXPECT_EQ(bike.currentGear, 3);

    // Cleared again so the shift just made cannot hold back the next one. The engine speed is
    // fixed too, so the downshift does not depend on what the first shift left behind.
    bike.shiftDelay = 0.0f;
    bike.motorRPM = 1000.0f;
    world.sendMessage(down, "changegear");
    EXPECT_EQ(bike.currentGear, 2);
}

TEST_F(ControlInputs, GearButtonWithoutABikeDoesNothing) {
    eng::GameObject& up = world.createObject("gear up");
    auto& g = up.addComponent<gearchange>();
    g.isup = 1;
    EXPECT_NO_THROW(g.changegear());
}

// ---------------------------------------------------------------------------------------------
// Tail-light pieces

class TailLight : public ControlInputs {
protected:
    // The base set-up goes first, because the `coins` and `bikespawn` objects looked up below come
    // from it. The tests count from the values stored here: 1000 coins and 4 tail lights.
    void SetUp() override {
        ControlInputs::SetUp();
        auto& prefs = eng::Preferences::instance();
        prefs.setInt("coins", 1000);
        prefs.setInt("taillight", 4);
        world.createObject("Bottom");
        // Placed away from the origin so that a careless change of parent shows. A piece at (4, 2,
        // 1) that kept its local position under this parent would jump to (54, -1, 8).
        world.createObject("Bottom2").transform().setPosition(eng::Vec3(50.0f, -3.0f, 7.0f));
        world.find("coins").addComponent<eng::UiText>();

        eng::GameObject& s3 = world.createObject("sound3");
        auto& source = s3.addComponent<eng::AudioSource>();
        // With this off, a playing source later on can be put down to the drop.
        source.playOnAwake = false;
        s3.addComponent<sound1>().tail = "tail_scrape";

        // The popups only: the ride set-up itself stays off.
        eng::GameObject& spawner = world.find("bikespawn");
        auto& spawn = spawner.addComponent<bikespawn>();
        spawn.enabled = false;
        spawn.coinprefab = &eng::Resources::instance().load("popuptext");
    }

    // Built inactive so the bodies wake with their flags set, as a scene load builds them.
    eng::GameObject& makePiece(eng::Vec3 at) {
        eng::GameObject& p = world.createObject("tail piece");
        p.setActive(false);
        p.transform().setPosition(at);
        p.addComponent<eng::RigidBody2D>().isKinematic = true;
        auto& box = p.addComponent<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = eng::Vec2(0.4f, 0.2f);
        p.addComponent<taillight>();
        p.setActive(true);
        return p;
    }
    // Returns the collider, since that is what onTriggerEnter2D takes. Without `falling` the block
    // has no rigid body and stays where it was put.
    eng::BoxCollider2D& makeGround(const char* tag, eng::Vec3 at, bool falling = false) {
        eng::GameObject& g = world.createObject("ground 2d");
        g.setTag(tag);
        g.setActive(false);
        g.transform().setPosition(at);
        if (falling) g.addComponent<eng::RigidBody2D>();
        auto& box = g.addComponent<eng::BoxCollider2D>();
        box.size = eng::Vec2(0.5f, 0.5f);
        g.setActive(true);
        return box;
    }
    // Looks at the direct children of Canvas, matches part of the text, and skips popups already
    // marked for destruction.
    int popupsSaying(const std::string& words) const {
        int n = 0;
        for (eng::Transform* c : world.find("Canvas").transform().children())
            if (auto* t = c->gameObject().tryComponent<eng::UiText>())
                if (t->text.find(words) != std::string::npos && !c->gameObject().destroyPending()) ++n;
        return n;
    }
};

TEST_F(TailLight, GroundContactDropsThePieceAndPaysOnce) {
    BikeControl& bike = spawn(5);
    // A marker value: the reward is added to the spawner's `coins` (200 below), and this counter
    // must still be 77 afterwards.
    bike.roundcoins = 77;
    eng::GameObject& piece = makePiece(eng::Vec3(4.0f, 2.0f, 1.0f));
    // Thirty units to the side, so the contact comes from the direct call and not from the
    // physics.
    eng::BoxCollider2D& ground = makeGround("maa", eng::Vec3(30.0f, 0.0f, 0.0f));
    frames(1);
    auto& tl = piece.component<taillight>();
    EXPECT_EQ(tl.sound1.get(), world.tryFind("sound3"));

    tl.onTriggerEnter2D(ground);
    auto& prefs = eng::Preferences::instance();
    EXPECT_EQ(tl.laskee, 1);
    // 1000 + 200. The stored amount, the piece's own copy and the label on screen must all agree.
    EXPECT_EQ(prefs.getInt("coins"), 1200);
    EXPECT_EQ(tl.coins, 1200);
    EXPECT_EQ(world.find("coins").component<eng::UiText>().text, "1200");
    EXPECT_EQ(prefs.getInt("taillight"), 5);
    EXPECT_EQ(tl.howmany, 5);
    EXPECT_EQ(bike.roundcoins, 77);
    EXPECT_FLOAT_EQ(world.find("bikespawn").component<bikespawn>().coins, 200.0f);
    EXPECT_EQ(popupsSaying("200+ Tail to ground!"), 1);
    EXPECT_TRUE(world.find("sound3").component<eng::AudioSource>().isPlaying());
    EXPECT_FALSE(piece.component<eng::RigidBody2D>().isKinematic);
    EXPECT_FALSE(piece.component<eng::BoxCollider2D>().isTrigger);
    // The flags on the components are not enough: the live body and shape must have changed too,
    // or the piece would hang in the air and pass through the ground.
    ASSERT_NE(piece.component<eng::RigidBody2D>().tryBody(), nullptr);
    EXPECT_EQ(piece.component<eng::RigidBody2D>().tryBody()->type(), eng::BodyType::Dynamic);
    EXPECT_FALSE(piece.component<eng::BoxCollider2D>().tryShape()->isTrigger());

    // A second ground contact before the collider has turned solid pays nothing more.
    tl.onTriggerEnter2D(ground);
    EXPECT_EQ(prefs.getInt("coins"), 1200);
    EXPECT_EQ(prefs.getInt("taillight"), 5);
    frames(1);
    // The search text leaves out the amount, so a second popup with another sum would be counted
    // as well.
    EXPECT_EQ(popupsSaying("Tail to ground!"), 1);
}

TEST_F(TailLight, OnlyGroundTaggedCollidersDropIt) {
    eng::GameObject& piece = makePiece(eng::Vec3(0.0f, 2.0f, 0.0f));
    eng::BoxCollider2D& other = makeGround("Street", eng::Vec3(30.0f, 0.0f, 0.0f));
    frames(1);
    piece.component<taillight>().onTriggerEnter2D(other);
    EXPECT_EQ(piece.component<taillight>().laskee, 0);
    EXPECT_EQ(eng::Preferences::instance().getInt("coins"), 1000);
    EXPECT_TRUE(piece.component<eng::RigidBody2D>().isKinematic);
    // Longer than the 100 steps a dropped piece lasts, so its survival shows that the countdown
    // did not start.
    steps(150);
    EXPECT_NE(world.tryFind("tail piece"), nullptr);
}

TEST_F(TailLight, DroppedPieceGoesUnderTheMapsDebrisParentKeepingItsPose) {
    struct Case {
        int maa;
        const char* parent;
    };
    // Maps 7, 8 and 9 use Bottom2, the others here Bottom. 6 and 10 test both edges of that range,
    // and 107 shows that the whole number counts, not its last digit.
    for (const Case c : {Case{0, "Bottom"}, Case{6, "Bottom"}, Case{7, "Bottom2"}, Case{8, "Bottom2"},
                         Case{9, "Bottom2"}, Case{10, "Bottom"}, Case{107, "Bottom"}}) {
        SCOPED_TRACE(c.maa);
        // Stored before the piece is made, because the piece takes its own copy, checked below,
        // during the frame that follows.
        eng::Preferences::instance().setInt("maa", c.maa);
        const eng::Vec3 at(4.0f, 2.0f, 1.0f);
        eng::GameObject& piece = makePiece(at);
        eng::BoxCollider2D& ground = makeGround("maa", eng::Vec3(30.0f, 0.0f, 0.0f));
        frames(1);
        EXPECT_EQ(piece.component<taillight>().maa, c.maa);
        piece.component<taillight>().onTriggerEnter2D(ground);
        // Stops the test here if there is no parent, since the next line dereferences it.
        ASSERT_NE(piece.transform().parent(), nullptr);
        EXPECT_EQ(piece.transform().parent()->gameObject().name(), c.parent);
        // These are world positions: the parent changes, the place on the map must not.
        EXPECT_NEAR(piece.transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(piece.transform().position().y, at.y, 1e-4f);
        EXPECT_NEAR(piece.transform().position().z, at.z, 1e-4f);
        world.destroy(piece);
        world.destroy(ground.gameObject());
        frames(1);
    }
}

TEST_F(TailLight, DroppedPieceIsGoneInTheHundredAndFirstStep) {
    eng::GameObject& piece = makePiece(eng::Vec3(0.0f, 50.0f, 0.0f));
    eng::BoxCollider2D& ground = makeGround("maa", eng::Vec3(30.0f, 0.0f, 0.0f));
    // Steps before the contact must not count towards the lifetime; `mytime` reads 100 after
    // exactly 100 steps from the drop.
    steps(3);
    auto& tl = piece.component<taillight>();
    tl.onTriggerEnter2D(ground);
    steps(100);
    ASSERT_NE(world.tryFind("tail piece"), nullptr);
    EXPECT_FLOAT_EQ(tl.mytime, 100.0f);
    // The limit itself is still allowed: at 100 the piece exists, and the step after that removes
    // it.
    steps(1);
    EXPECT_EQ(world.tryFind("tail piece"), nullptr);
}

TEST_F(TailLight, FallingGroundBodyTriggersItThroughThePhysics) {
    // Two ground blocks reach the piece in the same step: both contacts arrive while the piece
    // is still a trigger, and it pays once. Afterwards the piece falls itself.
    eng::GameObject& piece = makePiece(eng::Vec3(0.0f, 0.0f, 0.0f));
    // Same height and equal offsets to the left and right, so both blocks arrive together.
    makeGround("maa", eng::Vec3(-0.12f, 1.0f, 0.0f), true);
    makeGround("maa", eng::Vec3(0.12f, 1.0f, 0.0f), true);
    steps(1);
    const float startY = piece.transform().position().y;
    int stepsToDrop = 0;
    // The cap keeps a contact that does not come from looping forever; the assertion after the
    // loop then reports it.
    while (piece.component<taillight>().laskee == 0 && stepsToDrop < 120) {
        steps(1);
        ++stepsToDrop;
    }
    ASSERT_EQ(piece.component<taillight>().laskee, 1);
    // Long enough for a visible fall, yet well below the 100-step lifetime, so the piece still
    // exists when its position is read.
    steps(30);
    EXPECT_EQ(eng::Preferences::instance().getInt("coins"), 1200);
    EXPECT_EQ(eng::Preferences::instance().getInt("taillight"), 5);
    EXPECT_LT(piece.transform().position().y, startY - 0.1f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene content

namespace {

// Checks the wiring in the scene files themselves, where the tests above build their objects by
// hand.
class ControlContent : public kaasu::testing::RideFixture {
protected:
    // The place in the list is the scene index: 0 is the garage, 1 to 4 are the rides. loadNow
    // loads at once, unlike the load queued by a click.
    void load(int index) {
        auto& scenes = world.system<eng::SceneManager>();
        scenes.setSceneFiles({"scenes/scene0.json", "scenes/scene1.json", "scenes/scene2.json", "scenes/scene3.json",
                              "scenes/scene4.json"});
        scenes.loadNow(index);
    }
};

TEST_F(ControlContent, GarageTogglesExpertModeAndReloads) {
    load(0);
    frames(1);
    eng::GameObject& t = world.find("Toggle");
    ASSERT_NE(t.transform().parent(), nullptr);
    EXPECT_EQ(t.transform().parent()->gameObject().name(), "settingsmenu");
    auto& toggle = t.component<eng::UiToggle>();
    EXPECT_FALSE(toggle.isOn());
    // The garage's switch is armed in the content, unlike the one in the ride scenes, where
    // `ready` is 0.
    EXPECT_EQ(t.component<expertmodee>().ready, 1);
    toggle.setIsOn(true);
    EXPECT_EQ(eng::Preferences::instance().getInt("expertmode"), 1);
    EXPECT_TRUE(world.system<eng::SceneManager>().loadPending());
    // One frame carries out the load, the other gives the new objects time to start. `t` and
    // `toggle` belonged to the old scene, so the toggle is looked up afresh below.
    frames(2);
    // Reloaded with the switch on, and it stays put: no second reload from the start-up state.
    EXPECT_TRUE(world.find("Toggle").component<eng::UiToggle>().isOn());
    EXPECT_FALSE(world.system<eng::SceneManager>().loadPending());
}

TEST_F(ControlContent, RideScenesCarryTheControlsAndTailLights) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        auto& prefs = eng::Preferences::instance();
        prefs.deleteAll();
        // Expert mode together with a bike other than 0 is what keeps the gear buttons in the
        // scene for the checks below.
        prefs.setInt("expertmode", 1);
        prefs.setInt("mopo", 5);
        prefs.setInt("coins", 10);
        load(scene);
        frames(2);

        eng::GameObject& gears = world.find("gearbutton");
        EXPECT_EQ(gears.transform().parent()->gameObject().name(), "Canvas");
        for (const auto& [name, isup] : {std::pair{"gearup", 1}, std::pair{"geardown", 0}}) {
            eng::GameObject& b = world.find(name);
            // Both buttons hang under `gearbutton`, so removing that one object takes the pair
            // with it.
            EXPECT_EQ(&b.transform().parent()->gameObject(), &gears);
            EXPECT_EQ(b.component<gearchange>().isup, isup);
            ASSERT_NE(b.tryComponent<eng::UiButton>(), nullptr);
            b.component<nappivari>().clicknow();
            EXPECT_EQ(b.component<eng::UiImage>().color, (eng::Color{0.5f, 0.5f, 0.5f, 1.0f}));
            b.component<nappivari>().clicknow2();
        }
        EXPECT_TRUE(world.find("Toggle").component<eng::UiToggle>().isOn());
        // In a ride the switch shows the state, but a click is ignored, so it cannot throw the
        // player back to the garage.
        EXPECT_EQ(world.find("Toggle").component<expertmodee>().ready, 0);

        eng::GameObject& s3 = world.find("sound3");
        ASSERT_NE(s3.tryComponent<eng::AudioSource>(), nullptr);
        // The tail-light source must carry the same `tail` as `sound1`; the next check rules out
        // two empty strings matching.
        EXPECT_EQ(s3.component<sound1>().tail, world.find("sound1").component<sound1>().tail);
        EXPECT_FALSE(s3.component<sound1>().tail.empty());
        ASSERT_NE(world.tryFind("Bottom2"), nullptr);

        std::vector<taillight*> pieces;
        world.findComponents(pieces);
        // Must stop here when there are none, because front() on an empty vector is undefined.
        ASSERT_FALSE(pieces.empty());
        eng::GameObject& ground = world.findWithTag("maa");
        for (taillight* p : pieces) {
            EXPECT_TRUE(p->gameObject().component<eng::RigidBody2D>().isKinematic);
            EXPECT_TRUE(p->gameObject().component<eng::BoxCollider2D>().isTrigger);
            EXPECT_EQ(p->sound1.get(), &s3);
        }
        pieces.front()->onTriggerEnter2D(ground.component<eng::BoxCollider2D>());
        // 10 + 200: one piece pays once. The map preference was wiped with the rest, so the piece
        // goes under Bottom, as it does for map 0.
        EXPECT_EQ(prefs.getInt("coins"), 210);
        EXPECT_EQ(pieces.front()->transform().parent(), &world.find("Bottom").transform());
        world.clear();
    }
}

TEST_F(ControlContent, RideScenesDropTheGearButtonsOutsideExpertMode) {
    // Bike 5 would keep the buttons in expert mode, so their absence comes from the mode and not
    // from the bike.
    eng::Preferences::instance().setInt("mopo", 5);
    load(1);
    frames(2);
    EXPECT_EQ(world.tryFind("gearbutton"), nullptr);
    EXPECT_EQ(world.tryFind("gearup"), nullptr);
}

}  // namespace

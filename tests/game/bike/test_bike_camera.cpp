// The ride camera on the riding scene: the dashboard rules, binding to each spawned bike, the
// five views with look-back and line-of-sight shortening, and the rider hidden in the cockpit.
#include <gtest/gtest.h>

#include "tests/game/support/game_env.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/angles.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/game_types.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// ---- dashboard rules ---------------------------------------------------------------------

TEST(BikeCameraRules, TachometerScalePerBikeIsClampedToTheDial) {
    struct Case {
        int bike;
        float rpm;
        float angle;
    };
    const Case cases[] = {
        {0, 0.0f, -95.0f},    {0, 2500.0f, 5.0f},    {0, 9000.0f, 90.0f},   // bike 0: /25 - 95
        {3, 0.0f, -175.0f},   {3, 5300.0f, 90.0f},   {3, 7000.0f, 90.0f},   // default: /20 - 175
        {3, 5000.0f, 75.0f},  {9, 3000.0f, -35.0f},  {14, 0.0f, -175.0f},   // 9: /30 - 135
        {14, 5000.0f, 25.0f}, {16, 3000.0f, -55.0f}, {17, 6000.0f, 25.0f},  // 14: /25, 16, 17: /30
        {20, -200.0f, -180.0f},                                              // never below the dial's start
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BikeCamera::tachometerAngle(c.bike, c.rpm), c.angle) << "bike " << c.bike << " at " << c.rpm;
}

TEST(BikeCameraRules, SpeedTextsInKilometresAndMiles) {
    struct Case {
        float speed;
        int miles;
        const char* dash;
        const char* cockpit;
    };
    const Case cases[] = {
        {100.9f, 0, "100", "101"},   // the dashboard cuts, the cockpit rounds
        {100.9f, 1, "63", "63"},     // 100 / 1.6 = 62.5 rounds away from zero
        {0.0f, 0, "0", "0"},
        {0.0f, 1, "", ""},           // "#" writes nothing for 0
        {0.7f, 0, "0", "1"},
        {-3.7f, 0, "-3", "0"},       // rolling back: cut towards zero; the cockpit shows 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BikeCamera::speedLabel(c.speed, c.miles), c.dash) << c.speed << " miles " << c.miles;
        EXPECT_EQ(BikeCamera::cockpitSpeedLabel(c.speed, c.miles), c.cockpit) << c.speed << " miles " << c.miles;
    }
}

TEST(BikeCameraRules, GearTextsOfBothGearboxes) {
    struct Case {
        bool automatic;
        float speed;
        int gear;
        bool neutral;
        const char* text;
    };
    const Case cases[] = {
        {true, 0.5f, 3, false, "N"},   // standing: neutral whatever the slot
        {true, 1.0f, 0, false, "N"},
        {true, 5.0f, 0, false, "R"},   // rolling in slot 0
        {true, 30.0f, 2, true, "2"},   // the neutral flag means nothing to the automatic box
        {false, 0.0f, 1, true, "N"},
        {false, 0.0f, 0, false, "R"},
        {false, 40.0f, 4, false, "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BikeCamera::gearLabel(c.automatic, c.speed, c.gear, c.neutral), c.text)
            << (c.automatic ? "automatic" : "manual") << " speed " << c.speed << " gear " << c.gear;
}

// ---- on the riding scene -----------------------------------------------------------------

class BikeCameraTest : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    }
    // A ride on a map without scenery; the ride set-up spawns the bike and tells the camera.
    void ride(int bike, int storedView = 0, int map = 500) {
        auto& p = eng::Preferences::instance();
        p.setInt("maa", map);
        p.setInt("mopo", bike);
        p.setInt("Switch", storedView);
        // The ratings a garage hands over; without them the engine has no power.
        p.setInt("tilting", 1);
        for (const char* k : {"arvospeed", "arvoacc", "arvowheelie", "arvogrip", "arvobraking"}) p.setInt(k, 80);
        world.system<eng::SceneManager>().loadNow(0);
        frames(1);
    }
    BikeCamera& cam() { return world.find("Main Camera").component<BikeCamera>(); }
    eng::Transform& camTransform() { return world.find("Main Camera").transform(); }
    BikeControl& bike() { return world.find("mopo").component<BikeControl>(); }
    Vec3 pivot() { return world.find("mopo").transform().position() + Vec3(0.0f, cam().height, 0.0f); }
    // Whether every mesh of the rider's body and helmet is switched on (or off).
    bool riderDrawn(bool on) {
        eng::GameObject& skin = world.find("Skin_Mesh");
        std::vector<eng::MeshRenderer*> body;
        skin.transform().parent()->gameObject().componentsInChildren(body, true);
        std::vector<eng::MeshRenderer*> helmet;
        world.find("helmet").componentsInChildren(helmet, true);
        if (body.empty() || helmet.empty()) return false;
        for (auto* r : body) if (r->enabled != on) return false;
        for (auto* r : helmet) if (r->enabled != on) return false;
        return true;
    }
};

TEST_F(BikeCameraTest, NothingMovesBeforeTheBindingAndARestartUnbindsUntilTheNext) {
    ride(7);
    const Vec3 start = camTransform().position();
    seconds(1.5f);
    EXPECT_EQ(cam().ready, 0);
    EXPECT_FALSE(cam().target);
    EXPECT_EQ(camTransform().position(), start);
    seconds(0.7f);
    ASSERT_EQ(cam().ready, 1);
    EXPECT_EQ(cam().target.get(), &world.find("mopo"));
    EXPECT_EQ(cam().BikerMan.get(), &world.find("mopo").transform().find("bikerMan").gameObject());
    ASSERT_EQ(cam().cameraSwitchView.size(), 5u);
    EXPECT_NE(camTransform().position(), start);

    world.find("bikespawn").component<bikespawn>().restartmopo();
    EXPECT_EQ(cam().ready, 0);
    frames(1);
    EXPECT_FALSE(cam().target);   // the old bike is gone
    const Vec3 parked = camTransform().position();
    seconds(1.8f);
    EXPECT_EQ(cam().ready, 0);
    EXPECT_EQ(camTransform().position(), parked);
    seconds(0.3f);
    EXPECT_EQ(cam().ready, 1);
    EXPECT_EQ(cam().target.get(), &world.find("mopo"));
}

TEST_F(BikeCameraTest, TheStoredViewIsReadWithinTheFiveViews) {
    const std::pair<int, int> stored[] = {{3, 3}, {9, 4}, {-2, 0}};
    for (auto [saved, used] : stored) {
        ride(7, saved);
        seconds(2.2f);
        EXPECT_EQ(cam().Switch, used) << saved;
        frames(2);
        const Vec3 p = camTransform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << saved;
        world.clear();
    }
}

TEST_F(BikeCameraTest, DashboardShowsTheBikesSpeedGearAndEngineSpeed) {
    ride(9, 0, 0);   // a bike with the 3D needle and the 3D gear text, on an open map
    seconds(2.2f);
    BikeCamera& c = cam();
    ASSERT_TRUE(c.BikeUI.speedText && c.BikeUI.GearText && c.BikeUI.tachometerNeedle);
    EXPECT_EQ(c.mopo, 9);
    EXPECT_EQ(c.toimii, 1);
    EXPECT_EQ(c.toimii2, 1);
    bike().accelFwd = 1.0f;
    seconds(2.0f);
    const BikeControl& b = bike();
    ASSERT_GT(b.speed, 5.0f);
    EXPECT_EQ(c.BikeUI.speedText->text, BikeCamera::speedLabel(b.speed, 0));
    EXPECT_EQ(c.BikeUI.GearText->text, BikeCamera::gearLabel(true, b.speed, b.currentGear, b.NeutralGear));
    EXPECT_FLOAT_EQ(c.thisAngle, BikeCamera::tachometerAngle(9, b.motorRPM));
    const float needleTurn = eng::normalizeDegrees(-c.thisAngle);
    EXPECT_NEAR(eng::deltaAngle(c.BikeUI.tachometerNeedle->transform().eulerAngles().z, needleTurn), 0.0f, 0.01f);
    const Vec3 needle3d = world.find("neula3d").transform().localEulerAngles();
    EXPECT_NEAR(eng::deltaAngle(needle3d.z, needleTurn), 0.0f, 0.01f);
    EXPECT_NEAR(needle3d.x, 40.0f, 0.01f);   // its tilt towards the rider is kept

    // In the cockpit view the bike's own gauges show the speed and the gear slot.
    c.Switch = 2;
    frames(1);
    EXPECT_EQ(world.find("gaugetext").component<eng::TextMesh>().text, BikeCamera::cockpitSpeedLabel(bike().speed, 0));
    EXPECT_EQ(world.find("gaugetext2").component<eng::TextMesh>().text, std::to_string(bike().currentGear));
}

TEST_F(BikeCameraTest, CockpitViewRunsOnBikesWithoutTheDigitalSpeed) {
    eng::LogCapture log;
    ride(3);
    seconds(2.2f);
    EXPECT_EQ(world.tryFind("gaugetext"), nullptr);
    EXPECT_FALSE(cam().digispeed);
    EXPECT_EQ(cam().toimii, 0);
    cam().CameraSwitch();
    cam().CameraSwitch();
    ASSERT_EQ(cam().Switch, 2);
    frames(3);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("BikeCamera"), std::string::npos) << line;
}

TEST_F(BikeCameraTest, ViewButtonCyclesHidesTheRiderInTheCockpitAndSavesTheView) {
    ride(0);
    seconds(2.2f);
    BikeCamera& c = cam();
    auto& camera = world.find("Main Camera").component<eng::Camera>();
    ASSERT_TRUE(riderDrawn(true));
    c.CameraSwitch();
    c.CameraSwitch();
    EXPECT_EQ(c.Switch, 2);
    EXPECT_EQ(eng::Preferences::instance().getInt("Switch"), 2);
    EXPECT_TRUE(riderDrawn(false));
    c.CameraSwitch();
    EXPECT_TRUE(riderDrawn(true));
    c.CameraSwitch();
    frames(2);
    EXPECT_GE(camera.fieldOfView, 70.0f);   // the high chase zooms
    c.CameraSwitch();
    EXPECT_EQ(c.Switch, 0);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 65.0f);
    EXPECT_EQ(eng::Preferences::instance().getInt("Switch"), 0);

    // A crash in the cockpit view turns to the rider and shows him again.
    c.CameraSwitch();
    c.CameraSwitch();
    ASSERT_TRUE(riderDrawn(false));
    world.sendMessage(world.find("Player"), "kaatuunytt");
    frames(1);
    EXPECT_TRUE(riderDrawn(true));
    const Vec3 toRider = glm::normalize(c.BikerMan->transform().position() - camTransform().position());
    EXPECT_NEAR(glm::dot(toRider, camTransform().forward()), 1.0f, 1e-3f);
}

TEST_F(BikeCameraTest, ChaseStandsBehindAtTheDistanceUnlessTheMaskedGeometryIsCloser) {
    ride(7);
    seconds(2.2f);
    BikeCamera& c = cam();
    c.lineOfSightMask = 0;
    frames(30);
    EXPECT_NEAR(glm::distance(camTransform().position(), pivot()), c.distance, 1e-3f);
    const eng::Transform& bt = world.find("mopo").transform();
    EXPECT_LT(glm::dot(camTransform().position() - pivot(), bt.forward()), 0.0f);
    EXPECT_NEAR(camTransform().eulerAngles().x, c.Angle, 0.01f);

    // A wall across the line of sight, 3 m behind the bike's pivot.
    const Vec3 back = c.direction;
    eng::GameObject& wall = world.createObject("wall");
    wall.transform().setRotation(camTransform().rotation());
    wall.transform().setPosition(pivot() + back * 3.0f);
    wall.addComponent<eng::BoxCollider>().setSize(Vec3(12.0f, 12.0f, 0.2f));
    frames(3);
    EXPECT_NEAR(glm::distance(camTransform().position(), pivot()), c.distance, 1e-3f);   // not on the mask
    c.lineOfSightMask = 1u << wall.layer;
    frames(2);
    EXPECT_NEAR(glm::distance(camTransform().position(), pivot()), 2.9f, 0.05f);

    // Looking back: in front of the bike at the same reach, looking at it. (Its ray runs along
    // the camera's own forward axis, behind the bike and down into the ground, so the mask is
    // emptied for this part.)
    world.destroy(wall);
    c.lineOfSightMask = 0;
    c.CameraSwitch2();
    frames(3);
    EXPECT_NEAR(glm::distance(camTransform().position(), pivot()), c.distance, 1e-3f);
    EXPECT_GT(glm::dot(camTransform().position() - pivot(), bt.forward()), 0.0f);
    EXPECT_NEAR(glm::dot(glm::normalize(pivot() - camTransform().position()), camTransform().forward()), 1.0f, 1e-3f);
}

TEST_F(BikeCameraTest, HighChaseWidensTheViewWithSpeed) {
    ride(7, 4);
    seconds(2.2f);
    BikeCamera& c = cam();
    ASSERT_EQ(c.Switch, 4);
    auto& camera = world.find("Main Camera").component<eng::Camera>();
    const std::pair<float, float> cases[] = {{0.0f, 70.0f}, {100.0f, 80.0f}, {300.0f, 90.0f}, {-50.0f, 70.0f}};
    for (auto [speed, fov] : cases) {
        bike().speed = speed;
        c.lateUpdate();
        EXPECT_FLOAT_EQ(camera.fieldOfView, fov) << speed;
    }
    const Vec3 expected = c.cameraSwitchView[0]->transform().position() + Vec3(-10.0f, 15.0f, -10.0f);
    EXPECT_NEAR(glm::distance(camTransform().position(), expected), 0.0f, 1e-3f);
}

TEST_F(BikeCameraTest, EveryViewHoldsStillWhenTimeStandsStill) {
    ride(7);
    seconds(2.2f);
    BikeCamera& c = cam();
    world.time().timeScale = 0.0f;
    for (int view = 0; view < 5; ++view) {
        c.Switch = view;
        for (int mirror : {0, 1}) {
            c.mirror = mirror;
            frames(2);
            const Vec3 p = camTransform().position();
            const Vec3 e = camTransform().eulerAngles();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << view << " " << mirror;
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) << view << " " << mirror;
            EXPECT_TRUE(std::isfinite(c.yVelocity));
        }
    }
}

TEST_F(BikeCameraTest, BackfireButtonOnlyWithTheLevelFiveExhaust) {
    ride(7);
    seconds(2.2f);
    for (int level : {0, 4, 5}) {
        BikeControl& b = bike();
        b.paukkui = 0;
        b.speed = 60.0f;
        b.motorRPM = 5000.0f;
        cam().camshaftmaara = level;
        cam().checkpauke();
        EXPECT_EQ(b.paukkui, level == 5 ? 1 : 0) << level;
    }
}

}  // namespace

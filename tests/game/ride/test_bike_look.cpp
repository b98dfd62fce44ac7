// The saved look on the ride bike: colours on the shared colour materials, special paints in
// the spawn step and at 0.4 s, part variants, level-5 finishes, neon and front lights and the
// rear wheel's place at 1 s, and the skid-mark manager.
#include <gtest/gtest.h>

#include "tests/game/support/scene_ride_fixture.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/generators/bike_look_names.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/Skidmarks.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/bike/turbosound.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;

namespace {

// Each of these gets five children from fitSockets(), and the shown child's index tells which part
// level was applied.
const char* const socketNames[] = {"parts1", "parts2", "parts3", "parts4", "iskarinpaikka", "chassisparent",
                                   "turbonpaikka", "putkenpaikka", "nitronpaikka"};

// Tests save preferences first, then call ride(), then hang the sockets on the new bike, and let
// time pass the step they check: 0.45 s for the second paint pass, 1.05 s for parts, finishes and
// lights. Preferences outlive world.clear(), so loops that reuse the world must overwrite or
// delete their keys.
class BikeLookTest : public kaasu::testing::SceneRideTest {
protected:
    bikespawn& spawner() { return world.find("bikespawn").component<bikespawn>(); }

    // A light starts at intensity 0, so any other value read later was set by the look code.
    eng::GameObject& child(eng::GameObject& parent, const std::string& name, bool active, bool light = false) {
        eng::GameObject& o = world.createObject(name, &parent.transform());
        o.addComponent<eng::MeshRenderer>();
        if (light) o.addComponent<eng::Light>().intensity = 0.0f;
        o.setActive(active);
        return o;
    }
    // The sockets, lights and marker a bike model carries, hung on the ride bike by hand.
    void fitSockets() {
        eng::GameObject& bike = world.find("mopo");
        for (const char* n : socketNames) {
            eng::GameObject& s = world.createObject(n, &bike.transform());
            // Only child 0 starts active, which is how a stock part looks.
            for (int i = 0; i < 5; ++i) child(s, std::string(n) + "_" + std::to_string(i), i == 0);
        }
        eng::GameObject& neon = world.createObject("neonvalot", &bike.transform());
        for (int i = 0; i < 4; ++i) child(neon, "neon" + std::to_string(i), false, true);
        eng::GameObject& front = world.createObject("etuvalot", &bike.transform());
        // Only the fifth lamp carries a Light component, so the front light's strength can be read
        // from child 4 alone.
        for (int i = 0; i < 5; ++i) child(front, "lamp" + std::to_string(i), false, i == 4);
        child(bike, "vannekehaetu", true);
    }
    // Gives the index only when exactly one child is active. None active gives -1 and two give -3,
    // so a wrong number of variants can never pass for an expected index.
    int shown(const char* socket) {
        eng::Transform& t = world.find(socket).transform();
        int last = -1, count = 0;
        for (int i = 0; i < t.childCount(); ++i)
            if (t.child(i).gameObject().activeSelf()) last = i, ++count;
        return count == 1 ? last : -1 - count;   // -1 - n: n children shown
    }
    static std::string materialOf(eng::GameObject& o, int slot = 0) {
        const auto& m = o.component<eng::MeshRenderer>().sharedMaterial(slot);
        return m ? m->name : "";
    }
    // Keeps slot order and slot count, so comparing the whole list also catches a missing or an
    // extra slot.
    static std::vector<std::string> slotMaterials(eng::GameObject& o) {
        std::vector<std::string> out;
        const eng::MaterialArray& a = o.component<eng::MeshRenderer>().materialArray();
        for (int i = 0; i < a.count(); ++i) out.push_back(materialOf(o, i));
        return out;
    }
    std::vector<std::string> bodyMaterials() {
        std::vector<eng::GameObject*> body;
        world.findAllWithTag("body", body);
        std::vector<std::string> out;
        for (eng::GameObject* o : body) out.push_back(materialOf(*o));
        return out;
    }
    // The description holds nothing but the name, so this relies on the library handing back the
    // one shared material of that name, the same one the bike's renderers use.
    eng::Color colour(const char* group, int bike) {
        eng::MaterialDesc d;
        d.name = bikeLookMaterial(group, bike);
        return world.system<eng::RenderSystem>().library().material(d)->color;
    }
};

TEST_F(BikeLookTest, SavedChannelsGoRedBlueGreenAndAnUnsavedGroupKeepsTheModelColour) {
    // Channel 1 is red, 2 is blue and 3 is green: 1, 0.5 and 0 must give r = 1, g = 0, b = 0.5.
    // Reading them in the usual order would swap the last two.
    prefs().setFloat("5chassiscolor1", 1.0f);
    prefs().setFloat("5chassiscolor2", 0.5f);
    prefs().setFloat("5chassiscolor3", 0.0f);
    prefs().setFloat("5seatcolor2", 1.0f);   // one channel saved: the others read 0
    ride(5, 5);
    const eng::Color c = colour("chassismaterial", 5);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    const eng::Color seat = colour("seatmaterial", 5);
    EXPECT_FLOAT_EQ(seat.r, 0.0f);
    EXPECT_FLOAT_EQ(seat.b, 1.0f);
    const eng::Color body = colour("bodymaterial", 5);   // nothing saved: not black
    // A black material would add up to 0, so a sum above 0.3 shows that the missing keys were not
    // applied as zeros.
    EXPECT_GT(body.r + body.g + body.b, 0.3f);
    // The model's frame pieces share the chassis material, so the colour shows.
    EXPECT_EQ(materialOf(world.find("frame")), "chassismaterial_5");
    EXPECT_EQ(materialOf(world.find("swingarm")), "chassismaterial_5");
}

// Level L shows child L - 1, so level 3 shows child 2, and an absent key counts as level 1. The
// turbo socket differs: levels 2 and 5 both show child 1.
TEST_F(BikeLookTest, PartLevelsShowTheirVariantAtOneSecond) {
    struct Case {
        const char* name;
        std::map<std::string, int> keys;
        std::map<std::string, int> shown;
    };
    const Case cases[] = {
        {"no keys: stock everywhere", {}, {{"parts1", 0}, {"turbonpaikka", 0}, {"putkenpaikka", 0}, {"iskarinpaikka", 0}}},
        {"rims level 3", {{"5parts1", 3}}, {{"parts1", 2}, {"parts2", 0}}},
        {"every socket level 4", {{"5parts1", 4}, {"5parts2", 4}, {"5parts3", 4}, {"5parts4", 4}, {"5parts5", 4},
                                  {"5parts6", 4}, {"5parts9", 4}, {"5parts10", 4}},
         {{"parts1", 3}, {"parts2", 3}, {"parts3", 3}, {"parts4", 3}, {"iskarinpaikka", 3}, {"chassisparent", 3},
          {"putkenpaikka", 3}, {"nitronpaikka", 3}}},
        {"turbo level 2", {{"5parts7", 2}}, {{"turbonpaikka", 1}}},
        {"turbo level 5", {{"5parts7", 5}}, {{"turbonpaikka", 1}}},
        {"turbo level 1", {{"5parts7", 1}}, {{"turbonpaikka", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [k, v] : c.keys) prefs().setInt(k, v);
        ride(5, 5);
        fitSockets();
        // The small excess over one second makes sure that the fitting pass has run.
        seconds(1.05f);
        for (const auto& [socket, child] : c.shown) EXPECT_EQ(shown(socket.c_str()), child) << socket;
        EXPECT_TRUE(lit("neonvalot").empty());
        EXPECT_TRUE(lit("etuvalot").empty());
        // Preferences survive the clearing of the world, so a key left here would fit its part in
        // the next case too.
        for (const auto& [k, v] : c.keys) prefs().deleteKey(k);
        world.clear();
    }
}

TEST_F(BikeLookTest, TyreGripAndExhaustLevelsReachTheBikeAndCamera) {
    prefs().setInt("5parts6", 3);
    prefs().setInt("5parts9", 5);
    ride(5, 5);
    fitSockets();
    seconds(1.05f);
    EXPECT_EQ(world.find("mopo").component<BikeControl>().jatkonmaara, 3);
    EXPECT_EQ(world.find("Main Camera").component<BikeCamera>().camshaftmaara, 5);
    // The array starts at 0 while the keys start at 1: slot 6 is stored at index 5 and slot 9 at
    // index 8.
    EXPECT_EQ(spawner().paidparts[5], 3);
    EXPECT_EQ(spawner().paidparts[8], 5);
    EXPECT_EQ(spawner().paidparts[0], 1);   // absent reads as the stock level
}

// The tyre-grip level stiffens the bike once per fitting pass: a second spawn within the first
// pass's second makes both passes reach the newest bike.
TEST_F(BikeLookTest, TyreGripStiffensTheBikeOncePerPassThatFindsIt) {
    prefs().setInt("5parts6", 3);
    ride(5, 5);
    fitSockets();
    // Read before the one-second pass, which adds 0.1 for each level: level 3 gives + 0.3.
    const float base = world.find("mopo").component<BikeControl>().omastiffness;
    seconds(1.05f);
    EXPECT_NEAR(world.find("mopo").component<BikeControl>().omastiffness, base + 0.3f, 1e-4f);

    world.clear();
    ride(5, 5);
    seconds(0.5f);
    // The first spawn's pass is still due in half a second and the restart adds its own a second
    // from now. Both fall inside the 1.05 s below, so the new bike gets 0.3 twice.
    spawner().restartmopo();
    // Lets the old bike leave the world, so that fitSockets() and the reads below find the new one
    // under the name "mopo".
    frames(1);
    fitSockets();
    const float fresh = world.find("mopo").component<BikeControl>().omastiffness;
    seconds(1.05f);
    EXPECT_NEAR(world.find("mopo").component<BikeControl>().omastiffness, fresh + 0.6f, 1e-4f);
}

// The turbo's sound object hears whether a turbo is fitted: fitted, it starts the whistle;
// otherwise it removes itself and its gauge.
TEST_F(BikeLookTest, TheTurboSoundLearnsWhetherATurboIsFitted) {
    // Level 1 is the stock part and counts as no turbo; 2 and 5 are levels that count as fitted.
    for (const auto& [level, fitted] : {std::pair{1, false}, std::pair{2, true}, std::pair{5, true}}) {
        SCOPED_TRACE(level);
        world.clear();
        prefs().setInt("5parts7", level);
        ride(5, 5);
        fitSockets();
        seconds(1.1f);
        eng::GameObject* sound4 = world.tryFind("sound4");
        if (fitted) {
            ASSERT_NE(sound4, nullptr);
            EXPECT_EQ(sound4->component<turbosound>().toimii, 1);
        } else {
            EXPECT_EQ(sound4, nullptr);
        }
    }
}

// Front level L lights child 0 and child L - 1, so level 5 gives {0, 4}. The strength depends on
// the level too: 10 at level 5, 5 at level 4 and 0 at level 2.
TEST_F(BikeLookTest, NeonNeedsTopGraphicsAndFrontLightsTheNightMapToo) {
    struct Case {
        int shadow, map, neon, front;
        std::vector<int> neonLit, frontLit;
        float frontLight;
    };
    const Case cases[] = {
        {3, 5, 3, 5, {1}, {}, 0.0f},           // neon L lights child L - 2; no front lights off map 10
        {3, 5, 2, 1, {0}, {}, 0.0f},
        {2, 10, 5, 5, {}, {}, 0.0f},           // graphics below 3: neither
        {3, 10, 1, 5, {}, {0, 4}, 10.0f},      // front lights whatever the neon
        {3, 10, 1, 4, {}, {0, 3}, 5.0f},
        {3, 10, 1, 2, {}, {0, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shadow " + std::to_string(c.shadow) + " map " + std::to_string(c.map) + " neon " +
                     std::to_string(c.neon) + " front " + std::to_string(c.front));
        prefs().setInt("shadow", c.shadow);
        prefs().setInt("5parts18", c.neon);
        prefs().setInt("5parts19", c.front);
        ride(5, 5);
        fitSockets();
        // Must come after ride() and before the one-second step: the light routine reads the map
        // number when it runs, not when the bike is spawned.
        prefs().setInt("maa", c.map);   // the night map's scene is not needed for its lights
        seconds(1.05f);
        EXPECT_EQ(lit("neonvalot"), c.neonLit);
        EXPECT_EQ(lit("etuvalot"), c.frontLit);
        for (int i : c.neonLit)
            EXPECT_FLOAT_EQ(world.find("neonvalot").transform().child(i).gameObject().component<eng::Light>().intensity, 10.0f);
        // The strength is set on child 4 whether or not that lamp is lit: at level 4 the lit ones
        // are 0 and 3, yet child 4 reads 5.
        EXPECT_FLOAT_EQ(world.find("etuvalot").transform().child(4).gameObject().component<eng::Light>().intensity,
                        c.frontLight);
        world.clear();
    }
}

TEST_F(BikeLookTest, SpecialPaintsOnTheBodyAndBikeFivesChassis) {
    prefs().setInt("paintmopo5", 3);
    ride(5, 5);
    // Pass 1 painted the body in the spawn frame.
    for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, "specialpaint3");
    // The scooter's own rear shell keeps its four slots apart until 0.4 s.
    eng::GameObject& chassis = world.find("chassis333");
    EXPECT_NE(materialOf(chassis, 1), "specialpaint3");
    seconds(0.45f);
    // Only slot 1 takes the special paint. Painting all four would cover the tail light and the
    // chrome.
    EXPECT_EQ(slotMaterials(chassis), (std::vector<std::string>{"black", "specialpaint3", "taillight", "chrome"}));
}

TEST_F(BikeLookTest, BikeTwentysChassisTakesItsOwnPaintInTheSpawnFrameOnly) {
    prefs().setInt("paintmopo20", 16);
    ride(5, 20);
    eng::GameObject& chassis = world.find("chassis");
    // The chassis uses a paint named after the bike as well as the number, while the body takes
    // the general "specialpaint16".
    EXPECT_EQ(slotMaterials(chassis), std::vector<std::string>(5, "specialpaint20_16"));
    // Pass 2 at 0.4 s paints the body again but leaves the chassis as it finds it.
    eng::MaterialDesc marker;
    // A material no paint pass uses. If pass 2 touched the chassis, at least one marker would be
    // replaced.
    marker.name = "marker";
    eng::MaterialRef m = world.system<eng::RenderSystem>().library().material(marker);
    for (int i = 0; i < 5; ++i) chassis.component<eng::MeshRenderer>().setSharedMaterial(m, i);
    seconds(0.45f);
    EXPECT_EQ(slotMaterials(chassis), std::vector<std::string>(5, "marker"));
    for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, "specialpaint16");
}

// The finish comes from slot 17 at level 5 and arrives with the one-second pass, here on all five
// chassis slots as well as the body.
TEST_F(BikeLookTest, BikeFourteensBodyFinishCoversItsChassisToo) {
    prefs().setInt("14parts17", 5);
    ride(5, 14);
    seconds(1.05f);
    EXPECT_EQ(slotMaterials(world.find("chassis")), std::vector<std::string>(5, "specialpaint13"));
    for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, "specialpaint13");
}

TEST_F(BikeLookTest, TheLevelFiveBodyFinishWinsAndSkipsThePaintOfTheNextSpawn) {
    // A paint and a finish are both saved, so the outcome depends on which is applied last: the
    // finish at one second replaces paint 7.
    prefs().setInt("paintmopo3", 7);
    prefs().setInt("3parts17", 5);
    ride(5, 3);
    fitSockets();
    seconds(1.05f);
    for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, "specialpaint13");
    spawner().restartmopo();
    // The old bike has to be gone first, or bodyMaterials() would also collect its finished body
    // pieces.
    world.frame(eng::Time::headlessFrame);
    // Half a second lies after the paint pass at 0.4 s and before the finish at 1 s, the only
    // stretch where a skipped paint can be seen.
    seconds(0.5f);
    // Passes 1 and 2 skip while slot 17 was 5: the new body keeps its colour group until 1 s.
    for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, bikeLookMaterial("bodymaterial", 3));
}

TEST_F(BikeLookTest, PaintsOutsideTheRangeLeaveTheBodyAlone) {
    // 0 and 17 lie just outside the range, whose top number 16 still paints in the bike-twenty
    // test, and -1 covers negative input.
    for (int paint : {0, 17, -1}) {
        SCOPED_TRACE(paint);
        prefs().setInt("paintmopo3", paint);
        ride(5, 3);
        seconds(0.45f);
        for (const std::string& m : bodyMaterials()) EXPECT_EQ(m, bikeLookMaterial("bodymaterial", 3));
        world.clear();
    }
}

TEST_F(BikeLookTest, StraightMapsStandTheBikeUpAtSpawnAndAgainAtPointFourSeconds) {
    for (int map : {12, 300, 999}) {   // 11 needs its own scene's road parts
        SCOPED_TRACE(map);
        ride(map, 3);
        eng::GameObject& bike = world.find("mopo");
        EXPECT_NEAR(bike.transform().eulerAngles().y, 0.0f, 1e-3f);
        // Turned and tilted by hand, so the bike can only be upright later if the second pass
        // resets it.
        bike.transform().setEulerAngles(eng::Vec3(0.0f, 30.0f, 10.0f));
        seconds(0.45f);
        // Upright again (the frames after the reset move it by a hair).
        const eng::Vec3 e = world.find("mopo").transform().eulerAngles();
        // Angles may come back just under a full turn. The remainder folds them around zero:
        // 359.95 becomes -0.05, a deviation of 0.05.
        auto off = [](float a) { return std::fabs(std::remainder(a, 360.0f)); };
        EXPECT_LT(off(e.x), 0.1f);
        EXPECT_LT(off(e.y), 0.1f);
        EXPECT_LT(off(e.z), 0.1f);
        world.clear();
    }
}

TEST_F(BikeLookTest, TheRearWheelGoesToItsMarkerWithOneWheelbaseAtEveryHeading) {
    std::vector<float> wheelbase;
    for (float yaw : {0.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        ride(5, 3);
        fitSockets();
        eng::GameObject& bike = world.find("mopo");
        bike.transform().setEulerAngles(eng::Vec3(0.0f, yaw, 0.0f));
        eng::GameObject& back = world.find("WheelBack");
        // The marker shares the wheel's parent, so their local positions can be compared directly
        // whatever the bike's heading.
        eng::GameObject& marker = world.createObject("takarenkaanpaikka", back.transform().parent());
        // The offset differs on each axis to show which ones are taken. The wheel must end at x =
        // 0 and keep its height: a copied 0.2 would exceed the 0.05 tolerance.
        marker.transform().setLocalPosition(back.transform().localPosition() + eng::Vec3(0.3f, 0.2f, -0.1f));
        const float height = back.transform().localPosition().y;
        seconds(1.05f);
        const eng::Vec3 at = back.transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_NEAR(at.y, height, 0.05f);   // the suspension moves it a little
        // Measured in world space between the two wheels. If the move mixed world and local axes,
        // this distance would change with the yaw.
        wheelbase.push_back(glm::length(world.find("WheelFront").transform().position() - back.transform().position()));
        world.clear();
    }
    EXPECT_NEAR(wheelbase[1], wheelbase[0], 0.02f);
    EXPECT_NEAR(wheelbase[2], wheelbase[0], 0.02f);
}

TEST_F(BikeLookTest, SkidmarkManagerGivesEachWheelColliderOneLayer) {
    ride(5, 3);
    seconds(1.05f);
    int wheels = 0, marked = 0;
    for (const auto& o : world.objects())
        if (o && o->tryComponent<eng::WheelCollider>()) {
            ++wheels;
            if (o->tryComponent<WheelSkidmarks>()) ++marked;
        }
    // Guards the comparison below, which would also hold with no wheel at all.
    EXPECT_GT(wheels, 0);
    EXPECT_EQ(marked, wheels);
    world.find("Skidmarks").component<Skidmarks>().testtt();   // again: still one each
    for (const auto& o : world.objects()) {
        if (!o) continue;
        int layers = 0;
        // Counts through the component list, because tryComponent() only tells whether there is a
        // layer, not whether a second call added another.
        for (const auto& c : o->components()) layers += dynamic_cast<WheelSkidmarks*>(c.get()) != nullptr;
        EXPECT_LE(layers, 1) << o->name();
    }
}

}  // namespace

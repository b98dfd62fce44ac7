// Traffic signals: the mode machine at a frame time of 0.125 s (so the sums are exact), the
// lamps it shows for each direction, and the lights and materials it touches.
#include <gtest/gtest.h>

#include <vector>

#include "content/generators/town_signals.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_loader.h"
#include "game/world/TrafficLightsEU.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

// A power of two, so repeated sums of it carry no rounding and a counter can land exactly on its
// limit. With 0.1 the frame counts asserted below could be one off.
constexpr float frame = 0.125f;

class TrafficLights : public kaasu::testing::GameWorldTest {
protected:
    // Builds the signal through the content loader, so the settings reach the component as loaded
    // fields. direction_time is patched into entry 1 of the components, which has to stay the
    // signal's own entry, and before loadObject reads it.
    TrafficLightsEU& signal(const town::SignalSettings& s, int directionTime = 5) {
        nlohmann::json o = town::signalObject("signal", eng::Vec3(0.0f), 0.0f, s);
        o["components"][1]["fields"]["direction_time"] = directionTime;
        eng::ContentLoader loader(world, nullptr);
        auto& light = loader.loadObject(o, "test").component<TrafficLightsEU>();
        frames(1);   // started; the lamps of the first mode are shown
        return light;
    }
    // Asks the lamp rule itself, in the order red, yellow, green. shownLamps returns the same
    // order from the materials, so comparing both tells a wrong rule from a material that was not
    // updated.
    static std::vector<bool> lamps(const TrafficLightsEU& t) {
        std::vector<bool> out;
        for (int lamp = 0; lamp < 3; ++lamp) out.push_back(TrafficLightsEU::lit(t.traffic_lights_mode, t.crossway_direction, lamp));
        return out;
    }
    // The brightness the renderer's lamp slots show (1 lit, 0.2 dark), red's red channel etc.
    static std::vector<bool> shownLamps(TrafficLightsEU& t) {
        auto& r = t.gameObject().component<eng::MeshRenderer>();
        std::vector<bool> out;
        for (int lamp = 0; lamp < 3; ++lamp) {
            // Red is slot 2, yellow 3, green 4. The largest channel is taken because the lamps
            // differ in colour; 0.5 lies between lit and dark.
            const eng::Color c = r.material(2 + lamp).color;
            out.push_back(std::max({c.r, c.g, c.b}) > 0.5f);
        }
        return out;
    }
    static std::vector<bool> lightsOn(TrafficLightsEU& t, int head) {
        std::vector<bool> out;
        const char* names[2][3] = {{"LightRed1", "LightYellow1", "LightGreen1"}, {"LightRed2", "LightYellow2", "LightGreen2"}};
        // head picks the row and must be 0 or 1. The lights sit on named children, so each name
        // has to exist and carry a Light.
        for (const char* n : names[head]) out.push_back(t.transform().find(n).gameObject().component<eng::Light>().enabled);
        return out;
    }
    // Frames until the mode changes.
    static int framesInMode(TrafficLightsEU& t) {
        const int mode = t.traffic_lights_mode;
        int n = 0;
        // The frame that makes the change is counted too. The limit ends the loop for a mode that
        // never changes, and the caller then gets 1000.
        while (t.traffic_lights_mode == mode && n < 1000) {
            t.advance(frame);
            ++n;
        }
        return n;
    }
};

// Both signals are in the same mode after their first frame; the direction alone decides which of
// them is red and which green.
TEST_F(TrafficLights, TheTwoDirectionsOfACrossingStartRedAndGreen) {
    town::SignalSettings one;
    auto& first = signal(one);
    town::SignalSettings two;
    two.direction = 1;
    auto& second = signal(two);
    EXPECT_EQ(lamps(first), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownLamps(first), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(lamps(second), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shownLamps(second), (std::vector<bool>{false, false, true}));
}

TEST_F(TrafficLights, PhasesLastTheirTimeAndAModeEnteredInOrderGetsTheFrameAlready) {
    auto& t = signal({});
    t.traffic_lights_counter = 0.0f;   // the frame that started it counted already
    EXPECT_EQ(framesInMode(t), 40);    // 5 s of green for the other direction
    EXPECT_EQ(t.traffic_lights_mode, 1);
    // The frame that ended mode 0 already counts in mode 1, whose counter grows by 0.25 a frame.
    // Seven more frames give 0.25 + 7 x 0.25 = 2.
    EXPECT_FLOAT_EQ(t.traffic_lights_counter, 0.25f);
    EXPECT_EQ(framesInMode(t), 7);     // a counter landing exactly on 2 changes the mode
    // 7 -> 0 does not pass the frame on.
    t.traffic_lights_mode = 7;
    t.traffic_lights_counter = 1.75f;
    // 1.75 + 0.25 reaches 2 and ends mode 7. Mode 0 starts from 0, not 0.125, so a new round
    // begins with a full phase.
    t.advance(frame);
    EXPECT_EQ(t.traffic_lights_mode, 0);
    EXPECT_FLOAT_EQ(t.traffic_lights_counter, 0.0f);
}

TEST_F(TrafficLights, AGreenOfNoSecondsIsPassedInTheFrameItBegins) {
    auto& t = signal({}, 0);
    t.traffic_lights_mode = 3;
    t.traffic_lights_counter = 1.75f;
    // Mode 3 reaches 2 and hands the frame to mode 4, whose limit is 0 seconds, so it ends at once
    // and mode 5 gets the same frame: 3 to 5 in one advance.
    t.advance(frame);
    EXPECT_EQ(t.traffic_lights_mode, 5);
    EXPECT_FLOAT_EQ(t.traffic_lights_counter, 0.25f);
}

TEST_F(TrafficLights, OutOfOrderBlinksYellowAndSwitchedOffStaysDark) {
    town::SignalSettings broken;
    broken.outOfOrder = true;
    auto& t = signal(broken);
    t.traffic_lights_counter = 0.0f;
    EXPECT_EQ(lamps(t), (std::vector<bool>{false, false, false}));
    // Five frames give 1.875, still below 2; the sixth gives 2.25.
    EXPECT_EQ(framesInMode(t), 6);   // 2/3 s, the counter growing by 0.375 a frame
    EXPECT_EQ(lamps(t), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shownLamps(t), (std::vector<bool>{false, true, false}));
    t.traffic_lights_counter = 0.0f;
    EXPECT_EQ(framesInMode(t), 6);
    EXPECT_EQ(t.traffic_lights_mode, 8);

    town::SignalSettings off;
    off.active = false;
    auto& dark = signal(off);
    // 50 seconds, long enough for a running signal to have changed modes many times.
    for (int i = 0; i < 400; ++i) dark.advance(frame);
    EXPECT_EQ(dark.traffic_lights_mode, TrafficLightsEU::switchedOff);
    EXPECT_EQ(shownLamps(dark), (std::vector<bool>{false, false, false}));
}

TEST_F(TrafficLights, RealLightsFollowTheLampsOnBothHeadsOrDoNotExist) {
    town::SignalSettings s;
    s.realLights = true;
    s.doubleHead = true;
    auto& t = signal(s);
    for (int i = 0; i < 64; ++i) {   // through red, red and yellow, green
        t.advance(frame);
        EXPECT_EQ(lightsOn(t, 0), lamps(t));
        EXPECT_EQ(lightsOn(t, 1), lightsOn(t, 0));
    }
    const eng::Light& red = t.transform().find("LightRed2").gameObject().component<eng::Light>();
    EXPECT_FLOAT_EQ(red.intensity, 0.5f);
    EXPECT_FLOAT_EQ(red.range, 10.0f);

    nlohmann::json o = town::signalObject("quiet", eng::Vec3(0.0f), 0.0f, s);
    o["components"][1]["fields"]["cast_shadows"] = false;
    eng::ContentLoader loader(world, nullptr);
    auto& quiet = loader.loadObject(o, "test");
    for (const char* n : {"LightRed1", "LightYellow1", "LightGreen1", "LightRed2", "LightYellow2", "LightGreen2"})
        EXPECT_EQ(quiet.transform().find(n).gameObject().component<eng::Light>().shadows, eng::ShadowType::None) << n;

    o = town::signalObject("unlit", eng::Vec3(0.0f), 0.0f, s);
    o["components"][1]["fields"]["use_real_lights"] = false;
    auto& unlit = loader.loadObject(o, "test");
    // The lamp children are still found after this frame; they just carry no Light.
    frames(1);
    for (const char* n : {"LightRed1", "LightGreen2"})
        EXPECT_EQ(unlit.transform().find(n).gameObject().tryComponent<eng::Light>(), nullptr) << n;
}

TEST_F(TrafficLights, LampsAreWrittenOnlyWhenTheModeChanges) {
    auto& t = signal({});
    const int before = t.lampUpdates();
    int changes = 0;
    for (int i = 0; i < 200; ++i) {
        const int mode = t.traffic_lights_mode;
        t.advance(frame);
        changes += t.traffic_lights_mode != mode;
    }
    // Keeps the next check from passing on 0 == 0 if the signal stood still for these 25 seconds.
    EXPECT_GT(changes, 5);
    EXPECT_EQ(t.lampUpdates() - before, changes);
}

}  // namespace

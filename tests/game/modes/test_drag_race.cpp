// The drag race: the start lamps on their fixed clock, the launch and reaction, the run clock
// and the finish with its payment and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/modes/draglogic.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;

namespace {

class DragRace : public kaasu::testing::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        for (const char* name : {"current wheelie", "timetogold", "menuinfoa"}) text(name);
        for (const char* name : {"startlights", "startlights2", "startlights3", "warninglight"})
            world.createObject(name).addComponent<eng::UiImage>();
        eng::GameObject& menu = world.createObject("gamemenu");
        menu.transform().setLocalPosition(eng::Vec3(9990.0f, 0.0f, 0.0f));
        world.createObject("running", &menu.transform());
        eng::GameObject& mopo = world.createObject("mopo");
        mopo.addComponent<eng::RigidBody>().setKinematic(true);
        bike = &mopo.addComponent<BikeControl>();
        bike->enabled = false;   // only its input fields and sprites are used here
        bike->lightoff = "lamp_warning_off";
    }
    void text(const char* name) { world.createObject(name).addComponent<eng::UiText>(); }
    // The race object as the drag strip has it; started by the next frame.
    draglogic& race() {
        eng::GameObject& o = world.createObject("draglogic");
        o.addComponent<eng::AudioSource>().playOnAwake = false;
        auto& d = o.addComponent<draglogic>();
        d.startsound1 = "start_beep";
        d.startsound2 = "start_go";
        d.valo0 = "lamp_amber";
        d.valo1 = "lamp_off";
        d.valo2 = "lamp_green";
        return d;
    }
    std::string shown(const char* name) { return *shownText(world.find(name)); }
    std::string sprite(const char* name) { return world.find(name).component<eng::UiImage>().sprite; }
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    // Steps one at a time, writing down in which steps the cue text was (re)written.
    std::vector<std::pair<int, std::string>> cues(int count) {
        std::vector<std::pair<int, std::string>> out;
        for (int i = 1; i <= count; ++i) {
            setText(world.find("current wheelie"), "-");
            steps(1);
            if (shown("current wheelie") != "-") out.emplace_back(i, shown("current wheelie"));
        }
        return out;
    }
    BikeControl* bike = nullptr;
};

TEST_F(DragRace, TheLampsCountOnAFixedClockEachCueInTwoSteps) {
    bike->accelFwd = 1.0f;
    race();
    const auto seen = cues(520);
    const std::vector<std::pair<int, std::string>> expected = {
        {200, "Ready"}, {201, "Ready"}, {300, "Set"}, {301, "Set"}, {400, "Go!"}, {401, "Go!"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite("startlights"), "lamp_off");   // cleared again at 8 s (steps 500 and 501)
    EXPECT_EQ(sprite("warninglight"), "lamp_warning_off");
}

TEST_F(DragRace, AResetBringsTheCuesTwoSecondsSoonerAndTheFirstClockReadsTwoHundredths) {
    draglogic& d = race();
    steps(1);
    d.resettii();
    EXPECT_TRUE(world.find("running").activeSelf());
    const auto seen = cues(301);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<int, std::string>{100, "Ready"}));
    EXPECT_EQ(seen.back(), (std::pair<int, std::string>{301, "Go!"}));
    EXPECT_EQ(shown("timetogold"), ".02 S.");   // the clock passed 6 in the cue's second step
}

TEST_F(DragRace, TheReactionIsMeasuredOnlyAfterTheThrottleWasClosed) {
    // Held through "Go!": never armed, so the finish shows the constructor's 4.
    bike->accelFwd = 1.0f;
    draglogic& held = race();
    steps(460);
    EXPECT_EQ(held.liikkuuko, 0);
    held.itsemaaliin();
    EXPECT_NE(shown("menuinfoa").find(" Reaction: 4\n"), std::string::npos) << shown("menuinfoa");
    world.clear();
    SetUp();

    // Closed at "Go!" and opened two steps later: about 0.04 s, stored as the best.
    prefs().setFloat("reaction", 1.0f);
    draglogic& d = race();
    bike->accelFwd = 1.0f;
    steps(400);
    bike->accelFwd = 0.0f;
    steps(1);
    EXPECT_EQ(d.liikkuuko, 1);
    EXPECT_EQ(world.find("mopo").component<eng::RigidBody>().constraints(), eng::Constraints::FreezeRotationZ);
    bike->accelFwd = 1.0f;
    steps(1);
    EXPECT_EQ(d.liikkuuko, 2);
    EXPECT_NEAR(d.myreaction, 0.04f, 1e-4f);
    EXPECT_NEAR(prefs().getFloat("reaction"), 0.04f, 1e-4f);
}

TEST(DragRaceTexts, FinishTextsByRecordAndReaction) {
    const struct {
        float reaction, time, best;
        const char* text;
    } cases[] = {
        {0.234f, 10.5f, 666.0f, "New record!\n5000 coins\n\n Reaction: 0.234\n Time:10.5"},
        {0.234f, 12.25f, 10.5f, "Good run!\n5000 coins\n\nReaction: 0.234\n Time:12.25\n\nRecord: 10.5"},
        {1.5f, 9.0f, 10.5f, "New record!\n5000 coins\n\n Reaction: 1.5\n Time:9"},
        {1.5f, 12.0f, 10.5f, "Good run!\n5000 coins\n\n Reaction: 1.5\n Time:12\n\nRecord: 10.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(draglogic::finishText(c.reaction, c.time, c.best), c.text);
}

TEST_F(DragRace, TheFinishPaysOnceAndOnlyAfterGo) {
    prefs().setInt("coins", 100);
    prefs().setFloat("besttime1", 0.5f);   // below 1 s: read as no record
    draglogic& d = race();
    steps(1);
    EXPECT_FLOAT_EQ(d.besttime1, 666.0f);
    d.itsemaaliin();   // before "Go!": nothing
    EXPECT_EQ(prefs().getInt("coins"), 100);
    EXPECT_FLOAT_EQ(prefs().getFloat("besttime1"), 0.5f);

    steps(399 + 50);   // one second past "Go!"
    d.itsemaaliin();
    EXPECT_EQ(prefs().getInt("coins"), 5100);
    EXPECT_NEAR(prefs().getFloat("besttime1"), 1.0f, 0.03f);
    EXPECT_EQ(world.find("gamemenu").transform().localPosition(), eng::Vec3(0.0f));
    EXPECT_FALSE(world.find("gamemenu").transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(bike->accelBack, -1.0f);
    EXPECT_EQ(shown("menuinfoa").rfind("New record!\n5000 coins", 0), 0u);

    d.itsemaaliin();   // a second crossing
    EXPECT_EQ(prefs().getInt("coins"), 5100);
}

}  // namespace

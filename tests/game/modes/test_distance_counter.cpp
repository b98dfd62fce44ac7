// The endless road's distance counter: the record text at start, the first text after the set-up,
// the path counted in whole metres a frame late, and a record stored only when beaten.
#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/modes/distanceCounter.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Each test begins with counter(), which stores a record, builds the bike and the two text objects
// and adds the component last. The tests then move the bike or set the count by hand, step frames
// and read the texts through the fixture's pointers. Those pointers refer to objects of the world,
// so after world.clear() they are stale until counter() runs again.
class DistanceCounter : public kaasu::testing::GameWorldTest {
protected:
    distanceCounter& counter(float stored) {
        // Stored before the component exists, so its first frame finds this value and shows it as
        // the record.
        eng::Preferences::instance().setFloat("endlessrecord2a", stored);
        bike = &world.createObject("mopo");
        distance = &world.createObject("distancetext").addComponent<eng::UiText>();
        recordText = &world.createObject("distancerecordtext").addComponent<eng::UiText>();
        distanceCounter& c = world.createObject("gameScenario").addComponent<distanceCounter>();
        c.distancetext = &distance->gameObject();
        c.distancetext2record = &recordText->gameObject();
        return c;
    }
    eng::GameObject* bike = nullptr;
    eng::UiText* distance = nullptr;
    eng::UiText* recordText = nullptr;
};

TEST_F(DistanceCounter, CountsThePathInWholeMetresAFrameLate) {
    distanceCounter& c = counter(250.0f);
    frames(1);
    EXPECT_EQ(recordText->text, "Record: 250");
    while (c.ready != 1) frames(1);
    frames(1);
    EXPECT_EQ(distance->text, "Distance: 0");
    bike->transform().setPosition(Vec3(3.4f, 0.0f, 0.0f));
    frames(1);
    bike->transform().setPosition(Vec3(3.4f, 0.7f, 0.0f));   // up counts as well
    frames(1);
    // The steps add up to 3.4 + 0.7 = 4.1 m, so 4; the straight line from the start is only 3.47
    // m, and cutting each step to whole metres would also give 3.
    EXPECT_EQ(c.passedDistance, 4);
    EXPECT_EQ(distance->text, "Distance: 3");
    frames(1);
    EXPECT_EQ(distance->text, "Distance: 4");
}

TEST_F(DistanceCounter, RecordIsStoredOnlyWhenBeaten) {
    const struct {
        int distance;
        float stored;
    } rows[] = {{120, 120.0f}, {121, 121.0f}, {50, 120.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.distance);
        world.clear();
        distanceCounter& c = counter(120.0f);
        frames(1);
        c.passedDistance = row.distance;
        c.tarkastaenkka();
        EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("endlessrecord2a"), row.stored);
        // The field keeps the value read at start, even in the row that stores 121.
        EXPECT_FLOAT_EQ(c.record, 120.0f);
        EXPECT_EQ(recordText->text, "Record: 120");
    }
}

}  // namespace

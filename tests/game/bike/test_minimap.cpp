// The town minimap's markers and the flip-book image: the markers follow the formula of the map's
// axes (world -z across, world x up), the scene's scale fits the whole town on the map image,
// and the flip-book shows its pictures in their order for their step counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/generators/town_generator.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/bike/imagechange.h"
#include "game/bike/minimap.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

class Minimap : public kaasu::testing::GameWorldTest {
protected:
    // Angles come back in [0, 360).
    static float turn(float degrees) {
        const float a = std::fmod(degrees, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    }
};

TEST_F(Minimap, CheckPlacesBothMarkersByTheMapAxesWithTheStartScale) {
    eng::GameObject& map = world.createObject("minimap");
    eng::GameObject& marker = world.createObject("mylocation");
    eng::GameObject& goalMarker = world.createObject("mylocation2");
    marker.transform().setParent(&map.transform());
    goalMarker.transform().setParent(&map.transform());
    minimap& m = marker.addComponent<minimap>();
    eng::GameObject& bike = world.createObject("mopo");
    bike.transform().setPosition(Vec3(100.0f, 3.0f, -200.0f));
    bike.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));   // heading along world +x
    world.createObject("maali").transform().setPosition(Vec3(50.0f, 1.0f, 300.0f));

    m.check();
    EXPECT_NEAR(turn(marker.transform().localEulerAngles().z), turn(-180.0f), 1e-3f);
    EXPECT_FLOAT_EQ(m.minimapx, 100.0f);
    EXPECT_FLOAT_EQ(m.minimapy, 200.0f);
    EXPECT_FLOAT_EQ(m.minimapx2, 50.0f);
    EXPECT_FLOAT_EQ(m.minimapy2, -300.0f);
    // (200 / 10 - 10, 100 / 10 - 10) and (-300 / 10 - 10, 50 / 10 - 10).
    EXPECT_EQ(marker.transform().localPosition(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(goalMarker.transform().localPosition(), Vec3(-40.0f, -5.0f, 0.0f));

    // The markers stand still until the next check.
    bike.transform().setPosition(Vec3(0.0f));
    steps(5);
    EXPECT_EQ(marker.transform().localPosition(), Vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(Minimap, ReadyComesOneSecondAfterStart) {
    minimap& m = world.createObject("mylocation").addComponent<minimap>();
    world.frame(eng::Time::headlessFrame);
    for (int i = 0; i < 50; ++i) world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(m.ready, 0);
    for (int i = 0; i < 15; ++i) world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(m.ready, 1);
}

// The riding scene's map: a bike anywhere in the town, and the goal, land on the map image, the
// arrow points along the bike's heading, and the goal marker starts where a check puts it.
TEST_F(Minimap, TheSceneScaleKeepsTheWholeTownOnTheMapImage) {
    eng::Preferences::instance().setInt("maa", 1);
    auto& scenes = world.system<eng::SceneManager>();
    scenes.setSceneFiles({"scenes/scene1.json"});
    scenes.loadNow(0);
    world.frame(eng::Time::headlessFrame);
    eng::GameObject& marker = world.find("mylocation");
    eng::GameObject& goalMarker = world.find("mylocation2");
    minimap& m = marker.component<minimap>();
    const Vec3 goalAtStart = goalMarker.transform().localPosition();
    const eng::UiRect& image = world.find("minimap").component<eng::UiRect>();
    const float half = image.size.x * 0.5f;
    eng::GameObject& bike = world.find("mopo");
    ASSERT_NE(world.tryFind("maali"), nullptr) << "the town has its goal";

    const float edge = 300.0f;   // the town's boundary walls
    for (const Vec3 at : {Vec3(edge, 0, edge), Vec3(-edge, 0, edge), Vec3(edge, 0, -edge), Vec3(-edge, 0, -edge)}) {
        bike.transform().setPosition(at);
        m.check();
        const Vec3 p = marker.transform().localPosition();
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.z));
        EXPECT_LT(std::abs(p.x), half);
        EXPECT_LT(std::abs(p.y), half);
        EXPECT_GT(std::abs(p.x), half * 0.85f) << "the town fills the map";
        // World +x is up the map, world +z to the left.
        EXPECT_EQ(p.y > 0.0f, at.x > 0.0f);
        EXPECT_EQ(p.x > 0.0f, at.z < 0.0f);
    }
    // The goal roams over its spots; back where the town is built with it, a check puts its marker
    // where the scene starts it.
    const auto& goal = newcityGoalAt;
    world.find("maali").transform().setPosition(Vec3(goal[0], goal[1] + 1.0f, goal[2]));
    m.check();
    EXPECT_NEAR(goalMarker.transform().localPosition().x, goalAtStart.x, 1e-3f);
    EXPECT_NEAR(goalMarker.transform().localPosition().y, goalAtStart.y, 1e-3f);
}

// One step per frame; the picture shown after each step, as a letter: 's' the scene's own
// picture, '1' to '4' the flip-book's.
std::string shownEachStep(eng::World& world, imagechange& book, int count) {
    std::string shown;
    auto& image = book.gameObject().component<eng::UiImage>();
    for (int i = 0; i < count; ++i) {
        const std::int64_t target = world.time().stepCount + 1;
        while (world.time().stepCount < target) world.frame(eng::Time::fixedDeltaTime);
        shown += image.sprite == "start" ? 's' : image.sprite.back();
    }
    return shown;
}

TEST_F(Minimap, FlipBookRunsItsCycleOf151StepsWithTheSecondPictureFor120) {
    eng::GameObject& o = world.createObject("stunthint");
    o.addComponent<eng::UiImage>().sprite = "start";
    imagechange& book = o.addComponent<imagechange>();
    book.kuva1 = "hint1";
    book.kuva2 = "hint2";
    book.kuva3 = "hint3";
    book.kuva4 = "hint4";
    const std::string shown = shownEachStep(world, book, 302);
    // From the start: 10 steps unchanged, then 2, 4, 3 for 10 steps each, 2 for 110, and 1 at step
    // 151, which holds for the first 10 steps of the next cycle.
    const std::string cycle = std::string(10, '2') + std::string(10, '4') + std::string(10, '3') + std::string(110, '2');
    EXPECT_EQ(shown, std::string(10, 's') + cycle + std::string(11, '1') + cycle + "1");
    EXPECT_EQ(std::count(shown.begin() + 151, shown.begin() + 302, '2'), 120);
}

TEST_F(Minimap, FlipBookPicturesForOtherStepLengths) {
    struct Case {
        int laskurr;
        float mytime;
        int picture;
    };
    const Case cases[] = {
        {1, 1.0f, 0}, {1, 2.0f, 2}, {1, 3.0f, 4}, {1, 4.0f, 3}, {1, 5.0f, 2}, {1, 15.0f, 2}, {1, 16.0f, 1},
        {20, 20.0f, 0}, {20, 21.0f, 2}, {20, 61.0f, 3}, {20, 300.0f, 2}, {20, 301.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imagechange::pictureAt(c.mytime, c.laskurr), c.picture) << c.laskurr << " " << c.mytime;
}

}  // namespace

// The level loader: the progress on the loading screen while a scene loads in the background,
// and scene numbers from content that are not scenes of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "game/ride/levelloader.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

class LevelLoader : public kaasu::testing::MenuFixture {
protected:
    // A loading screen (hidden) with its slider and text, and the loader pointing at them.
    levelloader& loader() {
        eng::GameObject& screen = object("loadingscreen");
        object("slider", &screen).addComponent<eng::UiSlider>();
        object("progressText", &screen).addComponent<eng::UiText>().text = "";
        screen.setActive(false);
        auto& l = object("levelloader").addComponent<levelloader>();
        l.loadingScreen = &screen;
        l.slider = &screen.transform().find("slider").gameObject();
        l.progressText = &screen.transform().find("progressText").gameObject();
        return l;
    }
    static std::string shownText(levelloader& l) { return l.progressText->component<eng::UiText>().text; }
    static float shownValue(levelloader& l) { return l.slider->component<eng::UiSlider>().value(); }
};

TEST_F(LevelLoader, ProgressShowsOnTheSliderAndAsAWholePercentage) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "%"},         // nothing before the sign at the start
        {0.004f, "%"},       // 0.4 rounds to 0, which writes nothing
        {0.125f, "13%"},     // 12.5: halves away from zero
        {0.5f, "50%"},
        {0.996f, "100%"},    // 99.6 rounds up before the load is done
        {1.0f, "100%"},
    };
    levelloader& l = loader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        l.showProgress(c.progress);
        EXPECT_EQ(shownText(l), c.text);
        EXPECT_FLOAT_EQ(shownValue(l), c.progress);
    }
}

// A real background load of the garage: the screen shows at once, the text follows the load
// frame by frame, and the new scene replaces the old one when it is done.
TEST_F(LevelLoader, LoadShowsTheScreenAndItsProgressUntilTheSceneReplacesTheOldOne) {
    levelloader& l = loader();
    const eng::Ref<eng::GameObject> text(l.progressText.get());
    const eng::Ref<eng::GameObject> slider(l.slider.get());
    l.LoadLevel(0);
    EXPECT_TRUE(l.loadingScreen->activeSelf());
    std::vector<std::string> texts;
    std::vector<float> values;
    for (int i = 0; i < 10 && text; ++i) {   // the old scene's objects go with the switch
        texts.push_back(text->component<eng::UiText>().text);
        values.push_back(slider->component<eng::UiSlider>().value());
        world.frame(eng::Time::headlessFrame);
    }
    ASSERT_EQ(loadedScene(), 0);
    EXPECT_NE(world.tryFind("renderplace"), nullptr);   // the garage's own objects
    ASSERT_GE(texts.size(), 2u);   // at least the start and one step of the load before the switch
    EXPECT_EQ(texts.front(), "%");
    EXPECT_GT(values.back(), 0.0f);
    EXPECT_LT(values.back(), 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]) << "frame " << i;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], levelloader::progressLabel(values[i])) << "frame " << i;
}

TEST_F(LevelLoader, ASceneNumberThatIsNoSceneIsLoggedAndIgnored) {
    for (int scene : {-1, 5, 99}) {
        SCOPED_TRACE(scene);
        levelloader& l = loader();
        eng::LogCapture log;
        l.LoadLevel(scene);
        EXPECT_TRUE(log.contains("levelloader.LoadLevel: no scene " + std::to_string(scene)));
        EXPECT_FALSE(l.loadingScreen->activeSelf());   // the ride or garage goes on as it was
        markHandMade();
        frames(5);
        EXPECT_TRUE(stillHandMade());
        EXPECT_EQ(world.tryFind("levelloader"), &l.gameObject());
        world.clear();
    }
}

}  // namespace

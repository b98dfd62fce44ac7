// The garage's music rotation and mute toggle on the real garage scene: what plays and what is
// saved at each start of the scene, and a mute that holds across scene loads.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/bike/musat.h"
#include "game/bike/mutesound.h"
#include "tests/game/sound/sound_fixture.h"

using namespace kaasu;
using kaasu::testing::SoundFixture;

namespace {

class GarageSoundTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene0.json"});
    }
    // One start of the garage: the old scene goes, the new one loads and starts.
    void enterGarage(const char* sceneClip = nullptr) {
        world.clear();
        world.system<eng::SceneManager>().loadNow(0);
        if (sceneClip) world.find("music").component<eng::AudioSource>().clip = sceneClip;
        frames(1);
    }
    eng::AudioSource& music() { return world.find("music").component<eng::AudioSource>(); }
    const std::string& muteText() {
        return world.find("mutebutton").transform().child(0).gameObject().component<eng::UiText>().text;
    }
    // The music alone: the effect player is silent in these tests.
    std::string musicHeard() {
        const float l = level() / music().volume;
        for (const char* name : {"scene_tune", "music_1", "music_2", "music_3"})
            if (std::fabs(levelOf(name) - l) < 1e-4f) return name;
        return "level " + std::to_string(l);
    }
    void clickMute() {
        eng::GameObject& toggle = world.find("mutebutton");
        auto& button = toggle.component<eng::UiButton>();
        button.onClick.invoke(button);
    }
};

struct RotationCase {
    const char* name;
    std::optional<int> stored;
    std::vector<std::string> heard;   // at five starts in a row
    std::vector<int> written;         // `musa` after each
    std::vector<int> numbers;         // `musanumero` after each
};

TEST_F(GarageSoundTest, MusicRotatesOneClipPerStart) {
    const RotationCase cases[] = {
        {"fresh install", std::nullopt,
         {"scene_tune", "music_2", "music_3", "music_1", "music_2"}, {2, 3, 1, 2, 3}, {1, 2, 0, 1, 2}},
        {"stored -4", -4, {"music_3", "music_3", "music_3", "music_3", "music_3"}, {-3, -2, -1, 0, 1},
         {-4, -3, -2, -1, 0}},
        {"stored 7", 7, {"music_3", "music_1", "music_2", "music_3", "music_1"}, {1, 2, 3, 1, 2}, {0, 1, 2, 0, 1}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& prefs = eng::Preferences::instance();
        prefs.deleteAll();
        if (c.stored) prefs.setInt("musa", *c.stored);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE("start " + std::to_string(i + 1));
            enterGarage("scene_tune");
            EXPECT_TRUE(music().isPlaying());
            EXPECT_EQ(musicHeard(), c.heard[i]);
            EXPECT_EQ(prefs.getInt("musa", 999), c.written[i]);
            EXPECT_EQ(world.find("music").component<musat>().musanumero, c.numbers[i]);
        }
    }
}

TEST_F(GarageSoundTest, MuteHoldsAcrossSceneLoads) {
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("ismuted", 1);
    enterGarage();
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_EQ(muteText(), "Mute: On");
    EXPECT_EQ(world.find("mutebutton").component<mutesound>().muteison, 1);

    clickMute();
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_EQ(muteText(), "Mute: Off");
    EXPECT_EQ(prefs.getInt("ismuted", -1), 0);

    clickMute();
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_EQ(muteText(), "Mute: On");
    EXPECT_EQ(prefs.getInt("ismuted", -1), 1);

    // Leave and come back: the toggle reads the saved mute and the sound stays off.
    enterGarage();
    EXPECT_EQ(muteText(), "Mute: On");
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(level(), 0.0f);
}

TEST_F(GarageSoundTest, UnmutedStartLeavesTheTextAndTheVolumeAlone) {
    eng::Preferences::instance().setInt("ismuted", 0);
    eng::AudioListener::setVolume(0.5f);
    enterGarage();
    EXPECT_EQ(eng::AudioListener::volume(), 0.5f);
    EXPECT_EQ(muteText(), "Mute: Off");
    EXPECT_EQ(world.find("mutebutton").component<mutesound>().muteison, 0);
}

}  // namespace

// The sound content of every scene, on the real synthesized clips: the effect player with every
// clip it plays, the fire source of the riding scenes, the garage's music and mute toggle; and
// the bike's backfire reaching the player as a fresh bang.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/ui/ui_text.h"
#include "game/bike/musat.h"
#include "game/bike/mutesound.h"
#include "game/bike/sound1.h"
#include "game/bike/sound5.h"
#include "tests/game/support/ride_fixture.h"

using namespace kaasu;

namespace {

// Checks that the clip names stored in the scene files exist, and that the bike's backfire reaches
// the effect player. The first test loads the scenes one after another and looks up the names held
// by their sound components, without playing anything. The second spawns a bike, makes the
// player's source busy and calls the backfire directly. These clips are not flat tones, so the
// tests read names and source settings instead of the mixed level.
class SoundContentTest : public kaasu::testing::RideFixture {
protected:
    bool isClip(const std::string& name) {
        // The music is not synthesized in tests; its names come from the clip list.
        if (name == eng::clips::music1 || name == eng::clips::music2 || name == eng::clips::music3) return true;
        return eng::AudioBackend::current().clips().contains(name);
    }
};

TEST_F(SoundContentTest, EveryScenePlaysEffectsThroughSound1WithRealClips) {
    const char* const scenes[] = {"scenes/scene0.json", "scenes/scene1.json", "scenes/scene2.json",
                                  "scenes/scene3.json", "scenes/scene4.json", "scenes/testmap.json"};
    for (const char* file : scenes) {
        SCOPED_TRACE(file);
        auto& manager = world.system<eng::SceneManager>();
        // The list holds just this file, so index 0 is the scene under test. No frame runs after
        // the load, so the checks read what loading alone leaves.
        manager.setSceneFiles({file});
        manager.loadNow(0);
        eng::GameObject& o = world.find("sound1");
        const auto* source = o.tryComponent<eng::AudioSource>();
        const auto* player = o.tryComponent<sound1>();
        // Fatal because both pointers are dereferenced below; a failure here also ends the test
        // for the remaining scenes.
        ASSERT_TRUE(source && player);
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_TRUE(isClip(source->clip)) << source->clip;
        // Kept by hand: a clip field added to sound1 is checked only once it is listed here.
        // startsound, idlesound and suttaa are not set by the fixture in test_sound1.cpp, so this
        // is where their names are covered.
        const std::string* played[] = {
            &player->record,  &player->record2,       &player->record3,  &player->record4,
            &player->blowoff, &player->rengasalas,    &player->moottoriminus, &player->cash,
            &player->licenceplate, &player->licenceplate2, &player->explosion, &player->tail,
            &player->puu,     &player->spray,         &player->buttonpush, &player->kissa1,
            &player->kissa2,  &player->possu1,        &player->possu2,   &player->startsound,
            &player->idlesound, &player->suttaa};
        for (const std::string* clip : played) EXPECT_TRUE(isClip(*clip)) << "\"" << *clip << "\"";

        // Compared as std::string because == on two char pointers would compare addresses.
        const bool garage = std::string(file) == "scenes/scene0.json";
        if (garage) {
            const musat& music = world.find("music").component<musat>();
            for (const std::string* clip : {&music.musa1, &music.musa2, &music.musa3})
                EXPECT_TRUE(isClip(*clip)) << *clip;
            EXPECT_TRUE(world.find("music").component<eng::AudioSource>().loop);
            eng::GameObject& toggle = world.find("mutebutton");
            ASSERT_NE(toggle.tryComponent<mutesound>(), nullptr);
            EXPECT_EQ(toggle.transform().child(0).gameObject().component<eng::UiText>().text, "Mute: Off");
        } else {
            // The test map takes this branch too, so it needs a sound5 object just like the riding
            // scenes.
            const sound5& fire = world.find("sound5").component<sound5>();
            EXPECT_TRUE(isClip(fire.fire)) << fire.fire;
        }
    }
}

TEST_F(SoundContentTest, BackfireIsAFreshBangOnTheEffectPlayer) {
    eng::Preferences::instance().setInt("shadow", 1);
    BikeControl& bike = spawn(7);
    steps(1);
    eng::GameObject& player = world.find("sound1");
    auto& source = player.component<eng::AudioSource>();
    // The burnout loop makes the two kinds of bang distinguishable: a plain one plays over the
    // source and leaves loop set, a fresh one clears it.
    ASSERT_TRUE(world.sendMessage(player, "soitakumenpoltto"));
    ASSERT_TRUE(source.loop);
    bike.speed = 50.0f;
    bike.motorRPM = 3500.0f;
    bike.paukkuu();
    // Loop off and still playing together mean that the bang replaced the burnout; a mere stop
    // would fail the second check.
    EXPECT_FALSE(source.loop);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace

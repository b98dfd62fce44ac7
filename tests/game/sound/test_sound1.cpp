// The shared effect player: fresh, plain, guarded and looped plays on the one source of
// "sound1", each observed in the mix (which clips sound, how many voices) and in the source's
// own settings. Operations are called by name, as every other component calls them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/bike/sound1.h"
#include "game/bike/sound5.h"
#include "tests/game/sound/sound_fixture.h"

using namespace kaasu;
using kaasu::testing::SoundFixture;

namespace {

// Checks how the effect player's operations treat a source that may already be busy: some replace
// what plays, some mix over it, some hold back, and some loop the source's own clip. SetUp puts
// the source and the player on one object; a test then brings the source into a known state, sends
// an operation by name and reads the voice count, the mixed level and the source's settings. The
// clips are flat tones, which sound the same at any pitch, so pitch has to be read from the
// source.
class Sound1Test : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        eng::GameObject& o = world.createObject("sound1");
        // Inactive until the source settings and the clip names are filled in, so activation finds
        // them complete; one frame then runs before any operation is sent.
        o.setActive(false);
        source = &o.addComponent<eng::AudioSource>();
        source->playOnAwake = false;
        // No effect clip uses this tone, so hearing t_burnout means the source is playing its own
        // clip.
        source->clip = "t_burnout";
        sound1& p = o.addComponent<sound1>();
        p.record = "t_record";
        p.record2 = "t_record2";
        p.record3 = "t_record3";
        p.record4 = "t_record4";
        p.blowoff = "t_blowoff";
        p.rengasalas = "t_rengasalas";
        p.moottoriminus = "t_minus";
        p.cash = "t_cash";
        p.licenceplate = "t_licence";
        p.licenceplate2 = "t_licence2";
        p.explosion = "t_explosion";
        p.tail = "t_tail";
        p.puu = "t_puu";
        p.spray = "t_spray";
        p.buttonpush = "t_button";
        p.kissa1 = "t_kissa1";
        p.kissa2 = "t_kissa2";
        p.possu1 = "t_possu1";
        p.possu2 = "t_possu2";
        o.setActive(true);
        player = &o;
        frames(1);
    }
    // A failed assertion leaves only this helper; the calling test goes on.
    void send(const char* operation) { ASSERT_TRUE(world.sendMessage(*player, operation)) << operation; }
    // The source busy with its own looped clip at an odd pitch: what a fresh play must undo.
    void loopAtOddPitch() {
        source->loop = true;
        source->pitch = 1.6f;
        source->play();
        ASSERT_EQ(voices(), 1);
    }

    eng::GameObject* player = nullptr;
    eng::AudioSource* source = nullptr;
};

struct FreshCase {
    const char* operation;
    const char* clip;
};

TEST_F(Sound1Test, FreshEffectsStopTheSourceAndPlayTheirClipOnceAtPitchOne) {
    const FreshCase cases[] = {
        {"soitabuttonpush", "t_button"}, {"soitaosto", "t_cash"},     {"soitaalennus", "t_minus"},
        {"soitaspray", "t_spray"},       {"soitapuu", "t_puu"},       {"soitapauke", "t_explosion"},
        {"soitatail", "t_tail"},         {"soitarengas", "t_rengasalas"}, {"soitablowoff", "t_blowoff"},
    };
    for (const FreshCase& c : cases) {
        SCOPED_TRACE(c.operation);
        source->stop();
        loopAtOddPitch();
        send(c.operation);
        // A button sound mixed over the loop would give two voices and a level of 0.5 + 0.15 =
        // 0.65.
        EXPECT_EQ(voices(), 1);
        EXPECT_EQ(heard(), c.clip);
        EXPECT_FALSE(source->loop);
        EXPECT_EQ(source->pitch, 1.0f);
        // Once, not looped: a one-second clip is over after a little more than a second.
        frames(62);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(Sound1Test, TwoFreshEffectsInOneFrameLeaveOnlyTheSecond) {
    send("soitaosto");
    send("soitabuttonpush");
    // Together the two clips would mix to 0.07 + 0.15 = 0.22, which heard() would report as
    // music_1; the voice count shows directly that the first was cut off.
    EXPECT_EQ(voices(), 1);
    EXPECT_EQ(heard(), "t_button");
    frames(1);
    EXPECT_EQ(voices(), 1);
}

TEST_F(Sound1Test, RecordCheerFollowsTheRandomDraw) {
    // Indexed by the draw, 0 to 4. Draws 0 and 4 both give t_record4.
    const char* const byDraw[] = {"t_record4", "t_record2", "t_record", "t_record3", "t_record4"};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // No frames run between cases, so the previous cheer still sounds here and would break the
        // one-voice check in loopAtOddPitch().
        source->stop();
        loopAtOddPitch();
        // seedFor() fixes only the first draw after seeding, so the cheer has to take its range(0,
        // 5) draw before anything else uses the world's generator.
        world.random().seed(seedFor(0, 5, r));
        send("soitaennatys");
        EXPECT_EQ(voices(), 1);
        EXPECT_EQ(heard(), byDraw[r]);
        EXPECT_FALSE(source->loop);
        EXPECT_EQ(source->pitch, 1.0f);
    }
}

TEST_F(Sound1Test, LicenceSoundsWaitForASilentSource) {
    const FreshCase cases[] = {{"soitalicence", "t_licence"}, {"soitalicence2", "t_licence2"}};
    for (const FreshCase& c : cases) {
        SCOPED_TRACE(c.operation);
        send("soitaosto");
        // Dropped, not queued: the source is silent once the cash clip has run out.
        send(c.operation);
        EXPECT_EQ(voices(), 1);
        EXPECT_EQ(heard(), "t_cash");
        // Every physics step of a tail scratch asks again; the scrape starts once the cheer is over.
        frames(62);
        ASSERT_FALSE(source->isPlaying());
        // Set without playing, so the guard lets the sound through and the operation itself must
        // reset both values.
        source->loop = true;
        source->pitch = 1.6f;
        send(c.operation);
        EXPECT_EQ(heard(), c.clip);
        EXPECT_FALSE(source->loop);
        EXPECT_EQ(source->pitch, 1.0f);
        send(c.operation);
        EXPECT_EQ(voices(), 1);
        frames(62);
    }
}

struct AnimalCase {
    const char* operation;
    int draw;
    const char* clip;
};

TEST_F(Sound1Test, AnimalSoundsPlayOverACheerAtPitchOne) {
    const AnimalCase cases[] = {{"soitakissa", 1, "t_kissa1"},
                                {"soitakissa", 0, "t_kissa2"},
                                {"soitapossu", 1, "t_possu1"},
                                {"soitapossu", 0, "t_possu2"}};
    for (const AnimalCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.draw));
        send("soitaosto");
        // Changed after the cheer has started, to show that the animal sound resets the pitch
        // without stopping what plays.
        source->pitch = 1.3f;
        world.random().seed(seedFor(0, 2, c.draw));
        send(c.operation);
        EXPECT_EQ(voices(), 2);
        // Cash and t_kissa1 give 0.07 + 0.16 = 0.23, which is also the level of music_2, so
        // heard() would name the wrong clip here.
        EXPECT_NEAR(level(), levelOf("t_cash") + levelOf(c.clip), 1e-5f);
        EXPECT_EQ(source->pitch, 1.0f);
        source->stop();
    }
}

TEST_F(Sound1Test, PlainBangLeavesTheSourceAsItWas) {
    loopAtOddPitch();
    send("soitapaukku");
    // The loop's 0.5 and the bang's 0.11 mix to 0.61; the fresh bang, soitapauke, would leave 0.11
    // on a single voice.
    EXPECT_EQ(voices(), 2);
    EXPECT_NEAR(level(), levelOf("t_burnout") + levelOf("t_explosion"), 1e-5f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->pitch, 1.6f);
}

TEST_F(Sound1Test, BlowOffIsHeardOnASourceMutedAtTheEndOfARide) {
    source->volume = 0.0f;
    send("soitaosto");
    EXPECT_EQ(heard(), "silence");
    // The cash effect left the volume at zero; this one raises it to 1, and the single voice shows
    // that the silent cash clip was stopped, not made audible again.
    send("soitablowoff");
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_EQ(voices(), 1);
    EXPECT_EQ(heard(), "t_blowoff");
}

TEST_F(Sound1Test, BurnoutLoopsTheSourcesOwnClipUntilStopped) {
    source->pitch = 1.4f;
    send("soitakumenpoltto");
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->pitch, 1.0f);
    frames(30);  // ten times the clip's length
    EXPECT_EQ(voices(), 1);
    EXPECT_EQ(heard(), "t_burnout");
    send("lopetakumenpoltto");
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound1Test, IdleLoopStartsOneSecondLater) {
    send("idlesounds");
    // Checks at 55 and 65 frames bracket the one-second delay, so the test does not hang on the
    // exact frame.
    frames(55);
    EXPECT_FALSE(source->isPlaying());
    frames(10);
    EXPECT_TRUE(source->loop);
    // Far longer than the 0.05-second clip, so what is still heard comes from the loop.
    frames(30);
    EXPECT_EQ(heard(), "t_burnout");
}

TEST_F(Sound1Test, FireEffectPlaysOverItsOwnSource) {
    eng::GameObject& o = world.createObject("sound5");
    o.setActive(false);
    // A second source, apart from the fixture's, which stays silent here; both voices counted
    // below come from this object.
    auto& own = o.addComponent<eng::AudioSource>();
    own.playOnAwake = false;
    own.clip = "t_burnout";
    own.loop = true;
    o.addComponent<sound5>().fire = "t_fire";
    o.setActive(true);
    own.play();
    ASSERT_TRUE(world.sendMessage(o, "soitafire"));
    EXPECT_TRUE(own.loop);
    // 0.5 + 0.2 = 0.7: the loop goes on under the fire clip.
    EXPECT_NEAR(level(), levelOf("t_burnout") + levelOf("t_fire"), 1e-5f);
    EXPECT_EQ(voices(), 2);
}

}  // namespace

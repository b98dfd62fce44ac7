// Audio sources and the listener in a tiny world, on a backend without a sound card: the
// world's frames drive the mixer clock, so sounds end on schedule.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/master_volume.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace eng {
namespace {

// Plays constant-valued clips through audio sources and checks voices, volume, messages and late
// clips without a device. Time moves in two ways: frames() steps the world, which carries the
// mixer along, and mixedPeak() pulls samples straight from the mixer. Both use up the clip, so a
// test has to add them together when it reckons how much sound is left. Since the clips are
// constant, the peak of a mix is simply the sum of the gains.
constexpr int beepLength = 4410;  // 0.1 s: six headless frames of 735 mixer frames

// The world is a member, made before SetUp and destroyed after TearDown, so objects left in it
// outlive the backend.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAudioTypes();
        // The master volume is not held by the fixture, so it is put back before and after each
        // test; one test ends muted.
        setAudioMasterVolume(1.0f);
        AudioBackendSettings settings;
        settings.openDevice = false;
        settings.synthesizeClips = false;
        AudioBackend& backend = AudioBackend::install(settings);
        backend.clips().add("beep", std::vector<float>(beepLength, 0.5f));
        backend.clips().add("hum", std::vector<float>(1000, 0.4f));
        mixer = &backend.mixer();
    }
    void TearDown() override {
        setAudioMasterVolume(1.0f);
        AudioBackend::shutdown();
    }

    // An object with a source whose fields are set before it wakes, as content does it.
    AudioSource& makeSource(std::string clip, bool playOnAwake, bool loop = false) {
        GameObject& o = world->createObject("speaker");
        o.setActive(false);
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.playOnAwake = playOnAwake;
        s.loop = loop;
        // The source wakes here, so with playOnAwake it is already playing when the caller gets
        // it.
        o.setActive(true);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(Time::headlessFrame);
    }
    // Returns the largest absolute sample over both channels. The pull moves the voices on by
    // frameCount, so calling it changes the state under test.
    float mixedPeak(int frameCount = 512) {
        std::vector<float> out(std::size_t(frameCount) * 2);
        mixer->mix(out.data(), frameCount);
        float peak = 0.0f;
        for (const float x : out) peak = std::max(peak, std::fabs(x));
        return peak;
    }

    Mixer* mixer = nullptr;
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndTheClipEndsOnTheWorldClock) {
    AudioSource& quiet = makeSource("beep", false);
    AudioSource& source = makeSource("beep", true);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(source.isPlaying());
    frames(5);  // 3675 of 4410 samples
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());

    // At double pitch a frame uses 1470 samples: 2940 are gone after two frames and all 4410 after
    // three.
    source.pitch = 2.0f;  // twice as fast: done in three frames
    source.play();
    frames(2);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopAndVolumeReachThemAll) {
    // The hum is only 1000 samples long, so it must loop to last through the pulls and frames
    // below.
    AudioSource& source = makeSource("hum", false, true);
    source.play();
    source.playOneShot("beep");
    source.playOneShot("beep", 0.5f);
    EXPECT_EQ(mixer->playingVoiceCount(), 3);
    // The expected peak is 1.15, so the mix may go above 1 and is not clamped here.
    EXPECT_NEAR(mixedPeak(), 0.4f + 0.5f + 0.25f, 1e-5f);

    source.volume = 0.5f;
    frames(1);  // the field reaches the mixer at the frame's hand-over
    // Uses up the gain ramp so that the next pull sees only the settled volume. The beeps must
    // still be sounding by then: 512 + 735 of their 4410 samples are gone before this pull.
    mixedPeak(MixerSettings{}.gainRampFrames);
    EXPECT_NEAR(mixedPeak(), 0.5f * (0.4f + 0.5f + 0.25f), 1e-5f);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    // Silence is exact in the first pull after the stop, with no fade and no frame in between.
    EXPECT_EQ(mixedPeak(), 0.0f);

    // is-playing counts a one-shot alone.
    source.playOneShot("beep");
    EXPECT_TRUE(source.isPlaying());
    frames(6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsAgainWhenSwitchedOn) {
    AudioSource& source = makeSource("hum", true, true);
    ASSERT_TRUE(source.isPlaying());
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().setActive(true);
    EXPECT_TRUE(source.isPlaying());

    source.enabled = false;
    // The enabled field is given a frame to take effect, while switching the object off was
    // checked straight away.
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyedObjectFallsSilentAndACopyHasVoicesOfItsOwn) {
    AudioSource& original = makeSource("hum", false, true);
    original.volume = 0.7f;
    original.play();
    GameObject& copyObject = world->instantiate(original.gameObject());
    AudioSource& copy = copyObject.component<AudioSource>();
    EXPECT_EQ(copy.clip, "hum");
    EXPECT_EQ(copy.volume, 0.7f);
    EXPECT_TRUE(copy.loop);
    EXPECT_FALSE(copy.isPlaying()) << "a copy does not inherit the original's voices";
    copy.play();
    // Stopping the copy must leave the original's voice alone.
    copy.stop();
    EXPECT_TRUE(original.isPlaying());

    world->destroy(original.gameObject());
    frames(1);
    // The copy was stopped above and the original loops, so only the destroy can bring the count
    // to zero.
    EXPECT_EQ(mixer->playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverythingAndSurvivesASceneLoad) {
    AudioListener& ear = world->createObject("Main Camera").addComponent<AudioListener>();
    (void)ear;
    AudioListener::setVolume(0.5f);
    AudioSource& source = makeSource("hum", true, true);
    // No ramp is pulled first: a new voice starts at its scaled gain, or the peak would exceed
    // 0.2.
    EXPECT_NEAR(mixedPeak(), 0.5f * 0.4f, 1e-6f);

    // The references ear and source are dead from here on and must not be read.
    world->clear();  // a scene change destroys every object, listener included
    EXPECT_EQ(mixer->playingVoiceCount(), 0);
    world = std::make_unique<World>();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    // The new world has no listener, yet the volume still applies.
    makeSource("hum", true, true);
    EXPECT_NEAR(mixedPeak(), 0.5f * 0.4f, 1e-6f);
    (void)source;

    AudioListener::setVolume(0.0f);  // mute
    mixedPeak(MixerSettings{}.gainRampFrames);
    // The hum loops, so this zero comes from the gain and not from a clip that ran out.
    EXPECT_EQ(mixedPeak(), 0.0f);
}

TEST_F(AudioSourceTest, ContentSetsTheFieldsAndMessagesRunTheOperations) {
    GameObject& o = world->createObject("sound4");
    o.setActive(false);
    AudioSource& source = o.addComponent<AudioSource>();
    const ComponentType* type = Registry::instance().find("AudioSource");
    // Stops the test here because the type is dereferenced below.
    ASSERT_NE(type, nullptr);
    LoadContext ctx;
    Registry::instance().readFields(
        *type, source, Json::parse(R"({"clip": "hum", "volume": 0.5, "pitch": 1.5, "loop": true, "playOnAwake": false})"), ctx);
    EXPECT_EQ(source.clip, "hum");
    EXPECT_EQ(source.volume, 0.5f);
    EXPECT_EQ(source.pitch, 1.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
    o.setActive(true);
    EXPECT_FALSE(source.isPlaying());

    EXPECT_TRUE(world->sendMessage(o, "play"));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(world->sendMessage(o, "playOneShot", "beep"));
    EXPECT_EQ(mixer->playingVoiceCount(), 2);
    EXPECT_TRUE(world->sendMessage(o, "stop"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NE(Registry::instance().find("AudioListener"), nullptr);
}

TEST_F(AudioSourceTest, ClipStillBeingMadeStartsOnTheFrameAfterItIsReady) {
    // The gate opens on any exit, so a failed check cannot leave the maker thread waiting.
    struct Gate {
        std::promise<void> promise;
        bool opened = false;
        // Setting a promise twice throws, so the flag lets both the test and the destructor call
        // this.
        void open() {
            if (!opened) promise.set_value();
            opened = true;
        }
        ~Gate() { open(); }
    } gate;
    // A shared future can be copied into the maker, which a plain future cannot.
    std::shared_future<void> open = gate.promise.get_future().share();
    ClipLibrary& clips = AudioBackend::current().clips();
    // The maker blocks until the gate opens, so it has to run on another thread or this test would
    // hang.
    clips.addLater("music", [open] {
        open.wait();
        return std::vector<float>(44100, 0.3f);
    });
    AudioSource& source = makeSource("music", true, true);  // play does not block the game
    // A source waiting for its clip counts as playing although it has no voice yet.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(mixer->playingVoiceCount(), 0);
    frames(1);
    EXPECT_EQ(mixer->playingVoiceCount(), 0);

    gate.open();
    // Must come after the gate opens, since the maker cannot finish before that.
    clips.waitAll();
    // The waiting play becomes a voice during this frame, not at the moment the clip is ready.
    frames(1);
    EXPECT_EQ(mixer->playingVoiceCount(), 1);
    EXPECT_NEAR(mixedPeak(), 0.3f, 1e-6f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    // Waking makes the first of three attempts to play the missing clip; together they may log one
    // line.
    AudioSource& source = makeSource("no_such_clip", true);
    source.play();
    source.playOneShot("no_such_clip");
    frames(2);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "AudioSource on \"speaker\": no clip \"no_such_clip\"");
}

}  // namespace
}  // namespace eng

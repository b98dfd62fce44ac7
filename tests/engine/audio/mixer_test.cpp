// The mixer, driven directly into a buffer: no device, no sound card.
#include "engine/audio/master_volume.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace eng {
namespace {

// A clip whose every sample is different, so a misplaced read shows.
ClipRef rampClip(int length, float scale = 0.5f, std::string name = "ramp") {
    std::vector<float> samples(std::size_t(length), 0.0f);
    // The cosine moves 0.37 radians per sample while its envelope falls in a straight line from 1
    // towards 0.5, so successive cycles differ in height as well. No sample exceeds scale: with
    // the default 0.5 the first one is 0.5 * cos(0.3), about 0.48.
    for (int i = 0; i < length; ++i) samples[std::size_t(i)] = scale * std::cos(0.37f * float(i) + 0.3f) * (1.0f - float(i) / float(length) * 0.5f);
    return makeClip(std::move(name), std::move(samples));
}

class MixerTest : public ::testing::Test {
protected:
    // The master volume is shared by every mixer in the process. Without the reset on both sides,
    // a test that lowers it would scale what the next test hears.
    void SetUp() override { setAudioMasterVolume(1.0f); }
    void TearDown() override { setAudioMasterVolume(1.0f); }

    // Mixes on from where the previous call stopped, so tests also call it just to let time pass.
    // The result is interleaved stereo: frame f is at 2f (left) and 2f + 1 (right).
    std::vector<float> mixFrames(int frames) {
        std::vector<float> out(std::size_t(frames) * 2, 123.0f);  // mix must overwrite, not add to, the buffer
        mixer.mix(out.data(), frames);
        return out;
    }

    Mixer mixer;
};

// Past its end a clip reads as silence, so expected sums can go on adding clips that have
// finished, and interpolation at the last sample heads for 0.
float sampleAt(const AudioClip& clip, int index) {
    return index < int(clip.samples.size()) ? clip.samples[std::size_t(index)] : 0.0f;
}

TEST_F(MixerTest, OneShotsOnOneSourceOverlapAsASumAndPlayUntilTheLastEnds) {
    const SourceId source = mixer.createSource();
    mixer.setVolume(source, 0.8f);
    const ClipRef clips[] = {rampClip(1000), rampClip(2000, 0.3f), rampClip(3000, 0.4f)};
    const float scales[] = {1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) mixer.playOneShot(source, clips[i], scales[i]);
    EXPECT_EQ(mixer.playingVoiceCount(), 3);

    // One frame short of the longest clip. By then the voices of 1000 and 2000 samples have ended,
    // and the third has only sample 2999 left. At frame 1500, for example, the first clip adds
    // nothing and the sum is 0.8 * (0.5 * second + 0.25 * third).
    const std::vector<float> out = mixFrames(2999);
    for (int frame = 0; frame < 2999; frame += 7) {
        float expected = 0.0f;
        for (int i = 0; i < 3; ++i) expected += 0.8f * scales[i] * sampleAt(*clips[i], frame);
        ASSERT_NEAR(out[std::size_t(2 * frame)], expected, 1e-6f) << "frame " << frame;
        ASSERT_EQ(out[std::size_t(2 * frame)], out[std::size_t(2 * frame + 1)]) << "frame " << frame;
    }
    EXPECT_TRUE(mixer.isPlaying(source)) << "the longest one-shot has a frame left";
    EXPECT_EQ(mixer.playingVoiceCount(), 1);
    mixFrames(1);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(MixerTest, StopSilencesTheMainVoiceAndEveryOneShot) {
    const SourceId source = mixer.createSource();
    mixer.setClip(source, rampClip(500));
    // A looping main voice does not end by itself, and both one-shots are far longer than the 256
    // frames mixed before the stop, so the silence checked afterwards can only come from stop. It
    // must be exact from the first frame, with no fading tail.
    mixer.setLoop(source, true);
    mixer.play(source);
    mixer.playOneShot(source, rampClip(5000));
    mixer.playOneShot(source, rampClip(8000));
    mixFrames(256);
    ASSERT_TRUE(mixer.isPlaying(source));

    mixer.stop(source);
    EXPECT_FALSE(mixer.isPlaying(source));
    for (const float x : mixFrames(1024)) ASSERT_EQ(x, 0.0f);
}

TEST_F(MixerTest, VolumeChangeReachesOneShotsAlreadyPlaying) {
    const SourceId source = mixer.createSource();
    const ClipRef loud = rampClip(20000);
    const ClipRef quiet = rampClip(20000, 0.2f);
    mixer.playOneShot(source, loud, 1.0f);
    mixer.playOneShot(source, quiet, 0.5f);
    mixFrames(100);
    mixer.setVolume(source, 0.25f);
    mixFrames(MixerSettings{}.gainRampFrames);  // the change glides in over a few frames

    // The clips have moved on by the 100 frames before the change and by the ramp itself, so
    // reading resumes here. Each one-shot keeps its own scale under the new source volume: 0.25 *
    // 1.0 for the loud one, 0.25 * 0.5 for the quiet one.
    const int first = 100 + MixerSettings{}.gainRampFrames;
    const std::vector<float> out = mixFrames(1000);
    for (int frame = 0; frame < 1000; frame += 11) {
        const float expected = 0.25f * (sampleAt(*loud, first + frame) + 0.5f * sampleAt(*quiet, first + frame));
        ASSERT_NEAR(out[std::size_t(2 * frame)], expected, 1e-6f) << "frame " << frame;
    }
}

TEST_F(MixerTest, PitchResamplesTheClip) {
    // Pitch p reads the clip p samples per frame (interpolating between samples), so a clip of
    // n samples lasts ceil(n / p) frames.
    struct Case {
        float pitch;
        int frames;
    };
    const int length = 1000;
    for (const Case c : {Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.5f, 667}}) {
        SCOPED_TRACE(c.pitch);
        Mixer local;
        const ClipRef clip = rampClip(length);
        const SourceId source = local.createSource();
        local.setClip(source, clip);
        local.setPitch(source, c.pitch);
        local.play(source);
        // Stops one frame before the expected end, when the source must still be playing; the
        // single frame mixed afterwards must finish it. At pitch 1.5 the 667th frame reads
        // position 999, and one more would read 1000.5, beyond the 1000 samples.
        std::vector<float> out(std::size_t(c.frames - 1) * 2);
        local.mix(out.data(), c.frames - 1);
        EXPECT_TRUE(local.isPlaying(source));
        for (int frame = 0; frame < c.frames - 1; frame += 5) {
            // At pitch 1.5, frame 5 reads position 7.5, halfway between samples 7 and 8.
            const double position = double(frame) * c.pitch;
            const int index = int(position);
            const float fraction = float(position - index);
            const float expected = sampleAt(*clip, index) + (sampleAt(*clip, index + 1) - sampleAt(*clip, index)) * fraction;
            ASSERT_NEAR(out[std::size_t(2 * frame)], expected, 1e-5f) << "frame " << frame;
        }
        std::vector<float> last(2);
        local.mix(last.data(), 1);
        EXPECT_FALSE(local.isPlaying(source));
    }
}

TEST_F(MixerTest, LoopingWrapsToTheStartWithoutAGap) {
    const ClipRef clip = rampClip(100);
    const SourceId source = mixer.createSource();
    mixer.setClip(source, clip);
    mixer.setLoop(source, true);
    mixer.play(source);
    // Long enough to cross the join three times, at frames 100, 200 and 300. At pitch 1 each read
    // lands on a whole sample, so the comparison is exact.
    const std::vector<float> out = mixFrames(350);
    for (int frame = 0; frame < 350; ++frame)
        ASSERT_EQ(out[std::size_t(2 * frame)], clip->samples[std::size_t(frame % 100)]) << "frame " << frame;

    // Resampled, the last sample interpolates towards the first one, not towards silence.
    mixer.setPitch(source, 0.5f);
    // setTime takes seconds, and 99 / 44100 s is the clip's last sample. At half pitch the next
    // three frames read positions 99, 99.5 and 100, the last of which wraps to sample 0.
    mixer.setTime(source, 99.0f / 44100.0f);
    const std::vector<float> across = mixFrames(3);
    EXPECT_NEAR(across[0], clip->samples[99], 1e-5f);
    EXPECT_NEAR(across[2], 0.5f * (clip->samples[99] + clip->samples[0]), 1e-5f);
    EXPECT_NEAR(across[4], clip->samples[0], 1e-5f);
    EXPECT_TRUE(mixer.isPlaying(source));
}

TEST_F(MixerTest, MasterVolumeScalesEverythingAndOutlivesTheSources) {
    const ClipRef clip = rampClip(4000);
    setAudioMasterVolume(0.5f);
    // Returns the largest absolute difference between the left channel and the expected mix, which
    // is master volume 0.5 times two voices playing the same clip. The source is destroyed with
    // half of the clip unplayed, so the voice count of 0 checked later shows that destroying a
    // source frees its voices.
    const auto mixedPeakRatio = [&](Mixer& m) {
        const SourceId source = m.createSource();
        m.setClip(source, clip);
        m.play(source);
        m.playOneShot(source, clip, 1.0f);
        std::vector<float> out(2000 * 2);
        m.mix(out.data(), 2000);
        float worst = 0.0f;
        for (int frame = 0; frame < 2000; ++frame)
            worst = std::max(worst, std::fabs(out[std::size_t(2 * frame)] - 0.5f * 2.0f * clip->samples[std::size_t(frame)]));
        m.destroySource(source);
        return worst;
    };
    EXPECT_LT(mixedPeakRatio(mixer), 1e-6f);

    // A scene load: every source destroyed, new ones made, even a new mixer. The volume stays.
    EXPECT_EQ(mixer.playingVoiceCount(), 0);
    EXPECT_FLOAT_EQ(audioMasterVolume(), 0.5f);
    EXPECT_LT(mixedPeakRatio(mixer), 1e-6f);
    Mixer next;
    EXPECT_LT(mixedPeakRatio(next), 1e-6f);

    setAudioMasterVolume(0.0f);
    const SourceId source = mixer.createSource();
    mixer.setClip(source, clip);
    mixer.play(source);
    for (const float x : mixFrames(500)) ASSERT_EQ(x, 0.0f);
}

TEST_F(MixerTest, SineAtHalfVolumeHasTheExpectedRms) {
    const ClipRef sine = makeClip("sine", synthesizeSine(440.0f, 1.0f, 1.0f));
    const SourceId source = mixer.createSource();
    mixer.setClip(source, sine);
    mixer.setVolume(source, 0.5f);
    mixer.play(source);
    const std::vector<float> out = mixFrames(44100);
    for (int channel = 0; channel < 2; ++channel) {
        double sum = 0.0;
        for (int frame = 0; frame < 44100; ++frame) sum += double(out[std::size_t(2 * frame + channel)]) * out[std::size_t(2 * frame + channel)];
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, and the tolerance is
        // one percent of that. The second mixed here holds 440 whole cycles, so no partial cycle
        // shifts the mean.
        EXPECT_NEAR(std::sqrt(sum / 44100.0), 0.5 / std::sqrt(2.0), 0.01 * 0.5 / std::sqrt(2.0)) << "channel " << channel;
    }
}

TEST_F(MixerTest, DestroyedSourceIdStaysInertWhenItsSlotIsReused) {
    const SourceId old = mixer.createSource();
    mixer.setClip(old, rampClip(1000));
    mixer.play(old);
    mixer.destroySource(old);
    EXPECT_FALSE(mixer.exists(old));
    EXPECT_EQ(mixer.playingVoiceCount(), 0);

    const SourceId fresh = mixer.createSource();  // takes the freed slot
    EXPECT_EQ(fresh.index, old.index);
    mixer.setClip(fresh, rampClip(1000));
    mixer.play(fresh);
    // Both ids carry the same index, so the mixer has to tell them apart by something more. If the
    // index alone counted, these calls through the old id would stop and mute the fresh source.
    mixer.stop(old);
    mixer.setVolume(old, 0.0f);
    mixer.play(old);
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_EQ(mixer.playingVoiceCount(), 1);
}

TEST_F(MixerTest, FullVoicePoolStealsTheOldestOneShotButNeverAMainVoice) {
    Mixer small(MixerSettings{.voiceCount = 3});
    const SourceId music = small.createSource();
    small.setClip(music, rampClip(10000));
    small.play(music);
    const SourceId effects = small.createSource();
    // The music holds one of the three voices, which leaves two for five one-shots, so the last
    // three must each take over a voice in use. Once the effects are stopped, the one voice left
    // has to be the music.
    for (int i = 0; i < 5; ++i) small.playOneShot(effects, rampClip(10000 + i));
    EXPECT_EQ(small.playingVoiceCount(), 3);
    small.stop(effects);
    EXPECT_TRUE(small.isPlaying(music));
    EXPECT_EQ(small.playingVoiceCount(), 1);
}

TEST_F(MixerTest, SurvivesTheGameThreadChangingSourcesWhileTheAudioThreadMixes) {
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(256 * 2);
        while (!done.load()) mixer.mix(out.data(), 256);
    });
    // No output is compared here. The test asks that both threads get through without a crash or
    // deadlock and that no voice is left over. Two rounds in three destroy the source without
    // stopping it first.
    for (int round = 0; round < 300; ++round) {
        const SourceId source = mixer.createSource();
        mixer.setClip(source, rampClip(300 + round));  // the clip's last owner may be a voice
        mixer.play(source);
        mixer.playOneShot(source, rampClip(200), 0.5f);
        mixer.setPitch(source, 1.0f + float(round % 5) * 0.1f);
        if (round % 3 == 0) mixer.stop(source);
        mixer.destroySource(source);
    }
    done = true;
    // The audio thread uses done and the mixer by reference, so it must have ended before either
    // goes out of scope.
    audio.join();
    EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

}  // namespace
}  // namespace eng

// --record-audio: a headless run writes its sound to a WAV; a bad path stops the run before
// saved progress is opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/options.h"

namespace {

// Runs the built program through the shell and judges it by its exit code and the files it leaves,
// while the option rules are checked in-process with parseOptions. The fixture gives the runs a
// folder for the prefs database and the WAV, made before each test and removed after it.
int runKaasu(const std::string& args) {
    const std::string cmd = std::string(KAASU_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // Without a normal exit there is no exit code to read; -1 then matches neither the 0 nor the 2
    // the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordAudioOption, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--headless", "--seconds", "1", "--record-audio"}, "--record-audio needs a WAV path"},
        {{"--seconds", "1", "--record-audio", "a.wav"}, "--record-audio needs --headless"},
        {{"--headless", "--seconds", "1", "--record-audio", "/no/such/dir/a.wav"},
         "--record-audio: no folder /no/such/dir"},
        {{"--headless", "--seconds", "1", "--record-audio", "/tmp"}, "--record-audio: /tmp is a folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(kaasu::parseOptions(c.args).error, c.error) << c.args.back();
    EXPECT_EQ(kaasu::parseOptions({"--headless", "--seconds", "1", "--record-audio", "r.wav"}).options.recordAudioPath,
              "r.wav");
}

class RecordAudioRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test programs running at once out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("kaasu-rec-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(RecordAudioRun, OneSecondInTheGarageIsOneSecondOfStereo) {
    const auto wav = dir / "garage.wav";
    ASSERT_EQ(runKaasu("--headless --scene 0 --seconds 1 --prefs " + (dir / "p.db").string() + " --record-audio " +
                       wav.string()),
              0);
    // 44-byte header, then 44100 frames of two 16-bit samples.
    ASSERT_EQ(std::filesystem::file_size(wav), 44u + 44100u * 4u);
    // The garage music is waited for, so it is heard in the first tenth of a second.
    std::ifstream in(wav, std::ios::binary);
    // A tenth of a second is 4410 frames of 4 bytes. The scan starts at byte 44, since the
    // header's own non-zero bytes would pass for sound.
    std::vector<char> start(44 + 4410 * 4);
    in.read(start.data(), std::streamsize(start.size()));
    EXPECT_TRUE(std::any_of(start.begin() + 44, start.end(), [](char c) { return c != 0; }));
}

TEST_F(RecordAudioRun, UnwritableFileStopsTheRunBeforeSavedProgressOpens) {
    const auto prefs = dir / "p.db";
    // /proc exists but takes no new files, so a missing folder is not what stops this run.
    EXPECT_EQ(runKaasu("--headless --seconds 1 --prefs " + prefs.string() + " --record-audio /proc/kaasu.wav"), 2);
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

}  // namespace

// The executable itself: a headless run prints its report; a bad start exits non-zero without
// touching saved progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Starts the built program through the shell and judges it from outside: by its exit code, by the
// JSON report on its standard output and by whether a preferences file came into being. Most tests
// go through run(), which hands back code and output; the broken-scene test opens its own pipe
// because it needs an environment variable and the error stream. The fixture supplies a scratch
// folder that lasts for one test, so a preferences file found there was made by that test's own
// runs.
std::string kaasuBinary() { return std::string(KAASU_BINARY); }

struct RunResult {
    int code = 0;
    std::string out;
};

// Standard error is dropped so that out holds nothing but the report and can go straight to the
// JSON parser. The pipe is read to its end before pclose, which waits for the program to finish.
// args passes through the shell, so its quoting rules apply.
RunResult run(const std::string& args) {
    RunResult r;
    const std::string cmd = kaasuBinary() + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    // pclose gives a wait status, not the exit code itself. An end other than a normal exit
    // becomes -1, which no check for 0 or 2 accepts.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process reuse the name, which works because TearDown empties it in between.
        dir = std::filesystem::temp_directory_path() / ("kaasu-app-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(Headless, ReportCountsFramesAndSteps) {
    const RunResult r = run("--headless --scene 1 --seconds 1 --report --prefs " + (dir / "p.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    // One second holds 60 frames but 50 steps of 0.02 s, so the two counters must not be swapped
    // or tied together.
    EXPECT_EQ(j["frames"].get<int>(), 60);
    EXPECT_EQ(j["steps"].get<int>(), 50);
    EXPECT_NEAR(j["seconds"].get<double>(), 1.0, 1e-6);
}

TEST_F(Headless, BadStartLeavesSavedProgressUntouched) {
    const auto prefs = dir / "p.db";
    EXPECT_NE(run("--headless --seconds 1 --bogus --prefs " + prefs.string()).code, 0);
    EXPECT_NE(run("--headless --scene 42 --seconds 1 --prefs " + prefs.string()).code, 0);
    // Both bad starts were given the same path, so this one check covers them both.
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

}  // namespace

namespace {

TEST_F(Headless, BrokenSceneFileIsReportedBeforeSavedProgressOpens) {
    const auto content = dir / "content";
    std::filesystem::create_directories(content / "scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(content / "scenes" / "scene0.json") << "{ not json";
    const auto prefs = dir / "p.db";
    // The assignment in front of the command sets the variable for this one run, and 2>&1 joins
    // the error stream to the pipe, where run() would discard it.
    const std::string cmd = "KAASU_CONTENT=" + content.string() + " " + kaasuBinary() +
                            " --headless --scene 0 --seconds 1 --prefs " + prefs.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    std::size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_NE(pclose(p), 0);
    EXPECT_NE(out.find("scene0.json: not valid JSON"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

TEST_F(Headless, ServiceSettingsReachTheReportAndABadOneStopsTheStart) {
    const auto prefs = dir / "p.db";
    const RunResult r = run("--headless --scene 0 --seconds 1 --service app.today=2027-03-05 --report --prefs " + prefs.string());
    ASSERT_EQ(r.code, 0) << r.out;
    const auto services = nlohmann::json::parse(r.out)["services"];
    EXPECT_EQ(services["today"], "2027-03-05");
    EXPECT_EQ(services["quit"], false);

    // Clears whatever the good run left, so the last check speaks only of the two refused starts.
    std::filesystem::remove(prefs);
    EXPECT_EQ(run("--headless --seconds 1 --service nosuch=1 --prefs " + prefs.string()).code, 2);
    EXPECT_EQ(run("--headless --seconds 1 --service backend.latency=-3 --prefs " + prefs.string()).code, 2);
    EXPECT_FALSE(std::filesystem::exists(prefs));
}

TEST_F(Headless, NavProbeDrivesTheTownStreetsToAJunction) {
    const RunResult r = run("--headless --map 1 --bike 3 --seconds 60 --nav-probe 150,150 --report --prefs " +
                            (dir / "p.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["navmesh"]["surface"], "newcity");
    EXPECT_GT(j["navmesh"]["polygons"].get<int>(), 0);
    const auto& probe = j["nav_probe"];
    EXPECT_EQ(probe["status"], "complete");
    // The straight line from the origin to 150,150 is 150 times the root of 2, about 212.13, hence
    // the lower bound.
    EXPECT_GE(probe["path_m"].get<double>(), 212.0);
    // Stops here on a null arrival time, since reading null as a double below would throw.
    ASSERT_FALSE(probe["arrived_s"].is_null()) << probe.dump();
    EXPECT_LT(probe["arrived_s"].get<double>(), 60.0);
    // Elements 0 and 2 are compared with the X,Z pair given to the flag; element 1 is left
    // unchecked.
    EXPECT_NEAR(probe["position"][0].get<double>(), 150.0, 1.5);
    EXPECT_NEAR(probe["position"][2].get<double>(), 150.0, 1.5);
}

TEST_F(Headless, TheOldTownHasANavigationMeshOnMapThirteenAndTheLevels) {
    for (const char* map : {"13", "100"}) {
        const RunResult r = run(std::string("--headless --map ") + map + " --seconds 1 --report --prefs " +
                                (dir / "p.db").string());
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_GT(nlohmann::json::parse(r.out)["navmesh"]["polygons"].get<int>(), 0) << map;
    }
}

}  // namespace

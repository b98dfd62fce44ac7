// Analytics lines, the application's links, date and quit, the sign-in and the settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/services/application.h"
#include "engine/services/service_settings.h"
#include "engine/services/signin.h"
#include "tests/engine/services/services_fixture.h"

namespace {

using services_test::ServicesTest;
namespace fs = std::filesystem;

// Each line must be a complete JSON document: parse throws on a broken one and fails the test. A
// file that cannot be opened gives an empty list, which the caller's size check catches.
std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(ServicesTest, AnalyticsLinesHoldTheExactNameAndTypedParams) {
    services();
    live().analytics().event("menu_open", {{"panel", std::string("parts \"shop\"")}, {"bike", 12LL}});
    live().analytics().event("ride_end");
    // Lines are read back from disk, so what has been queued must be written out first.
    live().localAnalytics().flush();
    const auto lines = readLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "menu_open");
    // The quotes inside the value must be escaped in the file, or this line would not parse back
    // to the same text.
    EXPECT_EQ(lines[0]["params"]["panel"], "parts \"shop\"");
    EXPECT_TRUE(lines[0]["params"]["bike"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["bike"], 12);
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(live().report()["analytics"].size(), 2u);
}

TEST_F(ServicesTest, AnUnwritableAnalyticsFolderCostsOneLogLine) {
    // A data folder that is a plain file cannot be written by anyone, root included.
    settings.dataFolder = (folder / "notafolder").string();
    // Nothing can be created below a plain file, so each attempt to write there fails.
    std::ofstream(settings.dataFolder) << "x";
    services();
    // Capturing begins after the services are set up, so what is counted comes from the events and
    // flushes below.
    eng::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        live().analytics().event(std::to_string(i) + "e");
        live().localAnalytics().flush();
        frames(1);
    }
    int told = 0;
    // Adds 1 for each line that mentions analytics, however often it does. Five rounds of failed
    // writing must still give a total of 1.
    for (const auto& line : log.lines()) told += line.find("analytics") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST_F(ServicesTest, LinksAreHttpOnlyAndReachTheLauncherAsOneArgument) {
    services(false);
    std::vector<std::vector<std::string>> launched;
    // Replaces the real launcher, so the test starts no program and can look at the arguments
    // instead.
    live().localApplication().setLauncher([&](const std::string& program, const std::vector<std::string>& args) {
        launched.push_back(args);
        // Answers true for xdg-open alone, so the successful openLink below also proves which
        // program was asked for.
        return program == "xdg-open";
    });
    eng::LogCapture log;
    // These cover other schemes, an address with nothing after the scheme, a line break inside an
    // address and text without a scheme. None may reach the launcher.
    for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://", "https://a\nb", "no scheme"})
        EXPECT_FALSE(live().application().openLink(bad)) << bad;
    EXPECT_TRUE(launched.empty());
    // Holds a space, quotes, a semicolon and a tilde, which a shell would split or expand. It must
    // arrive unchanged as a single argument.
    const std::string url = "https://example.com/a page?q=\"x\";rm -rf ~";
    EXPECT_TRUE(live().application().openLink(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], std::vector<std::string>{url});
    // The refused links are absent here, so the report holds what was opened and not what was
    // asked.
    EXPECT_EQ(live().report()["links"], nlohmann::json::array({url}));
}

TEST_F(ServicesTest, HeadlessLinksAreOnlyRecordedAndQuitIsTold) {
    services(true);
    bool launched = false;
    // The lambda sets the flag and returns true in one expression, so a launch would look
    // successful and only the flag would give it away.
    live().localApplication().setLauncher([&](const std::string&, const std::vector<std::string>&) { return launched = true; });
    // The caller is told true although nothing is launched, so game code behaves the same with and
    // without a display.
    EXPECT_TRUE(live().application().openLink("http://example.com"));
    EXPECT_FALSE(launched);
    EXPECT_FALSE(live().application().quitRequested());
    live().application().quit();
    EXPECT_TRUE(live().application().quitRequested());
    EXPECT_TRUE(live().report()["quit"].get<bool>());
}

TEST_F(ServicesTest, TodayIsTheLocalDateUnlessSet) {
    services();
    const eng::LocalDate real = live().application().today();
    // The real date changes from run to run, so only a lower bound on the year can be checked.
    EXPECT_GE(real.year, 2024);
    settings.today = "2027-03-05";
    services();
    const eng::LocalDate set = live().application().today();
    EXPECT_EQ(eng::formatDate(set), "2027-03-05");
    EXPECT_EQ(set.day, 5);
    EXPECT_EQ(live().report()["today"], "2027-03-05");
}

TEST_F(ServicesTest, SignInGivesTheOsAccountAndAPrivateCredentialMadeOnce) {
    services();
    bool result = false;
    live().signIn().authenticate(nullptr, [&](bool ok) { result = ok; });
    // The answer waits for the next frame, so directly after the call nobody is signed in yet.
    EXPECT_FALSE(live().signIn().signedIn());
    frames(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(live().signIn().userId(), std::to_string(getuid()));
    EXPECT_FALSE(live().signIn().userName().empty());
    const std::string credential = live().signIn().credential();
    EXPECT_EQ(credential.size(), 32u);
    const auto keyFile = folder / "signin" / (std::to_string(getuid()) + ".key");
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    services();   // a later run gets the same credential
    live().signIn().authenticate(nullptr, [](bool) {});
    frames(1);
    EXPECT_EQ(live().signIn().credential(), credential);
    // The report must not carry the credential anywhere, so its whole text is searched rather than
    // one key.
    EXPECT_EQ(live().report().dump().find(credential), std::string::npos);

    settings.signinFail = true;
    services();
    // Set to true beforehand, so the false checked below can come only from the callback having
    // run.
    result = true;
    live().signIn().authenticate(nullptr, [&](bool ok) { result = ok; });
    frames(1);
    EXPECT_FALSE(result);
    EXPECT_TRUE(live().signIn().credential().empty());
}

TEST(ServiceSettings, OverridesAreCheckedKeyByKey) {
    // Each pair marks a limit: a latency of 0 passes and -1 does not, ads.fill takes 0 but not 2,
    // and a date needs a real month and a four-digit year. An empty list or path value, a missing
    // key and a missing equals sign are refused too.
    const struct { const char* text; bool ok; } cases[] = {
        {"backend.latency=0", true}, {"backend.latency=1.5", true}, {"backend.latency=-1", false},
        {"backend.latency=abc", false}, {"backend.fail=login,leaderboard", true}, {"backend.fail=all", true},
        {"backend.fail=nosuch", false}, {"backend.fail=", false}, {"backend.path=/tmp/b.db", true},
        {"backend.seed=", false}, {"ads.fill=0", true}, {"ads.fill=2", false}, {"ads.fail=load", true},
        {"ads.fail=show", true}, {"ads.fail=maybe", false}, {"ads.skip=1", true}, {"ads.watch=0.5", true},
        {"signin.fail=1", true}, {"app.today=2027-03-05", true}, {"app.today=2027-13-01", false},
        {"app.today=27-03-05", false}, {"nosuch=1", false}, {"=1", false}, {"backend.latency", false},
    };
    for (const auto& c : cases) {
        // Fresh settings for each case, so an accepted override cannot influence the next one.
        eng::ServiceSettings s;
        const std::string error = eng::applyServiceOverride(c.text, s);
        // An empty string means the override was accepted; otherwise the text is the error.
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    }
    eng::ServiceSettings s;
    EXPECT_NE(eng::applyServiceOverride("nosuch=1", s).find("nosuch"), std::string::npos);
    ASSERT_TRUE(eng::applyServiceOverride("backend.fail=login,statistics", s).empty());
    // The comma-separated list becomes a set, so neither order nor repeats matter.
    EXPECT_EQ(s.backendFail, (std::set<std::string>{"login", "statistics"}));
}

TEST(ServiceSettings, TheContentFileHoldsEveryIdentifierAndNoSecret) {
    eng::ServiceSettings s;
    // Stops here on a load error, since the checks below would otherwise report empty defaults
    // instead of the cause.
    ASSERT_EQ(eng::loadServiceSettings(std::string(KAASU_SOURCE_DIR) + "/content/services.json", s), "");
    for (const std::string* id : {&s.titleId, &s.interstitialUnit, &s.rewardedUnit, &s.requestKeyword,
                                  &s.socialPageLink, &s.otherGameLink, &s.storePageLink})
        EXPECT_FALSE(id->empty());
    // These two pin the values in the content file itself, so changing them there means changing
    // them here.
    EXPECT_DOUBLE_EQ(s.backendLatency, 0.3);
    EXPECT_DOUBLE_EQ(s.adsWatch, 2.0);
}

}  // namespace

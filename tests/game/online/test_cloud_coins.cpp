// The garage's cloud copy of the coin balance: the sign-in on "rankingbutton", the upload and the
// restore of "verkko" against the back end's stand-in, their failures and the credential that
// keeps a player's copy to the player's own account.
#include <gtest/gtest.h>

#include <string>

#include "game/online/LeaderboardManager.h"
#include "game/online/verkkooma.h"
#include "tests/game/online/online_fixture.h"

using namespace kaasu;

namespace {

// Two credentials of the same form, 32 hex digits, that differ in value. The tests bind a copy to
// the first and then try the second on it. The log checks search for the first one's text, so a
// line that printed it would be caught.
const std::string credentialA = "0123456789abcdef0123456789abcdef";
const std::string credentialB = "fedcba9876543210fedcba9876543210";

// The tests drive two components. signIn() puts a name, an id and a credential in the manager, and
// upload() and restore() then start the online component's chains without passing an identity. The
// results are read from the journal of back-end calls, the log and the stored "coins". A back-end
// answer arrives as time runs, so the helpers step the world forward before a test looks.
class CloudCoins : public kaasu::testing::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        garage();
    }
    // The two garage objects, made afresh (a restore's reload takes them away).
    void garage() {
        // The old pair is destroyed and a frame is run before new objects take the same names, so
        // a lookup by name can't meet a leftover. After a reload tryFind() returns null and there
        // is nothing to destroy.
        for (const char* name : {"rankingbutton", "verkko"})
            if (eng::GameObject* old = world.tryFind(name)) world.destroy(*old);
        frames(1);
        manager = &world.createObject("rankingbutton").addComponent<LeaderboardManager>();
        online = &world.createObject("verkko").addComponent<verkkooma>();
    }
    // A scene load replaces the hand-made garage objects.
    bool reloaded() const { return world.tryFind("verkko") == nullptr; }
    void signIn(const std::string& name, const std::string& id, const std::string& credential) {
        manager->authenticated(true, name, id, credential);
    }
    void upload() {
        online->reggausfabiinjatallennus();
        // Long enough for the log-in and the data call that follows it: the tests count both in
        // the journal right after this.
        seconds(1.0f);
    }
    void restore() {
        online->loginfabiinjalataus();
        seconds(1.0f);
    }
    // Puts data in the cloud copy of id, as the player's other device would.
    void cloudHolds(const std::string& id, const eng::Backend::UserData& data) {
        // loginAs() returns an error or nothing, so false means success. The account is bound to
        // credentialA here, and a test that is to read this copy has to sign in with that one. The
        // update below names no account: it goes to the one just logged in.
        ASSERT_FALSE(loginAs(id, credentialA, true));
        backend().updateUserData(nullptr, data, [] {}, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        seconds(0.5f);
    }

    // Both point into the world and dangle once a restore has reloaded the scene. Call garage()
    // again before using them after that.
    LeaderboardManager* manager = nullptr;
    verkkooma* online = nullptr;
};

TEST_F(CloudCoins, SignInJoinsNameAndIdAndAFailureKeepsTheDefault) {
    eng::LogCapture log;
    // A full name, id and credential come with the failed result, so the flag alone must keep
    // email at its default "ggg".
    manager->authenticated(false, "ab", "cd", credentialA);
    EXPECT_EQ(manager->email, "ggg");
    EXPECT_TRUE(log.contains("Authentication failed"));
    // The name and the id are joined without a separator, "ab" and "cd" to "abcd", and the log
    // line runs straight on into them in the same way.
    signIn("ab", "cd", credentialA);
    EXPECT_EQ(manager->email, "abcd");
    EXPECT_TRUE(log.contains("Authentication successfulabcd"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(credentialA), std::string::npos) << line;

    // The platform's own sign-in: the account running the game, with its credential.
    manager->kirjaaennenostoo();
    // This sign-in is answered later, so time has to pass before the manager's fields are compared
    // with the platform's.
    seconds(1.0f);
    const eng::SignIn& platform = services().signIn();
    ASSERT_TRUE(platform.signedIn());
    EXPECT_EQ(manager->email, platform.userName() + platform.userId());
    EXPECT_EQ(manager->credential(), platform.credential());
    EXPECT_FALSE(manager->credential().empty());
}

TEST_F(CloudCoins, NothingReachesTheBackEndBeforeASignIn) {
    prefs().setInt("coins", 900);
    // No sign-in has happened yet, so the identity is still the default "ggg". Its three
    // characters are under the four a log-in needs, and neither direction makes a call.
    upload();
    restore();
    signIn("ab", "", credentialA);   // "ab": still shorter than four characters
    upload();
    EXPECT_TRUE(journal().empty()) << journal();
    EXPECT_EQ(prefs().getInt("coins"), 900);
    EXPECT_FALSE(reloaded());
}

TEST_F(CloudCoins, UploadSendsThePlainBalanceUnderTheAccountsOwnCredential) {
    eng::LogCapture log;
    prefs().setInt("coins", 123456);
    backend().setTitleId("SOME-OTHER-TITLE");   // the log-in sets the game's own first
    signIn("ab", "cd", credentialA);
    upload();
    // One upload is two calls: a log-in, which creates the account here, and then the data write.
    // The balance travels as the plain digits "123456", without the grouping spaces of the
    // garage's coin text.
    ASSERT_EQ(journal().size(), 2u) << journal();
    EXPECT_EQ(journal()[0]["op"], "login");
    EXPECT_EQ(journal()[0]["created"], true);
    EXPECT_EQ(journal()[1]["op"], "userdata");
    EXPECT_EQ(journal()[1]["data"], nlohmann::json({{"coins", "123456"}}));
    EXPECT_TRUE(log.contains("Congratulations, you made your first successful API call!"));
    EXPECT_TRUE(log.contains("Successfully updated user data"));
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(credentialA), std::string::npos) << line;
    EXPECT_EQ(report.dump().find(credentialA), std::string::npos);

    // The copy was made for "abcd" under the game's title, bound to the account's credential:
    // knowing the public name and id alone opens nothing.
    EXPECT_FALSE(loginAs("abcd", credentialA));
    // Another account's credential and an empty one are refused with the same code.
    for (const std::string& other : {credentialB, std::string()}) {
        const auto refused = loginAs("abcd", other);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code, eng::ServiceErrorCode::InvalidCredential);
    }
}

TEST_F(CloudCoins, AnotherAccountWithTheSameNameAndIdRestoresNothing) {
    // The copy of 5000 is bound to credentialA. The sign-in below gives the same "abcd" but brings
    // credentialB, so the log-in fails and the 7 held locally stays.
    cloudHolds("abcd", {{"coins", "5000"}});
    prefs().setInt("coins", 7);
    eng::LogCapture log;
    signIn("ab", "cd", credentialB);
    restore();
    EXPECT_TRUE(log.contains("Something went wrong with your first API call.  :("));
    EXPECT_EQ(prefs().getInt("coins"), 7);
    EXPECT_FALSE(reloaded());

    signIn("ab", "cd", "");   // a sign-in that brought no credential logs in nowhere
    // The journal already holds the earlier calls, so the check is that it doesn't grow, not that
    // it is empty.
    const std::size_t calls = journal().size();
    restore();
    EXPECT_EQ(journal().size(), calls);
}

TEST_F(CloudCoins, RestoreTakesOnlyAWholeBalanceThatFitsAndThenReloadsTheGarage) {
    // A value is taken when it is digits alone and lies between 0 and 2147483647, the largest
    // 32-bit signed number; 2147483648 is already refused. A refused value leaves the balance at 7
    // and loads no scene. The second row shows that the reload follows from a valid balance, not
    // from a changed one: 5000 replaces 5000 and the garage still reloads.
    const struct {
        const char* what;
        eng::Backend::UserData cloud;
        int before;
        int after;
        bool reloads;
    } rows[] = {
        {"a balance", {{"coins", "5000"}}, 7, 5000, true},
        {"the balance already held", {{"coins", "5000"}}, 5000, 5000, true},
        {"zero, and other keys beside it", {{"coins", "0"}, {"note", "x"}}, 7, 0, true},
        {"the largest balance", {{"coins", "2147483647"}}, 7, 2147483647, true},
        {"no data", {}, 7, 7, false},
        {"no coins entry", {{"other", "x"}}, 7, 7, false},
        {"letters", {{"coins", "abc"}}, 7, 7, false},
        {"a negative balance", {{"coins", "-5"}}, 7, 7, false},
        {"too large", {{"coins", "99999999999"}}, 7, 7, false},
        {"one above the largest", {{"coins", "2147483648"}}, 7, 7, false},
        {"empty", {{"coins", ""}}, 7, 7, false},
        {"spaced digits", {{"coins", "12 345"}}, 7, 7, false},
    };
    int player = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        garage();
        // A new account per row, "rider1id", "rider2id" and so on. With a shared one, the "no
        // data" row could find the coins an earlier row had stored.
        const std::string name = "rider" + std::to_string(++player);
        cloudHolds(name + "id", row.cloud);
        prefs().setInt("coins", row.before);
        eng::LogCapture log;
        signIn(name, "id", credentialA);
        restore();
        EXPECT_TRUE(log.contains("Got user data:"));
        // This line belongs to a wholly empty copy. A copy with entries but no "coins" is logged
        // entry by entry and then changes nothing.
        EXPECT_EQ(log.contains("No user data available"), row.cloud.empty());
        for (const auto& [key, value] : row.cloud) EXPECT_TRUE(log.contains("    " + key + " == " + value));
        EXPECT_EQ(prefs().getInt("coins"), row.after);
        EXPECT_EQ(reloaded(), row.reloads);
    }
}

TEST_F(CloudCoins, FailuresLogTheirLinesAndGoNoFurther) {
    // The call count shows where the chain stopped: 1 when the log-in failed and no data call
    // followed, 2 when the log-in passed and the data call failed.
    const struct {
        const char* fail;
        bool restoring;
        std::vector<std::string> lines;
        std::size_t calls;   // back-end calls made
    } rows[] = {
        {"login", false,
         {"Something went wrong with your first API call.  :(", "Here's some debug information:", "login failed: the back end is unavailable"}, 1},
        {"login", true, {"Something went wrong with your first API call.  :(", "Here's some debug information:"}, 1},
        {"userdata", false, {"Setting the user data failed:", "the back end is unavailable"}, 2},
        {"getuserdata", true, {"Got error retrieving user data:", "user data read failed"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fail) + (row.restoring ? " on a restore" : " on an upload"));
        // The failing operation takes effect through configure(), so it has to be set first. The
        // counts below are per row, not running totals: configure() must leave an empty journal.
        settings.backendFail = {row.fail};
        configure();
        garage();
        prefs().setInt("coins", 42);
        eng::LogCapture log;
        signIn("ab", "cd", credentialA);
        row.restoring ? restore() : upload();
        for (const std::string& line : row.lines) EXPECT_TRUE(log.contains(line)) << line;
        // Neither success line may appear, whichever step failed, and the balance of 42 and the
        // scene stay as they were.
        EXPECT_FALSE(log.contains("Successfully updated user data"));
        EXPECT_FALSE(log.contains("Got user data:"));
        EXPECT_EQ(journal().size(), row.calls) << journal();
        EXPECT_EQ(prefs().getInt("coins"), 42);
        EXPECT_FALSE(reloaded());
    }
}

}  // namespace

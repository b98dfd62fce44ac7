// The back end's stand-in: accounts, user data, statistics and boards in its own SQLite file,
// answered on the main thread after the latency, failing cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/local_backend.h"
#include "tests/engine/services/services_fixture.h"

namespace {

using services_test::Asker;
using services_test::ServicesTest;
namespace fs = std::filesystem;

class BackendTest : public ServicesTest {
protected:
    // Logs in and waits for the answer; the result, or nothing on failure.
    std::optional<eng::LoginResult> login(const std::string& id, bool create = true, const std::string& credential = "") {
        std::optional<eng::LoginResult> result;
        // Cleared for each log-in, so a later look at lastError cannot see the error of an earlier
        // call.
        lastError.reset();
        live().backend().loginWithCustomId(nullptr, id, create, credential,
                                           [&](const eng::LoginResult& r) { result = r; },
                                           [&](const eng::ServiceError& e) { lastError = e; });
        frames(2);
        return result;
    }
    // Acts on whichever player logged in last, and any error fails the test, so call login first.
    void setStat(const std::string& name, int value) {
        live().backend().updateStatistics(nullptr, {{name, value}}, [] {}, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        frames(1);
    }
    // Waits one frame for the answer. On an error the test is marked as failed and an empty board
    // comes back.
    eng::Leaderboard board(const std::string& stat, int start = 0, int max = 100) {
        eng::Leaderboard out;
        live().backend().getLeaderboard(nullptr, stat, start, max, [&](const eng::Leaderboard& b) { out = b; },
                                        [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        frames(1);
        return out;
    }
    std::optional<eng::ServiceError> lastError;
};

TEST_F(BackendTest, AccountIsMadeOnceAndAnUnknownIdWithoutCreationFails) {
    services();
    auto first = login("install-1");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->newlyCreated);
    auto again = login("install-1");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->newlyCreated);
    EXPECT_EQ(first->playerId, again->playerId);
    // The player id appears on boards and in reports, so it must not contain the id the
    // installation logs in with.
    EXPECT_EQ(first->playerId.find("install-1"), std::string::npos);

    // With create set to false an unknown id is an error and no account is made for it.
    EXPECT_FALSE(login("nobody", false));
    ASSERT_TRUE(lastError);
    EXPECT_EQ(lastError->code, eng::ServiceErrorCode::AccountNotFound);

    // The account exists by now, yet an empty title is refused, and with a different code from an
    // unknown account.
    settings.titleId.clear();
    services();
    EXPECT_FALSE(login("install-1"));
    EXPECT_EQ(lastError->code, eng::ServiceErrorCode::InvalidTitle);
}

TEST_F(BackendTest, UserDataComesBackVerbatimAndSurvivesReopening) {
    services();
    ASSERT_TRUE(login("player"));
    // The note holds quotes and a piece of SQL. It must be stored as plain data; pasted into a
    // statement, it would break the statement or run.
    const eng::Backend::UserData written{{"coins", "12345"}, {"note", "it's \"quoted\"'); DROP TABLE players; --"}};
    bool stored = false;
    live().backend().updateUserData(nullptr, written, [&] { stored = true; }, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
    frames(1);
    ASSERT_TRUE(stored);

    services();   // a new stand-in opens the same file
    ASSERT_TRUE(login("player"));
    eng::Backend::UserData read;
    live().backend().getUserData(nullptr, [&](const eng::Backend::UserData& d) { read = d; }, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
    frames(1);
    EXPECT_EQ(read, written);
}

TEST_F(BackendTest, BoardsRankHighestFirstWithTiesToWhoeverGotThereFirst) {
    services();
    // Anna and Cilla both hold 50. Anna sets hers first and must stand above Cilla, so the
    // expected order is 90, 70, then the two 50s by time.
    const struct { const char* id; const char* name; int value; } players[] = {
        {"a", "Anna", 50}, {"b", "Bert", 70}, {"c", "Cilla", 50}, {"d", "Dan", 90}};
    for (const auto& p : players) {
        // Logging in makes this player the current one, so the name and the value below go to that
        // account.
        ASSERT_TRUE(login(p.id));
        live().backend().updateDisplayName(nullptr, p.name, [](const std::string&) {}, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        setStat("Record1", p.value);
    }
    const eng::Leaderboard all = board("Record1");
    ASSERT_EQ(all.rows.size(), 4u);
    const char* order[] = {"Dan", "Bert", "Anna", "Cilla"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all.rows[i].position, i);
        EXPECT_EQ(all.rows[i].displayName, order[i]);
    }
    // The version counts changes to the board: four values were set, so it stands at 4.
    EXPECT_EQ(all.version, 4);

    // Starting at 2 with room for 5, a board of four has two rows left. Their positions are 2 and
    // 3 on the whole board and do not restart at 0.
    const eng::Leaderboard tail = board("Record1", 2, 5);
    ASSERT_EQ(tail.rows.size(), 2u);
    EXPECT_EQ(tail.rows[0].position, 2);
    EXPECT_EQ(tail.rows[0].displayName, "Anna");

    // Anna sets the same value again: no change, so she keeps her place and the version stays.
    ASSERT_TRUE(login("a"));
    setStat("Record1", 50);
    EXPECT_EQ(board("Record1").version, 4);
    // 95 passes Dan's 90 and is a real change, so Anna moves to the top and the version goes from
    // 4 to 5.
    setStat("Record1", 95);
    const eng::Leaderboard after = board("Record1");
    EXPECT_EQ(after.rows[0].displayName, "Anna");
    EXPECT_EQ(after.version, 5);
}

TEST_F(BackendTest, ABoardHoldsAtMostAHundredRows) {
    services();
    for (int i = 0; i < 150; ++i) {
        ASSERT_TRUE(login(std::to_string(i) + "p"));
        setStat("total", i);
    }
    // Asks for 500 of the 150 rows and gets 100. The values run from 0 to 149, so the hundredth
    // from the top is 149 - 99 = 50.
    const eng::Leaderboard b = board("total", 0, 500);
    ASSERT_EQ(b.rows.size(), 100u);
    EXPECT_EQ(b.rows.front().value, 149);
    EXPECT_EQ(b.rows.back().value, 50);
}

TEST_F(BackendTest, DisplayNamesHoldOneToTwentyFiveCharacters) {
    services();
    ASSERT_TRUE(login("namer"));
    // Length is counted in characters, not bytes, which the accented name shows. Its literal is
    // split in two because a hex escape takes in the hex digits that follow it, so the digits must
    // not touch the last \xa4.
    const struct { std::string name; bool ok; } cases[] = {
        {"", false}, {"A", true}, {std::string(25, 'x'), true}, {std::string(26, 'x'), false},
        {"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4" "0123456789abcde", true},  // 25 letters, 35 bytes
    };
    for (const auto& c : cases) {
        bool ok = false, failed = false;
        live().backend().updateDisplayName(nullptr, c.name, [&](const std::string&) { ok = true; }, [&](const eng::ServiceError& e) {
            failed = true;
            EXPECT_EQ(e.code, eng::ServiceErrorCode::InvalidDisplayName);
        });
        frames(1);
        // Both flags are compared, so a name that got both answers, or neither, fails as well.
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(failed, !c.ok) << c.name;
    }
}

TEST_F(BackendTest, CallsBeforeALogInFail) {
    services();
    int failures = 0;
    // Shared by the five calls below; each must fail once with the same code, which the total of 5
    // confirms.
    auto fail = [&](const eng::ServiceError& e) {
        EXPECT_EQ(e.code, eng::ServiceErrorCode::NotLoggedIn);
        ++failures;
    };
    auto& b = live().backend();
    b.updateUserData(nullptr, {{"coins", "1"}}, [] { ADD_FAILURE(); }, fail);
    b.getUserData(nullptr, [](const eng::Backend::UserData&) { ADD_FAILURE(); }, fail);
    b.updateStatistics(nullptr, {{"total", 1}}, [] { ADD_FAILURE(); }, fail);
    b.updateDisplayName(nullptr, "Me", [](const std::string&) { ADD_FAILURE(); }, fail);
    b.getLeaderboard(nullptr, "total", 0, 10, [](const eng::Leaderboard&) { ADD_FAILURE(); }, fail);
    frames(1);
    EXPECT_EQ(failures, 5);
}

TEST_F(BackendTest, AnswersComeOnTheMainThreadAFrameOrMoreLaterAfterTheLatency) {
    settings.backendLatency = 0.3;
    services();
    const auto mainThread = std::this_thread::get_id();
    int answeredInFrame = -1;
    // One frame first, so the request is made at a time other than zero and the sum below really
    // depends on when it was asked.
    frames(1);
    live().backend().loginWithCustomId(nullptr, "late", true, "", [&](const eng::LoginResult&) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answeredInFrame = static_cast<int>(world.time().frameCount);
    }, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
    EXPECT_EQ(answeredInFrame, -1);   // never inside the call
    const auto asked = world.time().unscaledTime;
    frames(40);
    ASSERT_GT(answeredInFrame, 0);
    // With a fixed frame length, frame number times length is the time of the answer. It may not
    // come before asked + 0.3, less a hair for rounding, nor two frames or more after that.
    EXPECT_GE(answeredInFrame * eng::Time::headlessFrame, asked + 0.3 - 1e-6);
    EXPECT_LT(answeredInFrame * eng::Time::headlessFrame, asked + 0.3 + 2 * eng::Time::headlessFrame);
}

TEST_F(BackendTest, AnAnswerForAnOwnerThatIsGoneIsDropped) {
    services();
    auto asker = std::make_unique<Asker>();
    bool answered = false;
    // Both callbacks set the flag, so an error sent to the vanished owner would be noticed just
    // like a success.
    live().backend().loginWithCustomId(eng::Ref<eng::Object>(asker.get()), "gone", true, "",
                                       [&](const eng::LoginResult&) { answered = true; }, [&](const eng::ServiceError&) { answered = true; });
    asker.reset();
    frames(3);
    EXPECT_FALSE(answered);
}

TEST_F(BackendTest, EachInjectedFailureReachesTheErrorCallbackWithoutTheId) {
    for (const std::string op : {"login", "userdata", "getuserdata", "statistics", "displayname", "leaderboard", "all"}) {
        // The settings outlive each round, so the failure set by the previous one is removed
        // before the log-in that has to succeed.
        settings.backendFail.clear();
        services();
        ASSERT_TRUE(login("secret-install-id")) << op;   // log in while nothing fails
        settings.backendFail = {op};
        eng::Services& s = live();
        // Reconfiguring starts a fresh stand-in: log in again, which fails itself for "login"/"all".
        s.configure(settings, true);
        std::vector<eng::ServiceError> errors;
        auto fail = [&](const eng::ServiceError& e) { errors.push_back(e); };
        auto& b = s.backend();
        // For the operations other than "login" and "all" this succeeds and adds no error, and the
        // calls below then run as a logged-in player.
        b.loginWithCustomId(nullptr, "secret-install-id", true, "", [](const eng::LoginResult&) {}, fail);
        frames(1);
        b.updateUserData(nullptr, {{"coins", "5"}}, [] {}, fail);
        b.getUserData(nullptr, [](const eng::Backend::UserData&) {}, fail);
        b.updateStatistics(nullptr, {{"total", 5}}, [] {}, fail);
        b.updateDisplayName(nullptr, "Me", [](const std::string&) {}, fail);
        b.getLeaderboard(nullptr, "total", 0, 10, [](const eng::Leaderboard&) {}, fail);
        frames(1);
        const bool everything = op == "all" || op == "login";   // without the log-in every later call fails too
        // With "statistics", for example, only updateStatistics fails, giving 1. With "login" the
        // log-in fails and the five calls after it are refused too, giving 6.
        EXPECT_EQ(errors.size(), everything ? 6u : 1u) << op;
        for (const auto& e : errors) {
            EXPECT_FALSE(e.message.empty());
            for (const std::string& text : {e.message, e.details, e.report})
                EXPECT_EQ(text.find("secret-install-id"), std::string::npos) << op << ": " << text;
        }
        const auto report = s.report().dump();
        EXPECT_EQ(report.find("secret-install-id"), std::string::npos) << op;
    }
}

TEST_F(BackendTest, AnAccountMadeWithACredentialTakesOnlyThatCredential) {
    services();
    ASSERT_TRUE(login("player-7", true, "0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(login("player-7", true, "0123456789abcdef0123456789abcdef"));
    // A wrong credential and an empty one are both refused, even though creation is allowed: an
    // existing account is not replaced or opened by its id alone.
    for (const std::string other : {"ffffffffffffffffffffffffffffffff", ""}) {
        EXPECT_FALSE(login("player-7", true, other));
        ASSERT_TRUE(lastError);
        EXPECT_EQ(lastError->code, eng::ServiceErrorCode::InvalidCredential);
    }
    // An account made without a credential takes any log-in.
    ASSERT_TRUE(login("install-id"));
    EXPECT_TRUE(login("install-id", true, "anything"));
    // The file keeps a digest, never the credential.
    std::ifstream in(folder / "backend.db", std::ios::binary);
    // The extra brackets around the first iterator keep the compiler from reading this line as a
    // function declaration. The file is taken as raw bytes, so the credential would be found
    // wherever it was stored.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("0123456789abcdef0123456789abcdef"), std::string::npos);
}

TEST_F(BackendTest, ACorruptFileIsKeptAsideAndANewOneStarted) {
    // 4096 bytes of one letter cannot pass for an SQLite file, which begins with a fixed header.
    const std::string garbage(4096, 'Z');
    {
        std::ofstream out(folder / "backend.db", std::ios::binary);
        out << garbage;
    }
    // Set up before services(), so the message is caught whether it is logged on opening or at the
    // log-in.
    eng::LogCapture log;
    services();
    EXPECT_TRUE(login("fresh"));
    EXPECT_TRUE(log.contains("damaged"));
    int kept = 0;
    // rfind with position 0 tests whether the name starts with the prefix; what follows the prefix
    // is left open. The one file found must hold the old bytes unchanged.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("backend.db.corrupt-", 0) == 0) {
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), garbage);
            ++kept;
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(BackendTest, ASeedFileFillsTheBoardFirst) {
    const auto seed = folder / "seed.json";
    std::ofstream(seed) << R"({"players": [{"id": "s1", "name": "Seeded", "statistics": {"Record1": 500}, "data": {"coins": "9"}}]})";
    settings.backendSeed = seed.string();
    services();
    ASSERT_TRUE(login("me"));
    setStat("Record1", 100);
    const eng::Leaderboard b = board("Record1");
    // The seeded player and the one logged in here share the board, and 500 stands above 100
    // although the seeded player never logged in.
    ASSERT_EQ(b.rows.size(), 2u);
    EXPECT_EQ(b.rows[0].displayName, "Seeded");
    EXPECT_EQ(b.rows[0].value, 500);
}

}  // namespace

// The garage's three leaderboards against the back end's stand-in: what each board sends and
// shows, the installation's own board id, failures that end a chain, two chains at once, and the
// name menu.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_text.h"
#include "game/common/engine_bits.h"
#include "game/online/verkkooma.h"
#include "tests/game/online/online_fixture.h"

using namespace kaasu;

namespace {

// Stands in for "sound1": counts the clicks asked of it.
struct ClickCounter : eng::Component {
    // Starts at zero with every garage() call, since that makes a new counter.
    int clicks = 0;
    void soitabuttonpush() { ++clicks; }
};

// The fixture plays both sides of a board. seed() fills the back end with other players, garage()
// builds the objects verkkooma works on, and open() calls one of its entries and lets the chain of
// requests finish. calls(), rows(), text() and shown() then read what was sent and what the panel
// shows. The back end's data outlives world.clear(), so a test can rebuild the garage and keep its
// seeded players.
class Boards : public kaasu::testing::OnlineTest {
protected:
    static void SetUpTestSuite() {
        OnlineTest::SetUpTestSuite();
        // Ties the operation's name to the method, so a call made by name on "sound1" lands in the
        // counter.
        eng::Registry::instance().component<ClickCounter>("testClickCounter").operation("soitabuttonpush", &ClickCounter::soitabuttonpush);
    }
    void SetUp() override {
        OnlineTest::SetUp();
        // Without a stored name an opening shows the name menu and sends nothing, so the board
        // tests need one.
        prefs().setString("myname", "Dee");
    }

    // The garage's board objects by hand, with a panel of `rows` rows; start() runs in a frame.
    void garage(int rows = 5) {
        eng::GameObject& canvas = world.createObject("Canvas");
        eng::GameObject& indicator = world.createObject("loadingtemplate");
        indicator.setActive(false);
        eng::GameObject& content = world.createObject("rankingcontent");
        // The order of the rows is the order of the ranks. Each row's text must be its first
        // child, because rows() and the tests reach it by that index.
        for (int i = 0; i < rows; ++i) {
            eng::GameObject& row = world.createObject("row" + std::to_string(i + 1), &content.transform());
            row.setTag("dailytag");
            world.createObject("text", &row.transform()).addComponent<eng::UiText>();
        }
        world.createObject("mydailyscore", &canvas.transform()).addComponent<eng::UiText>();
        world.createObject("nametext", &canvas.transform()).addComponent<eng::UiText>();
        world.createObject("dailyrankingmenu", &canvas.transform()).transform().setLocalPosition(parked);
        eng::GameObject& nameMenu = world.createObject("namemenu", &canvas.transform());
        nameMenu.transform().setLocalPosition(parked);
        entry = &world.createObject("InputFieldname", &nameMenu.transform()).addComponent<eng::UiInputField>();
        click = &world.createObject("sound1").addComponent<ClickCounter>();
        online = &world.createObject("verkko").addComponent<verkkooma>();
        // Both are set before the frame below, so that start() finds them.
        online->loading = &indicator;
        online->rankingcontent = &content;
        frames(1);
    }
    // Another player on the board, as their own device would have sent it.
    void seed(const std::string& name, const char* statistic, int value) {
        // Creates an account of its own for the player. The two updates below name no account and
        // go to the one logged in last, so this must succeed first.
        ASSERT_FALSE(loginAs("device-of-" + name, "", true));
        backend().updateStatistics(nullptr, {{statistic, value}}, [] {}, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        backend().updateDisplayName(nullptr, name, [](const std::string&) {}, [](const eng::ServiceError& e) { ADD_FAILURE() << e.report; });
        seconds(0.5f);
        report = {};
    }
    void open(void (verkkooma::*entry)()) {
        // Marks where this opening begins, so calls() leaves out the seeding and the earlier
        // openings.
        journalFrom = journal().size();
        (online->*entry)();
        seconds(2.0f);
    }
    // The back-end operations of the last opening, in order.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        const auto& j = journal();
        for (std::size_t i = journalFrom; i < j.size(); ++i) out.push_back(j[i]["op"].get<std::string>() + (j[i]["ok"] ? "" : " failed"));
        return out;
    }
    std::string text(const std::string& name) { return *shownText(world.find(name)); }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        const eng::Transform& t = online->rankingcontent->transform();
        // Empty texts are skipped, so a panel with five rows and one entry gives a list of one.
        for (int i = 0; i < t.childCount(); ++i)
            if (const std::string& s = *shownText(t.child(i).child(0).gameObject()); !s.empty()) out.push_back(s);
        return out;
    }
    // Counts the copies shown while a chain runs. The template made in garage() is given no tag
    // there.
    std::size_t indicators() {
        std::vector<eng::GameObject*> found;
        world.findAllWithTag("loading", found);
        return found.size();
    }
    // The menus are shown and hidden by moving them, not by switching them on and off: at the
    // origin a menu is in view, at the parked place it is far outside.
    bool shown(const std::string& name) { return world.find(name).transform().localPosition() == eng::Vec3(0.0f); }

    const eng::Vec3 parked{9990.0f, 0.0f, 0.0f};
    verkkooma* online = nullptr;
    eng::UiInputField* entry = nullptr;
    ClickCounter* click = nullptr;
    std::size_t journalFrom = 0;
};

TEST_F(Boards, WheelieBoardSendsARecordAboveOneMetreRoundedToEven) {
    // A record of exactly 1 is not sent, so that chain has two calls instead of four. The two
    // roundings differ at a half: for 12.5 the own line says 13, rounded up, while the board gets
    // 12, the even neighbour. For 13.5 both give 14.
    const struct {
        float record;
        std::vector<std::string> calls;
        const char* own;
        std::vector<std::string> rows;
    } cases[] = {
        {1.0f, {"login", "leaderboard"}, "", {"1. Ann 40 M."}},
        {12.5f, {"login", "statistics", "displayname", "leaderboard"}, "My wheelie: 13 M.", {"1. Ann 40 M.", "2. Dee 12 M."}},
        {13.5f, {"login", "statistics", "displayname", "leaderboard"}, "My wheelie: 14 M.", {"1. Ann 40 M.", "2. Dee 14 M."}},
    };
    seed("Ann", "Record1", 40);
    garage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        prefs().setFloat("myrecord", c.record);
        open(&verkkooma::gotoleadernow);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(text("mydailyscore"), c.own);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_TRUE(shown("dailyrankingmenu"));
        EXPECT_EQ(indicators(), 0u);
    }
    const nlohmann::json all = journal();
    // The last chain is login, statistics, displayname, leaderboard, so its statistics call is the
    // third from the end.
    EXPECT_EQ(all[all.size() - 3]["statistics"], nlohmann::json({{"Record1", 14}}));
}

TEST_F(Boards, TimeBoardSendsTheNegatedLapFromFiftyTwoAndListsItUnsigned) {
    const struct {
        int lap;
        // The own line and the sending have different limits: 50 shows and sends nothing, 51 is
        // shown but not sent, 52 is both. The board ranks the highest value first, so the lap goes
        // out as -52 to put shorter times on top, and the row drops the sign again.
        bool sent;
        const char* own;
    } cases[] = {{50, false, ""}, {51, false, "My time: 51 S."}, {52, true, "My time: 52 S."}};
    prefs().setString("myname", "Ann");
    garage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lap);
        prefs().setInt("timeattack", c.lap);
        open(&verkkooma::gotoleadernow3);
        EXPECT_EQ(calls().size(), c.sent ? 4u : 2u);
        EXPECT_EQ(text("mydailyscore"), c.own);
        EXPECT_EQ(rows(), c.sent ? std::vector<std::string>{"1. Ann 52 S."} : std::vector<std::string>{});
    }
    const nlohmann::json all = journal();
    EXPECT_EQ(all[all.size() - 3]["statistics"], nlohmann::json({{"timeattack", -52}}));
}

TEST_F(Boards, TotalBoardInKilometresOrMiles) {
    const struct {
        int miles;
        const char* own;
        // The board holds kilometres in both cases, and the unit is applied when the text is made:
        // 8 km times 0.625 is 5 miles, and 10 km is 6.25.
        const char* row;
    } cases[] = {{0, "My total wheelies: 8 Km.", "1. Bo 10 Km."}, {1, "My total wheelies: 5 Mi.", "1. Bo 6.25 Mi."}};
    seed("Bo", "total", 10);
    prefs().setFloat("totalwheelies", 8.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.miles);
        // The old objects have to go before garage() makes new ones with the same names.
        world.clear();
        prefs().setInt("ismails", c.miles);
        garage();
        open(&verkkooma::gotoleadernow4);
        EXPECT_EQ(text("mydailyscore"), c.own);
        ASSERT_FALSE(rows().empty());
        EXPECT_EQ(rows()[0], c.row);
    }
}

TEST_F(Boards, TheBoardIdIsTheInstallationsOwnAndStaysPrivate) {
    garage();
    // Opened before the first board, so the log also covers the moment the id is made.
    eng::LogCapture log;
    open(&verkkooma::gotoleadernow);
    const std::string id = prefs().getString(boardIdKey);
    // The form of a random UUID: the third group starts with the version digit 4, and the fourth
    // with 8, 9, a or b for the variant.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_NE(id, prefs().getString("myname"));
    EXPECT_EQ(journal().back()["op"], "leaderboard");
    const bool created = journal()[journalFrom]["created"];
    EXPECT_TRUE(created);

    open(&verkkooma::gotoleadernow3);
    EXPECT_EQ(prefs().getString(boardIdKey), id);
    // The second board logs in to the account the first one created, though it is another board.
    EXPECT_EQ(journal()[journalFrom]["created"], false);
    EXPECT_FALSE(loginAs(id, ""));   // the account the boards use is this id's
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    EXPECT_EQ(services().report().dump().find(id), std::string::npos);
}

TEST_F(Boards, AnyFailureEndsTheChainAndLeavesTheIndicatorAndTheOldRows) {
    const struct {
        const char* fail;
        std::vector<std::string> calls;
        const char* logged;
    } cases[] = {
        {"login", {"login failed"}, "Something went wrong with your first API call.  :("},
        {"statistics", {"login", "statistics failed"}, "statistics update failed: the back end is unavailable"},
        {"displayname", {"login", "statistics", "displayname failed"}, "Setting the user data failed:"},
        {"leaderboard", {"login", "statistics", "displayname", "leaderboard failed"}, "leaderboard read failed: the back end is unavailable"},
    };
    // Above one metre, so that the full chain of four calls runs. With no record to send, the
    // statistics and displayname steps would be left out and could not fail.
    prefs().setFloat("myrecord", 20.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fail);
        world.clear();
        settings.backendFail = {c.fail};
        configure();
        garage();
        // Written after garage(), which makes these texts empty. They are still there at the end
        // only if the broken chain wrote nothing.
        setText(world.find("mydailyscore"), "old own line");
        setText(world.find("row1").transform().child(0).gameObject(), "1. Old 99 M.");
        eng::LogCapture log;
        open(&verkkooma::gotoleadernow);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_TRUE(log.contains(c.logged));
        // The indicator is taken away by a result, so it stays when the chain ends early.
        EXPECT_EQ(indicators(), 1u);
        EXPECT_EQ(rows(), std::vector<std::string>{"1. Old 99 M."});
        EXPECT_EQ(text("mydailyscore"), "old own line");
    }
}

TEST_F(Boards, TheWheelieBoardShowsItsPanelAtTheRequestTheOthersAtTheResult) {
    // The last call fails, so no result arrives. A panel that is in view all the same was moved
    // there when the board was asked for.
    settings.backendFail = {"leaderboard"};
    configure();
    const struct {
        void (verkkooma::*entry)();
        bool shown;
    } cases[] = {{&verkkooma::gotoleadernow, true}, {&verkkooma::gotoleadernow3, false}, {&verkkooma::gotoleadernow4, false}};
    for (const auto& c : cases) {
        world.clear();
        garage();
        open(c.entry);
        EXPECT_EQ(calls().back(), "leaderboard failed");
        EXPECT_EQ(shown("dailyrankingmenu"), c.shown);
    }
}

TEST_F(Boards, RowsAreNumberedOncePerResultAndNeverPastThePanel) {
    int value = 80;
    // The value drops by ten before each use, so Ann gets 70 and Hal 10. Seven players meet five
    // rows: Gus and Hal must be left out without a write past the panel.
    for (const char* name : {"Ann", "Bob", "Cid", "Eve", "Fay", "Gus", "Hal"}) seed(name, "Record1", value -= 10);
    garage(5);
    online->gotoleadernow();
    // Both chains end in the same rows. The numbering starts at 1 again for the second result, so
    // it overwrites the first list rather than going on from 6, and each chain takes its own
    // indicator away.
    online->gotoleadernow();   // a second chain before the first one's result
    EXPECT_EQ(indicators(), 2u);
    seconds(2.0f);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1. Ann 70 M.", "2. Bob 60 M.", "3. Cid 50 M.", "4. Eve 40 M.", "5. Fay 30 M."}));
    EXPECT_EQ(online->howmanys, 5);
    EXPECT_EQ(indicators(), 0u);
}

TEST_F(Boards, NameMenuProposesARiderNumberAndOpensForAPlayerWithoutAName) {
    garage();
    eng::Random::Script script;
    // The next draw gives this value instead of a random one, and the script notes the range asked
    // for. The proposal is the drawn number after "Rider", here "Rider999998".
    script.draws = {999998.0f};
    world.random().useScript(&script);
    prefs().deleteKey("myname");
    open(&verkkooma::gotoleadernow);
    // Back to ordinary draws, so the second proposal below can only be checked for its form, one
    // to six digits.
    world.random().useScript(nullptr);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(shown("namemenu"));
    EXPECT_EQ(entry->text(), "Rider999998");
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0], (std::pair<float, float>{0.0f, 999999.0f}));
    online->opennamemenu();
    EXPECT_TRUE(std::regex_match(entry->text(), std::regex("Rider[0-9]{1,6}"))) << entry->text();
}

TEST_F(Boards, SavingANameStoresItAndOnlyTheFirstButtonOpensTheBoard) {
    const struct {
        void (verkkooma::*save)();
        const char* typed;
        bool saved;
        std::size_t backEndCalls;
        int clicks;
    } cases[] = {
        {&verkkooma::savename, "Dee", true, 2, 0},
        {&verkkooma::savename2, "Eli", true, 0, 1},
        {&verkkooma::savename, "", false, 0, 0},
        {&verkkooma::savename2, "   ", false, 0, 1},
    };
    // Deleted once, ahead of the loop: the names saved by the first two rows stay, so the refused
    // rows must leave "Eli" in place.
    prefs().deleteKey("myname");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        world.clear();
        garage();
        online->opennamemenu();
        const std::string before = prefs().getString("myname");
        // Typed after the menu has opened, because opening it can put a proposed name in the
        // field.
        entry->setText(c.typed);
        open(c.save);
        EXPECT_EQ(prefs().getString("myname"), c.saved ? c.typed : before);
        EXPECT_EQ(shown("namemenu"), !c.saved);
        if (c.saved) {
            // A saved name moves the menu to a different place from the one garage() parked it at,
            // which is why shown() tests for the origin and not for the parked position.
            EXPECT_EQ(world.find("namemenu").transform().localPosition(), eng::Vec3(99990.0f, 9990.0f, 0.0f));
            EXPECT_EQ(text("nametext"), c.typed);
        }
        EXPECT_EQ(calls().size(), c.backEndCalls);
        EXPECT_EQ(click->clicks, c.clicks);
    }
}

}  // namespace

// The garage's analytics events: every event's name and parameters as the analytics stand-in
// receives them, values read from the preferences when the event goes, and the reward popup that
// sends one event and closes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/registry.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_button.h"
#include "game/online/eventtracker.h"
#include "game/online/rewardd.h"
#include "tests/game/online/online_fixture.h"

using namespace kaasu;
using nlohmann::json;

namespace {

class AnalyticsEvents : public kaasu::testing::OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        tracker = &world.createObject("eventtracker").addComponent<eventtracker>();
    }
    // Runs the operation the way a control's click list does: by name.
    void call(const std::string& operation) { ASSERT_TRUE(world.sendMessage(tracker->gameObject(), operation)); }
    // Builds a fresh copy of the journal at each call, so a stored result doesn't grow with later
    // events.
    json sent() { return services().report()["analytics"]; }

    eventtracker* tracker = nullptr;
};

TEST_F(AnalyticsEvents, RideEventCarriesTheBalanceAndTheBikeOfTheMomentItIsSent) {
    prefs().setInt("coins", 1234);
    prefs().setInt("mopo", 7);
    call("bikesiin");
    prefs().setInt("coins", 99);   // a later change does not reach an event already sent
    // The whole list is compared, so a second event would fail the test as well as a wrong value.
    EXPECT_EQ(sent(), json::array({{{"name", "bikesiin"}, {"params", {{"coinssei", 1234}, {"bike", 7}}}}}));
}

TEST_F(AnalyticsEvents, DataEventsReadTheirPreferenceAndAbsentReadsZero) {
    struct Case {
        const char* event;
        const char* key;   // the preference, stored as 3 unless null
        json params;
    };
    const Case cases[] = {
        {"playday", "howmanyday", {{"dayis", 3}}},
        {"tracks", "maa", {{"track", 3}}},
        {"doublecoins", "coins", {{"coins", 3}}},
        {"playday", nullptr, {{"dayis", 0}}},
        {"tracks", nullptr, {{"track", 0}}},
        {"doublecoins", nullptr, {{"coins", 0}}},
        {"bikesiin", nullptr, {{"coinssei", 0}, {"bike", 0}}},
    };
    json expected = json::array();
    for (const Case& c : cases) {
        // Without this, a key stored by an earlier row would still be there: the fourth row would
        // read 3 for the day instead of 0.
        prefs().deleteAll();
        if (c.key) prefs().setInt(c.key, 3);
        call(c.event);
        expected.push_back({{"name", c.event}, {"params", c.params}});
    }
    // The journal builds up over all the rows, so one comparison at the end checks the order of
    // the events too.
    EXPECT_EQ(sent(), expected);
}

TEST_F(AnalyticsEvents, EveryEventWithoutDataCarriesItsOwnNameWithAnEmptyTextOnce) {
    const char* const plain[] = {"rankinglistaan", "rankinglistaan2", "avaapartsmenun", "shadows",
                                 "avaapaintmenun", "avaatriplan", "ostaapartsin", "ostaapaintin",
                                 "invitee", "faceleaderiin", "experttiin", "sharee", "restart"};
    for (const char* event : plain) {
        SCOPED_TRACE(event);
        // Earlier rounds stay in the journal, so the count is taken anew for each event and must
        // rise by exactly one.
        const std::size_t before = sent().size();
        call(event);
        const json events = sent();
        ASSERT_EQ(events.size(), before + 1);
        // The event's name is also the key of its one parameter: "sharee" carries {"sharee": ""}.
        EXPECT_EQ(events.back(), json({{"name", event}, {"params", {{event, ""}}}}));
    }
}

TEST_F(AnalyticsEvents, EventsReachTheDataFolderAsJsonLines) {
    prefs().setInt("maa", 5);
    call("tracks");
    call("sharee");
    // Events may still be waiting in memory, so they are written out before the file is read.
    services().localAnalytics().flush();
    std::ifstream file(folder + "/analytics.jsonl");
    std::string first, second;
    ASSERT_TRUE(std::getline(file, first));
    ASSERT_TRUE(std::getline(file, second));
    EXPECT_EQ(json::parse(first)["name"], "tracks");
    EXPECT_EQ(json::parse(first)["params"], json({{"track", 5}}));
    EXPECT_EQ(json::parse(second)["params"], json({{"sharee", ""}}));
}

// Builds on the tracker of the base fixture, since the popup's button sends its event through that
// object.
class RewardPopup : public AnalyticsEvents {
protected:
    void SetUp() override {
        AnalyticsEvents::SetUp();
        popup = &world.createObject("rewardpopup");
        popup->addComponent<rewardd>();
    }
    bool popupGone() {
        // The closing needs a frame to take effect, so each call also moves the world on by one.
        frames(1);
        return world.tryFind("rewardpopup") == nullptr;
    }
    eng::GameObject* popup = nullptr;
};

TEST_F(RewardPopup, ButtonSendsOneEventAndClosesThePopupAndCloseSendsNone) {
    world.sendMessage(*popup, "click");
    EXPECT_TRUE(popupGone());
    EXPECT_EQ(sent(), json::array({{{"name", "avaatriplan"}, {"params", {{"avaatriplan", ""}}}}}));

    // The first popup is gone by now, so the name can be used again and the look-up below can only
    // mean this one.
    eng::GameObject& second = world.createObject("rewardpopup");
    second.addComponent<rewardd>();
    world.sendMessage(second, "killme");
    EXPECT_TRUE(popupGone());
    // Still the one event from the first popup's button: closing with killme added none.
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(RewardPopup, ButtonStillClosesThePopupWithoutATracker) {
    world.destroy(tracker->gameObject());
    // Lets the tracker's removal finish before the click. The log capture starts after it, so the
    // single line counted below comes from the popup.
    frames(1);
    eng::LogCapture log;
    world.sendMessage(*popup, "click");
    EXPECT_TRUE(popupGone());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("eventtracker"));
}

TEST_F(RewardPopup, TheTemplatesButtonsReachItsPopup) {
    for (const char* press : {"rewardopen", "rewardclose"}) {
        SCOPED_TRACE(press);
        eng::GameObject& copy = world.instantiate(eng::Resources::instance().load("rewardpopup"));
        auto& button = copy.transform().find(press).gameObject().component<eng::UiButton>();
        // Goes through the button's own click list, so the template's wiring is tested and not
        // just the methods behind it.
        button.onClick.invoke(button);
        frames(1);
        // The copy and the hand-made popup share a name. The last match would be the copy if it
        // were still alive, so getting the older one back proves that the copy closed.
        EXPECT_EQ(world.tryFindLast("rewardpopup"), popup) << "the copy is gone, the hand-made one stays";
    }
    // Two rounds but one event: rewardopen sends it and rewardclose sends nothing.
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace

// The garage scene as a player sees it, in 16:9 windows and in a narrower 4:3 one: the first
// screen's controls stand apart, and an open panel has nothing of the first screen peeking out
// from under it (hidden while it is open, back when it closes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "game/garage/hidewhileopen.h"
#include "game/garage/rendercamera.h"
#include "game/garage/showoptions2.h"
#include "game/garage/showpartsselect.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

struct Screen {
    int width, height;
};
const Screen screens[] = {{1280, 720}, {1024, 768}, {1920, 1080}, {2560, 1080}};

// Everything the first screen shows, the one-time hint included.
const char* const firstScreen[] = {
    "hintpanel",          "nametext",        "dailyeventbutton",  "balance",          "mopoinfomenu",
    "gototestdrive2",     "previousbutton",  "nextbutton",        "openpartsmenu",    "openpaintmenu",
    "opensellmenu",       "openupgradesmenu", "openridermenu",    "turntablestop",    "turntablego",
    "recordsbutton",      "settingsbutton",  "statsbutton",       "customisebutton",  "achievementsbutton",
    "facebookbutton",     "crosspromo",      "coinoffers",        "wheelieboardbutton", "timeboardbutton",
    "totalboardbutton",   "rankingbutton",   "cloudsavebutton",   "cloudloadbutton",  "doublecoins"};

bool overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

bool inside(const eng::ScreenRect& inner, const eng::ScreenRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

bool inside(const eng::ScreenRect& r, const Screen& s) {
    return inside(r, {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)});
}

class GarageLayout : public kaasu::testing::MenuFixture {
protected:
    void garageOn(const Screen& s) {
        world.clear();
        input.setScreenSize(s.width, s.height);
        returningGarage(3);
        frames(1);
    }
    // The node of a named object that is drawn this frame, or null (switched off or parked).
    const eng::UiNode* shownNode(const char* name) {
        const eng::UiLayout& layout = world.system<eng::UiSystem>().relayout();
        eng::GameObject* o = world.tryFind(name);
        if (!o) return nullptr;
        const eng::UiNode* n = layout.tryNode(o->component<eng::UiRect>());
        return n && n->onScreen ? n : nullptr;
    }
    showoptions2& router(const char* button) { return world.find(button).component<showoptions2>(); }
};

TEST_F(GarageLayout, FirstScreenControlsStandApartInsideTheWindow) {
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        garageOn(s);
        std::vector<std::pair<const char*, eng::ScreenRect>> placed;
        for (const char* name : firstScreen) {
            const eng::UiNode* n = shownNode(name);
            ASSERT_NE(n, nullptr) << name << " is not on the first screen";
            EXPECT_TRUE(inside(n->bounds, s)) << name;
            for (const auto& [other, r] : placed) EXPECT_FALSE(overlap(n->bounds, r)) << name << " overlaps " << other;
            placed.emplace_back(name, n->bounds);
        }
    }
}

// A locked bike's unlock panel sits clear of the card, so its ratings read in full, and of every
// other control it shares the screen with.
TEST_F(GarageLayout, TheUnlockPanelLeavesTheCardReadable) {
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        garageOn(s);
        rendercamera& showroom = world.find("renderplace").component<rendercamera>();
        for (int step = 0; step < 4; ++step) showroom.previousmopo();   // bike 3 back round to the locked 20
        frames(1);
        ASSERT_EQ(showroom.mopo, 20);
        const eng::UiNode* lock = shownNode("selectglobalmopo");
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(inside(lock->bounds, s));
        for (const char* name : firstScreen) {
            if (const eng::UiNode* n = shownNode(name)) {
                EXPECT_FALSE(overlap(n->bounds, lock->bounds)) << name;
            }
        }
        ASSERT_NE(shownNode("mopoinfomenu"), nullptr);
    }
}

// Each panel the first screen opens: inside the window, and every first-screen control still
// drawn lies either clear of it or wholly under it (side panels leave nothing under them at
// all); the controls it hid are back once it closes.
TEST_F(GarageLayout, NothingPeeksOutFromUnderAnOpenPanel) {
    struct Case {
        const char* button;
        const char* panel;
        const char* closer;   // router button whose open closes it; null: the button's own close
        bool beside;          // a side panel: nothing of the first screen under it
        int number = 0;       // no button: a router of this number opens it
    };
    const Case cases[] = {{"openpartsmenu", "partsmenu", nullptr, true},
                          {"openpaintmenu", "paintmenu", nullptr, true},
                          {"openupgradesmenu", "upgradeskehys", nullptr, true},
                          {"openridermenu", "drivermenu", nullptr, true},
                          {"statsbutton", "statspohja", "primarybackbutton", true},
                          {"customisebutton", "kustompohja", "primarybackbutton", true},
                          {"opensellmenu", "sellmenu", nullptr, false},
                          {"settingsbutton", "settingsmenu", nullptr, false},
                          {"recordsbutton", "mystatswindow", "primarybackbutton", false},
                          {"achievementsbutton", "achiviewport", "primarybackbutton", false},
                          {nullptr, "dailyrankingmenu", "primarybackbutton", false, 600}};
    for (const Screen& s : screens) {
        // Wider than 16:9 the centred windows leave the edge columns beside them, partly under
        // the window's side: accepted there, so only screens up to 16:9 are held to this.
        if (s.width * 9 > s.height * 16) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + c.panel);
            garageOn(s);
            if (c.button) {
                router(c.button).showopti();
            } else {
                auto& r = object("router", &world.find("Canvas")).addComponent<showoptions2>();
                r.shownumber = c.number;
                r.showopti();
            }
            frames(1);
            const eng::UiNode* panel = shownNode(c.panel);
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(inside(panel->bounds, s));
            for (const char* name : firstScreen) {
                const eng::UiNode* n = shownNode(name);
                if (!n || !overlap(n->bounds, panel->bounds)) continue;
                EXPECT_TRUE(!c.beside && inside(n->bounds, panel->bounds)) << name << " peeks out from under the panel";
            }
            if (c.beside) {
                // The bike's arrows and the ride button stay in reach beside a side panel.
                for (const char* kept : {"previousbutton", "nextbutton", "gototestdrive2"})
                    EXPECT_NE(shownNode(kept), nullptr) << kept;
            }
            if (c.closer) router(c.closer).showopti();
            else router(c.button).hideoptions();
            frames(1);
            EXPECT_EQ(shownNode(c.panel), nullptr);
            for (const char* name : {"recordsbutton", "achievementsbutton", "facebookbutton", "coinoffers", "hintpanel",
                                     "wheelieboardbutton", "turntablestop", "previousbutton", "dailyeventbutton"})
                EXPECT_NE(shownNode(name), nullptr) << name << " is not back";
        }
    }
}

// The parts shop's variant panel opens over the shop row: the row's buttons and the advert
// button under it step aside until the shop closes. A shop left for the paint panel gives the
// whole first screen back when the paint panel closes.
TEST_F(GarageLayout, TheShopRowComesBackHoweverThePartsShopCloses) {
    const char* const row[] = {"previousbutton", "nextbutton", "openpartsmenu", "opensellmenu", "recordsbutton",
                               "statsbutton", "wheelieboardbutton", "turntablego", "doublecoins"};
    garageOn(screens[0]);
    router("openpartsmenu").showopti();
    world.find("partstype3").component<showpartsselect>().selectpartss();
    frames(1);
    const eng::UiNode* variants = shownNode("partsmenu2");
    ASSERT_NE(variants, nullptr);
    for (const char* name : firstScreen) {
        if (const eng::UiNode* n = shownNode(name)) {
            EXPECT_FALSE(overlap(n->bounds, variants->bounds)) << name << " lies under the variant panel";
        }
    }
    router("closepartsmenu").hideoptions();
    frames(1);
    for (const char* name : row) EXPECT_NE(shownNode(name), nullptr) << name;

    router("openpartsmenu").showopti();
    frames(1);
    router("openpaintmenu").showopti();
    frames(1);
    router("openpaintmenu").hideoptions();
    frames(1);
    for (const char* name : row) EXPECT_NE(shownNode(name), nullptr) << name << " after the paint panel";
}

// Two panels over one control: it stays off while either is open and comes back with the last
// to close; a control something else switched off is left off.
TEST_F(GarageLayout, AControlUnderTwoPanelsComesBackWithTheLastToClose) {
    const eng::Vec3 parked(9990.0f, 150.0f, 0.0f);
    eng::GameObject& a = object("panela", nullptr, parked);
    eng::GameObject& b = object("panelb", nullptr, parked);
    eng::GameObject& shared = object("shared");
    eng::GameObject& offAlready = object("offalready");
    offAlready.setActive(false);
    auto& cover = object("cover").addComponent<hidewhileopen>();
    cover.rules = {CoverRule{{&a}, {&shared, &offAlready}}, CoverRule{{&b}, {&shared}}};
    frames(1);
    a.transform().setLocalPosition(eng::Vec3(0.0f));
    b.transform().setLocalPosition(eng::Vec3(-120.0f, 40.0f, 0.0f));
    frames(1);
    EXPECT_FALSE(shared.activeSelf());
    a.transform().setLocalPosition(parked);
    frames(1);
    EXPECT_FALSE(shared.activeSelf()) << "back while the other panel is still open";
    b.transform().setLocalPosition(eng::Vec3(99990.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_TRUE(shared.activeSelf());
    EXPECT_FALSE(offAlready.activeSelf());
}

}  // namespace

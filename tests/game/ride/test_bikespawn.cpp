// The ride set-up and spawn step on the riding scene: scenery by map number, the bike at the
// spawn point, the re-find messages in their order, and the guards for odd numbers and scenes.
#include <gtest/gtest.h>

#include "tests/game/support/game_env.h"

#include <functional>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/game_types.h"
#include "game/ride/bikespawn.h"

using namespace kaasu;

namespace {

// Listens for the re-find messages and notes how many bikes named "mopo" exist at that moment.
struct RefindProbe : eng::Component {
    // Not owned: it points at the test's local vector, which must outlive the messages. Left null,
    // nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Writes entries such as "sound4 findparts bikes=1". The count is taken while the message is
    // being delivered, so an old bike waiting for its destruction is still included.
    void note(const char* message) {
        std::vector<eng::GameObject*> all;
        int bikes = 0;
        for (const auto& o : world().objects())
            if (o && o->name() == "mopo") ++bikes;
        if (journal) journal->push_back(label + " " + message + " bikes=" + std::to_string(bikes));
    }
    void findparts() { note("findparts"); }
    void findparts2() { note("findparts2"); }
};

// Loads the riding scene for a chosen map and bike and leaves the world one frame in, after the
// set-up and the first spawn. The popup and scenery fixtures below build on it.
class BikespawnTest : public kaasu::testing::GameWorldTest {
protected:
    // Hides the base version, so it has to call it itself. The derived fixtures inherit it and it
    // runs once for each of their suites, so registering the probe must stay repeatable.
    static void SetUpTestSuite() {
        GameWorldTest::SetUpTestSuite();
        eng::Registry::instance()
            .component<RefindProbe>("RefindProbe")
            .operation("findparts", &RefindProbe::findparts)
            .operation("findparts2", &RefindProbe::findparts2);
    }
    void SetUp() override {
        GameWorldTest::SetUp();
        // With a single scene file, index 0 in ride() is the riding scene.
        world.system<eng::SceneManager>().setSceneFiles({"scenes/scene1.json"});
    }
    // The numbers have to be stored before the load, because the set-up reads them when it starts
    // in the frame run here.
    void ride(int map, int bike) {
        eng::Preferences::instance().setInt("maa", map);
        eng::Preferences::instance().setInt("mopo", bike);
        world.system<eng::SceneManager>().loadNow(0);
        world.frame(eng::Time::headlessFrame);
    }
    int count(const char* name) const {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->name() == name) ++n;
        return n;
    }
};

TEST_F(BikespawnTest, MapsWithoutScenerySpawnAtTheSpawnPointAndKeepTheMinimap) {
    struct Case {
        int map;
        float yaw;
    };
    // The spawn heading depends on the map number: 14 and 99 turn the bike by 45 degrees, while
    // the listed maps from 200 up leave it at 0.
    const Case cases[] = {{14, 45}, {99, 45}, {200, 0}, {300, 0}, {301, 0}, {420, 0}, {999, 0}, {3000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        ride(c.map, 3);
        eng::GameObject& bike = world.find("mopo");
        const eng::Vec3 at = bike.transform().position();
        const eng::Vec3 place = world.find("spawnplace").transform().position();
        EXPECT_NEAR(at.x, place.x, 1e-3f);
        EXPECT_NEAR(at.z, place.z, 1e-3f);
        // Looser than x and z, which must match the spawn point to a millimetre.
        EXPECT_NEAR(at.y, place.y, 0.05f);   // settling on its springs in the first frame
        EXPECT_NEAR(bike.transform().eulerAngles().y, c.yaw, 1e-3f);
        EXPECT_NE(world.tryFind("minimap"), nullptr);
        EXPECT_EQ(world.find("bikespawn").component<bikespawn>().builtScenery(), "");
        world.clear();
    }
}

TEST_F(BikespawnTest, ABikeNumberOutsideTheRangeSpawnsNothingButTheMessagesGoOut) {
    eng::LogCapture log;
    eng::setLogQuiet(true);
    // The map is a valid one without scenery, so the bike number 21 is the only odd input.
    ride(500, 21);
    EXPECT_EQ(world.tryFind("mopo"), nullptr);
    // The look routines still run: 1 s on, the part levels are read (every absent level as 1).
    for (int i = 0; i < 70; ++i) world.frame(eng::Time::headlessFrame);
    EXPECT_EQ(world.find("bikespawn").component<bikespawn>().paidparts[0], 1);
}

TEST_F(BikespawnTest, RestartSendsTheRefindMessagesAroundTheBikeSwap) {
    std::vector<std::string> journal;
    ride(500, 7);
    // The probes are attached after ride(), so the first spawn leaves nothing in the journal and
    // only the restart is recorded.
    eng::GameObject& walker = world.createObject("pedestrian");
    // The walker is reached by this tag; its name plays no part.
    walker.setTag("seisoja");
    auto& wp = walker.addComponent<RefindProbe>();
    wp.journal = &journal;
    wp.label = "seisoja";
    auto& cp = world.find("Main Camera").addComponent<RefindProbe>();
    cp.journal = &journal;
    cp.label = "camera";
    auto& sp = world.find("sound4").addComponent<RefindProbe>();
    sp.journal = &journal;
    sp.label = "sound4";
    // A Ref turns false when its object is gone, which lets the check below tell the old bike from
    // the new one of the same name.
    eng::Ref<eng::GameObject> oldBike(&world.find("mopo"));
    world.find("bikespawn").component<bikespawn>().restartmopo();
    // Before the old bike is gone only it exists; the camera hears after the new one is made.
    const std::vector<std::string> expected = {"sound4 findparts bikes=1", "seisoja findparts2 bikes=1",
                                               "camera findparts2 bikes=2"};
    EXPECT_EQ(journal, expected);
    // The restart leaves the camera marked as not ready until it has picked up the new bike.
    EXPECT_EQ(world.find("Main Camera").component<BikeCamera>().ready, 0);
    world.frame(eng::Time::headlessFrame);
    EXPECT_FALSE(oldBike);
    EXPECT_EQ(count("mopo"), 1);
}

TEST_F(BikespawnTest, ASceneWithoutARideCameraRunsNoSetUpButCanShowTheLoadingIcon) {
    eng::Preferences::instance().setInt("maa", 500);
    eng::Preferences::instance().setInt("mopo", 2);
    world.system<eng::SceneManager>().loadNow(0);
    eng::GameObject& cam = world.find("Main Camera");
    // Removed between the load and the first frame, so the set-up already finds no ride camera
    // when it starts.
    world.destroy(cam.component<BikeCamera>());
    world.frame(eng::Time::headlessFrame);
    bikespawn& spawner = world.find("bikespawn").component<bikespawn>();
    // The stored numbers are read even though no bike is spawned.
    EXPECT_EQ(spawner.maa, 500);
    EXPECT_EQ(spawner.moponumero, 2);
    EXPECT_EQ(world.tryFind("mopo"), nullptr);
    spawner.makeloading();
    // A new child is appended, so the icon just made is the last one under "Canvas".
    EXPECT_EQ(world.find("Canvas").transform().child(world.find("Canvas").transform().childCount() - 1).gameObject().name(),
              "loadingicon(Clone)");
}

TEST_F(BikespawnTest, HintsArePopupsThatLiveTheirSteps) {
    ride(500, 1);
    bikespawn& spawner = world.find("bikespawn").component<bikespawn>();
    spawner.spawnhelp1();
    spawner.spawnhelp2();
    EXPECT_EQ(count("popuptext(Clone)"), 2);
    // Time is measured in physics steps from here, and each frame below lasts one fixed step, so
    // the loops can stop at an exact count.
    const std::int64_t from = world.time().stepCount;
    while (world.time().stepCount < from + 52) world.frame(eng::Time::fixedDeltaTime);
    EXPECT_EQ(count("popuptext(Clone)"), 1);   // the short hint is gone after 51 steps, the long one lives 251
    while (world.time().stepCount < from + 252) world.frame(eng::Time::fixedDeltaTime);
    EXPECT_EQ(count("popuptext(Clone)"), 0);
}

TEST_F(BikespawnTest, NewPlayerGetsADefaultName) {
    ride(500, 1);
    eng::GameObject& canvas = world.find("Canvas");
    // newplayergarage() works on these three objects, which the riding scene does not supply, so
    // they are made before the call.
    for (const char* n : {"nametext", "inputfieldtextt", "InputFieldname"}) world.createObject(n, &canvas.transform());
    world.find("bikespawn").component<bikespawn>().newplayergarage();
    const std::string name = eng::Preferences::instance().getString("myname");
    // Tests the prefix only. It is an ASSERT because the number below is cut off after these six
    // letters and std::stoi would throw on other text.
    ASSERT_EQ(name.rfind("Bomber", 0), 0u);
    const int number = std::stoi(name.substr(6));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 9999999);
}

}  // namespace

#include "engine/ui/ui_text.h"
#include "game/ride/coinprefab.h"

namespace {

// Each operation of the spawner puts one popup under "Canvas". The tests call it, fetch the popup
// with lastPopup(), and compare its text, height or lifetime.
class PopupTest : public BikespawnTest {
protected:
    bikespawn& spawner() { return world.find("bikespawn").component<bikespawn>(); }
    // The newest popup under "Canvas".
    eng::GameObject& lastPopup() {
        eng::Transform& canvas = world.find("Canvas").transform();
        for (int i = canvas.childCount() - 1; i >= 0; --i)
            if (canvas.child(i).gameObject().name() == "popuptext(Clone)") return canvas.child(i).gameObject();
        throw eng::MissingContent("no popup");
    }
    std::string textOf(eng::GameObject& popup) { return popup.component<eng::UiText>().text; }
};

TEST_F(PopupTest, EveryPopupWritesItsTextAtItsHeight) {
    ride(500, 7);
    bikespawn& s = spawner();
    struct Case {
        const char* operation;
        // Sets the fields the operation reads. It stays empty where the text is fixed, and the
        // loop then skips it.
        std::function<void(bikespawn&)> fill;
        const char* text;
        float y;
    };
    // Amounts are mostly rounded with halves going up: 1234.5 gives 1235, 99.5 gives 100 and 0.3
    // gives 0. "spawnstuntcoins5" is the exception and keeps the fraction, so 12.5 stays 12.5
    // while 200 shows no decimals.
    const Case cases[] = {
        {"spawncoins", [](bikespawn& b) { b.coins = 1234.5f; }, "+1235 Coins", -100},
        {"spawncoins", [](bikespawn& b) { b.coins = 12345.0f; }, "+12345 Coins", -100},
        {"spawncoins", [](bikespawn& b) { b.coins = 0.3f; }, "+0 Coins", -100},
        {"spawncoinslap", [](bikespawn& b) { b.laptime = 42.5f; }, "Laptime: 43 S.\n+20k coins", 220},
        {"spawncoinsvoltti", nullptr, "+200 Flip Coins", -200},
        {"spawncoinscheckpoint", nullptr, "+5000 Checkpoint Coins", -200},
        {"spawncoinsdonitsi", nullptr, "+100 Donuts Coins", -200},
        {"spawncoinsdonitsi2", [](bikespawn& b) { b.donitsit = 4; }, "4x Donuts +100 Coins", -200},
        {"spawncoinsvoltti2", [](bikespawn& b) { b.flips = 3; }, "3 Flips 600+ Coins", -200},
        {"spawncoinsvoltti3", [](bikespawn& b) { b.flips = 2; }, "2 Flips", -200},
        {"spawncoinstuntti", [](bikespawn& b) { b.tricks = 5; }, "5x Combo stunt", -200},
        {"spawncoinswheelie", nullptr, "+200 Near wheelie Coins", -220},
        {"spawnshiftcoins", nullptr, "+100 Wheelie Shift bonus!", -210},
        {"spawnstuntcoins", [](bikespawn& b) { b.coins = 99.5f; }, "100+ Stunt bonus!", -160},
        {"spawnstuntcoins5", [](bikespawn& b) { b.coins = 200.0f; }, "200+ Tail to ground!", -100},
        {"spawnstuntcoins5", [](bikespawn& b) { b.coins = 12.5f; }, "12.5+ Tail to ground!", -100},
        {"spawncratecoins", nullptr, "+100 Crate destroyed!", -160},
        {"spawnhidden", nullptr, "Hidden item!", -160},
        {"spawnloopcoins", nullptr, "+500 loop bonus!", -160},
        {"spawnstuntcoins2", nullptr, "+300 Combo Stunt bonus!", -160},
        {"spawnstuntcoins3", nullptr, "+50 Clutch bomb!", -160},
        {"spawnstuntcoins4", nullptr, "+100 Plate destroyed!", -160},
        {"spawncoinspoltto", [](bikespawn& b) { b.coins = 7.5f; }, "+8 Coins", -160},
        {"spawnexp", nullptr, "+1 exp", -140},
        {"spawnexp2", nullptr, "+3 exp", -140},
        {"spawnexp3", nullptr, "+5 exp", -140},
    };
    for (const auto& c : cases) {
        if (c.fill) c.fill(s);
        // Called by name, so the test also fails if an operation is not registered under that
        // name.
        ASSERT_TRUE(world.call(s, c.operation));
        eng::GameObject& p = lastPopup();
        EXPECT_EQ(textOf(p), c.text) << c.operation;
        EXPECT_EQ(p.transform().localPosition(), eng::Vec3(0.0f, c.y, 0.0f)) << c.operation;
        // A popup left standing would push the next one up by 80 and spoil its height check. The
        // frame that follows completes the removal.
        world.destroy(p);   // each one alone on the screen
        frames(1);
    }
}

// Two popups of one moment both read: one that would cover a popup still shown moves up by its
// own height (80), as often as it takes; once the others are gone a popup takes its own height.
TEST_F(PopupTest, APopupThatWouldCoverAnotherMovesUpByItsHeight) {
    ride(500, 7);
    bikespawn& s = spawner();
    s.coins = 58.0f;
    s.spawnstuntcoins5();   // -100
    eng::GameObject& first = lastPopup();
    s.coins = 38.0f;
    // -20 is exactly 80 from the first popup, and that already counts as clear: only a smaller
    // distance makes a popup move again.
    s.spawncoins();         // also -100: moves to -20
    eng::GameObject& second = lastPopup();
    // From -140 it lies 40 from the first; at -60 it lies 40 from both; at 20 it lies 40 from the
    // second; at 100 the nearest is 120 away, so it stops.
    s.spawnexp();           // -140 covers the first, -60 and 20 the second: 100
    eng::GameObject& third = lastPopup();
    // 120 is only 20 from the third popup, and one move to 200 leaves a gap of 100.
    s.spawnhelp1();         // 120 covers the third: 200
    eng::GameObject& hint = lastPopup();
    EXPECT_EQ(first.transform().localPosition().y, -100.0f);
    EXPECT_EQ(second.transform().localPosition().y, -20.0f);
    EXPECT_EQ(textOf(second), "+38 Coins");
    EXPECT_EQ(third.transform().localPosition().y, 100.0f);
    EXPECT_EQ(hint.transform().localPosition().y, 200.0f);

    seconds(1.5f);   // 75 steps: the rewards are gone, the hint too
    s.spawncoins();
    EXPECT_EQ(lastPopup().transform().localPosition().y, -100.0f);
}

TEST_F(PopupTest, LifetimesCountPhysicsStepsAndStandStillInAPause) {
    ride(500, 7);
    bikespawn& s = spawner();
    // The life is the number of physics steps after which the popup is gone; one step earlier it
    // must still be there.
    struct Case {
        std::function<void()> make;
        int life;
    };
    const Case cases[] = {
        {[&] { s.spawncoinsvoltti(); }, 51},
        {[&] { s.spawncoinslap(); }, 201},
        {[&] { s.spawnhelp2(); }, 251},
        {[&] {
             s.spawnhidden();
             // The popup's counter starts below zero here, which lengthens its life: from -300 it
             // lasts 351 steps, 300 more than the shortest case.
             lastPopup().component<coinprefab>().mytime = -300.0f;
         },
         351},
    };
    for (const auto& c : cases) {
        c.make();
        eng::Ref<eng::GameObject> popup(&lastPopup());
        // At time scale 0 the frames go on but no physics step is taken, so 120 frames must not
        // use up any of the life.
        world.time().timeScale = 0.0f;
        frames(120);
        world.time().timeScale = 1.0f;
        const std::int64_t from = world.time().stepCount;
        while (world.time().stepCount < from + c.life - 1) world.frame(eng::Time::fixedDeltaTime);
        EXPECT_TRUE(popup) << c.life;
        world.frame(eng::Time::fixedDeltaTime);
        EXPECT_FALSE(popup) << c.life;
    }
}

TEST_F(PopupTest, BowlingRewardPaysInWholeCoinsEvenWithoutABike) {
    ride(500, 7);
    bikespawn& s = spawner();
    auto& prefs = eng::Preferences::instance();
    prefs.setInt("coins", 20000000);
    // Two rewards of 200 give 20 000 400, and the bike's own round total rises by the same 400.
    s.spawncoinswheelie2();
    s.spawncoinswheelie2();
    EXPECT_EQ(prefs.getInt("coins"), 20000400);   // exact above 16 777 216
    EXPECT_EQ(prefs.getInt("bowlings"), 2);
    EXPECT_EQ(world.find("mopo").component<BikeControl>().roundcoins, 400);
    EXPECT_EQ(textOf(lastPopup()), "+200  Bowling Coins!");

    // With this flag set one reward pays 1000 instead of 200: 20 000 400 + 1000 = 20 001 400.
    s.ollaankodailys = 1;
    world.destroy(world.find("mopo"));
    // The bike must really be gone before the call, so the payment and the bowling count are shown
    // not to depend on it.
    world.frame(eng::Time::headlessFrame);
    s.spawncoinswheelie2();
    EXPECT_EQ(prefs.getInt("coins"), 20001400);
    EXPECT_EQ(prefs.getInt("bowlings"), 3);
    EXPECT_EQ(textOf(lastPopup()), "+1000  Bowling Coins!");
}

}  // namespace

#include "engine/render/camera_component.h"

namespace {

// Checks what the set-up builds for a map number: the scenery set, the minimap, the extras and the
// hints.
class SceneryTest : public BikespawnTest {
protected:
    // Compares the whole text, so other popups on the screen do not count, and skips a popup that
    // has no text component.
    int popupsWith(const std::string& text) {
        int n = 0;
        for (const auto& o : world.objects())
            if (o && o->name() == "popuptext(Clone)")
                if (auto* t = o->tryComponent<eng::UiText>(); t && t->text == text) ++n;
        return n;
    }
};

TEST_F(SceneryTest, LevelNumbersPickTheirSetAndSwitchOnTheExtras) {
    struct Case {
        int level;
        const char* set;
        bool extras2;
        bool extras3;
    };
    // The set number does not simply follow the level: 125 and 150 use set 1 again, and 199 fits a
    // count from 150, as 199 - 150 + 1 = 50. The first extras are on from the 125 case and the
    // second from the 150 case.
    const Case cases[] = {{100, "haasteradat/haasteobjektit1", false, false},
                          {125, "haasteradat/haasteobjektit1", true, false},
                          {150, "haasteradat/haasteobjektit1", true, true},
                          {199, "haasteradat/haasteobjektit50", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ride(c.level, 7);
        EXPECT_EQ(world.find("bikespawn").component<bikespawn>().builtScenery(), c.set);
        EXPECT_NE(world.tryFind("haasteet"), nullptr);
        EXPECT_EQ(world.tryFind("minimap"), nullptr);
        EXPECT_EQ(world.find("osat2").transform().child(0).gameObject().activeSelf(), c.extras2);
        EXPECT_EQ(world.find("osat3").transform().child(0).gameObject().activeSelf(), c.extras3);
        EXPECT_NEAR(world.find("mopo").transform().eulerAngles().y, 0.0f, 1e-3f);
        world.clear();
    }
}

TEST_F(SceneryTest, TheDriftHintShowsTwiceOnTheFirstSpawnOfLevel101AndOnceOnARestart) {
    // The first spawn of the level shows the hint twice, so both copies are already there after
    // the first frame.
    ride(101, 7);
    const std::string hint = "Tap forward\n while accelerate\nto drift over green area!";
    EXPECT_EQ(popupsWith(hint), 2);
    // 251 steps of 0.02 s take 5.02 s, so six seconds are enough for both copies to disappear.
    for (int i = 0; i < 60; ++i) world.frame(0.1f);   // six seconds: the 251-step hints time out
    EXPECT_EQ(popupsWith(hint), 0);
    world.find("bikespawn").component<bikespawn>().restartmopo();
    EXPECT_EQ(popupsWith(hint), 1);
}

TEST_F(SceneryTest, MapsSevenAndEightEndEverySpawnWithTheSetAtX284) {
    for (int map : {7, 8}) {
        ride(map, 7);
        std::vector<eng::GameObject*> sets;
        // A set that has been replaced stays in the list until its destruction is carried out, so
        // pending ones are left out of the count.
        for (const auto& o : world.objects())
            if (o && o->name() == "challenge" && !o->destroyPending()) sets.push_back(o.get());
        // Has to be an ASSERT, since the next line reads the first element.
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_NEAR(sets[0]->transform().position().x, 284.0f, 1e-3f);
        world.clear();
    }
}

TEST_F(SceneryTest, ARestartOfTheCrateMapsClearsCratesOfTheNewSetToo) {
    for (int map : {0, 3, 7, 8}) {
        SCOPED_TRACE("map " + std::to_string(map));
        ride(map, 7);
        world.find("bikespawn").component<bikespawn>().restartmopo();
        // Destroyed crates and cars can still be found until a frame has passed, so the search
        // waits for this one.
        world.frame(eng::Time::headlessFrame);
        std::vector<eng::GameObject*> crates;
        world.findAllWithTag("palikka", crates);
        EXPECT_TRUE(crates.empty());
        // Maps 7 and 8 also lose their cars on a restart; for 0 and 3 only the crates are checked.
        if (map >= 7) {
            std::vector<eng::GameObject*> cars;
            world.findAllWithTag("car", cars);
            EXPECT_TRUE(cars.empty());
        }
        world.clear();
    }
}

TEST_F(SceneryTest, TheTownKeepsTheMinimapAndCullsHiddenObjects) {
    ride(1, 7);
    EXPECT_NE(world.tryFind("minimap"), nullptr);
    EXPECT_TRUE(world.find("Main Camera").component<eng::Camera>().useOcclusionCulling);
    EXPECT_EQ(world.find("bikespawn").component<bikespawn>().builtScenery(), "newcity");
    world.clear();
    // These maps have scenery of other kinds and lose the minimap, unlike the town and the maps
    // without scenery.
    for (int map : {0, 2, 9, 13}) {
        ride(map, 7);
        EXPECT_EQ(world.tryFind("minimap"), nullptr) << map;
        world.clear();
    }
}

}  // namespace

// The bike's contact rules on the flat test map: solid touches (crash sound, cracked screen,
// obstacles), the trigger entry table with its receivers, the coloured stunt zones, the ground
// under a wheel and the level advance at a challenge finish.
//
// Most cases call the bike's handlers with a contact made by hand, so the table alone decides;
// a few ride into real walls and triggers to show the engine delivers them.
#include "tests/game/support/ride_fixture.h"

#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/screen_effect_components.h"
#include "engine/ui/ui_text.h"
#include "game/bike/BikeAnimation.h"

using namespace kaasu;
using eng::Vec3;
using kaasu::testing::RideFixture;

namespace {

// Counts the rider's crash calls (beside the real rider's own handling of them).
struct CrashProbe : eng::Component {
    // Runs on over a whole test, so the cases that loop set it back to 0 before each contact.
    int calls = 0;
    // Registered by name in SetUpTestSuite, and sits on the Player object, so a call addressed to
    // that operation is counted here.
    void kaatuunytt() { ++calls; }
};
// Counts the minimap's checks.
struct MarkerProbe : eng::Component {
    int checks = 0;
    void check() { ++checks; }
};

// Stand-ins for the receivers that modes and world pieces own, one type per component name.
struct ProbeBase : eng::Component {
    // Lives in the common base so that probeOn and probeCalls can read any probe without knowing
    // its template index.
    int calls = 0;
    // A value the bike writes rather than an operation it calls. Setting it does not raise calls,
    // so probeCalls never sees it and tests must read it directly.
    int destroynow = 0;
    void hit() { ++calls; }
};
// The registry tells components apart by C++ type, so one class could not carry ten names. Each
// index gives a separate type with the same behaviour.
template <int N>
struct ReceiverProbe : ProbeBase {};

// One row per receiver: the component name looked up on an object and the operation that counts as
// reaching it.
struct ReceiverName {
    const char* component;
    const char* operation;
};
// A row's position is the template index of its probe, so the row with index 1 is
// ReceiverProbe<1>. The challengecube row has the operation "none" because the tests watch its
// destroynow field and not a call.
constexpr ReceiverName receivers[] = {
    {"challengecube", "none"},     {"challenge", "teepalikka"}, {"enemyspawner", "spawnnow"},
    {"citymaali", "newtarget"},    {"haastemaali", "maaliintulee"}, {"cityparent", "activenow"},
    {"policespawner", "spawnnow"}, {"checkpoints", "hitnow"},   {"crate", "crash"},
    {"hiddenitem", "koskee"},
};
// Taken from the table itself, so a new row gets its probe type, registration and place on the
// triggers without further edits.
constexpr int receiverCount = static_cast<int>(std::size(receivers));
// Gives the table position, or -1 for a name that is not in it. probeOn uses the result as an
// index without checking it, so tests must pass names that stand in the table.
int receiverIndex(std::string_view component) {
    for (int i = 0; i < receiverCount; ++i)
        if (component == receivers[i].component) return i;
    return -1;
}

// A probe answers to the receiver's name. Where the game already registers that component, the
// probe is registered as a kind of it, so a lookup by the game's name finds the probe too.
template <int N>
void registerProbe() {
    auto& r = eng::Registry::instance();
    const ReceiverName& n = receivers[N];
    const eng::ComponentType* game = r.find(n.component);
    // A name held by this very probe type does not count as the game's. Registering a second time
    // therefore keeps the plain name instead of switching to the prefixed one.
    const bool gameOwnsName = game && game->type != std::type_index(typeid(ReceiverProbe<N>));
    // With a name the game owns, such as a registered crate, the probe becomes "probe crate" and
    // leaves the game's entry alone. With a free name it takes "crate" directly. Operation and
    // field are registered the same way in both cases.
    r.component<ReceiverProbe<N>>(gameOwnsName ? std::string("probe ") + n.component : std::string(n.component))
        .operation(n.operation, &ReceiverProbe<N>::hit)
        .field("destroynow", &ProbeBase::destroynow);
    // Linking the probe to the game's type as its base is what lets a lookup by the plain name
    // accept it. The entry must exist first, so this follows the registration, and the cast is
    // needed because find hands out a const pointer.
    if (gameOwnsName) const_cast<eng::ComponentType*>(r.find(std::type_index(typeid(ReceiverProbe<N>))))->base = game;
}
template <int... N>
void registerProbes(std::integer_sequence<int, N...>) {
    (registerProbe<N>(), ...);
}
// Puts one probe of every table row on the object, so a call that goes to the wrong receiver is
// counted as well and does not pass unnoticed.
template <int... N>
void addProbes(eng::GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<ReceiverProbe<N>>(), ...);
}
// The indices 0 to 9 as a value, passed only so the templates above can deduce their parameter
// pack.
const auto allProbes = std::make_integer_sequence<int, receiverCount>{};

// Finds the probe by either of its two possible registered names. The cast to ProbeBase skips a
// real game component that carries the plain name, so the caller gets a counter and not the game's
// own object.
ProbeBase& probeOn(eng::GameObject& o, int index) {
    for (const auto& c : o.components())
        if (c->type() && (c->type()->name == receivers[index].component ||
                          c->type()->name == std::string("probe ") + receivers[index].component))
            if (auto* p = dynamic_cast<ProbeBase*>(c.get())) return *p;
    // Throwing ends the test at once with a clear cause, which a returned reference could not
    // express otherwise.
    throw eng::MissingContent("no probe");
}

class BikeContacts : public RideFixture {
protected:
    // Runs once for the whole suite, before any test builds a world. registerProbe decides by the
    // names already in the registry, so the base set-up goes first.
    static void SetUpTestSuite() {
        RideFixture::SetUpTestSuite();
        auto& r = eng::Registry::instance();
        r.component<CrashProbe>("CrashProbe").operation("kaatuunytt", &CrashProbe::kaatuunytt);
        r.component<MarkerProbe>("MarkerProbe").operation("check", &MarkerProbe::check);
        registerProbes(allProbes);
    }
    void SetUp() override {
        RideFixture::SetUp();
        // The screen crack starts switched off, so finding it enabled later means that a contact
        // switched it on.
        glass = &world.find("Main Camera").addComponent<eng::BrokenGlass>();
        glass->enabled = false;
        // The fourth child of the menu carries the failure message. It starts hidden so that
        // activeSelf shows whether a failure brought it up.
        eng::GameObject& finished = world.find("gamemenu").transform().child(3).gameObject();
        finished.addComponent<eng::UiText>();
        finished.setActive(false);
        // The minimap's object is stood in for by an empty one with this name, holding only the
        // counter.
        marker = &world.createObject("mylocation").addComponent<MarkerProbe>();
    }

    // A bike standing at the spawn point with its set-up done, its crash calls counted.
    BikeControl& ready(int bike = 3) {
        // The bike's set-up takes time after the spawn, so the world runs 1.5 s before a test may
        // use it. The crash counter goes on the current Player object, and a second call points
        // crashes at a new counter. Tests that call this repeatedly therefore destroy the old bike
        // and rider first.
        BikeControl& b = spawn(bike);
        seconds(1.5f);
        crashes = &world.find("Player").addComponent<CrashProbe>();
        return b;
    }

    // A solid touch of an object with `tag` and `name`, as the engine reports it.
    void touch(BikeControl& b, const std::string& tag, const std::string& name) {
        eng::GameObject& o = world.createObject(name);
        o.setTag(tag);
        // Well away from the bike, so the physics adds no contact of its own to the one made by
        // hand.
        o.transform().setPosition(Vec3(50.0f, 0.5f, 50.0f));
        auto& box = o.addComponent<eng::BoxCollider>();
        // Only the other collider and its object are filled in. The rest of the contact keeps its
        // default values.
        eng::Collision c;
        c.collider = &box;
        c.gameObject = &o;
        // The handler is called directly, without a physics step, so its effects can be checked
        // straight after this returns.
        b.onCollisionEnter(c);
    }

    // A trigger far from the bike with every receiver probe on it, on its parent and on the
    // scene object "challenge".
    eng::GameObject& trigger(const std::string& tag, const std::string& name = "trigger") {
        // The parent matters because the challenge cube's receiver is looked for there and not on
        // the trigger itself.
        eng::GameObject& parent = world.createObject("triggerparent");
        parent.transform().setPosition(Vec3(-60.0f, 0.0f, 60.0f));
        eng::GameObject& t = world.createObject(name, &parent.transform());
        t.setTag(tag);
        t.addComponent<eng::BoxCollider>().isTrigger = true;
        addProbes(t, allProbes);
        addProbes(parent, allProbes);
        // Made once and then shared by later triggers, so its counts carry over. A loop that
        // counts calls has to destroy it after each case to start from zero.
        if (!world.tryFind("challenge")) addProbes(world.createObject("challenge"), allProbes);
        return t;
    }
    static const eng::Collider& colliderOf(eng::GameObject& o) { return o.component<eng::BoxCollider>(); }
    // Adds up the calls of every probe in the world. A total of 1 together with a count of 1 on
    // the expected probe proves that no other receiver was reached.
    int probeCalls() {
        int n = 0;
        for (const auto& o : world.objects())
            for (const auto& c : o->components())
                if (auto* p = dynamic_cast<ProbeBase*>(c.get())) n += p->calls;
        return n;
    }

    eng::GameObject& menuMessage() { return world.find("gamemenu").transform().child(3).gameObject(); }
    std::string message() { return menuMessage().component<eng::UiText>().text; }
    std::string button() { return world.find("menurestarttext").component<eng::UiText>().text; }
    static int pref(const char* key) { return eng::Preferences::instance().getInt(key); }

    // These three point at components owned by objects in the world and must not be deleted here.
    // crashes stays null until ready() has run.
    eng::BrokenGlass* glass = nullptr;
    MarkerProbe* marker = nullptr;
    CrashProbe* crashes = nullptr;
};

// ---- solid contacts ----------------------------------------------------------------------------------

TEST_F(BikeContacts, SolidTouchesSoundCrackAndCrashByTheOtherObjectsTag) {
    // ready and maalissa are set on the bike before the touch. sound, crack and crash are what the
    // touch must then cause.
    struct Case {
        const char* tag;
        const char* name;
        int ready;
        int maalissa;
        bool sound;
        bool crack;
        int crash;
    };
    // The four riding surfaces only make the sound, and any other tag here also cracks the screen.
    // Only "este" throws the rider as well, and only while maalissa is 0.
    const Case cases[] = {
        {"Street", "road", 1, 0, true, false, 0},
        {"Grass", "lawn", 1, 0, true, false, 0},
        {"ramp", "kicker", 1, 0, true, false, 0},
        {"lava", "pool", 1, 0, true, false, 0},
        {"Untagged", "wall", 1, 0, true, true, 0},
        {"car", "taxi", 1, 0, true, true, 0},
        {"este", "barrier", 1, 0, true, true, 1},
        {"este", "barrier", 1, 1, true, true, 0},   // at the finish an obstacle only cracks the screen
        {"este", "barrier", 0, 0, false, false, 0}, // not ready: nothing at all
        {"Untagged", "wall", 0, 0, false, false, 0},
    };
    BikeControl& b = ready();
    eng::AudioSource& sound = *b.bikeSounds.lowCrash;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " ready " + std::to_string(c.ready) + " maalissa " + std::to_string(c.maalissa));
        // One bike serves all cases, so whatever the last touch left on is cleared first.
        // Otherwise a sound still playing from "Street" would let the next row pass without making
        // its own.
        sound.stop();
        glass->enabled = false;
        b.hajosi = 0;
        b.ready = c.ready;
        b.maalissa = c.maalissa;
        crashes->calls = 0;
        // Created anew in each case, so a "tag::name" line from an earlier touch cannot satisfy
        // this one.
        eng::LogCapture log;
        touch(b, c.tag, c.name);
        EXPECT_EQ(sound.isPlaying(), c.sound);
        EXPECT_EQ(glass->enabled, c.crack);
        EXPECT_EQ(b.hajosi, c.crack ? 1 : 0);
        EXPECT_EQ(log.contains(std::string(c.tag) + "::" + c.name), c.crack);
        EXPECT_EQ(crashes->calls, c.crash);
    }
    EXPECT_EQ(marker->checks, 0);   // not map 1
}

TEST_F(BikeContacts, TheCrackGoesInThe31stStepAndAnObstacleOnMapOneChecksTheMinimap) {
    // Written before the bike is spawned, so the map number is in place whenever the bike reads
    // it.
    eng::Preferences::instance().setInt("maa", 1);
    BikeControl& b = ready();
    touch(b, "este", "barrier");
    EXPECT_EQ(crashes->calls, 1);
    EXPECT_EQ(marker->checks, 1);
    // The counter goes up by one per step: after 30 steps it reads 30 and the crack is still
    // shown. The next step removes the crack and puts both the flag and the counter back to 0.
    steps(30);
    EXPECT_TRUE(glass->enabled);
    EXPECT_EQ(b.hajosi, 1);
    EXPECT_EQ(b.hajosilaskuri, 30.0f);
    steps(1);
    EXPECT_FALSE(glass->enabled);
    EXPECT_EQ(b.hajosi, 0);
    EXPECT_EQ(b.hajosilaskuri, 0.0f);
}

TEST_F(BikeContacts, RidingIntoAnUntaggedWallCracksTheScreen) {
    BikeControl& b = ready();
    eng::GameObject& wall = world.createObject("wall");
    // The wall is 1 m thick and centred 6 m ahead, so its near face is 5.5 m from the bike's
    // position.
    wall.transform().setPosition(b.transform().position() + Vec3(0.0f, 1.5f, 6.0f));
    wall.addComponent<eng::BoxCollider>().setSize(Vec3(12.0f, 3.0f, 1.0f));
    eng::LogCapture log;
    int stepsToWall = 0;
    // The speed is set again before each step so that friction cannot stop the bike short of the
    // wall. The limit of 200 steps keeps a miss from looping forever, and the assertion below then
    // reports it.
    while (b.hajosi == 0 && stepsToWall < 200) {
        b.myRigidbody->setVelocity(Vec3(0.0f, 0.0f, 8.0f));
        steps(1);
        ++stepsToWall;
    }
    ASSERT_EQ(b.hajosi, 1) << "never reached the wall";
    EXPECT_TRUE(glass->enabled);
    // The wall is never given a tag, so it reports the default one.
    EXPECT_TRUE(log.contains("Untagged::wall"));
    steps(31);
    EXPECT_FALSE(glass->enabled);
}

// ---- triggers ------------------------------------------------------------------------------------------

TEST_F(BikeContacts, EachTriggerReachesItsReceiverOnceAndTheFirstMatchingRowDecides) {
    // Says which object holds the probe that has to be reached: the trigger, its parent or the
    // separate scene object.
    enum At { OnTrigger, OnParent, OnChallenge };
    struct Case {
        const char* tag;
        const char* name;
        const char* component;
        At at;
        bool triggerDestroyed;
        int rideCoins;
    };
    // The last two rows each match two rules at once, by tag and by name, and fix which one wins.
    // With "haastemaali" the tag beats the name "cityparent1"; with "enemyspawner2" the name beats
    // the tag.
    const Case cases[] = {
        {"challengepalikka1", "trigger", "challenge", OnChallenge, true, 0},
        {"enemyspawner", "trigger", "enemyspawner", OnTrigger, false, 0},
        {"maali", "trigger", "citymaali", OnTrigger, false, 0},
        {"haastemaali", "trigger", "haastemaali", OnTrigger, false, 0},
        {"Untagged", "cityparent1", "cityparent", OnTrigger, false, 0},
        {"enemyspawner2", "trigger", "policespawner", OnTrigger, false, 0},
        {"challengepalikka2", "trigger", "challenge", OnChallenge, true, 0},
        {"timeattack", "trigger", "checkpoints", OnTrigger, false, 0},
        {"crate", "trigger", "crate", OnTrigger, false, 100},
        {"hiddenitem", "trigger", "hiddenitem", OnTrigger, false, 0},
        // A name row comes after the finish and before the police spawner.
        {"haastemaali", "cityparent1", "haastemaali", OnTrigger, false, 0},
        {"enemyspawner2", "cityparent1", "cityparent", OnTrigger, false, 0},
    };
    // A level well below 174 leaves room for the finish rows to advance it during the loop.
    eng::Preferences::instance().setInt("maa", 120);
    BikeControl& b = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " / " + c.name);
        eng::GameObject& t = trigger(c.tag, c.name);
        eng::GameObject& parent = t.transform().parent()->gameObject();
        // Ride coins add up over the cases, so the bonus is checked as a difference: 100 for the
        // crate and 0 for the others.
        const int before = b.roundcoins;
        b.onTriggerEnter(colliderOf(t));
        eng::GameObject& at = c.at == OnTrigger ? t : c.at == OnParent ? parent : world.find("challenge");
        EXPECT_EQ(probeOn(at, receiverIndex(c.component)).calls, 1);
        EXPECT_EQ(probeCalls(), 1) << "another receiver was called too";
        // The challenge blocks knock down the cube they belong to first.
        EXPECT_EQ(probeOn(parent, receiverIndex("challengecube")).destroynow, std::string(c.tag) == "challengepalikka1");
        // Destruction is only marked here and carried out by the frame below, which is why the
        // trigger can still be examined after the handler has run.
        EXPECT_EQ(t.destroyPending(), c.triggerDestroyed);
        EXPECT_EQ(b.roundcoins - before, c.rideCoins);
        world.destroy(parent);
        // Without this the call counted by "challengepalikka1" would still be there in the next
        // case, and the total would be 2 instead of 1.
        if (eng::GameObject* ch = world.tryFind("challenge")) world.destroy(*ch);
        frames(1);
        b.ready = 1;   // the finish rows leave the bike not ready
    }
    // Neither the tag nor the name matches a rule, so all probes must stay at 0.
    eng::GameObject& plain = trigger("Untagged", "somethingelse");
    b.onTriggerEnter(colliderOf(plain));
    EXPECT_EQ(probeCalls(), 0);
}

TEST_F(BikeContacts, AMissingReceiverStopsThatDispatchOnlyWithOneLogLine) {
    BikeControl& b = ready();
    struct Case {
        const char* tag;
        const char* missing;   // the probe taken off the trigger or its parent
        bool fromParent;
        const char* logged;
    };
    const Case cases[] = {
        {"crate", "crate", false, "no crate.crash"},
        {"challengepalikka1", "challengecube", true, "no challengecube.destroynow"},
        {"haastemaali", "haastemaali", false, "no haastemaali.maaliintulee"},
    };
    // A known starting limit, so that reading 100 again after the finish case shows that no level
    // was opened.
    eng::Preferences::instance().setInt("maxlevel", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        eng::GameObject& t = trigger(c.tag);
        eng::GameObject& holder = c.fromParent ? t.transform().parent()->gameObject() : t;
        // Removes this one probe and leaves the others on the object, so a dispatch that went on
        // past the gap would still be counted. The removal takes effect in the frame that follows.
        world.destroy(probeOn(holder, receiverIndex(c.missing)));
        frames(1);
        const int coins = b.roundcoins;
        eng::LogCapture log;
        b.onTriggerEnter(colliderOf(t));
        // A hard assertion, because the next check reads the first line and would run past the end
        // of an empty log.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        EXPECT_EQ(probeCalls(), 0);          // nothing after the missing receiver
        EXPECT_EQ(b.roundcoins, coins);      // no crate bonus
        EXPECT_FALSE(t.destroyPending());    // the challenge block stays
        EXPECT_EQ(b.ready, 1);               // no level advance
        EXPECT_EQ(pref("maxlevel"), 100);
        world.destroy(t.transform().parent()->gameObject());
        world.destroy(world.find("challenge"));
        frames(1);
    }
    // The ride goes on: the bike still drives.
    b.accelFwd = 1.0f;
    // Uses the same bike that went through all three failed dispatches, so lasting damage to its
    // state would show as a bike that does not pull away.
    seconds(1.0f);
    EXPECT_GT(b.speed, 5.0f);
}

// Each zone looks at its own value: "lava" at Wheelie, "driftaus" at suttaa and "endoo" at
// mytime2. The rows also give a zone the other stunts' values to show that they do not count.
TEST_F(BikeContacts, StuntZonesFailTheRideUnlessTheBikeDoesTheirStunt) {
    struct Case {
        const char* tag;
        float wheelie;
        int suttaa;
        float endo;
        const char* failure;   // null: passes
    };
    // A wheelie of 0.5 fails and 1.0 passes, so the limit lies between them. An endo of 0.4 is
    // already enough.
    const Case cases[] = {
        {"lava", 0.5f, 0, 0.0f, "Wheelie Over red area"},
        {"lava", 1.0f, 0, 0.0f, nullptr},
        {"lava", 0.0f, 1, 5.0f, "Wheelie Over red area"},   // a drift or an endo is not a wheelie
        {"driftaus", 0.0f, 0, 0.0f, "Drift over green area"},
        {"driftaus", 30.0f, 0, 0.0f, "Drift over green area"},
        {"driftaus", 0.0f, 1, 0.0f, nullptr},
        {"endoo", 0.0f, 0, 0.0f, "Endo Over blue area"},
        {"endoo", 0.0f, 0, 0.4f, nullptr},
    };
    BikeControl& b = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " wheelie " + std::to_string(c.wheelie) + " suttaa " +
                     std::to_string(c.suttaa) + " endo " + std::to_string(c.endo));
        // A passing case must leave the message hidden and empty, so the text of a failure before
        // it is wiped first.
        menuMessage().setActive(false);
        menuMessage().component<eng::UiText>().text = "";
        crashes->calls = 0;
        // No step runs between these assignments and the handler calls, so the bike's own update
        // cannot overwrite the stunt values.
        b.Wheelie = c.wheelie;
        b.suttaa = c.suttaa;
        b.mytime2 = c.endo;
        eng::GameObject& t = trigger(c.tag);
        b.onTriggerEnter(colliderOf(t));
        EXPECT_EQ(crashes->calls, c.failure ? 1 : 0);
        EXPECT_EQ(menuMessage().activeSelf(), c.failure != nullptr);
        EXPECT_EQ(message(), c.failure ? c.failure : "");
        // Staying inside judges again in every step.
        for (int i = 0; i < 3; ++i) b.onTriggerStay(colliderOf(t));
        // One crash from the entry and one from each of the three stays make 4. A failure is not
        // remembered or held back after the first.
        EXPECT_EQ(crashes->calls, c.failure ? 4 : 0);
        EXPECT_EQ(probeCalls(), 0);
        world.destroy(t.transform().parent()->gameObject());
        frames(1);
    }
}

TEST_F(BikeContacts, AnEndoTooShortToBePaidStillCountsInAnEndoZone) {
    BikeControl& b = ready();
    // 4 m on the front wheel: under the 5 m that make it an endo that is paid when the rear comes
    // down, so the distance stays when both wheels are back on the ground.
    b.mytime2 = 4.0f;
    b.accelBack = -1.0f;
    // Half a second of normal updates on the ground gives the bike the chance to clear the
    // distance. It must still be exactly 4.0 afterwards.
    seconds(0.5f);
    ASSERT_TRUE(b.wheels[0].collider->isGrounded() && b.wheels[1].collider->isGrounded());
    EXPECT_EQ(b.mytime2, 4.0f);
    eng::GameObject& t = trigger("endoo");
    b.onTriggerEnter(colliderOf(t));
    b.onTriggerStay(colliderOf(t));
    EXPECT_EQ(crashes->calls, 0);
}

// Most of these tags reach a receiver on entry. Calling only the stay handler shows that they are
// not dispatched again while the bike remains inside.
TEST_F(BikeContacts, OnlyTheZonesAreJudgedWhileStayingInATrigger) {
    BikeControl& b = ready();
    for (const char* tag : {"haastemaali", "crate", "enemyspawner", "maali", "Untagged"}) {
        SCOPED_TRACE(tag);
        eng::GameObject& t = trigger(tag);
        b.onTriggerStay(colliderOf(t));
        EXPECT_EQ(probeCalls(), 0);
        EXPECT_EQ(crashes->calls, 0);
        world.destroy(t.transform().parent()->gameObject());
        world.destroy(world.find("challenge"));
        frames(1);
    }
}

TEST_F(BikeContacts, TheEngineDeliversZoneTriggersOnEntryAndInEveryStepInside) {
    BikeControl& b = ready();
    eng::GameObject& zone = world.createObject("wheeliezonetrigger");
    zone.setTag("lava");
    zone.transform().setPosition(b.transform().position() + Vec3(0.0f, 1.5f, 0.0f));
    auto& box = zone.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    // Centred 1.5 m above the bike's position and 3 m high, so the box starts level with that
    // position and the standing bike is inside it from the first step.
    box.setSize(Vec3(6.0f, 3.0f, 6.0f));
    steps(5);
    // Five steps give an entry and the stays after it. Asking for four leaves one step for the
    // physics to notice the overlap.
    EXPECT_GE(crashes->calls, 4);
    EXPECT_EQ(message(), "Wheelie Over red area");
}

// ---- the ground under a wheel -----------------------------------------------------------------------

TEST_F(BikeContacts, AWheelOnAnObstacleThrowsTheRiderEvenAtTheFinishAndWaterMovesTheRestartPoint) {
    struct Case {
        const char* groundName;
        int maalissa;
        bool restartMoves;
    };
    const Case cases[] = {{"Street", 0, false}, {"Street", 1, false}, {"vesi", 0, true}};
    eng::Preferences::instance().setInt("maa", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.groundName) + " maalissa " + std::to_string(c.maalissa));
        BikeControl& b = ready();
        b.maalissa = c.maalissa;
        // Kept as a reference because the last case renames the object, after which a search for
        // "Street" would no longer find it.
        eng::GameObject& ground = world.find("Street");
        const Vec3 spawnBefore = world.find("spawnplace").transform().position();
        eng::GameObject& bank = world.createObject("spawnplace2");
        bank.transform().setPosition(Vec3(30.0f, 1.0f, 40.0f));
        marker->checks = 0;
        // The bike already stands on this ground, so changing the tag turns the surface under its
        // wheels into an obstacle without any movement.
        ground.setTag("este");
        ground.setName(c.groundName);
        steps(2);
        // At least one and not exactly one, since two wheels over two steps can report the
        // obstacle more than once.
        EXPECT_GE(crashes->calls, 1);
        EXPECT_GE(marker->checks, 1);
        EXPECT_EQ(world.find("Player").component<BikeAnimation>().siirra, 0);
        const Vec3 spawnAfter = world.find("spawnplace").transform().position();
        if (c.restartMoves) EXPECT_EQ(spawnAfter, bank.transform().position());
        else EXPECT_EQ(spawnAfter, spawnBefore);
        // The next case finds the ground by name and spawns at the restart point, so tag, name and
        // position all go back to what they were.
        ground.setTag("Street");
        ground.setName("Street");
        world.find("spawnplace").transform().setPosition(spawnBefore);
        world.destroy(bank);
        world.destroy(b.gameObject());
        // The rider is removed separately from the bike, since ready() looks up "Player" by name
        // and has to find the new one. It may already be absent, so the lookup allows for that.
        if (eng::GameObject* p = world.tryFind("Player")) world.destroy(*p);
        frames(1);
    }
}

// ---- the level advance -------------------------------------------------------------------------------

TEST_F(BikeContacts, AChallengeFinishOpensTheNextLevelUpTo174) {
    // maa is the level being ridden and maxlevel the highest one opened. With 150 and 160 the
    // finish moves on to 151 but keeps 160, because the limit is only ever raised.
    struct Case {
        int maa;
        int maxlevel;
        int maaAfter;
        int maxlevelAfter;
        const char* button;
    };
    const Case cases[] = {
        {173, 173, 174, 174, "Next level"},
        {100, 100, 101, 101, "Next level"},
        {150, 160, 151, 160, "Next level"},   // an earlier level replayed leaves the limit
        {174, 150, 174, 150, "Restart"},      // the last level writes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("maa " + std::to_string(c.maa) + " maxlevel " + std::to_string(c.maxlevel));
        auto& p = eng::Preferences::instance();
        // Both are stored before the spawn and read back after the finish, so the test sees
        // exactly what the finish wrote.
        p.setInt("maa", c.maa);
        p.setInt("maxlevel", c.maxlevel);
        BikeControl& b = ready();
        eng::GameObject& finish = trigger("haastemaali", "maali");
        b.onTriggerEnter(colliderOf(finish));
        EXPECT_EQ(probeOn(finish, receiverIndex("haastemaali")).calls, 1);
        EXPECT_EQ(pref("maa"), c.maaAfter);
        EXPECT_EQ(pref("maxlevel"), c.maxlevelAfter);
        EXPECT_EQ(button(), c.button);
        // This is what makes the touch below have no effect: a bike that is not ready ignores
        // solid contacts altogether, even an obstacle.
        EXPECT_EQ(b.ready, 0);
        // After the finish the bike no longer hears solid contacts.
        touch(b, "este", "barrier");
        EXPECT_EQ(b.hajosi, 0);
        EXPECT_EQ(crashes->calls, 0);
        world.destroy(finish.transform().parent()->gameObject());
        world.destroy(world.find("challenge"));
        // Bike and rider both go before the next case, so that ready() builds a new pair whose
        // ready flag is set again.
        world.destroy(b.gameObject());
        if (eng::GameObject* r = world.tryFind("Player")) world.destroy(*r);
        frames(1);
    }
}

}  // namespace

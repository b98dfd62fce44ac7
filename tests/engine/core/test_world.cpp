// The scene-graph contract: lookups, the error boundary, deferred destroy, instantiate,
// messages, invokes, routines and the frame's clock.
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace eng;

namespace {

// Small counting components are put on objects in a World, frames are run by hand, and the
// counters show which callbacks ran, how often and in what order. The components are registered by
// name first, because call, sendMessage and the invoke functions pick operations by string. A test
// then builds its objects, triggers something and advances time with the fixture's frames helper.
// Since time stands still between those calls, delays can be checked to within a frame or two.
// Probe also records what start saw and keeps a journal of its routine's progress.
struct Probe : Component {
    int starts = 0;
    int updates = 0;
    int fixedUpdates = 0;
    int pings = 0;
    int lastArg = 0;
    int valueAtStart = -1;
    int value = 0;
    Ref<GameObject> target;
    // Owned by the test body and null unless a test sets it, so the routine checks it before each
    // write. It must outlive any frame that could resume the routine.
    std::vector<std::string>* journal = nullptr;

    void start() override {
        ++starts;
        valueAtStart = value;
    }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void ping() { ++pings; }
    void pingWith(int a) { lastArg = a; ++pings; }
    // A lookup with find does not return when the name has no match, whereas tryFind gives null,
    // so the ping count shows whether the operation was really cut short.
    void needsMissing() {
        world().find("spawnplace");
        ++pings;   // never reached
    }
    // Runs in three parts split by the awaits. The journal length therefore tells how far it got:
    // 1 on starting, 2 after half a second of scaled time, 3 one frame later.
    Routine waiter() {
        if (journal) journal->push_back("first");
        co_await wait(0.5f);
        if (journal) journal->push_back("after wait");
        co_await nextFrame();
        if (journal) journal->push_back("next frame");
    }
};

// Shares the operation name ping with Probe but no base beyond Component, so a message that
// reaches both must have been matched by name rather than by type.
struct OtherProbe : Component {
    int pings = 0;
    void ping() { ++pings; }
};

// SetUp calls this before each test, so the shared registry must accept the same classes
// repeatedly. The names given here are the strings that tests pass to call, sendMessage and
// invoke.
void registerProbes() {
    Registry::instance()
        .component<Probe>("Probe")
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .operation("ping", &Probe::ping)
        .operation("pingWith", &Probe::pingWith)
        .operation("needsMissing", &Probe::needsMissing)
        .routine("waiter", &Probe::waiter);
    Registry::instance().component<OtherProbe>("OtherProbe").operation("ping", &OtherProbe::ping);
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { registerProbes(); }
    // A headless frame is 1/60 s, so thirty of them make half a second at time scale 1.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(Time::headlessFrame);
    }
    World world;
};

TEST_F(WorldTest, FindSeesActiveObjectsOnlyAndTiesGoToTheOldest) {
    GameObject& a = world.createObject("mopo");
    GameObject& b = world.createObject("mopo");
    a.setTag("seisoja");
    b.setTag("seisoja");
    EXPECT_EQ(world.tryFind("mopo"), &a);
    a.setActive(false);
    EXPECT_EQ(world.tryFind("mopo"), &b);
    EXPECT_EQ(world.tryFindWithTag("seisoja"), &b);
    a.setActive(true);
    std::vector<GameObject*> all;
    world.findAllWithTag("seisoja", all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &a);
    EXPECT_EQ(world.tryFindWithTag("Seisoja"), nullptr);   // tags are case-sensitive
    EXPECT_EQ(world.createObject("x").tag(), "Untagged");
}

// Lane points are found by name across the whole road: every active one, oldest first, including
// children and objects renamed to the name later; the newest active one is the bike of a replace.
TEST_F(WorldTest, FindAllByNameListsActiveObjectsInCreationOrder) {
    GameObject& tile = world.createObject("tile");
    GameObject& a = world.createObject("laneR1", &tile.transform());
    GameObject& hidden = world.createObject("laneR1");
    GameObject& c = world.createObject("other");
    GameObject& d = world.createObject("laneR1");
    hidden.setActive(false);
    // Renaming keeps the creation position, so this object comes between the first and the last
    // one and not at the end.
    c.setName("laneR1");
    std::vector<GameObject*> all;
    world.findAllWithName("laneR1", all);
    EXPECT_EQ(all, (std::vector<GameObject*>{&a, &c, &d}));
    world.findAllWithName("laneL1", all);   // appends nothing
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(world.tryFindLast("laneR1"), &d);
    d.setActive(false);
    EXPECT_EQ(world.tryFindLast("laneR1"), &c);
    EXPECT_EQ(world.tryFindLast("nothing"), nullptr);
}

TEST_F(WorldTest, ChildLookupsReachInactiveChildren) {
    GameObject& parent = world.createObject("gamemenu");
    GameObject& child = world.createObject("panel", &parent.transform());
    child.setActive(false);
    EXPECT_EQ(&parent.transform().child(0).gameObject(), &child);
    EXPECT_EQ(parent.transform().tryFind("panel"), &child.transform());
    EXPECT_EQ(world.tryFind("panel"), nullptr);
    EXPECT_THROW(parent.transform().child(3), MissingContent);
}

TEST_F(WorldTest, MissingObjectStopsOnlyThatCallbackAndLogsOneLine) {
    GameObject& o = world.createObject("bikespawn");
    Probe& p = o.addComponent<Probe>();
    OtherProbe& other = o.addComponent<OtherProbe>();
    LogCapture log;
    world.call(p, "needsMissing");
    world.sendMessage(o, "ping");
    frames(1);
    EXPECT_EQ(p.pings, 1);       // the failing operation stopped; the message still ran
    EXPECT_EQ(other.pings, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Probe.needsMissing: no object \"spawnplace\"");
}

TEST_F(WorldTest, DestroyedObjectIsFoundUntilTheFrameEndsThenHandlesReadNull) {
    GameObject& o = world.createObject("mopo");
    Probe& p = o.addComponent<Probe>();
    Ref<GameObject> handle(&o);
    Ref<Probe> probeHandle(&p);
    world.destroy(o);
    EXPECT_EQ(world.tryFind("mopo"), &o);
    EXPECT_TRUE(handle);
    // Two objects now share the name until the frame ends; after it only this one is left to be
    // found.
    world.createObject("mopo");   // the replacement made in the same call
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    ASSERT_NE(world.tryFind("mopo"), nullptr);
}

TEST_F(WorldTest, DelayedDestroyWaitsScaledTime) {
    GameObject& o = world.createObject("debris");
    Ref<GameObject> handle(&o);
    world.destroy(o, 0.5f);
    // 29 frames are about 0.483 s and 31 about 0.517 s, so the checks sit on either side of the
    // delay and leave the exact frame at 0.5 s open.
    frames(29);
    EXPECT_TRUE(handle);
    frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(WorldTest, MessageReachesEveryComponentWithTheOperation) {
    GameObject& o = world.createObject("Main Camera");
    Probe& a = o.addComponent<Probe>();
    OtherProbe& b = o.addComponent<OtherProbe>();
    Probe& c = o.addComponent<Probe>();
    EXPECT_TRUE(world.sendMessage(o, "ping"));
    EXPECT_EQ(a.pings + b.pings + c.pings, 3);
    LogCapture log;
    EXPECT_FALSE(world.sendMessage(o, "findparts2"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(WorldTest, RoutineFirstSegmentRunsAtOnceAndWaitsScaledTime) {
    GameObject& o = world.createObject("bikespawn");
    Probe& p = o.addComponent<Probe>();
    std::vector<std::string> journal;
    p.journal = &journal;
    world.sendMessage(o, "waiter");
    ASSERT_EQ(journal.size(), 1u);
    frames(29);   // 0.483 s
    EXPECT_EQ(journal.size(), 1u);
    frames(1);    // 0.5 s
    EXPECT_EQ(journal.size(), 2u);
    frames(1);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(WorldTest, RoutinesStopWhenTheirObjectIsDeactivated) {
    GameObject& o = world.createObject("x");
    Probe& p = o.addComponent<Probe>();
    std::vector<std::string> journal;
    p.journal = &journal;
    world.call(p, "waiter");
    // The routine is now waiting out its 0.5 s. Each run of 40 frames lasts about 0.667 s, long
    // enough to finish the wait, so a journal still at 1 shows that reactivating does not resume
    // it.
    o.setActive(false);
    frames(40);
    o.setActive(true);
    frames(40);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(WorldTest, TwoInvokesOfOneOperationRunTwice) {
    GameObject& o = world.createObject("x");
    Probe& p = o.addComponent<Probe>();
    p.invoke("ping", 0.1f);
    p.invoke("ping", 0.1f);
    // 0.1 s is six frames: after five nothing has run, and after seven both have. Equal entries
    // are kept apart and not merged.
    frames(5);
    EXPECT_EQ(p.pings, 0);
    frames(2);
    EXPECT_EQ(p.pings, 2);
    p.invokeRepeating("ping", 0.0f, 0.5f);
    frames(61);   // about a second: runs at 0, 0.5 and 1.0
    EXPECT_EQ(p.pings, 5);
    p.cancelInvoke("ping");
    frames(60);
    EXPECT_EQ(p.pings, 5);
}

TEST_F(WorldTest, TimeScaleZeroStopsStepsWaitsAndInvokesWhileFramesGoOn) {
    GameObject& o = world.createObject("x");
    Probe& p = o.addComponent<Probe>();
    p.invoke("ping", 0.1f);
    std::vector<std::string> journal;
    p.journal = &journal;
    world.call(p, "waiter");
    frames(1);
    const int steps = p.fixedUpdates;
    world.time().timeScale = 0.0f;
    const int updates = p.updates;
    frames(120);
    EXPECT_EQ(p.fixedUpdates, steps);
    EXPECT_EQ(p.pings, 0);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(p.updates, updates + 120);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    world.time().timeScale = 1.0f;
    // The 120 frozen frames counted for nothing, so about 0.083 s of the invoke and 0.483 s of the
    // wait remain; one second covers both and the extra frame.
    frames(60);
    EXPECT_EQ(p.pings, 1);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(WorldTest, FixedStepsRunFiveInSixHeadlessFrames) {
    GameObject& o = world.createObject("x");
    Probe& p = o.addComponent<Probe>();
    // 600 frames make 10 s, and 500 steps in that time means 0.02 s per step. The exact count
    // requires leftover time to carry from frame to frame.
    frames(600);
    EXPECT_EQ(p.fixedUpdates, 500);
    EXPECT_EQ(world.time().stepCount, 500);
}

TEST_F(WorldTest, InstantiateRemapsReferencesAndDefersStart) {
    World templates;
    templates.setTemplateWorld(true);
    GameObject& root = templates.createObject("mopo3");
    GameObject& child = templates.createObject("Player", &root.transform());
    Probe& tp = root.addComponent<Probe>();
    // The reference points inside the tree being copied, so the copy's must lead to its own child;
    // otherwise it would still reach into the template world.
    tp.target = &child;
    child.addComponent<OtherProbe>();

    GameObject& copy = world.instantiate(root);
    EXPECT_EQ(copy.name(), "mopo3(Clone)");
    Probe& cp = copy.component<Probe>();
    ASSERT_TRUE(cp.target);
    EXPECT_EQ(cp.target.get(), &copy.transform().child(0).gameObject());
    EXPECT_NE(cp.target.get(), &child);
    cp.value = 7;   // the creator sets a field before the first update
    EXPECT_EQ(cp.starts, 0);
    frames(1);
    EXPECT_EQ(cp.starts, 1);
    EXPECT_EQ(cp.valueAtStart, 7);
}

TEST_F(WorldTest, InactiveObjectStartsWhenFirstActivated) {
    GameObject& o = world.createObject("x");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>();
    frames(3);
    EXPECT_EQ(p.starts, 0);
    o.setActive(true);
    frames(1);
    EXPECT_EQ(p.starts, 1);
}

// The frame loops call only the per-frame hooks a class overrides; one overridden in a base
// between the class and Component still counts, and a class never registered gets every hook.
struct LateOnly : Component {
    int lates = 0;
    void lateUpdate() override { ++lates; }
};
struct LateAndUpdate : LateOnly {
    int updates = 0;
    void update() override { ++updates; }
};
// Declares no hook itself, so looking only at the class's own overrides would miss the lateUpdate
// it inherits.
struct InheritsLate : LateOnly {};
struct NeverRegistered : Component {
    int updates = 0;
    int fixedUpdates = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
};

TEST_F(WorldTest, FrameHooksReachOverridesDeclaredAnywhereAboveComponent) {
    Registry::instance().component<LateOnly>("LateOnly");
    Registry::instance().component<LateAndUpdate>("LateAndUpdate");
    Registry::instance().component<InheritsLate>("InheritsLate");
    GameObject& o = world.createObject("x");
    LateOnly& late = o.addComponent<LateOnly>();
    LateAndUpdate& both = o.addComponent<LateAndUpdate>();
    InheritsLate& inherits = o.addComponent<InheritsLate>();
    NeverRegistered& loose = o.addComponent<NeverRegistered>();
    frames(6);
    EXPECT_EQ(late.lates, 6);
    EXPECT_EQ(both.lates, 6);
    EXPECT_EQ(both.updates, 6);
    EXPECT_EQ(inherits.lates, 6);
    EXPECT_EQ(loose.updates, 6);
    // Six frames are 0.1 s, which holds five steps of 0.02 s, so this count is one lower than the
    // updates.
    EXPECT_EQ(loose.fixedUpdates, 5);
}

}  // namespace

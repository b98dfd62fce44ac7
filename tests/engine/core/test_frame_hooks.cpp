// The frame's handler passes: each hook runs over the components whose class overrides it, in the
// order they were added, and reacts at once to what an earlier handler of the same pass does
// (disabling, deactivating, destroying or adding components).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace eng;

namespace {

std::vector<std::string> journal;

// Overrides every frame hook; writes "<label>.<hook>" and then runs the test's action, if any.
struct Actor : Component {
    std::string label;
    std::function<void(Actor&)> onFixed, onUpdate, onLate, onGui;

    void note(const char* hook, const std::function<void(Actor&)>& action) {
        journal.push_back(label + "." + hook);
        if (action) action(*this);
    }
    void fixedUpdate() override { note("fixed", onFixed); }
    void update() override { note("update", onUpdate); }
    void lateUpdate() override { note("late", onLate); }
    void onGUI() override { note("gui", onGui); }
};

// Overrides only update, so it sits in one list between Actors that are in all four.
struct Updater : Component {
    std::string label;
    void update() override { journal.push_back(label + ".update"); }
};

// Overrides no frame hook at all.
struct Quiet : Component {};

class FrameHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Registry::instance().component<Actor>("FrameHooksActor");
        Registry::instance().component<Updater>("FrameHooksUpdater");
        Registry::instance().component<Quiet>("FrameHooksQuiet");
    }
    Actor& actor(GameObject& o, std::string label) {
        Actor& a = o.addComponent<Actor>();
        a.label = std::move(label);
        return a;
    }
    // One frame of exactly one fixed step; returns what the handlers wrote.
    std::vector<std::string> frame() {
        journal.clear();
        world.frame(Time::fixedDeltaTime);
        return journal;
    }
    using Log = std::vector<std::string>;
    World world;
};

TEST_F(FrameHooksTest, HandlersRunInTheOrderTheirComponentsWereAddedAcrossObjects) {
    GameObject& first = world.createObject("first");
    GameObject& second = world.createObject("second");
    actor(second, "b");
    first.addComponent<Quiet>();
    actor(first, "a");
    std::string u = "u";
    second.addComponent<Updater>().label = std::move(u);
    actor(first, "c");
    frame();   // starts everything
    EXPECT_EQ(frame(), (Log{"b.fixed", "a.fixed", "c.fixed", "b.update", "a.update", "u.update", "c.update",
                            "b.late", "a.late", "c.late", "b.gui", "a.gui", "c.gui"}));
}

// An earlier handler of a pass changes a later component: the pass sees the change at once, and
// the later passes of the frame too.
TEST_F(FrameHooksTest, ChangesMadeByAnEarlierHandlerReachTheRestOfThePass) {
    struct Case {
        const char* what;
        std::function<void(Actor& victim)> change;
        std::function<void(Actor& victim)> undo;   // null: the victim is gone for good
        Log sameFrame;
    };
    const std::vector<Case> cases = {
        {"disable", [](Actor& v) { v.enabled = false; }, [](Actor& v) { v.enabled = true; },
         {"a.update", "a.late", "a.gui"}},
        {"deactivate its object", [](Actor& v) { v.gameObject().setActive(false); },
         [](Actor& v) { v.gameObject().setActive(true); }, {"a.update", "a.late", "a.gui"}},
        {"deactivate its parent", [](Actor& v) { v.transform().parent()->gameObject().setActive(false); },
         [](Actor& v) { v.transform().parent()->gameObject().setActive(true); }, {"a.update", "a.late", "a.gui"}},
        {"destroy the component", [](Actor& v) { v.world().destroy(v); }, nullptr, {"a.update", "a.late", "a.gui"}},
        // Destroying an object waits for the end of the frame: its handlers still run this frame.
        {"destroy its object", [](Actor& v) { v.world().destroy(v.gameObject()); }, nullptr,
         {"a.update", "b.update", "a.late", "b.late", "a.gui", "b.gui"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.clear();
        GameObject& parent = world.createObject("parent");
        GameObject& child = world.createObject("child", &parent.transform());
        Actor& a = actor(world.createObject("x"), "a");
        Actor& b = actor(child, "b");
        Ref<Actor> victim(&b);
        frame();
        bool once = true;
        a.onUpdate = [&](Actor&) {
            if (once) c.change(b);
            once = false;
        };
        // The step comes before the change, so only the frame's later passes feel it.
        Log expected{"a.fixed", "b.fixed"};
        expected.insert(expected.end(), c.sameFrame.begin(), c.sameFrame.end());
        EXPECT_EQ(frame(), expected);
        EXPECT_EQ(frame(), (Log{"a.fixed", "a.update", "a.late", "a.gui"}));
        if (c.undo) {
            c.undo(*victim.get());
            EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late", "a.gui",
                                    "b.gui"}));
        } else {
            EXPECT_FALSE(victim);
        }
    }
}

// A handler that disables a component the pass has already reached keeps it out of the frame's
// later passes only.
TEST_F(FrameHooksTest, DisablingAnEarlierComponentSkipsOnlyItsLaterPasses) {
    GameObject& o = world.createObject("x");
    Actor& a = actor(o, "a");
    Actor& b = actor(o, "b");
    frame();
    b.onUpdate = [&](Actor&) {
        a.enabled = false;
        b.onUpdate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "a.update", "b.update", "b.late", "b.gui"}));
}

// A component added by a handler wakes at once but starts only at the next start point (before the
// next step or update pass), and then runs after every component added before it.
TEST_F(FrameHooksTest, ComponentsAddedDuringAPassStartAtTheNextStartPointAndRunLast) {
    GameObject& o = world.createObject("x");
    Actor& a = actor(o, "a");
    actor(world.createObject("y"), "b");
    frame();
    a.onLate = [&](Actor&) {
        actor(o, "new");
        a.onLate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late", "a.gui", "b.gui"}));
    EXPECT_EQ(frame(), (Log{"a.fixed", "b.fixed", "new.fixed", "a.update", "b.update", "new.update", "a.late",
                            "b.late", "new.late", "a.gui", "b.gui", "new.gui"}));
}

// Destroying components mid-pass leaves holes that the end of the frame closes; components added
// afterwards still go behind the survivors, and a destroy inside a fixed step holds for the step.
TEST_F(FrameHooksTest, ListsStayInOrderThroughDestroysAndLaterAdds) {
    GameObject& o = world.createObject("x");
    Actor& a = actor(o, "a");
    Actor& b = actor(o, "b");
    Actor& c = actor(o, "c");
    Actor& d = actor(o, "d");
    frame();
    a.onFixed = [&](Actor& self) {
        world.destroy(b);
        world.destroy(d);
        self.onFixed = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late", "a.gui", "c.gui"}));
    actor(o, "e");
    frame();
    EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "e.fixed", "a.update", "c.update", "e.update", "a.late", "c.late",
                            "e.late", "a.gui", "c.gui", "e.gui"}));
    // The survivors moved up when the holes closed; a destroy now must find each where it is.
    a.onLate = [&](Actor& self) {
        world.destroy(c);
        self.onLate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"a.fixed", "c.fixed", "e.fixed", "a.update", "c.update", "e.update", "a.late", "e.late",
                            "a.gui", "e.gui"}));
    EXPECT_EQ(frame(), (Log{"a.fixed", "e.fixed", "a.update", "e.update", "a.late", "e.late", "a.gui", "e.gui"}));
}

}  // namespace

// Typed component lookups: a component answers for every class it derives from or interface it
// implements, whether or not those are registered, with the right address for each, the first
// match in the object's order winning; and the answers stay the same once they are remembered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace eng;

namespace {

// Has no tie to Component, so a lookup by this type can only succeed through the concrete class of
// the component that implements it.
struct Listener {
    virtual ~Listener() = default;
    virtual int hear() const = 0;
};
struct Wheel : Component {};
struct FrontWheel : Wheel {};   // registered with its base
struct SpareWheel : Wheel {};   // registered without naming its base
struct LooseWheel : Wheel {};   // never registered
struct Plain : Component {};
// Component is not the first base here, so every cast between the two moves the address.
struct Padding {
    virtual ~Padding() = default;
    int pad = 7;
};
// One object holds three separate base parts. A lookup by Padding, Component or Listener has to
// return the address of that part, not simply the address at which the component is stored.
struct Bell : Padding, Component, Listener {
    int hear() const override { return 3; }
};

class ComponentLookupTest : public ::testing::Test {
protected:
    // gtest builds a fresh fixture and World for each test, but the Registry is shared by the
    // process, so the second test repeats these registrations under the same names. LooseWheel,
    // Listener and Padding are left out, which makes lookups by them work without a registry
    // entry.
    void SetUp() override {
        Registry& r = Registry::instance();
        r.component<Wheel>("LookupWheel");
        r.component<FrontWheel>("LookupFrontWheel").base<Wheel>();
        r.component<SpareWheel>("LookupSpareWheel");
        r.component<Plain>("LookupPlain");
        r.component<Bell>("LookupBell");
    }
    World world;
};

// SpareWheel is added before FrontWheel, so a lookup by Wheel must give the spare one, although
// only FrontWheel was registered with Wheel as its base.
TEST_F(ComponentLookupTest, ObjectLookupFindsTheFirstComponentOfEachClassOrInterface) {
    GameObject& o = world.createObject("bike");
    Plain& plain = o.addComponent<Plain>();
    SpareWheel& spare = o.addComponent<SpareWheel>();
    FrontWheel& front = o.addComponent<FrontWheel>();
    Bell& bell = o.addComponent<Bell>();
    LooseWheel& loose = o.addComponent<LooseWheel>();
    GameObject& other = world.createObject("other");   // a Plain only
    Plain& otherPlain = other.addComponent<Plain>();

    struct Case {
        const char* what;
        // The typed result turns into a plain address on return, so the comparison sees any wrong
        // offset. An expected address must therefore be cast to the looked-up base first: a Bell*
        // and the Listener* of the same bell are different addresses.
        std::function<const void*(const GameObject&)> find;
        const void* onBike;
        // Stays null for the classes that a lone Plain does not answer for, so the lookup must
        // miss there.
        const void* onOther = nullptr;
    };
    const std::vector<Case> cases = {
        {"Component", [](const GameObject& g) { return g.tryComponent<Component>(); }, &plain, &otherPlain},
        {"base, registered", [](const GameObject& g) { return g.tryComponent<Wheel>(); }, static_cast<Wheel*>(&spare)},
        {"registered class", [](const GameObject& g) { return g.tryComponent<FrontWheel>(); }, &front},
        {"class never registered", [](const GameObject& g) { return g.tryComponent<LooseWheel>(); }, &loose},
        {"interface beside Component",
         [](const GameObject& g) { return g.tryComponent<Listener>(); }, static_cast<Listener*>(&bell)},
        {"Component not first base", [](const GameObject& g) { return g.tryComponent<Bell>(); }, &bell},
        {"base of Component", [](const GameObject& g) { return g.tryComponent<Object>(); },
         static_cast<Object*>(&plain), static_cast<Object*>(&otherPlain)},
        {"base outside Component", [](const GameObject& g) { return g.tryComponent<Padding>(); },
         static_cast<Padding*>(&bell)},
    };
    // The second round answers from what the first learnt.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (round ? ", remembered" : ", first"));
            EXPECT_EQ(c.find(o), c.onBike);
            // Misses are asked twice as well, so a hit on the bike must not leak into the answer
            // for an object without that component.
            EXPECT_EQ(c.find(other), c.onOther);
        }
    // Using the found pointers proves more than their address: a virtual call through Listener and
    // a read of a Padding field both need the right part of the object.
    EXPECT_EQ(o.tryComponent<Listener>()->hear(), 3);
    EXPECT_EQ(o.tryComponent<Bell>()->pad, 7);
    // The lookup without "try" reports a miss by throwing instead of returning null.
    EXPECT_THROW(other.component<Wheel>(), MissingContent);
}

// b and off hang below a, while c is a root of its own. That separates searches through the whole
// world from searches below or above one object.
TEST_F(ComponentLookupTest, ListLookupsKeepObjectOrderAndSkipInactiveObjects) {
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b", &a.transform());
    GameObject& c = world.createObject("c");
    GameObject& off = world.createObject("off", &a.transform());
    FrontWheel& af = a.addComponent<FrontWheel>();
    a.addComponent<Plain>();
    Bell& ab = a.addComponent<Bell>();
    SpareWheel& bs = b.addComponent<SpareWheel>();
    Bell& cb = c.addComponent<Bell>();
    LooseWheel& cl = c.addComponent<LooseWheel>();
    Bell& offBell = off.addComponent<Bell>();
    off.setActive(false);

    // The three wheels cover each kind of registration: with its base, without it, and none at
    // all.
    std::vector<Wheel*> wheels;
    world.findComponents(wheels);
    EXPECT_EQ(wheels, (std::vector<Wheel*>{&af, &bs, &cl}));

    std::vector<Listener*> heard;
    // By default the inactive child is passed over, and the bell on c is not below a, which leaves
    // only a's own bell.
    a.componentsInChildren(heard);
    EXPECT_EQ(heard, (std::vector<Listener*>{&ab}));
    heard.clear();
    a.componentsInChildren(heard, true);
    EXPECT_EQ(heard, (std::vector<Listener*>{&ab, &offBell}));

    EXPECT_EQ(world.tryFindComponent<SpareWheel>(), &bs);
    // b carries no Bell, so the search has to climb to its parent.
    EXPECT_EQ(b.tryComponentInParent<Bell>(), &ab);
    EXPECT_EQ(a.tryComponentInChildren<SpareWheel>(), &bs);
    // Switching off a takes its bell out of the world search, and the bell on off is inactive
    // already, so the one on c is the first left.
    a.setActive(false);
    EXPECT_EQ(world.tryFindComponent<Bell>(), &cb);
}

}  // namespace

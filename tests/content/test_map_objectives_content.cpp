// The objectives as the maps carry them: the 24 hidden helmets, each number once over all the
// sets, and the crates, each map with its count; every helmet and crate stands over ground a
// bike rides on and can be ridden up to from some side, so none is buried or walled in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/generators/town_generator.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"
#include "game/modes/citymaali.h"
#include "game/modes/hiddenitem.h"

namespace kaasu {
namespace {

using eng::Vec3;

struct Placement {
    const char* resource;
    Vec3 at;
    float yaw;   // NAN: left unturned
    int crates;
};

// Where the ride set-up places each set (one placement per resource: a set shared by several
// maps holds its objectives once).
const Placement sets[] = {
    {"challenge2", {305.2f, 1.53f, 75.4f}, 133.0f, 3},
    {"challenge", {2.0f, 0.0f, 0.0f}, NAN, 3},
    {"challenge3", {284.0f, 1.53f, 66.7f}, 140.0f, 0},
    {"CartTrack", {399.6f, -4.9f, -82.3f}, -40.019f, 0},
    {"CartTrack2", {399.6f, -4.9f, -82.3f}, -40.019f, 0},
    {"CartTrack3", {399.6f, -4.9f, -82.3f}, -40.019f, 0},
    {"CarTrack4", {399.6f, -4.9f, -82.3f}, -40.019f, 0},
    {"gasstationscene", {0.0f, 0.0f, 0.0f}, NAN, 3},
    {"newcity", {0.0f, 0.0f, 0.0f}, NAN, 6},
    {"pelicity", {pelicityAtMap13[0], pelicityAtMap13[1], pelicityAtMap13[2]}, NAN, 3},
};

bool drivable(const std::string& tag) { return tag == "Street" || tag == "Grass" || tag == "ramp"; }

class ObjectivesContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::AudioBackendSettings audio;
        audio.openDevice = false;
        audio.music = false;
        eng::AudioBackend::install(audio);
        registerGameTypes();
    }
    static void TearDownTestSuite() {
        eng::Resources::instance().unloadAll();
        eng::AudioBackend::shutdown();
    }
    void SetUp() override { eng::setLogQuiet(true); }
    void TearDown() override {
        world.clear();
        eng::setLogQuiet(false);
    }
    eng::GameObject& place(const Placement& p) {
        eng::GameObject& set = world.instantiate(eng::Resources::instance().load(p.resource), Vec3(0.0f), eng::Quat(1, 0, 0, 0));
        set.transform().setPosition(p.at);
        if (!std::isnan(p.yaw)) set.transform().setEulerAngles(Vec3(0.0f, p.yaw, 0.0f));
        world.frame(eng::Time::fixedDeltaTime);   // the colliders follow the placed set
        return set;
    }
    eng::PhysicsSystem& physics() { return world.system<eng::PhysicsSystem>(); }

    // Ground a bike rides on within `reach` under the point, and an open way in from one side.
    ::testing::AssertionResult reachable(const eng::GameObject& o, float reach) {
        const Vec3 at = o.transform().position();
        const auto hit = physics().raycast(at + Vec3(0, 0.05f, 0), {0, -1, 0}, reach + 0.05f);
        if (!hit) return ::testing::AssertionFailure() << o.name() << " floats over nothing at " << at.y;
        if (!drivable(hit->collider->gameObject().tag()))
            return ::testing::AssertionFailure() << o.name() << " stands on \"" << hit->collider->gameObject().name() << "\"";
        const Vec3 ground = hit->point + Vec3(0, 0.9f, 0);
        for (const Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
            if (!physics().sphereCast(ground + side * 10.0f, 0.4f, -side, 10.0f)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << o.name() << " is walled in on every side";
    }
    eng::World world;
};

TEST_F(ObjectivesContent, EveryHelmetNumberOnceAndEveryCrateOverOpenGround) {
    std::map<int, std::string> numbers;
    for (const Placement& p : sets) {
        SCOPED_TRACE(p.resource);
        world.clear();
        place(p);
        std::vector<eng::GameObject*> items, crates;
        world.findAllWithTag("hiddenitem", items);
        world.findAllWithTag("crate", crates);
        EXPECT_EQ(static_cast<int>(crates.size()), p.crates);
        for (eng::GameObject* c : crates) {
            EXPECT_TRUE(c->component<eng::Collider>().isTrigger) << c->name();
            EXPECT_TRUE(reachable(*c, 0.7f));
        }
        for (eng::GameObject* i : items) {
            const int n = i->component<hiddenitem>().itemnumber;
            EXPECT_EQ(i->name(), "hiddenitem" + std::to_string(n));
            EXPECT_TRUE(numbers.emplace(n, p.resource).second) << "item " << n << " also in " << numbers[n];
            EXPECT_TRUE(reachable(*i, 1.0f));
        }
    }
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(numbers.count(n), 1u) << "item " << n;
    EXPECT_EQ(numbers.size(), 24u);
    EXPECT_EQ(numbers[1], "newcity");
    EXPECT_EQ(numbers[9], "pelicity");
    EXPECT_EQ(numbers[23], "challenge3");
}

TEST_F(ObjectivesContent, TheNewCitysGoalHasElevenSpotsAndTheMarketBlockSleeps) {
    place(sets[8]);
    eng::GameObject& goal = world.find("maali");
    ASSERT_EQ(goal.component<citymaali>().kohteet.size(), 11u);
    eng::GameObject& block = world.find("cityparent1");
    EXPECT_TRUE(block.component<eng::Collider>().isTrigger);
    EXPECT_FALSE(block.transform().child(0).gameObject().activeSelf());
    for (int i = 1; i <= 11; ++i) {
        eng::GameObject& spot = world.find("maalipaikka" + std::to_string(i));
        const auto hit = physics().raycast(spot.transform().position() + Vec3(0, 0.5f, 0), {0, -1, 0}, 1.0f);
        ASSERT_TRUE(hit) << spot.name();
        EXPECT_TRUE(drivable(hit->collider->gameObject().tag())) << spot.name();
    }
}

}  // namespace
}  // namespace kaasu

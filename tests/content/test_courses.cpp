// The scenery sets of the riding maps and the challenge levels: each placed as the ride set-up
// places it, then probed with the physics world's ray and sphere casts the way a rider meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/generators/course_generators.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/angles.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"

namespace kaasu {
namespace {

using eng::Vec3;

// Where the ride set-up puts each set, and which way the bike faces at the world origin.
struct Placement {
    const char* resource;
    Vec3 at;
    float yaw;          // the set's yaw; NAN: left at the canvas's rotation
    // Turns only the probes and the cameras, never the set itself.
    float spawnYaw;
};

// Tests pick rows by index: 0, 1, 2 and 4 for the pictures and 2 for the container yard. Add new
// rows at the end, or those tests will quietly look at another set.
const Placement mapSets[] = {
    {"challenge2", {305.2f, 1.53f, 75.4f}, 133.0f, 45.0f},
    {"challenge", {2.0f, 0.0f, 0.0f}, NAN, 45.0f},
    {"challenge3", {284.0f, 1.53f, 66.7f}, 140.0f, 45.0f},
    {"challenge3", {284.3f, 1.53f, 66.7f}, 140.0f, 45.0f},   // the first placement, before any restart
    {"CartTrack", {399.6f, -4.9f, -82.3f}, -40.019f, 45.0f},
    {"CartTrack2", {399.6f, -4.9f, -82.3f}, -40.019f, 45.0f},
    {"CartTrack3", {399.6f, -4.9f, -82.3f}, -40.019f, 45.0f},
    {"CarTrack4", {399.6f, -4.9f, -82.3f}, -40.019f, 45.0f},
    {"gasstationscene", {0.0f, 0.0f, 0.0f}, NAN, 45.0f},
};

constexpr int levelCount = 50;
// Levels count from 1, so level 7 loads "haasteradat/haasteobjektit7". The "haaste" in the name is
// also how later tests tell a level from a stunt course.
std::string levelResource(int level) { return "haasteradat/haasteobjektit" + std::to_string(level); }

// Yaw 0 looks along +z and 90 along +x; the maps' 45 gives about (0.71, 0, 0.71).
Vec3 heading(float yaw) { return eng::eulerToQuat(Vec3(0.0f, yaw, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f); }

// Anything else under a wheel, lava included, counts as no ground. The check at the maps' spawn is
// stricter and leaves out ramps.
bool drivable(const std::string& tag) { return tag == "Street" || tag == "Grass" || tag == "ramp"; }

// The audio backend and the game types are set up once for the suite, and the loaded templates are
// shared. Each test has a world of its own, which it clears itself between sets, since two sets
// standing at the same spot would spoil each other's probes.
class Courses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::AudioBackendSettings audio;
        audio.openDevice = false;
        audio.music = false;
        eng::AudioBackend::install(audio);
        registerGameTypes();
    }
    // The templates go first, while the audio backend they were loaded with is still there.
    static void TearDownTestSuite() {
        eng::Resources::instance().unloadAll();
        eng::AudioBackend::shutdown();
    }
    void SetUp() override { eng::setLogQuiet(true); }
    void TearDown() override {
        // Cleared before the log is turned back on, so whatever the clearing reports stays quiet
        // too.
        world.clear();
        eng::setLogQuiet(false);
    }

    // As the ride set-up does it: a copy at the canvas's pose, then moved and turned.
    eng::GameObject& place(const std::string& resource, Vec3 at, float yaw) {
        // The canvas stands away from the origin on purpose: a part or collider that failed to
        // follow the move below would be left about 14 m off and the probes would miss it.
        eng::GameObject& canvas = world.createObject("Canvas");
        canvas.transform().setPosition({12.0f, 3.0f, -7.0f});
        eng::GameObject& set = world.instantiate(eng::Resources::instance().load(resource),
                                                 canvas.transform().position(), canvas.transform().rotation());
        set.transform().setPosition(at);
        // NAN equals nothing, not even itself, so it has to be found with isnan. The set then
        // keeps the canvas's rotation, which nothing here turns.
        if (!std::isnan(yaw)) set.transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        return set;
    }
    eng::GameObject& place(const Placement& p) { return place(p.resource, p.at, p.yaw); }

    // Frames of one physics step each: the placed set's colliders follow it in the first step.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(eng::Time::fixedDeltaTime);
    }
    eng::PhysicsSystem& physics() { return world.system<eng::PhysicsSystem>(); }

    // The ray covers 6 m above the point to 14 m below it. It reports the first thing met, so a
    // roof or bridge less than 6 m up would be taken for the ground.
    std::optional<eng::RaycastHit> down(Vec3 over) { return physics().raycast(over + Vec3(0, 6, 0), {0, -1, 0}, 20.0f); }
    static std::string tagOf(const eng::RaycastHit& hit) { return hit.collider->gameObject().tag(); }

    // Crates scatter when hit, so a rider's line may run through them: the probes skip them.
    void clearCrates() {
        std::vector<eng::GameObject*> crates;
        world.findAllWithTag("palikka", crates);
        for (eng::GameObject* c : crates) world.destroy(*c);
        // One more frame lets the destruction take effect before the next probe.
        frames(1);
    }

    // Every point of the line that is ridden has a drivable surface under it at its height, and a
    // ball the size of a rider passes from each point to the next without touching anything.
    ::testing::AssertionResult lineIsRideable(const LevelPlan& plan) {
        for (size_t i = 0; i < plan.line.size(); ++i) {
            const LevelPlan::Sample& s = plan.line[i];
            // A flown point lies over a gap and needs no ground, but the ball below still has to
            // pass through it.
            if (!s.flown) {
                const auto hit = down(s.point);
                // The height may be off by 0.12 m either way. A missing hit is ruled out first,
                // because the other two tests read from it.
                if (!hit || std::abs(hit->point.y - s.point.y) > 0.12f || !drivable(tagOf(*hit)))
                    return ::testing::AssertionFailure()
                           << "no ground under line point " << i << " (" << s.point.x << ", " << s.point.y << ", "
                           << s.point.z << ")" << (hit ? " but \"" + tagOf(*hit) + "\" at " + std::to_string(hit->point.y) : "");
            }
            // The first point has no stretch leading to it.
            if (i == 0) continue;
            // The ball's centre runs 1 m over the line with a radius of 0.4 m, so it sweeps 0.6 to
            // 1.4 m above the surface. That clears the ground and its slopes but meets walls,
            // posts and low beams.
            const Vec3 from = plan.line[i - 1].point + Vec3(0, 1.0f, 0);
            const Vec3 to = s.point + Vec3(0, 1.0f, 0);
            const float length = glm::length(to - from);
            // Two points in the same place give no direction, and the division below would be by
            // zero.
            if (length < 1e-3f) continue;
            if (const auto hit = physics().sphereCast(from, 0.4f, (to - from) / length, length))
                return ::testing::AssertionFailure() << "line point " << i << " (" << s.point.x << ", " << s.point.z
                                                     << ") is blocked by \"" << hit->collider->gameObject().name()
                                                     << "\" tagged \"" << tagOf(*hit) << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    // Every test must clear it before placing the next set; TearDown only catches what the last
    // one, or a failed ASSERT, left behind.
    eng::World world;
};

// ---- the riding maps' sets -----------------------------------------------------------------------

TEST_F(Courses, EveryMapSetHasGroundUnderTheSpawnAndAClearRunOutAhead) {
    for (const Placement& p : mapSets) {
        SCOPED_TRACE(std::string(p.resource) + " at x " + std::to_string(p.at.x));
        place(p);
        // Without this step the colliders would still be where the canvas stood, and the rays
        // would find nothing here.
        frames(1);
        const auto ground = physics().raycast({0, 5, 0}, {0, -1, 0}, 20.0f);
        ASSERT_TRUE(ground) << "nothing under the spawn";
        EXPECT_NEAR(ground->point.y, 0.0f, 0.1f);
        const std::string tag = tagOf(*ground);
        EXPECT_TRUE(tag == "Street" || tag == "Grass") << "the spawn stands on \"" << tag << "\"";

        // Nothing at all in the first 30 m, at rider height and a little to each side.
        const Vec3 ahead = heading(p.spawnYaw);
        // Up crossed with ahead points to the rider's right: for yaw 0 that is +x. A negative x in
        // the loop is therefore to the left.
        const Vec3 side = glm::cross(Vec3(0, 1, 0), ahead);
        // Three balls of 0.5 m radius run side by side, each between 0.5 and 1.5 m over the
        // ground, so level ground itself is not hit.
        for (const float x : {-1.5f, 0.0f, 1.5f}) {
            const auto hit = physics().sphereCast(side * x + Vec3(0, 1.0f, 0), 0.5f, ahead, 30.0f);
            // The message reads from an empty hit only in appearance: gtest builds it when the
            // check fails, and then there is a hit.
            EXPECT_FALSE(hit) << "\"" << hit->collider->gameObject().name() << "\" stands " << hit->distance
                              << " m ahead, " << x << " m to the side";
        }
        // Level ground the whole run-out, and nothing in the way along it.
        for (float d = 5.0f; d <= 100.0f; d += 5.0f) {
            // The probes start at 5 m, the spawn itself having been tested above.
            const auto under = down(ahead * d);
            ASSERT_TRUE(under) << "no ground " << d << " m ahead";
            EXPECT_NEAR(under->point.y, 0.0f, 0.1f) << d << " m ahead";
            EXPECT_TRUE(drivable(tagOf(*under))) << d << " m ahead";
        }
        // Only the middle line is followed this far; the two side lines end at 30 m.
        const auto blocked = physics().sphereCast(Vec3(0, 1.0f, 0), 0.5f, ahead, 100.0f);
        EXPECT_FALSE(blocked) << "\"" << blocked->collider->gameObject().name() << "\" blocks the run-out at "
                              << blocked->distance << " m";
        world.clear();
    }
}

TEST_F(Courses, CratesRestWhereTheyStandUntilSomethingHitsThem) {
    std::vector<std::string> resources{"challenge2", "challenge", "challenge3"};
    for (int level = 1; level <= levelCount; ++level) resources.push_back(levelResource(level));
    int sets = 0;
    for (const std::string& resource : resources) {
        SCOPED_TRACE(resource);
        const Placement* p = nullptr;
        // There is no break, so the last matching row wins: "challenge3" is listed twice and is
        // placed at x 284.3. A level matches no row and p stays null, which puts it unturned at
        // the origin.
        for (const Placement& m : mapSets)
            if (resource == m.resource) p = &m;
        if (p) place(*p);
        else place(resource, Vec3(0.0f), NAN);
        std::vector<eng::GameObject*> crates;
        world.findAllWithTag("palikka", crates);
        if (crates.empty()) {
            // Only a level may come without crates. The stunt courses have no "haaste" in their
            // names, so one of them with nothing to test fails here instead of passing unnoticed.
            EXPECT_TRUE(resource.find("haaste") != std::string::npos) << "a stunt course without crates";
            world.clear();
            continue;
        }
        ++sets;
        // Taken before the first step, so a crate that starts a little above its support, or sunk
        // into its neighbour, shows up as movement.
        std::vector<Vec3> before;
        for (eng::GameObject* c : crates) before.push_back(c->transform().position());
        frames(120);
        // The distance between first and last position in any direction, so settling downwards
        // counts as much as sliding.
        float worst = 0.0f;
        for (size_t i = 0; i < crates.size(); ++i)
            worst = std::max(worst, glm::length(crates[i]->transform().position() - before[i]));
        EXPECT_LT(worst, 0.05f) << "a crate of " << crates.size() << " moved " << worst << " m on its own";
        world.clear();
    }
    // Keeps the test from passing on empty sets: it counts only those where crates were really
    // watched.
    EXPECT_GT(sets, 10) << "crate walls are part of many levels";
}

TEST_F(Courses, EverySetStaysWithinAFewHundredObjects) {
    std::vector<std::string> resources;
    for (const Placement& p : mapSets) resources.push_back(p.resource);
    // Steps of seven take levels 1, 8, 15 and so on up to 50, eight levels that include both ends.
    for (int level = 1; level <= levelCount; level += 7) resources.push_back(levelResource(level));
    resources.push_back("levelextras2");
    resources.push_back("levelextras3");
    for (const std::string& r : resources) {
        int count = 0;
        // An explicit stack in place of recursion. The root is counted too, and the order of the
        // visits does not matter for a count.
        std::vector<const eng::Transform*> open{&eng::Resources::instance().load(r).transform()};
        while (!open.empty()) {
            const eng::Transform* t = open.back();
            open.pop_back();
            ++count;
            for (const eng::Transform* c : t->children()) open.push_back(c);
        }
        EXPECT_LE(count, 400) << r;
    }
}

TEST_F(Courses, GeneratorParamsOutsideTheirRangeAreContentErrorsNamingTheField) {
    struct Case {
        const char* generator;
        const char* params;
        const char* pointer;
    };
    // Levels 0 and 51 lie just outside the accepted 1 to 50. A missing variant must name the same
    // field as a wrong one.
    const Case cases[] = {
        {"stuntcourse", R"({"layout": "skatepark"})", "/params/layout"},
        {"stuntcourse", R"({"layout": "park", "placedAt": [1, 2]})", "/params/placedAt"},
        {"woodtrack", R"({"variant": 5})", "/params/variant"},
        {"woodtrack", R"({})", "/params/variant"},
        {"challengelevel", R"({"level": 0})", "/params/level"},
        {"challengelevel", R"({"level": 51})", "/params/level"},
        {"levelextras", R"({"tier": 1})", "/params/tier"},
    };
    using Generator = eng::GameObject& (*)(eng::World&, const nlohmann::json&, const std::string&);
    // The generators share one signature, so a plain function pointer will do. Any name not listed
    // falls through to the level extras, so a new generator in the cases needs its own line here.
    const auto generatorOf = [](const std::string& name) -> Generator {
        if (name == "stuntcourse") return generateStuntCourse;
        if (name == "woodtrack") return generateWoodTrack;
        if (name == "challengelevel") return generateChallengeLevel;
        return generateLevelExtras;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.generator) + " " + c.params);
        // A new world for each case, so objects made before a generator threw do not reach the
        // next one.
        eng::World templates;
        try {
            generatorOf(c.generator)(templates, nlohmann::json::parse(c.params), "broken");
            ADD_FAILURE() << "accepted";
        } catch (const eng::ContentError& e) {
            // The name "broken" passed in must come back as a file path, and the field's pointer
            // beside it: together they tell an author where to look.
            EXPECT_NE(std::string(e.what()).find("content/resources/broken.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.pointer), std::string::npos) << e.what();
        }
    }
}

// ---- the challenge levels -------------------------------------------------------------------------

TEST_F(Courses, EveryLevelHasOneFinishTriggerAtTheEndOfARideableLine) {
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        place(levelResource(level), Vec3(0.0f), NAN);
        frames(1);
        const auto ground = physics().raycast({0, 5, 0}, {0, -1, 0}, 20.0f);
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->point.y, 0.0f, 0.1f);
        // Stricter than on the maps, where grass will also do.
        EXPECT_EQ(tagOf(*ground), "Street");
        // Levels are placed without a yaw, so the bike starts along +z.
        const auto blocked = physics().sphereCast(Vec3(0, 1.0f, 0), 0.5f, {0, 0, 1}, 30.0f);
        EXPECT_FALSE(blocked) << "\"" << blocked->collider->gameObject().name() << "\" " << blocked->distance << " m ahead";

        std::vector<eng::GameObject*> finishes;
        world.findAllWithTag("haastemaali", finishes);
        // Exactly one: the checks below read the first entry as the level's only finish.
        ASSERT_EQ(finishes.size(), 1u);
        const auto* trigger = finishes[0]->tryComponent<eng::BoxCollider>();
        ASSERT_TRUE(trigger && trigger->isTrigger);
        // The plan is worked out again from the level number. Its points can be used as world
        // positions only because the level stands unturned at the origin.
        const LevelPlan plan = challengeLevelPlan(level);
        // The line ends inside the trigger, a rider's height up.
        const Vec3 end = finishes[0]->transform().inverseTransformPoint(plan.line.back().point + Vec3(0, 1, 0));
        // Compared in the finish's own space, so the box may be turned in the world. On each axis
        // the point must be nearer to the centre than half the size; on the very edge it fails.
        const Vec3 offset = glm::abs(end - trigger->center);
        EXPECT_TRUE(glm::all(glm::lessThan(offset, trigger->size * 0.5f)))
            << "the line ends at (" << end.x << ", " << end.y << ", " << end.z << ") in the finish's space";

        // The crates go before the line is probed, or a crate wall across the road would count as
        // blocking it.
        clearCrates();
        EXPECT_TRUE(lineIsRideable(plan));
        for (const LevelPlan::Gap& gap : plan.gaps) {
            // Take-off speed for the gap (lip and landing level): well within any bike's reach.
            const float speed = std::sqrt(9.81f * gap.length / std::sin(2.0f * gap.takeoffAngle * 3.14159265f / 180.0f));
            // Solves the flat-range formula, length = v² sin(2a) / g, for the speed. A 6 m gap off
            // a 20 degree lip would need sqrt(9.81 * 6 / 0.643), about 9.6 m/s. A lip angle of 0
            // would divide by zero.
            EXPECT_LT(speed, 12.0f) << "a " << gap.length << " m gap off " << gap.takeoffAngle << " degrees";
        }
        world.clear();
    }
}

TEST(CourseLevels, HigherLevelsRunFurtherWithMoreGaps) {
    float length[5] = {}, distance[5] = {};
    int gaps[5] = {};
    for (int level = 1; level <= levelCount; ++level) {
        const LevelPlan plan = challengeLevelPlan(level);
        // Levels 1 to 10 fall in group 0 and 41 to 50 in group 4; without the minus one, level 10
        // would slip into the next group and level 50 past the arrays.
        const int decade = (level - 1) / 10;
        // Adding a tenth of each level gives the group's average. The gaps are kept as totals.
        length[decade] += plan.length / 10.0f;
        // Straight from the origin to the finish, so a long but winding level scores less here
        // than in length.
        distance[decade] += glm::length(plan.finish) / 10.0f;
        gaps[decade] += static_cast<int>(plan.gaps.size());
    }
    for (int d = 1; d < 5; ++d) {
        // Each group's average must beat the one before by more than 30 m. The straight distance
        // is held only against the first group, so it may dip between later ones.
        EXPECT_GT(length[d], length[d - 1] + 30.0f) << "levels " << d * 10 + 1 << " to " << d * 10 + 10;
        EXPECT_GT(distance[d], distance[0]) << "levels " << d * 10 + 1 << " to " << d * 10 + 10;
    }
    EXPECT_EQ(gaps[0], 0) << "the first ten levels have no gaps";
    // Only the second and the last group are compared; the ones between may go up or down.
    EXPECT_GT(gaps[4], gaps[1]);
}

TEST(CourseLevels, ALevelIsTheSameEveryTimeAndNoTwoAreAlike) {
    std::vector<std::string> seen;
    for (int level = 1; level <= levelCount; ++level) {
        const std::string once = challengeLevelJson(level).dump();
        // The level is built twice in the same run, so any random state carried from one call to
        // the next would show as a difference.
        EXPECT_EQ(once, challengeLevelJson(level).dump()) << "level " << level;
        // Each level is compared with all earlier ones, which covers every pair: 1225 comparisons
        // for 50 levels.
        for (const std::string& other : seen) EXPECT_NE(once, other) << "level " << level;
        seen.push_back(once);
    }
}

// The level sets' stunt zones hold their trigger volumes, and every lava pool (of the levels and
// of the container yard) has a "lava" trigger over its surface that a bike riding the line
// never touches: a rider meets the zone rules only by riding a zone or falling into lava.
TEST_F(Courses, ZonesAndLavaPoolsCarryTheirTriggersWhereARiderMeetsThemOnlyOnPurpose) {
    // Zone name and the tag its trigger must have. The wheelie zone's trigger is tagged "lava"
    // like a pool's, so the tag alone cannot tell them apart and the checks below go by object
    // names as well.
    const std::pair<const char*, const char*> zoneTags[] = {
        {"wheeliezone", "lava"}, {"driftzone", "driftaus"}, {"endozone", "endoo"}};
    // Down through a spot with triggers hit: the tags of what is met, nearest first.
    auto tagsBelow = [&](Vec3 from, float length) {
        // The last argument makes the ray report triggers, which are marked in the text so that a
        // trigger and a solid with the same tag stay distinct.
        std::vector<eng::RaycastHit> hits;
        physics().raycastAll(from, {0, -1, 0}, length, hits, eng::kAllLayers, true);
        std::vector<std::string> tags;
        for (const auto& h : hits) tags.push_back((h.collider->isTrigger ? "trigger " : "") + tagOf(h));
        return tags;
    };
    // Returns how many pools it looked at, so the caller can insist that there were some; with
    // none the check would pass without testing anything.
    auto everyLavaPoolHasItsTrigger = [&](const std::string& where) {
        int pools = 0;
        for (const auto& o : world.objects()) {
            if (o->name() != "lava" || !o->compareTag("lava")) continue;
            // One lava object can draw several pools, one for each mesh part, and each needs a
            // trigger of its own above it.
            for (const eng::MeshShape& part : o->component<eng::MeshRenderer>().parts) {
                ++pools;
                // Near the pool's side edge, clear of any bridge over its middle.
                const Vec3 centre = o->transform().transformPoint(
                    part.position + part.rotation * Vec3(part.size.x * 0.5f - 0.5f, 0.0f, 0.0f));
                // The spot is half a metre inside the side edge: 3.5 m from the middle of a pool 8
                // m wide. The ray starts 1 m above the part's centre and ends 0.2 m below it, so
                // only what lies close to the surface is met.
                const auto tags = tagsBelow(centre + Vec3(0, 1.0f, 0), 1.2f);
                // The trigger must come first and the lava itself second. A volume reaching higher
                // than the ray's start would not be met at all, and fails as well.
                EXPECT_TRUE(tags.size() >= 2 && tags[0] == "trigger lava" && tags[1] == "lava")
                    << where << ": " << ::testing::PrintToString(tags) << " at the pool at (" << centre.x << ", " << centre.z << ") has no lava trigger over it";
            }
        }
        return pools;
    };

    int levelPools = 0;
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        place(levelResource(level), Vec3(0.0f), NAN);
        frames(1);
        std::vector<const eng::GameObject*> zoneTriggers;
        for (const auto& o : world.objects())
            for (const auto& [zone, tag] : zoneTags) {
                if (o->name() != zone) continue;
                // The trigger is named after its zone, as in "driftzonetrigger".
                const eng::Transform* t = o->transform().tryFind(std::string(zone) + "trigger");
                ASSERT_TRUE(t) << zone << " without its trigger";
                const eng::GameObject& trigger = t->gameObject();
                EXPECT_EQ(trigger.tag(), tag);
                // With no mesh the volume cannot be seen.
                EXPECT_FALSE(trigger.tryComponent<eng::MeshRenderer>());
                const auto* box = trigger.tryComponent<eng::BoxCollider>();
                ASSERT_TRUE(box && box->isTrigger);
                EXPECT_GE(box->size.y, 2.5f);
                // These pointers are good only until the world is cleared at the end of this
                // level.
                zoneTriggers.push_back(&trigger);
            }
        // Later levels may have no zone at all; whatever zones they do have are still checked.
        if (level <= 3) {
            EXPECT_GE(zoneTriggers.size(), 1u);
        }
        // The line runs through every zone, and a bike's body on it (0.25 to 0.85 m over the
        // surface) never reaches into a lava trigger.
        const LevelPlan plan = challengeLevelPlan(level);
        std::vector<const eng::GameObject*> zonesMet;
        for (const LevelPlan::Sample& s : plan.line) {
            // A ray starting inside a volume does not meet it: the zones are met from above them.
            std::vector<eng::RaycastHit> hits;
            // Starts 0.85 m over the line and ends at 0.25 m, the span of the bike's body.
            physics().raycastAll(s.point + Vec3(0, 0.85f, 0), {0, -1, 0}, 0.6f, hits, eng::kAllLayers, true);
            // Looks for the name "lavatrigger", not the tag, because the line is meant to run
            // through wheelie zones, whose triggers are also tagged "lava".
            for (const auto& h : hits)
                EXPECT_FALSE(h.collider->isTrigger && h.collider->gameObject().name() == "lavatrigger")
                    << "the line at (" << s.point.x << ", " << s.point.y << ", " << s.point.z << ") dips into lava";
            // Runs from 4 m down to 0.5 m over the line, so a zone's top has to lie between those
            // heights to be met.
            physics().raycastAll(s.point + Vec3(0, 4.0f, 0), {0, -1, 0}, 3.5f, hits, eng::kAllLayers, true);
            for (const auto& h : hits)
                if (h.collider->isTrigger) zonesMet.push_back(&h.collider->gameObject());
        }
        // A zone passes if a single point of the line went through it. Several points usually meet
        // the same one, and the repeats in zonesMet do no harm.
        for (const eng::GameObject* z : zoneTriggers)
            EXPECT_NE(std::find(zonesMet.begin(), zonesMet.end(), z), zonesMet.end()) << z->name() << " is off the line";
        levelPools += everyLavaPoolHasItsTrigger("level " + std::to_string(level));
        world.clear();
    }
    EXPECT_GT(levelPools, 10);

    place(mapSets[2]);   // the container yard of maps 7 and 8
    frames(1);
    // An exact count, so a pool added to or taken from the yard has to be changed here too.
    EXPECT_EQ(everyLavaPoolHasItsTrigger("the yard"), 2);
    world.clear();
    // The open maps' sets have no challenge finish: it would move the ride's map number on.
    for (const Placement& p : mapSets) {
        // No frame is run: a search by tag does not need the colliders in place.
        place(p);
        EXPECT_FALSE(world.tryFindWithTag("haastemaali")) << p.resource;
        world.clear();
    }
}

TEST_F(Courses, LevelExtrasStartSwitchedOffAndKeepEveryLevelRideable) {
    // Tier 2 rides with levels 1 to 25 (level numbers 125 to 149), tiers 2 and 3 with 1 to 50.
    for (const int tier : {2, 3}) {
        // 25 levels with tier 2 and 50 with tier 3, so 75 rides in all.
        for (int level = 1; level <= (tier == 2 ? 25 : levelCount); ++level) {
            SCOPED_TRACE("tier " + std::to_string(tier) + ", level " + std::to_string(level));
            place(levelResource(level), Vec3(0.0f), NAN);
            // Tiers add up: a tier 3 ride carries the extras of tier 2 as well, and both must
            // leave the line free together.
            for (int t = 2; t <= tier; ++t) {
                eng::GameObject& extras = world.instantiate(eng::Resources::instance().load("levelextras" + std::to_string(t)));
                // Checked before the switch below, since the probes need the extras on and would
                // hide a set that starts that way.
                EXPECT_FALSE(extras.activeSelf());
                extras.setActive(true);
            }
            frames(1);
            // Clears the crates of the extras along with the level's own, as the search goes over
            // the whole world.
            clearCrates();
            ASSERT_TRUE(lineIsRideable(challengeLevelPlan(level)));
            world.clear();
        }
    }
}

// ---- a look at the sets -------------------------------------------------------------------------

// Saves pictures from near the spawn of a few sets when KAASU_COURSE_SHOTS names a folder:
//   KAASU_COURSE_SHOTS=/tmp ./test_content --gtest_filter='*Pictures*'
TEST_F(Courses, PicturesFromTheSpawnWhenAsked) {
    const char* folder = std::getenv("KAASU_COURSE_SHOTS");
    // An ordinary run ends here, before a renderer is made, so the suite needs no graphics.
    if (!folder) GTEST_SKIP() << "set KAASU_COURSE_SHOTS to a folder to save the pictures";
    // The 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::RenderSettings settings;
    settings.width = 960;
    settings.height = 540;
    settings.vsync = false;
    // Owned by this test, while the world lives in the fixture and outlasts it. The render system
    // gets only a bare pointer, which each pass has to take back.
    std::unique_ptr<eng::Renderer> renderer = eng::createRenderer(settings);
    // A renderer that draws nothing would leave no pictures worth saving.
    ASSERT_TRUE(renderer->drawsPixels());

    struct Shot {
        std::string file;
        std::string resource;
        Vec3 at;
        float yaw;
        float spawnYaw;
        Vec3 eye;       // camera offset in the spawn's axes (x right, y up, z forward)
        Vec3 look;      // point looked at, in the same axes
    };
    // The four tracks share the placement of row 4, since rows 4 to 7 have the same position and
    // yaw.
    const std::vector<Shot> shots = {
        {"challenge2", "challenge2", mapSets[0].at, mapSets[0].yaw, 45.0f, {-6, 5, -10}, {0, 0, 60}},
        {"challenge2_far", "challenge2", mapSets[0].at, mapSets[0].yaw, 45.0f, {-30, 25, 80}, {0, 0, 200}},
        {"challenge", "challenge", mapSets[1].at, mapSets[1].yaw, 45.0f, {-6, 5, -10}, {0, 0, 60}},
        {"challenge3", "challenge3", mapSets[2].at, mapSets[2].yaw, 45.0f, {-6, 5, -10}, {0, 0, 60}},
        {"carttrack", "CartTrack", mapSets[4].at, mapSets[4].yaw, 45.0f, {-3, 3, -8}, {0, 0, 50}},
        {"carttrack2", "CartTrack2", mapSets[4].at, mapSets[4].yaw, 45.0f, {-3, 3, -8}, {0, 0, 50}},
        {"carttrack3", "CartTrack3", mapSets[4].at, mapSets[4].yaw, 45.0f, {-3, 3, -8}, {0, 0, 50}},
        {"cartrack4", "CarTrack4", mapSets[4].at, mapSets[4].yaw, 45.0f, {-3, 3, -8}, {0, 0, 50}},
        {"gasstation", "gasstationscene", Vec3(0.0f), NAN, 45.0f, {-14, 6, -14}, {12, 0, 10}},
        {"challenge_far", "challenge", mapSets[1].at, mapSets[1].yaw, 45.0f, {-30, 25, 80}, {0, 0, 200}},
        {"challenge3_far", "challenge3", mapSets[2].at, mapSets[2].yaw, 45.0f, {-30, 25, 80}, {0, 0, 200}},
        {"carttrack_top", "CartTrack", mapSets[4].at, mapSets[4].yaw, 45.0f, {40, 330, 10}, {40, 0, 30}},
        {"carttrack2_top", "CartTrack2", mapSets[4].at, mapSets[4].yaw, 45.0f, {-60, 330, 10}, {-60, 0, 30}},
        {"carttrack3_top", "CartTrack3", mapSets[4].at, mapSets[4].yaw, 45.0f, {70, 360, 10}, {70, 0, 30}},
        {"cartrack4_top", "CarTrack4", mapSets[4].at, mapSets[4].yaw, 45.0f, {-90, 360, 10}, {-90, 0, 30}},
        {"carttrack3_berm", "CartTrack3", mapSets[4].at, mapSets[4].yaw, 45.0f, {120, 8, 50}, {160, 0, 10}},
        {"carttrack_wide", "CartTrack", mapSets[4].at, mapSets[4].yaw, 45.0f, {-40, 40, -80}, {60, 0, 60}},
        {"cartrack4_wide", "CarTrack4", mapSets[4].at, mapSets[4].yaw, 45.0f, {40, 40, 250}, {-120, 0, 60}},
        {"level1", levelResource(1), Vec3(0.0f), NAN, 0.0f, {-3, 3.5, -4.5}, {0, 0, 40}},
        {"level25", levelResource(25), Vec3(0.0f), NAN, 0.0f, {-3, 3.5, -4.5}, {0, 0, 50}},
        {"level50", levelResource(50), Vec3(0.0f), NAN, 0.0f, {-3, 3.5, -4.5}, {0, 0, 50}},
        {"level50_turn", levelResource(50), Vec3(0.0f), NAN, 0.0f, {-10, 12, 60}, {40, 0, 80}},
        {"level30_top", levelResource(30), Vec3(0.0f), NAN, 0.0f, {0, 300, 40}, {0, 0, 90}},
        {"level50_top", levelResource(50), Vec3(0.0f), NAN, 0.0f, {0, 300, 40}, {0, 0, 90}},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        eng::RenderSystem& render = world.system<eng::RenderSystem>();
        // Given again for each picture, because the end of every pass takes it away.
        render.useRenderer(renderer.get());
        place(s.resource, s.at, s.yaw);
        const eng::Quat facing = eng::eulerToQuat(Vec3(0.0f, s.spawnYaw, 0.0f));
        eng::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        auto& camera = cam.addComponent<eng::Camera>();
        // Farther than the fog's end at 1100 m, so distant scenery fades out before it would be
        // cut off.
        camera.farClipPlane = 1500.0f;
        camera.backgroundColor = {0.55f, 0.72f, 0.9f, 1.0f};
        // Turns the offset from the spawn's axes into the world's: (-6, 5, -10) at a yaw of 45
        // becomes about (-11.3, 5, -2.8), behind the bike and to its left.
        const Vec3 eye = facing * s.eye;
        cam.transform().setPosition(eye);
        // Both points are turned by the same yaw before they are subtracted, so the view stays the
        // same relative to the bike on every map.
        cam.transform().setRotation(eng::lookRotation(facing * s.look - eye));
        eng::GameObject& sun = world.createObject("sun");
        // The sun's yaw follows the spawn's, so the light falls at the same angle to the bike's
        // heading in all pictures.
        sun.transform().setEulerAngles({50.0f, s.spawnYaw - 35.0f, 0.0f});
        sun.addComponent<eng::Light>().type = eng::LightType::Directional;
        auto& lighting = world.createObject("lighting").addComponent<eng::SceneLighting>();
        lighting.fog = true;
        lighting.fogColor = {0.62f, 0.75f, 0.88f, 1.0f};
        lighting.fogStartDistance = 150.0f;
        lighting.fogEndDistance = 1100.0f;
        // The levels ride in the town: a plain stand-in for its ground.
        if (s.resource.find("haaste") != std::string::npos) {
            eng::GameObject& ground = world.createObject("town ground");
            ground.setActive(false);   // wakes with its fields set
            // A centimetre below zero, so the level's own surfaces at zero are drawn over it and
            // do not flicker against it.
            ground.transform().setPosition({0.0f, -0.01f, 0.0f});
            auto& mesh = ground.addComponent<eng::MeshRenderer>();
            mesh.shape.shape = "plane";
            mesh.shape.size = {400.0f, 1.0f, 400.0f};
            eng::MaterialDesc concrete;
            concrete.color = {0.55f, 0.57f, 0.55f, 1.0f};
            mesh.materials.push_back(concrete);
            ground.setActive(true);
        }
        // The bike for scale, parked on the spawn.
        eng::GameObject& bike = world.instantiate(eng::Resources::instance().load("mopo8cbr"), Vec3(0.0f, 0.6f, 0.0f), facing);
        bike.setName("mopo");
        // The new objects are run for two frames before the picture is taken.
        frames(2);
        render.saveScreenshot(std::string(folder) + "/" + s.file + ".png");
        world.clear();
        // Detached before the test returns; otherwise the fixture's world would keep a pointer to
        // a renderer already destroyed.
        render.useRenderer(nullptr);
    }
}

}  // namespace
}  // namespace kaasu

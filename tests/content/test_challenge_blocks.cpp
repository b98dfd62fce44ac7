// The block chain's content: every block of both styles has what the chain and the contact table
// look for, runs straight on, and its cars face the oncoming bike; the two sets start the chain
// facing world +z with a start block a restart's clean-up leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angles.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"
#include "game/modes/challenge.h"
#include "game/modes/challengecar.h"
#include "game/modes/challengecar2.h"
#include "game/modes/challengecube.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Both tests share one silent start of the game, and read their templates from the Resources
// instance that it fills. The checks on blocks look at the templates themselves, while the checks
// on sets work on a copy placed in a world.
class ChallengeBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kaasu::testing::startSilentGame(); }
    static void TearDownTestSuite() { kaasu::testing::stopSilentGame(); }
    // Walks depth first with the root ahead of its children. It appends without clearing, so the
    // caller passes an empty vector, and the pointers stay good only while the template is loaded.
    static void everyPiece(const eng::Transform& root, std::vector<const eng::Transform*>& out) {
        out.push_back(&root);
        for (int i = 0; i < root.childCount(); ++i) everyPiece(root.child(i), out);
    }
    static float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
};

TEST_F(ChallengeBlocks, EveryBlockCarriesItsTriggerAndEndAndItsCarsFaceTheBike) {
    for (const char* style : {"city", "lava"}) {
        // Counted over all ten blocks of a style, so a single block may do without cars or hazards
        // but a whole style may not.
        int laneCars = 0, slowCars = 0, hazards = 0;
        for (int n = 1; n <= 10; ++n) {
            const std::string name = std::string(style) + "palikka" + std::to_string(n);
            SCOPED_TRACE(name);
            const eng::GameObject& block = eng::Resources::instance().load(name);
            EXPECT_EQ(block.name(), name);
            EXPECT_EQ(block.tag(), "palikka");
            EXPECT_NE(block.tryComponent<challengecube>(), nullptr);
            const eng::Transform* trigger = block.transform().tryFind("palikkatrigger");
            ASSERT_NE(trigger, nullptr) << "a direct child";
            EXPECT_EQ(trigger->gameObject().tag(), "challengepalikka1");
            EXPECT_EQ(trigger->localPosition().y, 0.0f);
            const auto* volume = trigger->gameObject().tryComponent<eng::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger);
            const eng::Transform* end = block.transform().tryFind("uudenpaikkaa");
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->localPosition().x, 0.0f) << "the chain goes straight on";
            EXPECT_EQ(end->localPosition().y, 0.0f);
            // With x and y at zero and no rotation, each block is a pure shift along z. However
            // many are joined, the chain keeps its height and heading.
            EXPECT_GT(end->localPosition().z, 30.0f);
            EXPECT_EQ(end->localRotation(), eng::identityRotation()) << "no block turns the chain";
            std::vector<const eng::Transform*> all;
            everyPiece(block.transform(), all);
            for (const eng::Transform* t : all) {
                const eng::GameObject& o = t->gameObject();
                // The hazard's tag depends on the style: "lava" on lava blocks, "este" on city
                // blocks. It is counted before the cars are sorted out, because the continue below
                // leaves the loop for everything else.
                hazards += o.tag() == (std::string(style) == "lava" ? "lava" : "este");
                const bool lane = o.tryComponent<challengecar>() != nullptr;
                const bool slow = o.tryComponent<challengecar2>() != nullptr;
                if (!lane && !slow) continue;
                laneCars += lane;
                slowCars += slow;
                EXPECT_EQ(o.tag(), "car");
                const auto* body = o.tryComponent<eng::RigidBody>();
                ASSERT_NE(body, nullptr);
                EXPECT_TRUE(body->isKinematic() && body->staticContacts()) << "moved by code, it still meets the static scenery";
                // A car's front is its -x side. The chain grows along +z, so a car meeting the
                // bike has to look along -z; a yaw of -90 degrees does that.
                EXPECT_LT(distance(t->rotation() * Vec3(-1, 0, 0), Vec3(0, 0, -1)), 1e-4f) << "-x towards the bike";
                ASSERT_GE(t->child(0).childCount(), 5) << "body and four wheels under child 0";
                if (lane) {
                    // Only challengecar has this limit checked; a kaista of 3 or more fails.
                    EXPECT_LE(o.component<challengecar>().kaista, 2);
                }
            }
        }
        EXPECT_GT(laneCars, 0) << style;
        EXPECT_GT(slowCars, 0) << style;
        EXPECT_GT(hazards, 0) << style;
    }
}

TEST_F(ChallengeBlocks, EachSetStartsTheChainFacingWorldZWithAStartBlockOfItsOwn) {
    struct Case {
        const char* set;
        Vec3 at;
        // In degrees, turning the whole set. The end piece inside has to cancel it: under a set
        // turned by 133 it needs -133 to face +z again.
        float yaw;
        int islava;
        const char* firstBlock;
    };
    const Case cases[] = {{"challenge2", {305.2f, 1.53f, 75.4f}, 133.0f, 0, "citypalikka1"},
                          {"challenge3", {284.3f, 1.53f, 66.7f}, 140.0f, 1, "lavapalikka1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        eng::World world;
        // Placed in a world with its yaw instead of read from the template, since the heading
        // checked below is the sum of the set's turn and the turns inside it.
        eng::GameObject& set = world.instantiate(eng::Resources::instance().load(k.set), k.at,
                                                 eng::eulerToQuat(Vec3(0.0f, k.yaw, 0.0f)));
        const challenge& c = set.component<challenge>();
        EXPECT_EQ(c.islava, k.islava);
        // Each reference is tested before it is followed. Of the chain's blocks only the first and
        // the tenth are looked at here.
        ASSERT_TRUE(c.palikka1);
        EXPECT_EQ(c.palikka1->name(), k.firstBlock);
        ASSERT_TRUE(c.palikka10);
        // The set's end piece is "uudenpaikka", one letter shorter than the "uudenpaikkaa" inside
        // the numbered blocks, so a search by name tells the two apart.
        eng::GameObject& end = world.find("uudenpaikka");
        EXPECT_LT(distance(end.transform().forward(), Vec3(0, 0, 1)), 1e-4f);
        // The start block is found as the parent of the end piece, so the end must stay its direct
        // child.
        const eng::GameObject& start = end.transform().parent()->gameObject();
        EXPECT_NE(start.tag(), "palikka") << "a restart clears that tag after making the set";
        EXPECT_NE(start.tryComponent<challengecube>(), nullptr);
        const eng::Transform* trigger = start.transform().tryFind("palikkatrigger");
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->gameObject().tag(), "challengepalikka1");
        std::vector<eng::GameObject*> cars;
        // A freshly placed set holds no cars.
        world.findAllWithTag("car", cars);
        EXPECT_TRUE(cars.empty());
        // The chain runs above the set's ground, up the start block's ramp.
        EXPECT_GT(end.transform().position().y - trigger->position().y, 4.0f);
    }
}

}  // namespace

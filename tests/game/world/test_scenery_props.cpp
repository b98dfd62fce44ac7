// Scenery props on small hand-made worlds: the breakable stands (plain and oil rack), the crane,
// the random prop groups by graphics level, the tipping plate, the map-0 town content, the
// blinking flare, chimney smoke, the spinners and the follow camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/angles.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "game/bike/sound1.h"
#include "game/world/CameraFollow.h"
#include "game/world/SchornsteinRauch.h"
#include "game/world/flarekoodi.h"
#include "game/world/hajoavateline.h"
#include "game/world/nosturi.h"
#include "game/world/poistaja.h"
#include "game/world/props_log.h"
#include "game/world/pyorii.h"
#include "game/world/randomautot.h"
#include "game/world/randomjutut.h"
#include "game/world/randommotor.h"
#include "game/world/ridiglaatta.h"
#include "game/world/townmaster.h"
#include "tests/game/support/game_env.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// Fixture for the scenery components. The building helpers return references into the inherited
// `world`, so those references are of no use after `world.clear()`. Preferences are reached
// through a singleton and not through the world, so a test writes the level or map it needs before
// the component gets its first frame.
class SceneryProps : public kaasu::testing::GameWorldTest {
protected:
    eng::Preferences& prefs() { return eng::Preferences::instance(); }
    // `at` is a local position: it equals the world position for a root object, or under a parent
    // left at the origin. A null `parent` makes a root object.
    eng::GameObject& object(const std::string& name, eng::GameObject* parent = nullptr, Vec3 at = Vec3(0.0f)) {
        eng::GameObject& o = world.createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setLocalPosition(at);
        return o;
    }
    // A stand of `pieces` children (child 0 its roof) with the real wood-debris template, and the
    // effect player beside it.
    hajoavateline& stand(const std::string& name, int pieces) {
        object("Canvas");
        eng::GameObject& player = object("sound1");
        // The player is switched off while its source and `sound1` are set up, so `playOnAwake`
        // and `puu` already hold their values when it is switched on again.
        player.setActive(false);
        auto& source = player.addComponent<eng::AudioSource>();
        source.playOnAwake = false;
        player.addComponent<sound1>().puu = "wood_break";
        player.setActive(true);
        // The stand sits off the origin so that world and local places differ: piece 1 is at local
        // (0, 2, 0) and world (5, 2, 3). A piece that lost its place when it left the stand would
        // turn up at x = 0.
        eng::GameObject& s = object(name, nullptr, Vec3(5.0f, 0.0f, 3.0f));
        for (int i = 0; i < pieces; ++i) object("piece" + std::to_string(i), &s, Vec3(0.0f, 1.0f + i, 0.0f));
        auto& h = s.addComponent<hajoavateline>();
        h.brokenwood = &eng::Resources::instance().load("brokenwood");
        // One frame passes before the caller gets the stand, so the steps counted in the tests run
        // from `kaantyy()` and not from its creation.
        frames(1);
        return h;
    }
    // Counts objects that share a name, and gives 0 when there are none, which lets a test prove
    // absence as well as number.
    int count(const char* name) {
        std::vector<eng::GameObject*> found;
        world.findAllWithName(name, found);
        return static_cast<int>(found.size());
    }
    int voices() { return eng::AudioBackend::current().mixer().playingVoiceCount(); }
    int collapsed() { return world.system<PropsLog>().standsCollapsed(); }
    // Children switched on of a group.
    int shown(eng::GameObject& group) {
        // Looks at direct children and at their own switch (`activeSelf`), so the state of the
        // group object itself does not enter the count.
        int on = 0;
        for (int i = 0; i < group.transform().childCount(); ++i)
            if (group.transform().child(i).gameObject().activeSelf()) ++on;
        return on;
    }
    template <class Group>
    Group& group(int children) {
        // The children exist, switched off, before the component is added, so a child found on
        // later was switched on by the component. The caller still has to run a frame before it
        // looks.
        eng::GameObject& g = object("group");
        for (int i = 0; i < children; ++i) object("prop" + std::to_string(i), &g).setActive(false);
        return g.addComponent<Group>();
    }
};

// The steps add up to 10 + 30 = 40 with the stand still up, and the next one brings it down. If
// the second trigger restarted the count, the collapse would come ten steps later and the check
// after step 41 would fail.
TEST_F(SceneryProps, AStandTriggeredTwiceCollapsesOnceInItsFortyFirstStep) {
    hajoavateline& h = stand("stall", 6);
    h.kaantyy();
    steps(10);
    h.kaantyy();   // a second ride through the trigger changes nothing
    steps(30);
    ASSERT_NE(world.tryFind("stall"), nullptr) << "still standing after 40 steps";
    EXPECT_EQ(collapsed(), 0);
    steps(1);
    EXPECT_EQ(world.tryFind("stall"), nullptr);
    EXPECT_EQ(collapsed(), 1);
    // Pieces 1 to 4 fall on bodies of their own; the roof and the sign went with the stand.
    for (int i = 1; i <= 4; ++i) {
        eng::GameObject& piece = world.find("piece" + std::to_string(i));
        EXPECT_EQ(piece.transform().parent(), nullptr);
        EXPECT_NE(piece.tryComponent<eng::RigidBody>(), nullptr);
        // Only x is compared, because the pieces have started to fall. Their local x is 0 under a
        // stand at x = 5.
        EXPECT_NEAR(piece.transform().position().x, 5.0f, 0.01f) << "kept its place in the world";
    }
    // The sum is 0 only if both counts are 0, so one line covers the roof and the sign.
    EXPECT_EQ(count("piece0") + count("piece5"), 0);
    EXPECT_EQ(count("brokenwood(Clone)"), 1);
    EXPECT_EQ(voices(), 1) << "the wood breaks once";
    // The life of the pieces is counted from the collapse: 200 + 150 = 350 steps leave all four,
    // and step 351 removes them together.
    steps(200);
    EXPECT_EQ(world.system<PropsLog>().piecesAlive(), 4);
    steps(150);   // 350 steps after the collapse
    EXPECT_EQ(world.system<PropsLog>().piecesAlive(), 4);
    steps(1);
    EXPECT_EQ(world.system<PropsLog>().piecesAlive(), 0);
    // The collapse count is a running total, so it stays at 1 after the pieces have gone.
    EXPECT_EQ(collapsed(), 1);
}

TEST_F(SceneryProps, AnOilRackThrowsTwoMorePiecesApartWithoutDebrisOrSound) {
    // The name and the seventh piece are all that differs from the plain stand. `stand()` still
    // supplies the debris template and the sound player, so their absence below is the rack's own
    // doing.
    hajoavateline& h = stand("oilteline2", 7);
    h.kaantyy();
    steps(41);
    ASSERT_EQ(collapsed(), 1);
    EXPECT_EQ(count("brokenwood(Clone)"), 0);
    EXPECT_EQ(voices(), 0);
    for (const char* barrel : {"piece5", "piece6"}) {
        eng::GameObject& piece = world.find(barrel);
        EXPECT_EQ(piece.transform().parent(), nullptr) << barrel;
        EXPECT_NE(piece.tryComponent<eng::RigidBody>(), nullptr) << barrel;
    }
    // Both pieces start at x = 5, so ten steps are enough to tell by the side of 5 they are on
    // which way each was pushed.
    steps(10);
    // Pushed apart along their own x axes, one each way.
    EXPECT_LT(world.find("piece5").transform().position().x, 5.0f);
    EXPECT_GT(world.find("piece6").transform().position().x, 5.0f);
    // 10 + 341 = 351 steps since the collapse: pieces 1 to 4 are gone and the two thrown ones are
    // still counted.
    steps(341);   // the four pieces go 351 steps after the collapse
    EXPECT_EQ(world.system<PropsLog>().piecesAlive(), 2);
    EXPECT_EQ(count("piece5") + count("piece6"), 2);
    // 351 + 199 = 550, the last step in which the thrown pieces exist. They outlive the other four
    // by 200 steps.
    steps(199);   // 550 steps after the collapse
    EXPECT_EQ(count("piece5") + count("piece6"), 2);
    steps(1);
    EXPECT_EQ(count("piece5") + count("piece6"), 0);
}

TEST_F(SceneryProps, TheCraneDropsItsLoadOnce) {
    eng::GameObject& crane = object("crane");
    // Child order matters here: the hook is child 0 and the load child 1.
    object("hook", &crane);
    object("load", &crane, Vec3(0.0f, 8.0f, 0.0f));
    auto& n = crane.addComponent<nosturi>();
    frames(1);
    // Both calls come before any step. A second release would show as a second piece in the log,
    // which must read 1.
    n.kaantyy();
    n.kaantyy();
    steps(1);
    EXPECT_EQ(world.tryFind("hook"), nullptr);
    eng::GameObject& load = world.find("load");
    EXPECT_EQ(load.transform().parent(), nullptr);
    EXPECT_NE(load.tryComponent<eng::RigidBody>(), nullptr);
    EXPECT_EQ(world.system<PropsLog>().piecesAlive(), 1);
    // The crane stands at the origin, so the load's world height starts at 8. The steps add up to
    // 1 + 10 + 340 = 351 since the release.
    steps(10);
    EXPECT_LT(load.transform().position().y, 8.0f) << "it falls";
    steps(340);
    EXPECT_EQ(world.tryFind("load"), nullptr) << "gone in its 351st step";
}

TEST_F(SceneryProps, RandomGroupsFollowTheGraphicsLevel) {
    struct Case {
        int level;
        int carsAndProps;   // children shown of each of the two level-bound groups
    };
    // The level is not a scale: the cars and props appear at 1 and 3 and are hidden at 0 and 2, so
    // a comparison such as "level at least 1" would be wrong.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world.clear();
        // The level is written before the groups are built, because they make their choice by the
        // time the first frame is over.
        prefs().setInt("shadow", c.level);
        // All three groups are named "group" and their children share names too, so they are told
        // apart by these references and not by a search of the world.
        auto& cars = group<randomautot>(3);
        auto& props = group<randomjutut>(6);
        auto& bikes = group<randommotor>(3);
        frames(1);
        EXPECT_EQ(shown(cars.gameObject()), c.carsAndProps);
        EXPECT_EQ(shown(props.gameObject()), c.carsAndProps);
        EXPECT_EQ(shown(bikes.gameObject()), 1) << "one motorbike at every level";
        if (c.carsAndProps) {
            // `random` is the index of the child that was drawn, so it must point at the one that
            // is on.
            EXPECT_TRUE(cars.transform().child(cars.random).gameObject().activeSelf());
        }
    }
    // A later draw follows the level of its moment: from High to Low it hides everything, and
    // back at Ultra it shows one again, never two.
    prefs().setInt("shadow", 1);
    world.clear();
    auto& props = group<randomjutut>(6);
    frames(1);
    prefs().setInt("shadow", 2);
    props.checknow();
    EXPECT_EQ(shown(props.gameObject()), 0);
    prefs().setInt("shadow", 3);
    // Five draws in a row make it likely that the choice changes. Each draw has to hide the child
    // of the draw before, or two would be on.
    for (int i = 0; i < 5; ++i) {
        props.checknow();
        EXPECT_EQ(shown(props.gameObject()), 1);
    }
}

TEST_F(SceneryProps, APlateTipsToItsEndAngleOnceAndStaysThere) {
    struct Case {
        float start;
        int turns;   // degrees turned before it stops
    };
    // 280 lies between the end angle and 300: it counts as tipped at once. (An angle of 200 set
    // about x alone reads back as 340 with y and z turned half round, so it tips like 340.)
    const Case cases[] = {{0.0f, 10}, {280.0f, 0}, {45.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        world.clear();
        eng::GameObject& p = object("plate");
        p.transform().setLocalEulerAngles(Vec3(c.start, 0.0f, 0.0f));
        auto& plate = p.addComponent<ridiglaatta>();
        plate.loppukulma = 10.0f;
        frames(1);
        plate.kaantyy();
        // The turns themselves do not set `liikkunut`; the step after the last turn finds the end
        // reached and sets it. From 0 that is step 11, from 280 and 45 it is step 1.
        steps(c.turns);
        EXPECT_EQ(plate.liikkunut, 0);
        steps(1);
        EXPECT_EQ(plate.liikkunut, 1);
        EXPECT_EQ(plate.liikkuu, 0);
        // The expected end is start plus turns: 10, 280 and 45. `deltaAngle` compares them round
        // the circle, so 359.99 and 0 would count as close.
        const float end = eng::normalizeDegrees(c.start + static_cast<float>(c.turns));
        EXPECT_NEAR(eng::deltaAngle(p.transform().localEulerAngles().x, end), 0.0f, 0.01f);
        plate.kaantyy();   // once tipped it never moves again
        // Thirty steps are three times what the longest tip takes, so a plate that started again
        // would be well away from its end.
        steps(30);
        EXPECT_NEAR(eng::deltaAngle(p.transform().localEulerAngles().x, end), 0.0f, 0.01f);
    }
}

TEST_F(SceneryProps, APlateFrom350DegreesWrapsThroughZeroToItsEnd) {
    eng::GameObject& p = object("plate");
    p.transform().setLocalEulerAngles(Vec3(350.0f, 0.0f, 0.0f));
    auto& plate = p.addComponent<ridiglaatta>();
    frames(1);
    plate.kaantyy();
    bool wrapped = false;
    // 350 to 10 is twenty one-degree turns, so forty steps leave room for the stop and for a check
    // that it holds.
    for (int i = 0; i < 40; ++i) {
        steps(1);
        const float x = p.transform().localEulerAngles().x;
        // The angle is seen near 0 or 1 just after the wrap. The limit of 1.5 catches one of these
        // even if rounding leaves the first at 359.99.
        wrapped = wrapped || x < 1.5f;
        // Allowed are the stretch before the wrap, above 349, and the one after it, below 11.5.
        // Anything between would mean a turn the wrong way or a missed end.
        EXPECT_TRUE(x < 11.5f || x > 349.0f) << x << " in step " << i;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(plate.liikkunut, 1);
    // Twenty one-degree turns, give or take the one that rounding adds at the end.
    EXPECT_GE(p.transform().localEulerAngles().x, 9.99f);
}

TEST_F(SceneryProps, TheTownContentShowsOnMapZeroAndBelowOnly) {
    for (const auto& [map, on] : {std::pair{0, true}, std::pair{-1, true}, std::pair{1, false}, std::pair{13, false}}) {
        SCOPED_TRACE(map);
        world.clear();
        prefs().setInt("maa", map);
        eng::GameObject& master = object("townmaster");
        // The town starts switched off, so on maps 0 and -1 the component has to switch it on
        // itself.
        object("town", &master).setActive(false);
        master.addComponent<townmaster>();
        frames(1);
        EXPECT_EQ(master.transform().child(0).gameObject().activeSelf(), on);
    }
}

TEST_F(SceneryProps, TheFlareBlinksEveryTwentyFirstStep) {
    eng::GameObject& f = object("flare");
    auto& mesh = f.addComponent<eng::MeshRenderer>();
    // Hidden at the start, so the first change shows the mesh in step 21 and the second hides it
    // in step 2 * 21 = 42.
    mesh.enabled = false;
    f.addComponent<flarekoodi>();
    frames(1);
    const std::int64_t from = world.time().stepCount;
    steps(static_cast<int>(20 - (world.time().stepCount - from)));
    EXPECT_FALSE(mesh.enabled);
    steps(1);
    EXPECT_TRUE(mesh.enabled) << "shown in step 21";
    steps(20);
    EXPECT_TRUE(mesh.enabled);
    steps(1);
    EXPECT_FALSE(mesh.enabled) << "hidden in step 42";
}

TEST_F(SceneryProps, ChimneySmokeIsMissingOnTwoDrawsInEight) {
    for (int draw = 0; draw < 8; ++draw) {
        SCOPED_TRACE(draw);
        world.clear();
        eng::Random::Script script;
        // One scripted value stands for the draw, so the eight passes cover 0 to 7. Of these 0 and
        // 1 remove the smoke, two in eight.
        script.draws = {static_cast<float>(draw)};
        world.random().useScript(&script);
        // The draw is made while the component is added, so the script has to be in place before
        // this line. It is taken out right after, because `script` lives only for this pass of the
        // loop.
        object("smoke").addComponent<SchornsteinRauch>();
        world.random().useScript(nullptr);
        ASSERT_EQ(script.asked.size(), 1u);
        // `asked` holds the bounds of the request. They are checked because a scripted value would
        // hide a wrong range.
        EXPECT_EQ(script.asked[0], std::make_pair(0.0f, 8.0f));
        frames(1);
        EXPECT_EQ(world.tryFind("smoke") == nullptr, draw <= 1);
    }
}

TEST_F(SceneryProps, SpinnersTurnByTheirChoiceAndTheRemoverGoesInStep201) {
    for (const auto& [suunta, degrees] : {std::pair{11, 15.0f}, std::pair{5, 10.0f}}) {
        SCOPED_TRACE(suunta);
        world.clear();
        eng::GameObject& o = object("sign");
        o.addComponent<pyorii>().suunta = suunta;
        frames(1);
        const eng::Quat before = o.transform().localRotation();
        frames(1);
        // The inverse of the old rotation times the new one gives the turn of this one frame in
        // the sign's own axes, whatever the first frame had already added.
        const eng::Quat turn = glm::inverse(before) * o.transform().localRotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), degrees, 0.01f);
        // The sign is dropped because an axis of -x with the same angle is the same turn the other
        // way; the direction is not part of this check.
        EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-3f) << "about its own x axis";
    }
    world.clear();
    object("gone").addComponent<poistaja>();
    frames(1);
    // The first frame may already have counted steps in `mytime`. Subtracting them brings the
    // count to exactly 200, and one more step removes the object.
    steps(static_cast<int>(200 - world.find("gone").component<poistaja>().mytime));
    EXPECT_NE(world.tryFind("gone"), nullptr);
    steps(1);
    EXPECT_EQ(world.tryFind("gone"), nullptr);
}

TEST_F(SceneryProps, TheFollowCameraKeepsItsOffsetAndHeight) {
    struct Case {
        float frameTime;
        float fraction;   // of the way to the goal in one frame
    };
    // The three cases fit a fraction of 20 times the frame time, capped at 1: 0.05 gives 1, 0.1
    // would give 2 and is held at 1, and 0.01 gives 0.2.
    const Case cases[] = {{0.05f, 1.0f}, {0.1f, 1.0f}, {0.01f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        world.clear();
        eng::GameObject& target = object("target", nullptr, Vec3(0.0f, 0.0f, 0.0f));
        eng::GameObject& cam = object("followcam", nullptr, Vec3(3.0f, 7.0f, -4.0f));
        cam.addComponent<CameraFollow>().target = &target;
        world.frame(c.frameTime);   // takes the offset (3, -4)
        // The goal becomes (13, 6) in x and z. At a fraction of 0.2 the camera gets to x = 3 + 2 =
        // 5 and z = -4 + 2 = -2. The target also rises by 2, which must leave the camera's height
        // at 7.
        target.transform().setPosition(Vec3(10.0f, 2.0f, 10.0f));
        world.frame(c.frameTime);
        const Vec3 at = cam.transform().position();
        EXPECT_NEAR(at.x, 3.0f + 10.0f * c.fraction, 1e-3f);
        EXPECT_NEAR(at.z, -4.0f + 10.0f * c.fraction, 1e-3f);
        EXPECT_FLOAT_EQ(at.y, 7.0f);
    }
}

}  // namespace

// The animator's state machine: parameters, transitions and their conditions, cross-fades, blend
// states, play, and a disabled animator leaving the bones alone.
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/anim/humanoid_controllers.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

using namespace eng;
using eng::test::AnimWorldTest;
using eng::test::degreesApart;

namespace {

// Idle holds the arm down; Moving swings it 60 degrees forward. Written as content.
constexpr const char* walkerController = R"({
  "controller": {
    "parameters": [ {"name": "speed", "type": "float"} ],
    "clips": [
      {"name": "idle",   "tracks": [ {"path": "Arm", "rotation": [[0, 0, 0, 0]]} ]},
      {"name": "moving", "tracks": [ {"path": "Arm", "rotation": [[0, -60, 0, 0]]} ]}
    ],
    "states": [ {"name": "Idle", "clip": "idle"}, {"name": "Moving", "clip": "moving"} ],
    "transitions": [
      {"from": "Idle", "to": "Moving", "duration": 0.2,
       "conditions": [ {"parameter": "speed", "mode": "greater", "threshold": 1} ]},
      {"from": "Moving", "to": "Idle", "duration": 0.2,
       "conditions": [ {"parameter": "speed", "mode": "less", "threshold": 0.5} ]}
    ],
    "defaultState": "Idle"
  }
})";

// Every test here drives a two-object rig, a body with one child called "Arm". That name must
// match the path in the clips' tracks, or the clips would have no bone to turn.
class AnimatorTest : public AnimWorldTest {
protected:
    // Returns the body without an Animator, so that each test can add one and give it its own
    // controller. The arm is kept in armRef for arm() to read back later.
    GameObject& makeCharacter() {
        GameObject& body = world.createObject("walker");
        GameObject& arm = world.createObject("Arm", &body.transform());
        armRef = &arm;
        return body;
    }
    Transform& arm() { return armRef->transform(); }
    // Empty until makeCharacter assigns it, so arm() may be called only after makeCharacter.
    Ref<GameObject> armRef;
};

// Walks the controller there and back: below the threshold, exactly on it, above it, through the
// fade, then home again.
TEST_F(AnimatorTest, SpeedParameterMovesIdleToMovingAndBlendsIntoItsPose) {
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    readFields(a, walkerController);
    const Quat idle = identityRotation();
    // The same angles as the "moving" key in the JSON, where the first of the four numbers is the
    // key's time and the other three are degrees.
    const Quat moving = eulerToQuat(Vec3(-60, 0, 0));

    frames(5);
    EXPECT_EQ(a.currentState().name, "Idle");
    a.setFloat("speed", 1.0f);   // the condition is strict: exactly 1 is not above 1
    frames(2);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_LT(degreesApart(arm().localRotation(), idle), 0.01f);

    a.setFloat("speed", 5.0f);
    frames(1);
    // The state reported during a fade is the one being entered, although the arm is still close
    // to the old pose.
    EXPECT_EQ(a.currentState().name, "Moving");
    EXPECT_TRUE(a.currentState().inTransition);
    // One frame is a twelfth of the 0.2 s fade, so an even blend would be about 5 degrees along.
    // The wide bounds only demand that the arm has left one pose and not reached the other,
    // whatever the blend's curve.
    const float partway = degreesApart(arm().localRotation(), idle);
    EXPECT_GT(partway, 1.0f);
    EXPECT_LT(partway, 59.0f);
    frames(12);   // 0.2 s
    EXPECT_FALSE(a.currentState().inTransition);
    EXPECT_LT(degreesApart(arm().localRotation(), moving), 0.01f);

    a.setFloat("speed", 0.0f);
    // Twelve frames for the fade back and one to spare for rounding. A speed between 0.5 and 1
    // would satisfy neither transition, so the test goes right down to 0.
    frames(13);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_LT(degreesApart(arm().localRotation(), idle), 0.01f);
}

// One row of the condition table. The value is a float whatever the parameter's type: it is cast
// for an integer, and for a bool or trigger anything but zero means set.
struct ConditionCase {
    const char* label;
    ConditionMode mode;
    ParameterType type;
    float value;
    float threshold;
    bool moves;
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds two states joined by one transition with a single condition. The transition has no
// duration, so one frame is enough to tell whether it fired.
TEST_P(ConditionTest, TransitionFiresExactlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    AnimatorController ctl;
    AnimParameter p;
    p.name = "p";
    p.type = c.type;
    ctl.parameters = {p};
    ctl.states.resize(2);
    ctl.states[0].name = "A";
    ctl.states[1].name = "B";
    AnimTransition t;
    t.from = "A";
    t.to = "B";
    t.duration = 0.0f;
    t.conditions = {AnimCondition{"p", c.mode, c.threshold, -1}};
    ctl.transitions = {t};
    // Resolve has to come before the controller is handed over: the animator is given a const
    // copy, and later changes to ctl would not reach it.
    ctl.resolve();

    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    a.controller = std::make_shared<const AnimatorController>(ctl);
    // The setter has to suit the declared type. A trigger has no "off" value to set, so its zero
    // case simply leaves it alone.
    switch (c.type) {
        case ParameterType::Float: a.setFloat("p", c.value); break;
        case ParameterType::Integer: a.setInteger("p", static_cast<int>(c.value)); break;
        case ParameterType::Bool: a.setBool("p", c.value != 0.0f); break;
        case ParameterType::Trigger:
            if (c.value != 0.0f) a.setTrigger("p");
            break;
    }
    frames(1);
    EXPECT_EQ(a.currentState().name, c.moves ? "B" : "A") << c.label;
}

// Each comparison is tried on both sides of its edge: greater fires at 2.5 against 2 but not at 2
// against 2. Labels must still differ once caseName has replaced their spaces and punctuation,
// because gtest does not accept two tests of the same name.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(ConditionCase{"greater above", ConditionMode::Greater, ParameterType::Float, 2.5f, 2.0f, true},
                      ConditionCase{"greater equal", ConditionMode::Greater, ParameterType::Float, 2.0f, 2.0f, false},
                      ConditionCase{"less below", ConditionMode::Less, ParameterType::Float, -3.0f, -1.0f, true},
                      ConditionCase{"less equal", ConditionMode::Less, ParameterType::Float, -1.0f, -1.0f, false},
                      ConditionCase{"equals same", ConditionMode::Equals, ParameterType::Integer, 3, 3, true},
                      ConditionCase{"equals other", ConditionMode::Equals, ParameterType::Integer, 2, 3, false},
                      ConditionCase{"not equal", ConditionMode::NotEqual, ParameterType::Integer, 2, 3, true},
                      ConditionCase{"true set", ConditionMode::True, ParameterType::Bool, 1, 0, true},
                      ConditionCase{"true clear", ConditionMode::True, ParameterType::Bool, 0, 0, false},
                      ConditionCase{"false clear", ConditionMode::False, ParameterType::Bool, 0, 0, true},
                      ConditionCase{"false set", ConditionMode::False, ParameterType::Bool, 1, 0, false},
                      ConditionCase{"trigger set", ConditionMode::Trigger, ParameterType::Trigger, 1, 0, true},
                      ConditionCase{"trigger unset", ConditionMode::Trigger, ParameterType::Trigger, 0, 0, false}),
    [](const auto& info) { return eng::test::caseName(info.param.label); });

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionAndResetCancelsIt) {
    AnimatorController ctl;
    ctl.parameters = {AnimParameter{"jump", ParameterType::Trigger, 0.0f}};
    ctl.states.resize(2);
    ctl.states[0].name = "Ground";
    ctl.states[1].name = "Jump";
    // The number after the duration is the exit time. At -1 the jump starts as soon as its trigger
    // is seen; at 1 the way down waits for a whole pass and needs no condition.
    AnimTransition up{"Ground", "Jump", 0.0f, -1.0f, {AnimCondition{"jump", ConditionMode::Trigger, 0, -1}}, -1, -1};
    AnimTransition down{"Jump", "Ground", 0.0f, 1.0f, {}, -1, -1};   // after one pass of Jump
    ctl.transitions = {up, down};
    ctl.resolve();
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    a.controller = std::make_shared<const AnimatorController>(ctl);

    // Set and reset with no frame between them, so the state machine never gets to see the
    // trigger.
    a.setTrigger("jump");
    a.resetTrigger("jump");
    frames(3);
    EXPECT_EQ(a.currentState().name, "Ground");

    a.setTrigger("jump");
    frames(1);
    EXPECT_EQ(a.currentState().name, "Jump");
    EXPECT_FALSE(a.getBool("jump"));
    // The pass takes 60 frames, which leaves about ten back in Ground. A trigger that was still
    // set would send the state to Jump again within those ten, and the last check would catch it.
    frames(70);   // the pose state's one-second pass ends, and the used trigger does not fire again
    EXPECT_EQ(a.currentState().name, "Ground");
}

TEST_F(AnimatorTest, BlendStateMixesNeighbouringPosesByItsParameter) {
    AnimatorController ctl;
    ctl.parameters = {AnimParameter{"right", ParameterType::Float, 0.0f}};
    // One clip for each lean, with a single key at time 0, so the pose depends on the blend
    // weights and not on how long the state has played.
    for (auto [name, z] : {std::pair{"left", 30.0f}, {"centre", 0.0f}, {"right", -30.0f}}) {
        AnimClip clip;
        clip.name = name;
        clip.tracks = {AnimTrack{"Arm", {}, {AnimKey{0, Vec3(0, 0, z)}}, {}}};
        ctl.clips.push_back(clip);
    }
    AnimState lean;
    lean.name = "Lean";
    // This "right" is the parameter; the "right" among the blend children below is a clip. The two
    // names are looked up separately.
    lean.blendParameter = "right";
    // Listed out of order on purpose: resolve sorts by threshold.
    lean.blend = {BlendChild{"right", 1.0f, -1}, BlendChild{"left", -1.0f, -1}, BlendChild{"centre", 0.0f, -1}};
    ctl.states = {lean};
    ctl.resolve();
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    a.controller = std::make_shared<const AnimatorController>(ctl);

    // Between two thresholds the angle is shared in proportion: -0.5 is halfway from left (30) to
    // centre (0), giving 15, and 0.25 is a quarter of the way from centre to right (-30), giving
    // -7.5. Beyond the last threshold, as at 3, the end pose holds.
    const struct {
        float right;
        float z;
    } cases[] = {{-1.0f, 30.0f}, {-0.5f, 15.0f}, {0.0f, 0.0f}, {0.25f, -7.5f}, {1.0f, -30.0f}, {3.0f, -30.0f}};
    // The same animator runs through all the cases, one frame each, so the blend must follow the
    // parameter at once, with no smoothing or memory of the case before.
    for (const auto& c : cases) {
        a.setFloat("right", c.right);
        frames(1);
        EXPECT_LT(degreesApart(arm().localRotation(), eulerToQuat(Vec3(0, 0, c.z))), 0.05f) << "right " << c.right;
    }
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBoneWhereCodePutIt) {
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    readFields(a, walkerController);
    a.setFloat("speed", 5.0f);
    // A third of a second, longer than the 0.2 s fade, so the animator is settled in Moving before
    // it is switched off.
    frames(20);
    // Far from both clips' poses, so a single write by the animator would show.
    const Quat trick = eulerToQuat(Vec3(0, 100, -144));

    a.enabled = false;
    arm().setLocalRotation(trick);
    a.setFloat("speed", 0.0f);   // parameters may change while it is off
    frames(30);
    EXPECT_LT(degreesApart(arm().localRotation(), trick), 0.001f);
    EXPECT_EQ(a.currentState().name, "Moving");   // no transitions ran either

    // The speed of 0 set while it was off is still there, so Moving gives way to Idle and the arm
    // is taken back from the pose set by hand.
    a.enabled = true;
    frames(20);
    EXPECT_EQ(a.currentState().name, "Idle");
    EXPECT_LT(degreesApart(arm().localRotation(), identityRotation()), 0.01f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    AnimatorController ctl;
    AnimClip swing;
    swing.name = "swing";
    swing.loop = false;
    // The last key, at 2 s, sets the clip's length, which normalised times are measured against.
    swing.tracks = {AnimTrack{"Arm", {}, {AnimKey{0, Vec3(0.0f)}, AnimKey{2, Vec3(-80, 0, 0)}}, {}}};
    ctl.clips = {swing};
    // Listed first, with no default state named, so that play has to leave another state to reach
    // Swing.
    AnimState rest;
    rest.name = "Rest";
    AnimState swingState;
    swingState.name = "Swing";
    swingState.clip = "swing";
    ctl.states = {rest, swingState};
    ctl.resolve();
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    a.controller = std::make_shared<const AnimatorController>(ctl);

    // A start at 0.25 is 0.5 s into the clip. The 30 frames bring it to 1 s, which is 0.5
    // normalised and half of the -80 degree swing, so -40.
    ASSERT_TRUE(a.play("Swing", 0.25f));
    frames(30);   // half a second of a two-second clip
    EXPECT_EQ(a.currentState().name, "Swing");
    EXPECT_NEAR(a.currentState().normalizedTime, 0.5f, 1e-3f);
    EXPECT_LT(degreesApart(arm().localRotation(), eulerToQuat(Vec3(-40, 0, 0))), 0.1f);

    // Capturing starts before the failing call so that its message is caught. A refused play
    // returns false and leaves the current state as it was.
    LogCapture log;
    EXPECT_FALSE(a.play("Nowhere"));
    EXPECT_EQ(a.currentState().name, "Swing");
    EXPECT_TRUE(log.contains("no state \"Nowhere\""));
}

TEST_F(AnimatorTest, UnknownParameterChangesNothingAndIsReportedOnce) {
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    readFields(a, walkerController);
    // Created after the controller is read, so the count below covers the two setters alone. They
    // differ in type but share the unknown name, and together may log one line.
    LogCapture log;
    EXPECT_FALSE(a.setFloat("sped", 5.0f));
    EXPECT_FALSE(a.setBool("sped", true));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(a.getFloat("sped"), 0.0f);
    EXPECT_FALSE(a.hasParameter("sped"));
}

struct BadController {
    const char* json;
    const char* names;   // what the error must mention
};

class BadControllerTest : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllerTest, ContentErrorNamesFileFieldAndTheBadName) {
    GameObject& body = makeCharacter();
    Animator& a = body.addComponent<Animator>();
    try {
        readFields(a, GetParam().json);
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it. An
        // exception of another type also passes the catch by and fails the test.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // "test.json" is the file name that the fixture's readFields puts in its load context;
        // "/controller" is the field being read.
        EXPECT_NE(what.find("test.json: /controller"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().names), std::string::npos) << what;
    }
}

// The first three name something the controller never declares, and the last gives a controller by
// name in place of an object. The fourth holds two mistakes, an undeclared "x" and an unknown
// mode, and expects the mode to be reported, so modes must be checked before parameter names are.
INSTANTIATE_TEST_SUITE_P(
    Names, BadControllerTest,
    ::testing::Values(BadController{R"({"controller": {"states": [{"name": "A", "clip": "lean"}]}})", "no clip \"lean\""},
                      BadController{R"({"controller": {"states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "B"}]}})",
                                    "no state \"B\""},
                      BadController{R"({"controller": {"states": [{"name": "A"}, {"name": "B"}],
                          "transitions": [{"from": "A", "to": "B",
                                           "conditions": [{"parameter": "speed", "mode": "greater"}]}]}})",
                                    "no parameter \"speed\""},
                      BadController{R"({"controller": {"states": [{"name": "A"}],
                          "transitions": [{"from": "*", "to": "A",
                                           "conditions": [{"parameter": "x", "mode": "above"}]}]}})",
                                    "condition mode"},
                      BadController{R"({"controller": "no such controller"})", "no such controller"}));

// The controller is read once, into the template, and both copies get it through instantiate.
// Bones or parameters shared between the copies would make the second arm move along with the
// first.
TEST_F(AnimatorTest, CopyOfAnAnimatorDrivesItsOwnBones) {
    World templates;
    templates.setTemplateWorld(true);
    GameObject& root = templates.createObject("walker");
    templates.createObject("Arm", &root.transform());
    readFields(root.addComponent<Animator>(), walkerController);

    GameObject& first = world.instantiate(root);
    GameObject& second = world.instantiate(root);
    first.component<Animator>().setFloat("speed", 5.0f);
    frames(20);
    EXPECT_LT(degreesApart(first.transform().child(0).localRotation(), eulerToQuat(Vec3(-60, 0, 0))), 0.01f);
    EXPECT_LT(degreesApart(second.transform().child(0).localRotation(), identityRotation()), 0.01f);
    // Only `world` is stepped by frames, so the template's own animator never runs. Its arm could
    // turn only if a copy were still bound to the template's bones.
    EXPECT_LT(degreesApart(root.transform().child(0).localRotation(), identityRotation()), 0.01f);
}

}  // namespace

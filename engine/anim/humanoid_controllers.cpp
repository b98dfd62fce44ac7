/*
 * Builds the rider, pedestrian and cyclist state machines as plain data. The pose functions supply
 * the clips, states name those clips, and transitions name states and parameters. Since these
 * links are strings, a renamed clip, state or parameter must be changed wherever it is mentioned,
 * and each builder calls resolve last, once all the names are in place.
 */
#include "engine/anim/humanoid_controllers.h"

#include <string>
#include <utility>

#include "engine/anim/humanoid_poses.h"

namespace eng {

namespace {
// A Bool parameter uses the same float value, so 1.0f starts "grounded" as true.
AnimParameter param(std::string name, ParameterType type, float value = 0.0f) {
    AnimParameter p;
    p.name = std::move(name);
    p.type = type;
    p.value = value;
    return p;
}

// The threshold matters for Greater and Less; the True and False conditions below leave it at 0.
AnimCondition when(std::string parameter, ConditionMode mode, float threshold = 0.0f) {
    AnimCondition c;
    c.parameter = std::move(parameter);
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

AnimTransition go(std::string from, std::string to, float seconds, std::vector<AnimCondition> conditions) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.duration = seconds;
    t.conditions = std::move(conditions);
    return t;
}

AnimState clipState(std::string name, std::string clip) {
    AnimState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

// The three clips sit at -1, 0 and 1 on the "right" parameter, so a controller using this helper
// must declare that parameter.
AnimState leanState(std::string name, std::string left, std::string centre, std::string right) {
    AnimState s;
    s.name = std::move(name);
    s.blendParameter = "right";
    s.blend = {BlendChild{std::move(left), -1.0f, -1}, BlendChild{std::move(centre), 0.0f, -1},
               BlendChild{std::move(right), 1.0f, -1}};
    return s;
}
}  // namespace

AnimatorController riderController() {
    // Speeds are the bike's own speed unit. The bands overlap (2 up, 1.5 down; 90 up, 80 down) so
    // a speed hovering at a threshold does not flicker between poses.
    constexpr float rideAbove = 2.0f;
    constexpr float idleBelow = 1.5f;
    constexpr float reverseBelow = -1.0f;   // the rider's hands and feet let go of the bike here too
    // Reverse has a band too: at -0.8 a rider in Reverse stays there, and one in Idle stays in
    // Idle.
    constexpr float reverseEndAbove = -0.5f;
    constexpr float tuckAbove = 90.0f;
    constexpr float untuckBelow = 80.0f;
    constexpr float poseBlend = 0.3f;   // seconds
    constexpr float airBlend = 0.2f;    // seconds

    AnimatorController c;
    // Starting grounded keeps the transition to Air from firing before the game has set the
    // parameter.
    c.parameters = {param("speed", ParameterType::Float), param("right", ParameterType::Float),
                    param("grounded", ParameterType::Bool, 1.0f)};
    c.clips = {riderIdlePose("riderIdle"),
               riderSeatedPose("seated", 0.0f, false),
               riderSeatedPose("seatedLeft", -1.0f, false),
               riderSeatedPose("seatedRight", 1.0f, false),
               riderSeatedPose("tucked", 0.0f, true),
               riderSeatedPose("tuckedLeft", -1.0f, true),
               riderSeatedPose("tuckedRight", 1.0f, true),
               riderAirPose("riderAir"),
               riderReversePose("riderReverse")};
    c.states = {clipState("Idle", "riderIdle"), leanState("Riding", "seatedLeft", "seated", "seatedRight"),
                leanState("Tucked", "tuckedLeft", "tucked", "tuckedRight"), clipState("Air", "riderAir"),
                clipState("Reverse", "riderReverse")};
    using M = ConditionMode;
    // Air leads only to Riding, so landing at rest passes through Riding before Idle. Riding to
    // Idle also has a lower bound: at -3 that condition fails and the move to Reverse applies
    // instead. Tucked slows down through Riding in the same way, and at 85 the rider keeps
    // whichever of the two poses is active.
    c.transitions = {
        go("*", "Air", airBlend, {when("grounded", M::False)}),
        go("Air", "Riding", airBlend, {when("grounded", M::True)}),
        go("Idle", "Riding", poseBlend, {when("speed", M::Greater, rideAbove)}),
        go("Idle", "Reverse", poseBlend, {when("speed", M::Less, reverseBelow)}),
        go("Riding", "Idle", poseBlend, {when("speed", M::Less, idleBelow), when("speed", M::Greater, reverseBelow)}),
        go("Riding", "Reverse", poseBlend, {when("speed", M::Less, reverseBelow)}),
        go("Riding", "Tucked", poseBlend, {when("speed", M::Greater, tuckAbove)}),
        go("Tucked", "Riding", poseBlend, {when("speed", M::Less, untuckBelow)}),
        go("Reverse", "Idle", poseBlend, {when("speed", M::Greater, reverseEndAbove)}),
    };
    // With speed still at 0 the rider moves on to Idle, since 0 lies between -1 and 1.5.
    c.defaultState = "Riding";
    c.resolve();
    return c;
}

AnimatorController pedestrianController() {
    // Between 0.1 and 0.2 the current state is kept, so a speed of 0.15 neither starts nor ends a
    // walk.
    constexpr float walkAbove = 0.2f;    // metres per second
    constexpr float standBelow = 0.1f;   // metres per second
    AnimatorController c;
    c.parameters = {param("speed", ParameterType::Float)};
    c.clips = {standingPose("stand"), walkCycle("walk")};
    AnimState walk = clipState("Walk", "walk");
    // The walk cycle covers about 1.4 m per loop (two steps); its rate follows the speed.
    walk.speed = 1.0f / 1.4f;
    // At 1.4 metres per second the rate comes to 1 and the one-second clip plays as keyed; at 0.7
    // a loop takes two seconds.
    walk.speedParameter = "speed";
    c.states = {clipState("Idle", "stand"), walk};
    using M = ConditionMode;
    c.transitions = {go("Idle", "Walk", 0.25f, {when("speed", M::Greater, walkAbove)}),
                     go("Walk", "Idle", 0.25f, {when("speed", M::Less, standBelow)})};
    c.resolve();
    return c;
}

// There are no parameters or transitions, so the legs do not follow the bicycle's speed: the clip
// makes one crank turn per second of its own time.
AnimatorController cyclistController() {
    AnimatorController c;
    c.clips = {pedalCycle("pedal")};
    c.states = {clipState("Pedal", "pedal")};
    c.resolve();
    return c;
}

}  // namespace eng

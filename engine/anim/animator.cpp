/*
 * Plays a controller's state machine on the bones below one object. Each frame `evaluate` looks
 * for a transition, advances the clocks in normalised time, samples the current state and, during
 * a fade, mixes it with the state being left; `solveIK` then bends arms and legs towards goals
 * that listeners may change. Parameters, state and bindings belong to one controller: `prepare`
 * resets them when the controller changes, and `bindBones` renews the track bindings before the
 * next sampling. The setters, `play` and `crossFade` therefore begin with `prepare`.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/animation_system.h"
#include "engine/anim/humanoid_names.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

namespace {
// Seconds of one pass of a state whose clip has no length (a pose): keeps normalised time and
// exit times meaningful.
constexpr float poseStateSeconds = 1.0f;

struct BlendPick {
    int first = 0;
    int second = 0;
    float weight = 0.0f;   // of `second`
};

// Finds the two neighbouring clips for a blend value and the weight of the second. The list must
// not be empty and its thresholds must ascend. With thresholds 0, 2 and 6, a value of 3 gives
// first 1, second 2 and weight (3 - 2) / (6 - 2) = 0.25; values outside the range give the end
// clip alone.
BlendPick pickBlend(const AnimState& s, float value) {
    BlendPick p;
    const int n = static_cast<int>(s.blend.size());
    if (value <= s.blend.front().threshold) return p;
    if (value >= s.blend.back().threshold) {
        p.first = p.second = n - 1;
        return p;
    }
    for (int k = 0; k + 1 < n; ++k) {
        const float lo = s.blend[static_cast<std::size_t>(k)].threshold;
        const float hi = s.blend[static_cast<std::size_t>(k + 1)].threshold;
        if (value < hi) {
            p.first = k;
            p.second = k + 1;
            // The test avoids a division by zero when two thresholds are equal.
            p.weight = hi > lo ? (value - lo) / (hi - lo) : 1.0f;
            return p;
        }
    }
    // Reached when no comparison held, as with a NaN value; the first clip then plays alone.
    return p;
}

// Upper, middle and end bone of each limb. The rows share their index with `goals_`, `chains_` and
// the hints in `solveIK`, so their order must be changed in all of them together.
constexpr std::array<std::array<std::string_view, 3>, ikGoalCount> chainNames{{
    {bones::leftThigh, bones::leftCalf, bones::leftFoot},
    {bones::rightThigh, bones::rightCalf, bones::rightFoot},
    {bones::leftUpperArm, bones::leftForeArm, bones::leftHand},
    {bones::rightUpperArm, bones::rightForeArm, bones::rightHand},
}};
}  // namespace

// Copies the settings only. State, parameter values, bone bindings and listeners start afresh, so
// a copy binds to its own bones and not to those of the original.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), ik(other.ik), boundsRadius(other.boundsRadius) {}

void Animator::awake() {
    world().system<AnimationSystem>().add(*this);
    prepare();
}

void Animator::onDestroy() {
    // Uses the `try` form because the system may be absent by the time the component is destroyed.
    if (auto* s = world().trySystem<AnimationSystem>()) s->remove(*this);
}

// ---- parameters -------------------------------------------------------------------------------

void Animator::prepare() {
    const AnimatorController* c = controller.get();
    // Compares addresses, which is cheap enough for every call. After a switch of controller the
    // parameters return to their initial values, the default state starts from 0 and a running
    // fade is dropped.
    if (preparedFor_ == c) return;
    preparedFor_ = c;
    // Makes `evaluate` bind the bones again, as the tracks of the new controller differ.
    boundFor_ = nullptr;
    params_.clear();
    state_ = -1;
    time_ = 0.0f;
    fromState_ = -1;
    if (!c) return;
    params_.reserve(c->parameters.size());
    for (const AnimParameter& p : c->parameters) params_.push_back(p.value);
    state_ = c->defaultStateIndex;
}

int Animator::parameterIndex(std::string_view name) const {
    return controller ? controller->findParameter(name) : -1;
}

// Prepares first, so that the index found fits `params_`; after a switch of controller the array
// would otherwise still have the old one's size. An unknown name is logged once per animator,
// because setters are often called every frame.
int Animator::parameterForWrite(std::string_view name) {
    prepare();
    const int i = parameterIndex(name);
    if (i < 0 && !warnedParameter_) {
        warnedParameter_ = true;
        logWarning("Animator on \"" + gameObject().name() + "\": no parameter \"" + std::string(name) + "\"");
    }
    return i;
}

// Parameters of every type are stored as floats, and the declared type is not checked. The setters
// return false when the controller lacks the name.
bool Animator::setFloat(std::string_view name, float value) {
    const int i = parameterForWrite(name);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = value;
    return i >= 0;
}

bool Animator::setInteger(std::string_view name, int value) {
    const int i = parameterForWrite(name);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = static_cast<float>(value);
    return i >= 0;
}

bool Animator::setBool(std::string_view name, bool value) {
    const int i = parameterForWrite(name);
    if (i >= 0) params_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
    return i >= 0;
}

// A trigger is a bool that the transition using it sets back to 0.
bool Animator::setTrigger(std::string_view name) { return setBool(name, true); }
bool Animator::resetTrigger(std::string_view name) { return setBool(name, false); }

float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name);
    if (i < 0) return 0.0f;
    // A const getter cannot prepare, so after a switch of controller it reads the new controller's
    // initial value instead of the outdated array.
    if (preparedFor_ != controller.get()) return controller->parameters[static_cast<std::size_t>(i)].value;
    return paramValue(i);
}

// Rounds to the nearest whole number, so a float parameter of 2.6 reads as 3.
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0.0f; }
bool Animator::hasParameter(std::string_view name) const { return parameterIndex(name) >= 0; }

// ---- states -------------------------------------------------------------------------------------

bool Animator::hasState(std::string_view state) const { return controller && controller->findState(state) >= 0; }

// Switches at once and ends any fade. The time is a fraction of the state's length: 0.5 starts
// halfway through.
bool Animator::play(std::string_view state, float normalizedTime) {
    prepare();
    const int s = controller ? controller->findState(state) : -1;
    if (s < 0) {
        logWarning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) + "\"");
        return false;
    }
    state_ = s;
    time_ = normalizedTime;
    fromState_ = -1;
    return true;
}

// Starts the new state from its beginning; with 0 seconds or less it switches without a fade.
bool Animator::crossFade(std::string_view state, float seconds) {
    prepare();
    const int s = controller ? controller->findState(state) : -1;
    if (s < 0) {
        logWarning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) + "\"");
        return false;
    }
    startFade(s, seconds, 0.0f);
    return true;
}

AnimatorStateInfo Animator::currentState() const {
    AnimatorStateInfo info;
    if (!controller) return info;
    // The controller was switched and nothing has prepared it yet, so the state it will start in
    // is reported.
    if (preparedFor_ != controller.get()) {
        info.name = controller->states[static_cast<std::size_t>(controller->defaultStateIndex)].name;
        return info;
    }
    if (state_ < 0) return info;
    info.name = controller->states[static_cast<std::size_t>(state_)].name;
    info.normalizedTime = time_;
    info.inTransition = fromState_ >= 0;
    return info;
}

// The old state and its time must be saved before they are overwritten at the end. Only one
// outgoing state is kept: a fade started during another takes the current state as its source.
// `fadeDuration_` is set only from a positive value, which `evaluate` relies on when it divides by
// it.
void Animator::startFade(int toState, float seconds, float toTime) {
    if (seconds > 0.0f && state_ >= 0) {
        fromState_ = state_;
        fromTime_ = time_;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = seconds;
    } else {
        fromState_ = -1;
    }
    state_ = toState;
    time_ = toTime;
}

bool Animator::conditionHolds(const AnimCondition& c) const {
    const float v = paramValue(c.parameterIndex);
    switch (c.mode) {
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        case ConditionMode::Equals: return v == c.threshold;
        case ConditionMode::NotEqual: return v != c.threshold;
        case ConditionMode::True: return v != 0.0f;
        case ConditionMode::False: return v == 0.0f;
        // Same test as True; what sets a trigger apart is that `checkTransitions` clears it.
        case ConditionMode::Trigger: return v != 0.0f;
    }
    return false;
}

// Takes the first transition in list order that fits, and at most one per call, so the order in
// the controller is the priority.
void Animator::checkTransitions() {
    for (const AnimTransition& t : controller->transitions) {
        // An any-state transition is ignored while its target is already the current state;
        // otherwise it would restart that state for as long as its conditions hold.
        const bool fromHere = t.fromIndex == state_ || (t.fromIndex == AnimTransition::anyState && t.toIndex != state_);
        if (!fromHere) continue;
        // A negative exit time means none. `time_` is not wrapped, so an exit time of 0.9 is met
        // from 0.9 of the first pass onwards, and one of 2 after two passes.
        if (t.exitTime >= 0.0f && time_ < t.exitTime) continue;
        // Without conditions this stays true, and the exit time alone decides.
        bool holds = true;
        for (const AnimCondition& c : t.conditions) holds = holds && conditionHolds(c);
        if (!holds) continue;
        // A transition uses up the triggers it tested.
        for (const AnimCondition& c : t.conditions)
            if (controller->parameters[static_cast<std::size_t>(c.parameterIndex)].type == ParameterType::Trigger)
                params_[static_cast<std::size_t>(c.parameterIndex)] = 0.0f;
        startFade(t.toIndex, t.duration, 0.0f);
        return;
    }
}

// A blended state has the weighted length of its two clips: 1.0 s and 0.6 s at weight 0.25 give
// 0.9 s. The result is above 0 in every case, as `evaluate` divides by it.
float Animator::stateLength(int state) const {
    const AnimState& s = controller->states[static_cast<std::size_t>(state)];
    float seconds = 0.0f;
    if (s.clipIndex >= 0) {
        seconds = controller->clips[static_cast<std::size_t>(s.clipIndex)].duration();
    } else if (!s.blend.empty()) {
        const BlendPick p = pickBlend(s, paramValue(s.blendParameterIndex));
        const float a = controller->clips[static_cast<std::size_t>(s.blend[static_cast<std::size_t>(p.first)].clipIndex)].duration();
        const float b = controller->clips[static_cast<std::size_t>(s.blend[static_cast<std::size_t>(p.second)].clipIndex)].duration();
        seconds = a + (b - a) * p.weight;
    }
    return seconds > 0.0f ? seconds : poseStateSeconds;
}

// The state's speed, its optional speed parameter and the animator's speed are multiplied, so a 0
// in one of them stops the state and a single negative one runs it backwards.
float Animator::stateRate(int state) const {
    const AnimState& s = controller->states[static_cast<std::size_t>(state)];
    const float byParameter = s.speedParameterIndex >= 0 ? paramValue(s.speedParameterIndex) : 1.0f;
    return s.speed * byParameter * speed;
}

void Animator::sampleClipAt(int clip, float normalizedTime, PoseBuffer& out) const {
    // The bindings of all clips lie in one array; `clipFirstTrack_` tells where this clip's part
    // begins.
    const AnimClip& c = controller->clips[static_cast<std::size_t>(clip)];
    const float seconds = clipTime(c, normalizedTime * c.duration());
    sampleClip(c, trackBinding_.data() + clipFirstTrack_[static_cast<std::size_t>(clip)], seconds, out);
}

// Begins from the rest pose, so bones without a track in this state return to rest instead of
// keeping what the buffer held before. `out` and `scratch` must be different buffers.
void Animator::sampleState(int state, float normalizedTime, PoseBuffer& out, PoseBuffer& scratch) const {
    bindings_.restPose(out);
    const AnimState& s = controller->states[static_cast<std::size_t>(state)];
    if (s.clipIndex >= 0) {
        sampleClipAt(s.clipIndex, normalizedTime, out);
    } else if (!s.blend.empty()) {
        const BlendPick p = pickBlend(s, paramValue(s.blendParameterIndex));
        // Both clips are sampled at the same fraction of their length, which keeps a walk and a
        // run of different lengths in step.
        sampleClipAt(s.blend[static_cast<std::size_t>(p.first)].clipIndex, normalizedTime, out);
        if (p.weight > 0.0f) {
            bindings_.restPose(scratch);
            sampleClipAt(s.blend[static_cast<std::size_t>(p.second)].clipIndex, normalizedTime, scratch);
            blendPose(out, scratch, p.weight);
        }
    }
}

// ---- the animated frame -------------------------------------------------------------------------

void Animator::bindBones() {
    // Puts the tracks of all clips into one array. Two clips with 3 and 2 tracks give first tracks
    // 0 and 3 and five entries.
    boundFor_ = controller.get();
    bindings_.clear();
    trackBinding_.clear();
    clipFirstTrack_.clear();
    for (const AnimClip& clip : controller->clips) {
        clipFirstTrack_.push_back(static_cast<int>(trackBinding_.size()));
        for (const AnimTrack& track : clip.tracks) trackBinding_.push_back(bindings_.add(track.path, trackChannels(track)));
    }
    // Follows the loop, as it needs every path collected; the pose buffers are then sized to the
    // number of bindings.
    bindings_.bind(transform(), "Animator");
    const std::size_t n = static_cast<std::size_t>(bindings_.size());
    pose_.assign(n, BoneValue{});
    fromPose_.assign(n, BoneValue{});
    scratch_.assign(n, BoneValue{});
}

void Animator::evaluate(float deltaSeconds, bool pose) {
    prepare();
    if (!controller || state_ < 0) return;
    if (boundFor_ != controller.get()) {
        bindBones();
        // A new binding writes a pose even when only the clock was asked for, so the rig does not
        // wait in its unposed form for its next turn.
        pose = true;
    }
    // No transition is looked for during a fade, so a fade ends before the next one begins, unless
    // `play` or `crossFade` steps in.
    if (fromState_ < 0) checkTransitions();

    // Time counts in passes of the state: 0.1 s at rate 1 in a state of 2 s adds 0.05.
    time_ += deltaSeconds * stateRate(state_) / stateLength(state_);
    if (fromState_ >= 0) {
        fromTime_ += deltaSeconds * stateRate(fromState_) / stateLength(fromState_);
        // The absolute speed lets a fade finish even when the animator runs backwards. The speeds
        // of the states do not affect it, and at speed 0 it stands still.
        fadeElapsed_ += deltaSeconds * std::fabs(speed);
        if (fadeElapsed_ >= fadeDuration_) fromState_ = -1;
    }
    // Clocks, transitions and fades are up to date by now, so a skipped pose costs no time in the
    // animation.
    if (!pose) return;

    sampleState(state_, time_, pose_, scratch_);
    if (fromState_ >= 0) {
        sampleState(fromState_, fromTime_, fromPose_, scratch_);
        // The mix is made in `fromPose_`, moving from the old state to the new. The weight stays
        // below 1, since a finished fade was closed above.
        blendPose(fromPose_, pose_, fadeElapsed_ / fadeDuration_);
        bindings_.write(fromPose_);
    } else {
        bindings_.write(pose_);
    }
}

// ---- IK -----------------------------------------------------------------------------------------

void Animator::addIKListener(Component& listener) {
    // Refuses a wrong component at once, since `solveIK` would otherwise pass it over without a
    // word.
    if (!dynamic_cast<AnimatorIKListener*>(&listener))
        throw std::invalid_argument("Animator.addIKListener: \"" + listener.gameObject().name() +
                                    "\" component is not an AnimatorIKListener");
    for (const auto& r : ikListeners_)
        if (r.get() == &listener) return;
    ikListeners_.emplace_back(&listener);
}

void Animator::removeIKListener(const Component& listener) {
    std::erase_if(ikListeners_, [&](const Ref<Component>& r) { return r.get() == &listener; });
}

Transform* Animator::bone(std::string_view nameOrPath) const { return findBone(transform(), nameOrPath); }

void Animator::bindChains() {
    chainsBound_ = true;
    for (std::size_t g = 0; g < chains_.size(); ++g)
        for (std::size_t k = 0; k < 3; ++k) {
            Transform* t = findBone(transform(), chainNames[g][k]);
            // A bone missing from the rig leaves null here, and its limb is later left as
            // animated.
            chains_[g][k] = t ? &t->gameObject() : nullptr;
        }
}

void Animator::solveIK() {
    if (!chainsBound_) bindChains();
    // Each goal starts at the animated hand or foot, so a listener that raises a weight without
    // moving the goal holds the limb where the clip put it. The weights are not reset here and
    // carry over from frame to frame.
    for (std::size_t g = 0; g < goals_.size(); ++g)
        if (GameObject* end = chains_[g][2].get()) {
            goals_[g].position = end->transform().position();
            goals_[g].rotation = end->transform().rotation();
        }

    // Index loops: a listener may add components or listeners.
    GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.components().size(); ++i) {
        Component* c = self.components()[i].get();
        if (c == this || !c->enabled) continue;
        // Components on the animator's own object are called without being registered.
        if (auto* l = componentAs<AnimatorIKListener>(*c)) world().guarded(*c, "onAnimatorIK", [&] { l->onAnimatorIK(*this); });
    }
    for (std::size_t i = 0; i < ikListeners_.size(); ++i) {
        Component* c = ikListeners_[i].get();
        // Listeners on the same object were called in the loop above and are passed over here, or
        // they would run twice.
        if (!c || !c->isActiveAndEnabled() || &c->gameObject() == &self) continue;
        if (auto* l = componentAs<AnimatorIKListener>(*c)) world().guarded(*c, "onAnimatorIK", [&] { l->onAnimatorIK(*this); });
    }
    std::erase_if(ikListeners_, [](const Ref<Component>& r) { return !r; });

    // Read after the listeners, as they may have turned the body. The hints are directions
    // relative to the body and are turned with it.
    const Quat body = transform().rotation();
    const std::array<Vec3, ikGoalCount> hints{ik.leftKneeHint, ik.rightKneeHint, ik.leftElbowHint, ik.rightElbowHint};
    for (std::size_t g = 0; g < goals_.size(); ++g) {
        const IkGoalState& goal = goals_[g];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        GameObject* upper = chains_[g][0].get();
        GameObject* middle = chains_[g][1].get();
        GameObject* end = chains_[g][2].get();
        // The handles are read again at this point because a listener may have destroyed a bone.
        if (!upper || !middle || !end) continue;
        TwoBoneTarget target;
        target.position = goal.position;
        target.rotation = goal.rotation;
        target.positionWeight = goal.positionWeight;
        target.rotationWeight = goal.rotationWeight;
        target.hint = body * hints[g];
        solveTwoBone(upper->transform(), middle->transform(), end->transform(), target);
    }
}

}  // namespace eng

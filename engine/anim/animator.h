#pragma once
// Skeletal animation of an object's bones: parameters set by game code drive a state machine
// (AnimatorController); each animated frame the current state (cross-faded with the previous one
// during a transition) is sampled and written to the bones, then the IK goals are solved.
// Runs in the world's animate hook (after lateUpdate), through the AnimationSystem.
//
// While disabled (`enabled` false or the object inactive) the animator writes nothing at all:
// bones keep whatever code gives them (trick poses, ragdolls), and no IK runs. State time stands
// still. Re-enabled, it writes its pose again from the next animated frame.
//
// `boundsRadius` above 0 lets the animation system pose it less often far from the camera and
// not at all while that sphere round the object is out of view (see AnimationView); on the
// frames it is not posed the state machine still runs but no pose is written and no IK (nor
// its listeners) runs. For people and animals that are only looked at; the default 0 poses it
// every frame.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_library.h"
#include "engine/anim/bone_binding.h"
#include "engine/anim/ik_goal.h"
#include "engine/core/component.h"

namespace eng {

struct AnimatorStateInfo {
    std::string_view name;        // "" when there is no controller
    float normalizedTime = 0.0f;  // passes through the state: 0.5 halfway, 2.25 a quarter into the third loop
    bool inTransition = false;
};

class Animator : public Component {
public:
    ControllerPtr controller;   // content: a library name or an inline controller
    float speed = 1.0f;         // playback rate of every state, 1 = as keyed
    IkSettings ik;
    float boundsRadius = 0.0f;  // metres round the object its bones stay within

    Animator() = default;
    // A copy (instantiate) takes the settings; it starts in the default state and binds its own bones.
    Animator(const Animator& other);

    // Parameters. A name the controller lacks changes nothing (logged once) and returns false;
    // getters of an unknown name read 0 / false.
    bool setFloat(std::string_view name, float value);
    bool setInteger(std::string_view name, int value);
    bool setBool(std::string_view name, bool value);
    bool setTrigger(std::string_view name);      // set until a transition uses it or resetTrigger
    bool resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;   // also reads whether a trigger is set
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at a normalised time, cancelling any transition. Unknown names are
    // logged and ignored (false).
    bool play(std::string_view state, float normalizedTime = 0.0f);
    // Blends into a state over `seconds` as a transition would.
    bool crossFade(std::string_view state, float seconds);
    AnimatorStateInfo currentState() const;
    bool hasState(std::string_view state) const;

    // IK goals (world space). Targets are reset to the animated hand or foot every animated
    // frame before the listeners run; weights stay until changed.
    void setIKPosition(IkGoal goal, Vec3 position) { goals_[index(goal)].position = position; }
    void setIKRotation(IkGoal goal, Quat rotation) { goals_[index(goal)].rotation = rotation; }
    void setIKPositionWeight(IkGoal goal, float w) { goals_[index(goal)].positionWeight = w; }
    void setIKRotationWeight(IkGoal goal, float w) { goals_[index(goal)].rotationWeight = w; }
    const IkGoalState& ikGoal(IkGoal goal) const { return goals_[index(goal)]; }
    // `listener` must also be an AnimatorIKListener (throws std::invalid_argument otherwise).
    // Components of the animator's own object need not be added: they are called anyway.
    void addIKListener(Component& listener);
    void removeIKListener(const Component& listener);

    // A bone below this object by name or path (see findBone); null when missing.
    Transform* bone(std::string_view nameOrPath) const;
    // Forgets the bone bindings; the next animated frame finds the bones again.
    void rebind() { boundFor_ = nullptr; chainsBound_ = false; }

    // Called by the AnimationSystem, in this order, each frame the animator is active: the state
    // machine always runs, the pose is sampled and written when `pose` is true (and on the
    // first frame after it binds); solveIK only follows a posed frame.
    void evaluate(float deltaSeconds, bool pose = true);
    void solveIK();

    void awake() override;
    void onDestroy() override;

    // Operations for content and messages: "play" (a state name) and "setTrigger".
    void playByName(const std::string& state) { play(state); }
    void setTriggerByName(const std::string& name) { setTrigger(name); }

private:
    static std::size_t index(IkGoal g) { return static_cast<std::size_t>(g); }
    void prepare();          // parameters and default state, when the controller changes
    void bindBones();        // binding table and buffers, when the controller changes
    void bindChains();
    int parameterForWrite(std::string_view name);   // prepares; logs an unknown name once
    int parameterIndex(std::string_view name) const;
    float paramValue(int i) const { return params_[static_cast<std::size_t>(i)]; }
    bool conditionHolds(const AnimCondition& c) const;
    void checkTransitions();
    void startFade(int toState, float seconds, float toTime);
    float stateLength(int state) const;
    float stateRate(int state) const;
    void sampleState(int state, float normalizedTime, PoseBuffer& out, PoseBuffer& scratch) const;
    void sampleClipAt(int clip, float normalizedTime, PoseBuffer& out) const;

    // Runtime, rebuilt for each controller and never copied.
    const AnimatorController* preparedFor_ = nullptr;
    const AnimatorController* boundFor_ = nullptr;
    std::vector<float> params_;
    int state_ = -1;
    float time_ = 0.0f;          // normalised
    int fromState_ = -1;         // source of the running cross-fade, or -1
    float fromTime_ = 0.0f;
    float fadeElapsed_ = 0.0f;   // seconds
    float fadeDuration_ = 0.0f;
    bool warnedParameter_ = false;

    BoneBindings bindings_;
    std::vector<int> trackBinding_;    // per track of every clip, flattened
    std::vector<int> clipFirstTrack_;  // per clip, its first entry in trackBinding_
    PoseBuffer pose_;
    PoseBuffer fromPose_;
    PoseBuffer scratch_;

    std::array<IkGoalState, ikGoalCount> goals_{};
    std::array<std::array<Ref<GameObject>, 3>, ikGoalCount> chains_{};
    bool chainsBound_ = false;
    std::vector<Ref<Component>> ikListeners_;
};

}  // namespace eng

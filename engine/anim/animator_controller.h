#pragma once
// The state machine an Animator runs: parameters with defaults, clips, states and transitions.
// Built by code (buildRiderController) or read from content, then resolved once: names become
// indices and a bad name is a ContentError. Resolved controllers are shared, never changed.
//
// Content (the "controller" field of an Animator, or a library name such as "rider"):
//   { "parameters": [ {"name": "speed", "type": "float"}, {"name": "grounded", "type": "bool", "value": 1} ],
//     "clips": [ {"name": "idle", "tracks": [...]}, ... ],
//     "states": [ {"name": "Idle", "clip": "idle"},
//                 {"name": "Riding", "blendParameter": "right",
//                  "blend": [ {"clip": "leanLeft", "threshold": -1}, {"clip": "seated", "threshold": 0} ]} ],
//     "transitions": [ {"from": "Idle", "to": "Riding", "duration": 0.3,
//                       "conditions": [ {"parameter": "speed", "mode": "greater", "threshold": 2} ]} ],
//     "defaultState": "Idle" }
// A transition "from": "*" leaves any state (except its own destination).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/anim_clip.h"
#include "engine/core/field_codec.h"

namespace eng {

enum class ParameterType { Float, Integer, Bool, Trigger };

enum class ConditionMode {
    Greater,    // value > threshold
    Less,       // value < threshold
    Equals,     // value == threshold
    NotEqual,   // value != threshold
    True,       // bool (or trigger) set
    False,      // bool clear
    Trigger,    // trigger set; the transition consumes it
};

template <>
struct FieldCodec<ParameterType> {
    static void read(ParameterType& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(ParameterType&, const RemapTable&) {}
};
template <>
struct FieldCodec<ConditionMode> {
    static void read(ConditionMode& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(ConditionMode&, const RemapTable&) {}
};

struct AnimParameter {
    static constexpr bool isRecord = true;
    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0.0f;   // default; bools and triggers read 0 or 1, integers a whole number
};

struct AnimCondition {
    static constexpr bool isRecord = true;
    std::string parameter;
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;
    int parameterIndex = -1;   // set by resolve
};

struct AnimTransition {
    static constexpr bool isRecord = true;
    static constexpr int anyState = -2;
    std::string from;            // state name, or "*" for any state
    std::string to;
    float duration = 0.25f;      // seconds of cross-fade; 0 switches at once
    float exitTime = -1.0f;      // normalised time the source state must reach first; < 0 = none
    std::vector<AnimCondition> conditions;   // all must hold; none = always (with an exit time)
    int fromIndex = -1;          // set by resolve (anyState for "*")
    int toIndex = -1;
};

struct BlendChild {
    static constexpr bool isRecord = true;
    std::string clip;
    float threshold = 0.0f;   // parameter value at which this clip has full weight
    int clipIndex = -1;       // set by resolve
};

struct AnimState {
    static constexpr bool isRecord = true;
    std::string name;
    std::string clip;             // a clip state plays one clip ...
    std::string blendParameter;   // ... a blend state mixes its children by this parameter
    std::vector<BlendChild> blend;
    float speed = 1.0f;           // playback rate
    std::string speedParameter;   // when set, the rate is also multiplied by this parameter
    int clipIndex = -1;           // set by resolve
    int blendParameterIndex = -1;
    int speedParameterIndex = -1;
};

struct AnimatorController {
    static constexpr bool isRecord = true;
    std::vector<AnimParameter> parameters;
    std::vector<AnimClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;    // "" = the first state
    int defaultStateIndex = -1;  // set by resolve

    // Turns every name into an index, sorts keys and blend children. Throws ContentError
    // naming the first bad reference ("state \"Riding\": no clip \"lean\"").
    void resolve();

    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
    int findClip(std::string_view name) const;
};

}  // namespace eng

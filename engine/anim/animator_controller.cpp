/*
 * Reads a controller's enums from JSON and turns its names into indices, checking them on the way.
 * The find functions return the first match or -1, and resolve turns a -1 into a ContentError. It
 * checks parameters first, then lets states look up parameters and clips, then transitions look up
 * states and parameters. Afterwards an animator indexes the vectors directly, so their elements
 * must not be reordered.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <array>

#include "engine/core/errors.h"

namespace eng {

namespace {
// A name's position in the table becomes the enumerator's value, so each table must follow the
// order of its enum. Input that matches nothing leaves `out` alone and is reported with the
// choices, as in: a parameter type ("float", "int", "bool", "trigger").
template <class E, std::size_t N>
void readEnum(E& out, const nlohmann::json& j, LoadContext& ctx, const std::array<const char*, N>& names,
              const char* what) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    }
    std::string expected = std::string(what) + " (";
    for (std::size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
    ctx.fail(expected + ")");
}

constexpr std::array<const char*, 4> parameterTypeNames{"float", "int", "bool", "trigger"};
constexpr std::array<const char*, 7> conditionModeNames{"greater", "less", "equals", "notEqual",
                                                        "true",    "false", "trigger"};

[[noreturn]] void bad(const std::string& what) { throw ContentError(what); }
}  // namespace

void FieldCodec<ParameterType>::read(ParameterType& out, const nlohmann::json& j, LoadContext& ctx) {
    readEnum(out, j, ctx, parameterTypeNames, "a parameter type");
}

void FieldCodec<ConditionMode>::read(ConditionMode& out, const nlohmann::json& j, LoadContext& ctx) {
    readEnum(out, j, ctx, conditionModeNames, "a condition mode");
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::resolve() {
    // findParameter would never reach the second of two equal names, so each entry is compared
    // with those before it.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (parameters[k].name == parameters[i].name) bad("parameter \"" + parameters[i].name + "\" given twice");
    for (AnimClip& c : clips) sortKeys(c);
    // Index 0 serves as the default state when none is named, so it has to exist.
    if (states.empty()) bad("a controller needs at least one state");

    const auto parameterIndex = [&](const std::string& name, const std::string& where) {
        const int p = findParameter(name);
        if (p < 0) bad(where + ": no parameter \"" + name + "\"");
        return p;
    };
    for (AnimState& s : states) {
        const std::string where = "state \"" + s.name + "\"";
        // findState gives the first match: with "Idle" at 0 and 2, the state at 2 finds 0 and is
        // refused.
        if (findState(s.name) != &s - states.data()) bad(where + " given twice");
        // A state with neither clip nor blend keeps -1 here, and the animator shows the rest pose
        // for it.
        s.clipIndex = -1;
        s.blendParameterIndex = -1;
        s.speedParameterIndex = s.speedParameter.empty() ? -1 : parameterIndex(s.speedParameter, where);
        if (!s.blend.empty()) {
            if (!s.clip.empty()) bad(where + ": either a clip or a blend, not both");
            s.blendParameterIndex = parameterIndex(s.blendParameter, where);
            for (BlendChild& b : s.blend) {
                b.clipIndex = findClip(b.clip);
                if (b.clipIndex < 0) bad(where + ": no clip \"" + b.clip + "\"");
            }
            // pickBlend relies on ascending thresholds. The clip indices are stored in the
            // children and move with them, and equal thresholds keep their given order.
            std::stable_sort(s.blend.begin(), s.blend.end(),
                             [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
        } else if (!s.clip.empty()) {
            s.clipIndex = findClip(s.clip);
            if (s.clipIndex < 0) bad(where + ": no clip \"" + s.clip + "\"");
        }
    }
    for (AnimTransition& t : transitions) {
        const std::string where = "transition \"" + t.from + "\" -> \"" + t.to + "\"";
        t.fromIndex = t.from == "*" ? AnimTransition::anyState : findState(t.from);
        t.toIndex = findState(t.to);
        // anyState is -2, so the test is for exactly -1; testing for any negative value would
        // refuse "*".
        if (t.fromIndex == -1) bad(where + ": no state \"" + t.from + "\"");
        if (t.toIndex < 0) bad(where + ": no state \"" + t.to + "\"");
        for (AnimCondition& c : t.conditions) {
            c.parameterIndex = parameterIndex(c.parameter, where);
            const ParameterType type = parameters[static_cast<std::size_t>(c.parameterIndex)].type;
            // Only this mode is tied to a type; the other modes accept any parameter, since all
            // values are floats.
            if (c.mode == ConditionMode::Trigger && type != ParameterType::Trigger)
                bad(where + ": \"" + c.parameter + "\" is not a trigger");
        }
    }
    defaultStateIndex = defaultState.empty() ? 0 : findState(defaultState);
    if (defaultStateIndex < 0) bad("no default state \"" + defaultState + "\"");
}

}  // namespace eng

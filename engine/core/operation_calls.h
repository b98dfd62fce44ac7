#pragma once
// A list of by-name operation calls, each on a target object with an optional constant argument:
// what a UI control does when it is used, or a trigger volume when something enters it. A call runs the operation on every
// component of the target that registers it, like a message (no receiver: one log line).
//
// In content an event is one call or an array of them:
//   "onClick": {"target": "Main Camera", "operation": "BikeAccelForward", "argument": 1.0}
//   "onValueChanged": [{"operation": "updatecolor"}]
// Without "target" the call goes to the control's own object. "targetName" names an object that
// is looked up (active objects, oldest first) each time the call runs: a resource template uses
// it for scene objects outside itself, such as the shared sound player. The argument's JSON type
// picks its type: 1 is an int, 1.0 a float, "0" a string, true a bool. Events that carry a value (a toggle's
// new state, a slider's value, a field's text) pass that value to calls with no argument of their
// own.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace eng {

class Component;
class GameObject;

struct OperationCall {
    Ref<GameObject> target;      // read only when `toSelf` is false and `targetName` is empty
    bool toSelf = true;          // call the control's own object
    std::string operation;
    Value argument;              // empty: pass the event's value (or nothing)
    std::string targetName;      // non-empty: the target is found by this name when the call runs
};

class OperationCalls {
public:
    void add(GameObject& target, std::string operation, Value argument = {});
    void addToSelf(std::string operation, Value argument = {});
    void clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    const std::vector<OperationCall>& calls() const { return calls_; }
    std::vector<OperationCall>& calls() { return calls_; }

    // Runs every call in order on behalf of `source` (whose object is "self"). `eventValue` is the value the event carries
    // (null for plain events). A target that was destroyed is logged and skipped.
    void invoke(Component& source, const Value* eventValue = nullptr) const;

private:
    std::vector<OperationCall> calls_;
};

template <>
struct FieldCodec<OperationCalls> {
    static void read(OperationCalls& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(OperationCalls& e, const RemapTable& t);
};

}  // namespace eng

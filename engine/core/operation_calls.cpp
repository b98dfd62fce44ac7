/*
 * Turns event entries from content into a list of by-name calls and later runs that list. read
 * fills it through readCall and readArgument, while add and addToSelf append the same kind of
 * record from code. invoke then picks a target for each record and hands the operation to
 * World::sendMessage.
 */
#include "engine/core/operation_calls.h"

#include "engine/core/world.h"

namespace eng {
namespace {

// An explicit null gives the same default Value as a missing argument, so the event's value is
// passed on. Arrays and objects are refused.
Value readArgument(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(j.get<int>());
    if (j.is_number_float()) return Value(j.get<float>());
    if (j.is_string()) return Value(j.get<std::string>());
    ctx.fail("an int, a float, a string, a bool or null");
}

// toSelf starts true and either target key clears it, so only a call with neither goes to the
// control's own object. Unknown keys fail, so a misspelt "target" can't silently turn into a call
// to self.
OperationCall readCall(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("a call ({\"target\": ..., \"operation\": ..., \"argument\": ...})");
    OperationCall call;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.push(it.key());
        if (it.key() == "target") {
            call.target = detail::resolveReference(it.value(), ctx);
            call.toSelf = false;
        } else if (it.key() == "targetName") {
            FieldCodec<std::string>::read(call.targetName, it.value(), ctx);
            call.toSelf = false;
        } else if (it.key() == "operation") {
            FieldCodec<std::string>::read(call.operation, it.value(), ctx);
        } else if (it.key() == "argument") {
            call.argument = readArgument(it.value(), ctx);
        } else {
            ctx.fail("\"target\", \"targetName\", \"operation\" or \"argument\"");
        }
    }
    // Checked after the loop, so a missing operation and an empty one fail alike; the pushed scope
    // places the error at that key.
    if (call.operation.empty()) {
        auto scope = ctx.push("operation");
        ctx.fail("an operation name");
    }
    return call;
}

}  // namespace

void OperationCalls::add(GameObject& target, std::string operation, Value argument) {
    calls_.push_back(OperationCall{Ref<GameObject>(&target), false, std::move(operation), std::move(argument), {}});
}

void OperationCalls::addToSelf(std::string operation, Value argument) {
    calls_.push_back(OperationCall{{}, true, std::move(operation), std::move(argument), {}});
}

void OperationCalls::invoke(Component& source, const Value* eventValue) const {
    static const Value none;
    // A call may deactivate or destroy the control's own object: keep it by handle.
    Ref<GameObject> self(&source.gameObject());
    World& world = source.world();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const OperationCall& call = calls_[i];
        // A call that has both "target" and "targetName" uses the name, and its handle is ignored.
        GameObject* target = call.toSelf                ? self.get()
                             : call.targetName.empty() ? call.target.get()
                                                       : world.tryFind(call.targetName);
        if (!target) {
            logWarning(std::string(source.typeName()) + " on \"" + (self ? self->name() : std::string("?")) +
                       "\": the target of \"" + call.operation + "\" is gone");
            continue;
        }
        // A constant beats the event's value: with argument 5 and event value 2, 5 is sent.
        const Value& arg = !call.argument.empty() ? call.argument : (eventValue ? *eventValue : none);
        world.sendMessage(*target, call.operation, arg);
    }
}

void FieldCodec<OperationCalls>::read(OperationCalls& out, const nlohmann::json& j, LoadContext& ctx) {
    out.clear();
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.push(std::to_string(i));
            out.calls().push_back(readCall(j[i], ctx));
        }
    } else {
        out.calls().push_back(readCall(j, ctx));
    }
}

// Calls to self hold no handle to redirect: invoke takes the object from its source, so a copied
// control reaches its own copy.
void FieldCodec<OperationCalls>::remap(OperationCalls& e, const RemapTable& t) {
    for (OperationCall& c : e.calls())
        if (!c.toSelf) FieldCodec<Ref<GameObject>>::remap(c.target, t);
}

}  // namespace eng

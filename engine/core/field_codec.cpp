/*
 * Reads the field types that need no template and finds the objects and components that references
 * point to. Bad content ends in LoadContext::fail, which throws, so the readers return no error
 * code. Remapping reports a missing copy as null instead, and the codecs then keep the old
 * reference.
 */
#include "engine/core/field_codec.h"

#include "engine/core/angles.h"

namespace eng {

// File "a.json" with pointer {"objects", "0"} gives "a.json: /objects/0".
std::string LoadContext::where() const {
    std::string s = file + ": ";
    if (pointer.empty()) s += "/";
    for (const auto& p : pointer) s += "/" + p;
    return s;
}

void LoadContext::fail(const std::string& expected) const {
    throw ContentError(where() + ": expected " + expected);
}

namespace detail {

void readFloats(float* out, std::size_t n, const nlohmann::json& j, LoadContext& ctx, std::size_t minimum) {
    // A colour passes n = 4 and minimum = 3: given three numbers, out[3] keeps the value the
    // caller put there.
    if (!j.is_array() || j.size() < minimum || j.size() > n)
        ctx.fail("an array of " + std::to_string(minimum) + (minimum == n ? "" : " to " + std::to_string(n)) +
                 " numbers");
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.fail("an array of numbers");
        out[i] = j[i].get<float>();
    }
}

GameObject* resolveReference(const nlohmann::json& j, LoadContext& ctx) {
    // A JSON null is a valid empty reference, unlike a path that finds nothing, which fails below.
    if (j.is_null()) return nullptr;
    std::string path;
    bool resource = false;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        path = j["ref"].get<std::string>();
    } else if (j.is_object() && j.contains("resource") && j["resource"].is_string()) {
        path = j["resource"].get<std::string>();
        resource = true;
    } else {
        ctx.fail("a reference (\"path\", {\"ref\": path} or {\"resource\": name})");
    }
    GameObject* o = nullptr;
    // An unset resolver counts as nothing found.
    if (resource)
        o = ctx.resolveResource ? ctx.resolveResource(path) : nullptr;
    else
        o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
    if (!o) ctx.fail(std::string(resource ? "an existing resource" : "an existing object") + " \"" + path + "\"");
    return o;
}

// Matches by position: the component at index 2 of the source maps to index 2 of the copy. Both
// lists must keep the same order, because the Ref codec casts the result without checking its
// type.
Component* remapComponent(const Component* source, const RemapTable& t) {
    if (!source) return nullptr;
    GameObject* copy = t.map(&source->gameObject());
    if (!copy) return nullptr;
    const auto& from = source->gameObject().components();
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == source && i < copy->components().size()) return copy->components()[i].get();
    return nullptr;
}

}  // namespace detail

void FieldCodec<Quat>::read(Quat& q, const nlohmann::json& j, LoadContext& ctx) {
    // Read into a temporary, so q is unchanged when the read throws.
    Vec3 e{0.0f};
    detail::readFloats(&e.x, 3, j, ctx, 3);
    q = eulerToQuat(e);
}

}  // namespace eng

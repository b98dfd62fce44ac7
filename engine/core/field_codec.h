#pragma once
// How one field type is read from content and how references inside it are remapped when an
// object hierarchy is copied. Plain values, vectors, colours, strings, containers, records and
// references to objects or components are covered; a new field type adds a FieldCodec.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

// Where a value is being read, for errors ("file: /objects/0/components/1/fields/maxWheelie:
// expected a number"), and how references are resolved.
struct LoadContext {
    std::string file;
    std::vector<std::string> pointer;
    // Finds an object by path inside the content being loaded ("Canvas/coins"), or null.
    std::function<GameObject*(std::string_view path)> resolveObject;
    // Finds a named resource template ("mopo3"), or null.
    std::function<GameObject*(std::string_view name)> resolveResource;

    std::string where() const;
    [[noreturn]] void fail(const std::string& expected) const;

    class Scope {
    public:
        Scope(LoadContext& c, std::string part) : ctx_(c) { ctx_.pointer.push_back(std::move(part)); }
        ~Scope() { ctx_.pointer.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };
    Scope push(std::string part) { return Scope(*this, std::move(part)); }
};

// Source object slot -> its copy, built while instantiating.
struct RemapTable {
    std::unordered_map<std::uint32_t, GameObject*> objects;

    GameObject* map(const GameObject* source) const {
        if (!source) return nullptr;
        auto it = objects.find(source->slot());
        return it == objects.end() ? nullptr : it->second;
    }
};

template <class R, class = void>
struct IsRecord : std::false_type {};
template <class R>
struct IsRecord<R, std::void_t<decltype(R::isRecord)>> : std::bool_constant<R::isRecord> {};

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int>() != 0;
        else ctx.fail("true or false");
    }
    static void remap(bool&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.fail("a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) ctx.fail("a whole number");
        }
        out = j.get<T>();
    }
    static void remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("a string");
        out = j.get<std::string>();
    }
    static void remap(std::string&, const RemapTable&) {}
};

namespace detail {
void readFloats(float* out, std::size_t n, const nlohmann::json& j, LoadContext& ctx, std::size_t minimum);
}

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) { detail::readFloats(&v.x, 2, j, ctx, 2); }
    static void remap(Vec2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) { detail::readFloats(&v.x, 3, j, ctx, 3); }
    static void remap(Vec3&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec4> {
    static void read(Vec4& v, const nlohmann::json& j, LoadContext& ctx) { detail::readFloats(&v.x, 4, j, ctx, 4); }
    static void remap(Vec4&, const RemapTable&) {}
};
// Colours are [r, g, b] or [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static void read(Color& c, const nlohmann::json& j, LoadContext& ctx) {
        c.a = 1.0f;
        detail::readFloats(&c.r, 4, j, ctx, 3);
    }
    static void remap(Color&, const RemapTable&) {}
};
// Rotations in content are Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static void read(Quat& q, const nlohmann::json& j, LoadContext& ctx);
    static void remap(Quat&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("an array");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.push(std::to_string(i));
            FieldCodec<T>::read(out[i], j[i], ctx);
        }
    }
    static void remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v) FieldCodec<T>::remap(e, t);
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static void read(std::array<T, N>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() > N) ctx.fail("an array of at most " + std::to_string(N));
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.push(std::to_string(i));
            FieldCodec<T>::read(out[i], j[i], ctx);
        }
    }
    static void remap(std::array<T, N>& v, const RemapTable& t) {
        for (auto& e : v) FieldCodec<T>::remap(e, t);
    }
};

namespace detail {
// A reference in content: "path/in/file", {"ref": "path"} or {"resource": "name"}.
GameObject* resolveReference(const nlohmann::json& j, LoadContext& ctx);
Component* remapComponent(const Component* source, const RemapTable& t);
}  // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
    static void read(Ref<GameObject>& out, const nlohmann::json& j, LoadContext& ctx) {
        out = detail::resolveReference(j, ctx);
    }
    static void remap(Ref<GameObject>& r, const RemapTable& t) {
        if (GameObject* copy = t.map(r.get())) r = copy;
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        GameObject* o = detail::resolveReference(j, ctx);
        if (!o) {
            out = nullptr;
            return;
        }
        T* c = o->tryComponent<T>();
        if (!c) ctx.fail("a reference to an object with the right component");
        out = c;
    }
    static void remap(Ref<T>& r, const RemapTable& t) {
        if (Component* copy = detail::remapComponent(r.get(), t)) r = static_cast<T*>(copy);
    }
};

}  // namespace eng

#pragma once
// One registry of every component class: its name (for content), a factory, a copy function (for
// instantiate), its fields (read from content, references remapped in copies) and its public
// operations (called by messages, invokes and UI bindings by name).
//
// Each module registers its types in one function (registerCoreTypes, registerPhysicsTypes, ...,
// registerGameTypes); the app and the tests call the ones they use. Registration is idempotent.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace eng {

using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, LoadContext& ctx)> read;
    std::function<void(void* object, const RemapTable& table)> remap;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component& target, const Value& arg)> call;
};

// Together with equal_to<>, is_transparent lets the maps be searched with a string_view without
// building a std::string first.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::uint32_t id = 0;   // 1, 2, ... in order of registration: indexes per-class tables
    const ComponentType* base = nullptr;
    std::uint8_t hooks = HookAll;   // FrameHook bits of the per-frame hooks the class overrides
    std::function<std::unique_ptr<Component>()> make;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, OperationInfo, StringHash, std::equal_to<>> operations;

    const OperationInfo* findOperation(std::string_view op) const;
    const FieldInfo* findField(std::string_view field) const;
    bool isA(const ComponentType* other) const;
};

// Fields of a plain record (a struct inside a component, such as a wheel setting).
struct RecordType {
    std::vector<FieldInfo> fields;
};

class Registry {
public:
    static Registry& instance();

    template <class T>
    class ComponentBuilder;
    template <class R>
    class RecordBuilder;

    template <class T>
    ComponentBuilder<T> component(std::string name);
    template <class R>
    RecordBuilder<R> record();

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <class R>
    static RecordType& recordType() {
        // One list for each R, shared by the builder that fills it and the codec that reads it.
        static RecordType r;
        return r;
    }

    // Reads a component's fields from a JSON object; unknown field names are content errors.
    void readFields(const ComponentType& type, Component& c, const Json& fields, LoadContext& ctx) const;
    void remapFields(const ComponentType& type, Component& c, const RemapTable& table) const;

private:
    ComponentType& add(std::string name, std::type_index type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

namespace detail {

template <class T, class M>
FieldInfo makeField(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    // The object arrives as void*, so the cast back to T makes no address adjustment: the pointer
    // passed in must be the address of the T itself. M selects the codec at compile time.
    f.read = [member](void* o, const Json& j, LoadContext& ctx) {
        FieldCodec<M>::read(static_cast<T*>(o)->*member, j, ctx);
    };
    f.remap = [member](void* o, const RemapTable& t) { FieldCodec<M>::remap(static_cast<T*>(o)->*member, t); };
    return f;
}

// The parameter type of the member function picks the overload, and with it the conversion applied
// to the Value. A signature without an overload here does not compile. The cast is unchecked, so
// the target must really be a T.
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)()) {
    return [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)(int)) {
    return [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asInt()); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)(float)) {
    return [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asFloat()); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)(bool)) {
    return [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asBool()); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)(std::string)) {
    return [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asString()); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(void (T::*fn)(const std::string&)) {
    return [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.asString()); };
}
// An operation that is a routine starts it on the component; its first segment runs at once.
template <class T>
std::function<void(Component&, const Value&)> bindOperation(Routine (T::*fn)()) {
    return [fn](Component& c, const Value&) { startRoutine(c, (static_cast<T&>(c).*fn)()); };
}
template <class T>
std::function<void(Component&, const Value&)> bindOperation(Routine (T::*fn)(int)) {
    return [fn](Component& c, const Value& v) { startRoutine(c, (static_cast<T&>(c).*fn)(v.asInt())); };
}

}  // namespace detail

template <class T>
class Registry::ComponentBuilder {
public:
    explicit ComponentBuilder(ComponentType& t) : type_(t) {}

    // C is deduced separately from T because a member inherited from a base has a pointer type
    // that names the base.
    template <class M, class C>
    ComponentBuilder& field(std::string name, M C::*member) {
        // Fields are appended, so if a name is given twice, findField returns the earlier one.
        type_.fields.push_back(detail::makeField<C, M>(std::move(name), member));
        return *this;
    }
    template <class Fn>
    ComponentBuilder& operation(std::string name, Fn fn) {
        // Passing T explicitly lets a pointer to an inherited member function convert to one of T.
        // Assigning by name replaces an earlier operation of that name. The name is copied because
        // it serves as both key and content.
        type_.operations[name] = OperationInfo{name, detail::bindOperation<T>(fn)};
        return *this;
    }
    ComponentBuilder& routine(std::string name, Routine (T::*fn)()) { return operation(std::move(name), fn); }
    template <class B>
    ComponentBuilder& base() {
        // If B is not registered yet, base stays null and inherited fields and operations are not
        // found.
        type_.base = Registry::instance().find(std::type_index(typeid(B)));
        return *this;
    }

private:
    ComponentType& type_;
};

template <class R>
class Registry::RecordBuilder {
public:
    template <class M>
    RecordBuilder& field(std::string name, M R::*member) {
        Registry::recordType<R>().fields.push_back(detail::makeField<R, M>(std::move(name), member));
        return *this;
    }
};

namespace detail {

// A class that leaves a hook alone names Component's own member through &T::hook; one that
// overrides it (or has a base between that does) names another class's member.
template <class T>
constexpr std::uint8_t frameHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), Hook>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Hook>) hooks |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), Hook>) hooks |= HookOnGUI;
    return hooks;
}

}  // namespace detail

template <class T>
Registry::ComponentBuilder<T> Registry::component(std::string name) {
    if (auto it = byType_.find(std::type_index(typeid(T))); it != byType_.end()) {
        // Registering twice (a second test, a second init) starts the description afresh.
        it->second->fields.clear();
        it->second->operations.clear();
        it->second->hooks = detail::frameHooksOf<T>();
        return ComponentBuilder<T>(*it->second);
    }
    ComponentType& t = add(std::move(name), std::type_index(typeid(T)));
    t.hooks = detail::frameHooksOf<T>();
    t.make = [] { return std::unique_ptr<Component>(new T()); };
    t.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    return ComponentBuilder<T>(t);
}

template <class R>
Registry::RecordBuilder<R> Registry::record() {
    // Without this, registering a record again would list each field twice.
    recordType<R>().fields.clear();
    return RecordBuilder<R>();
}

// Records registered with Registry::record<R>() read and remap through their field list.
template <class R>
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R> && IsRecord<R>::value>> {
    static void read(R& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("an object");
        const RecordType& rt = Registry::recordType<R>();
        // Driven by the keys in the content, so a member whose key is absent keeps the value it
        // had.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = nullptr;
            // There is no early exit, so the last field with a matching name wins, the reverse of
            // findField.
            for (const auto& fi : rt.fields)
                if (fi.name == it.key()) f = &fi;
            auto scope = ctx.push(it.key());
            if (!f) ctx.fail("a field of this record");
            f->read(&out, it.value(), ctx);
        }
    }
    static void remap(R& v, const RemapTable& t) {
        for (const auto& f : Registry::recordType<R>().fields) f.remap(&v, t);
    }
};

}  // namespace eng

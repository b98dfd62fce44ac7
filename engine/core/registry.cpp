/*
 * Stores component descriptions, finds them by name or C++ type, and uses them to read or remap a
 * component's fields. Searches within a description follow the base links from derived to base, so
 * a base has to be registered before a class that links to it.
 */
#include "engine/core/registry.h"

#include "engine/core/game_object.h"

namespace eng {

// The nearest class wins: a derived class's operation hides a base's one of the same name.
const OperationInfo* ComponentType::findOperation(std::string_view op) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (auto it = t->operations.find(op); it != t->operations.end()) return &it->second;
    return nullptr;
}

const FieldInfo* ComponentType::findField(std::string_view field) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

bool ComponentType::isA(const ComponentType* other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

ComponentType& Registry::add(std::string name, std::type_index type) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    // Counted before the inserts below, so the first type gets 1.
    t->id = static_cast<std::uint32_t>(byType_.size() + 1);
    ComponentType& ref = *t;
    // byName_ owns the description and byType_ only points to it, so the raw pointer is taken
    // before the move empties t.
    byType_[type] = t.get();
    byName_[std::move(name)] = std::move(t);
    return ref;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::readFields(const ComponentType& type, Component& c, const Json& fields, LoadContext& ctx) const {
    if (!fields.is_object()) ctx.fail("expected an object of fields");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto scope = ctx.push(it.key());
        const FieldInfo* f = type.findField(it.key());
        if (!f) ctx.fail("a field of " + type.name);
        f->read(&c, it.value(), ctx);
    }
}

// Walks each class's own list instead of using findField, so a base field hidden by a same-named
// derived one is remapped too.
void Registry::remapFields(const ComponentType& type, Component& c, const RemapTable& table) const {
    for (const ComponentType* t = &type; t; t = t->base)
        for (const auto& f : t->fields) f.remap(&c, table);
}

}  // namespace eng

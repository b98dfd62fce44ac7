/*
 * Turns JSON into objects in two passes. build walks the tree, creating each object inactive and
 * queuing component fields unread; finish then reads the queue and activates the objects. Three
 * lists carry the state between them: actives (the wanted active flags), pending (the queued
 * fields) and roots (where paths start). pending points into the JSON document, so the document
 * must stay alive and unchanged until finish returns.
 */
#include "engine/scene/content_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/angles.h"
#include "engine/scene/resources.h"

namespace eng {

using nlohmann::json;

json ContentLoader::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseText(ss.str(), path);
}

json ContentLoader::parseText(const std::string& text, const std::string& path) {
    // A type of its own lets the catch below tell the depth stop from the parser's errors.
    struct TooDeep {};
    // The parser itself keeps no stack of ours; the callback stops it at the first level too deep.
    const json::parser_callback_t depthCheck = [](int depth, json::parse_event_t event, json&) {
        // depth is the number of containers already open, 0 for the outermost. With maxDepth 512,
        // depths 0 to 511 pass, so the 513th nested level throws.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        throw ContentError(path + ": nested deeper than " + std::to_string(maxDepth));
    } catch (const json::parse_error& e) {
        throw ContentError(path + ": not valid JSON (" + e.what() + ")");
    }
}

namespace {
template <class T>
void readOptional(const json& obj, const char* key, T& out, LoadContext& ctx) {
    // A missing key leaves out untouched, so whatever the caller put there is the default.
    if (!obj.contains(key)) return;
    auto scope = ctx.push(key);
    FieldCodec<T>::read(out, obj[key], ctx);
}

// Matches the first segment against root names and passes the rest down. Names may repeat: for
// "Canvas/coins", a Canvas without coins is skipped and the next Canvas tried.
GameObject* findInRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().tryFind(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

// Appends to actives before going into the children, so parents come before their descendants
// there; finish relies on this order when it walks the list backwards.
GameObject& ContentLoader::build(const json& obj, LoadContext& ctx, Transform* parent,
                                 std::vector<std::pair<GameObject*, bool>>& actives, std::vector<Pending>& pending,
                                 std::vector<GameObject*>& roots) {
    if (!obj.is_object()) ctx.fail("an object");
    std::string name = "GameObject";
    readOptional(obj, "name", name, ctx);

    GameObject* o = nullptr;
    if (obj.contains("instance")) {
        auto scope = ctx.push("instance");
        if (!obj["instance"].is_string()) ctx.fail("a resource name");
        const std::string res = obj["instance"].get<std::string>();
        GameObject* templ = resources_ ? resources_->tryLoad(res) : nullptr;
        if (!templ) ctx.fail("an existing resource \"" + res + "\"");
        o = &world_.instantiateInactive(*templ, parent);
        // The template's own flag is the default; an "active" in the file replaces it below.
        actives.emplace_back(o, templ->activeSelf());
        if (obj.contains("name")) o->setName(name); else o->setName(templ->name());
    } else {
        o = &world_.createObject(name, parent);
        o->setActive(false);   // no awake until every field of the file is set
        bool active = true;
        readOptional(obj, "active", active, ctx);
        actives.emplace_back(o, active);
    }
    if (!parent) roots.push_back(o);
    if (obj.contains("active") && obj.contains("instance")) {
        bool active = true;
        readOptional(obj, "active", active, ctx);
        // back() is still this object's entry, because the children are built further down.
        actives.back().second = active;
    }

    // Tag, layer, position and scale start from the object's present values, so a key left out
    // keeps what an instance came with.
    std::string tag = o->tag();
    readOptional(obj, "tag", tag, ctx);
    o->setTag(tag);
    readOptional(obj, "layer", o->layer, ctx);
    Vec3 v = o->transform().localPosition();
    readOptional(obj, "position", v, ctx);
    o->transform().setLocalPosition(v);
    // Set only when given: q starts as identity, and writing it regardless would wipe the rotation
    // an instance came with.
    if (obj.contains("rotation")) {
        Quat q = identityRotation();
        readOptional(obj, "rotation", q, ctx);
        o->transform().setLocalRotation(q);
    }
    v = o->transform().localScale();
    readOptional(obj, "scale", v, ctx);
    o->transform().setLocalScale(v);

    if (obj.contains("components")) {
        auto scope = ctx.push("components");
        const json& comps = obj["components"];
        if (!comps.is_array()) ctx.fail("an array of components");
        for (std::size_t i = 0; i < comps.size(); ++i) {
            auto cs = ctx.push(std::to_string(i));
            const json& c = comps[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.fail("a component {\"type\": name, \"fields\": {...}}");
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* t = Registry::instance().find(typeName);
            if (!t) {
                auto ts = ctx.push("type");
                ctx.fail("a registered component type (not \"" + typeName + "\")");
            }
            Component& comp = o->addComponentByName(typeName);
            // Read at once, unlike the fields, which may name objects not built yet.
            if (c.contains("enabled")) {
                auto es = ctx.push("enabled");
                FieldCodec<bool>::read(comp.enabled, c["enabled"], ctx);
            }
            if (c.contains("fields")) {
                auto fs = ctx.push("fields");
                // The pointer is copied because ctx drops these segments as the scopes close.
                pending.push_back(Pending{&comp, t, &c["fields"], ctx.pointer});
            }
        }
    }
    // Field overrides on an instanced resource: {"child/path": {"Type": {fields}}}, "" = the root.
    if (obj.contains("overrides")) {
        // Looked up before the file's own "children" are built, so a path here can't reach those.
        auto scope = ctx.push("overrides");
        const json& ov = obj["overrides"];
        if (!ov.is_object()) ctx.fail("an object of overrides");
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            auto ps = ctx.push(it.key());
            Transform* target = it.key().empty() ? &o->transform() : o->transform().tryFind(it.key());
            if (!target) ctx.fail("a child path of the instance");
            if (!it.value().is_object()) ctx.fail("an object of component types");
            for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
                auto ts = ctx.push(ct.key());
                Component* comp = target->gameObject().tryComponentByName(ct.key());
                if (!comp) ctx.fail("a component the instance carries");
                pending.push_back(Pending{comp, comp->type(), &ct.value(), ctx.pointer});
            }
        }
    }
    if (obj.contains("children")) {
        auto scope = ctx.push("children");
        const json& kids = obj["children"];
        if (!kids.is_array()) ctx.fail("an array of objects");
        for (std::size_t i = 0; i < kids.size(); ++i) {
            auto ks = ctx.push(std::to_string(i));
            build(kids[i], ctx, &o->transform(), actives, pending, roots);
        }
    }
    return *o;
}

void ContentLoader::finish(LoadContext& ctx, std::vector<std::pair<GameObject*, bool>>& actives,
                           std::vector<Pending>& pending, std::vector<GameObject*>& roots) {
    // Set only here, since a path can be resolved only once the roots are complete. An object of
    // the file wins over a live one reached by the same path.
    ctx.resolveObject = [this, &roots](std::string_view path) -> GameObject* {
        if (GameObject* o = findInRoots(roots, path)) return o;
        return world_.tryFind(path);
    };
    ctx.resolveResource = [this](std::string_view name) -> GameObject* {
        return resources_ ? resources_->tryLoad(name) : nullptr;
    };
    for (auto& p : pending) {
        const auto saved = ctx.pointer;
        // Puts back the place noted in build, so a bad field is reported under, say,
        // objects/0/components/1/fields rather than wherever ctx stands now.
        ctx.pointer = p.pointer;
        Registry::instance().readFields(*p.type, *p.component, *p.fields, ctx);
        ctx.pointer = saved;
    }
    // Inner objects first (their roots still inactive: no callbacks), then the roots in file
    // order, each of which wakes its tree top-down once.
    auto isRoot = [&roots](GameObject* o) { return std::find(roots.begin(), roots.end(), o) != roots.end(); };
    // For a root A with child B and grandchild C, actives reads A, B, C; this pass switches on C,
    // then B, and the next one A. Entries with a false flag stay as build left them, inactive.
    for (auto it = actives.rbegin(); it != actives.rend(); ++it)
        if (it->second && !isRoot(it->first)) it->first->setActive(true);
    for (auto& [o, active] : actives)
        if (active && isRoot(o)) o->setActive(true);
}

void ContentLoader::loadScene(const json& doc, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    // An empty array passes and builds nothing.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene {\"objects\": [...]}");
    std::vector<std::pair<GameObject*, bool>> actives;
    std::vector<Pending> pending;
    std::vector<GameObject*> roots;
    auto scope = ctx.push("objects");
    const json& objs = doc["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
        auto s = ctx.push(std::to_string(i));
        build(objs[i], ctx, nullptr, actives, pending, roots);
    }
    finish(ctx, actives, pending, roots);
}

GameObject& ContentLoader::loadObject(const json& obj, const std::string& file, Transform* parent) {
    LoadContext ctx;
    ctx.file = file;
    std::vector<std::pair<GameObject*, bool>> actives;
    std::vector<Pending> pending;
    std::vector<GameObject*> roots;
    GameObject& o = build(obj, ctx, parent, actives, pending, roots);
    // build lists only parentless objects as roots. Without this line, finish would take the
    // object for an inner one, and a path such as "Canvas/coins" could not find it through the
    // file's own root Canvas.
    if (parent) roots.push_back(&o);
    finish(ctx, actives, pending, roots);
    return o;
}

}  // namespace eng

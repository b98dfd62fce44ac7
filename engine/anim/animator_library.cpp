/*
 * Keeps controllers by name and reads controller fields from content, given as null, a library
 * name or an inline object. Both add and the inline path resolve a controller before sharing it as
 * const, so its indices are set by then.
 */
#include "engine/anim/animator_library.h"

#include "engine/core/errors.h"

namespace eng {

AnimatorLibrary& AnimatorLibrary::instance() {
    static AnimatorLibrary library;
    return library;
}

ControllerPtr AnimatorLibrary::add(std::string name, AnimatorController controller) {
    // Resolving first means a bad controller throws before the map changes.
    controller.resolve();
    auto shared = std::make_shared<const AnimatorController>(std::move(controller));
    // A repeated name replaces the entry; pointers already handed out keep the old controller.
    byName_[std::move(name)] = shared;
    return shared;
}

ControllerPtr AnimatorLibrary::tryFind(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void FieldCodec<ControllerPtr>::read(ControllerPtr& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        out = AnimatorLibrary::instance().tryFind(name);
        if (!out) ctx.fail("a known animator controller, not \"" + name + "\"");
        return;
    }
    if (!j.is_object()) ctx.fail("a controller name or a controller object");
    AnimatorController c;
    FieldCodec<AnimatorController>::read(c, j, ctx);
    try {
        c.resolve();
    } catch (const ContentError& e) {
        ctx.fail(std::string("a consistent controller: ") + e.what());
    }
    // An inline controller isn't entered in the library.
    out = std::make_shared<const AnimatorController>(std::move(c));
}

}  // namespace eng

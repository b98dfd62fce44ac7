#pragma once
// Named animator controllers made by code (the rider, the pedestrian, the cyclist), so content
// can say "controller": "rider". One process-wide library, like the component registry: it holds
// only immutable, resolved controllers, filled by registerAnimTypes and by game modules.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/core/field_codec.h"
#include "engine/core/registry.h"

namespace eng {

using ControllerPtr = std::shared_ptr<const AnimatorController>;

class AnimatorLibrary {
public:
    static AnimatorLibrary& instance();

    // Resolves `controller` (throws ContentError on a bad name) and stores it as `name`,
    // replacing an earlier one. Animators already holding the old one keep it.
    ControllerPtr add(std::string name, AnimatorController controller);
    ControllerPtr tryFind(std::string_view name) const;

private:
    std::unordered_map<std::string, ControllerPtr, StringHash, std::equal_to<>> byName_;
};

// A controller field reads a library name ("rider"), an inline controller object, or null.
template <>
struct FieldCodec<ControllerPtr> {
    static void read(ControllerPtr& out, const nlohmann::json& j, LoadContext& ctx);
    static void remap(ControllerPtr&, const RemapTable&) {}
};

}  // namespace eng

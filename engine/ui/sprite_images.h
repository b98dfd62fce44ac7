#pragma once
// Pictures made by code for UI images: a name and a function that draws the picture. A UI image
// that names a sprite no UI has been given finds it here; the picture is drawn the first time
// it is asked for and becomes a texture of the renderer the UI draws with (see UiSprites).
// One of the engine's documented singletons, like Resources: content registers its pictures
// once at start, every world's UI can show them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/registry.h"
#include "engine/render/image.h"

namespace eng {

class SpriteImages {
public:
    using Painter = std::function<Image()>;

    static SpriteImages& instance();

    // A later picture of the same name replaces the earlier one (for sprites not drawn yet).
    void add(std::string name, Painter painter);
    bool has(std::string_view name) const;
    // The picture of that name, freshly drawn; nothing for a name not added.
    std::optional<Image> paint(std::string_view name) const;
    void clear() { painters_.clear(); }

private:
    SpriteImages() = default;
    std::unordered_map<std::string, Painter, StringHash, std::equal_to<>> painters_;
};

}  // namespace eng

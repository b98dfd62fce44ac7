#pragma once
// The sprites UI images name: a texture and the part of it to show. Sprites are added by name
// (the app, content or tests); a name not added is asked of the loader, if one is set (the app
// loads PNG files), once. A name that neither knows is logged once and the image shows its
// colour alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/render_ids.h"
#include "engine/render/screen_rect.h"

namespace eng {

struct UiSprite {
    TextureId texture{};
    ScreenRect uv{0.0f, 0.0f, 1.0f, 1.0f};   // part of the texture, origin bottom-left
};

class UiSprites {
public:
    using Loader = std::function<std::optional<UiSprite>(std::string_view name)>;

    void add(std::string name, UiSprite sprite);
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // The sprite of that name, or null (empty name: null without a word).
    const UiSprite* tryFind(std::string_view name);
    void clear() { sprites_.clear(); }

private:
    struct Entry {
        UiSprite sprite;
        bool missing = false;
    };
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> sprites_;
    Loader loader_;
};

}  // namespace eng

#pragma once
// The sprites UI images name: a texture and the part of it to show. Sprites are added by name
// (the app, content or tests); a name not added is looked up once among the pictures made by
// code (SpriteImages), which become textures of the renderer given by useRenderer (without one
// the image shows its colour alone, quietly), and then asked of the loader, if one is set. A
// name that none of them knows is logged once and the image shows its colour alone.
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

class Renderer;

class UiSprites {
public:
    using Loader = std::function<std::optional<UiSprite>(std::string_view name)>;

    void add(std::string name, UiSprite sprite);
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // The sprite of that name, or null (empty name: null without a word).
    const UiSprite* tryFind(std::string_view name);
    void clear() { sprites_.clear(); }
    // Where pictures made by code are uploaded. Their textures from an earlier renderer are
    // forgotten (that renderer owned them); they are made again on the next use.
    void useRenderer(Renderer* renderer);

private:
    struct Entry {
        UiSprite sprite;
        bool missing = false;
        bool painted = false;   // made from a SpriteImages picture
    };
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> sprites_;
    Loader loader_;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng

/*
 * Resolves sprite names and stores each outcome, failures included, so a name is painted, loaded
 * or warned about once while its entry lasts.
 */
#include "engine/ui/ui_sprites.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite_images.h"

namespace eng {

void UiSprites::add(std::string name, UiSprite sprite) { sprites_[std::move(name)] = Entry{sprite, false, false}; }

void UiSprites::useRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    renderer_ = renderer;
    // Only painted entries go; added and loaded sprites, and names marked missing, stay.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.painted; });
}

const UiSprite* UiSprites::tryFind(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.missing ? nullptr : &it->second.sprite;
    Entry e;
    if (std::optional<Image> picture = SpriteImages::instance().paint(name)) {
        // Pictures are smoothed and clamped: they are stretched over rects of any size.
        if (renderer_ && !picture->empty()) e.sprite.texture = renderer_->createTexture(*picture, {false, true});
        // Set even when no texture was made, so a later change of renderer drops the entry and the
        // picture is painted again.
        e.painted = true;
    } else if (std::optional<UiSprite> loaded = loader_ ? loader_(name) : std::nullopt) {
        e.sprite = *loaded;
    } else {
        e.missing = true;
        logWarning("UI sprite \"" + std::string(name) + "\" not found: drawn as plain colour");
    }
    auto [it, added] = sprites_.emplace(std::string(name), e);
    // Map elements don't move on a rehash, so the pointer holds until its entry is erased.
    return it->second.missing ? nullptr : &it->second.sprite;
}

}  // namespace eng

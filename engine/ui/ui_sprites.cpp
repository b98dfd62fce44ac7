#include "engine/ui/ui_sprites.h"

#include "engine/core/log.h"

namespace eng {

void UiSprites::add(std::string name, UiSprite sprite) { sprites_[std::move(name)] = Entry{sprite, false}; }

const UiSprite* UiSprites::tryFind(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.missing ? nullptr : &it->second.sprite;
    Entry e;
    if (std::optional<UiSprite> loaded = loader_ ? loader_(name) : std::nullopt) {
        e.sprite = *loaded;
    } else {
        e.missing = true;
        logWarning("UI sprite \"" + std::string(name) + "\" not found: drawn as plain colour");
    }
    auto [it, added] = sprites_.emplace(std::string(name), e);
    return it->second.missing ? nullptr : &it->second.sprite;
}

}  // namespace eng

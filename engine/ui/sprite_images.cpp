/*
 * Keeps one process-wide table of painter functions by name and runs one when its picture is asked
 * for.
 */
#include "engine/ui/sprite_images.h"

namespace eng {

SpriteImages& SpriteImages::instance() {
    static SpriteImages images;
    return images;
}

void SpriteImages::add(std::string name, Painter painter) { painters_[std::move(name)] = std::move(painter); }

bool SpriteImages::has(std::string_view name) const { return painters_.find(name) != painters_.end(); }

std::optional<Image> SpriteImages::paint(std::string_view name) const {
    auto it = painters_.find(name);
    if (it == painters_.end()) return std::nullopt;
    // Runs the painter on each call; nothing is cached here.
    return it->second();
}

}  // namespace eng

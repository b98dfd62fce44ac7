/*
 * Describes the in-ride menu from the state of its objects. menuJson builds the value, and the
 * writer set up by addMenuReport leaves it out when it is null.
 */
#include "app/menu_report.h"

#include "engine/core/world.h"
#include "engine/scene/run_report.h"
#include "game/common/engine_bits.h"
#include "game/ride/gamemenu.h"

namespace kaasu {

namespace {
std::string textOf(const eng::GameObject* o) {
    const std::string* t = o ? shownText(*o) : nullptr;
    return t ? *t : std::string();
}
}  // namespace

nlohmann::json menuJson(eng::World& world) {
    eng::GameObject* menu = world.tryFind("gamemenu");
    if (!menu || !menu->tryComponent<gamemenu>()) return nullptr;
    const eng::Transform& t = menu->transform();
    const eng::Transform* message = t.tryChild(3);
    const bool messageShown = message && message->gameObject().activeSelf();
    // Shown is judged by position, not by the active flag, and the comparison is exact: a menu at
    // (0, 1, 0) counts as not shown.
    return {{"shown", t.localPosition() == eng::Vec3(0.0f)},
            {"message", messageShown ? textOf(&message->gameObject()) : std::string()},
            {"button", textOf(world.tryFind("menurestarttext"))}};
}

void addMenuReport() {
    eng::RunReport::addWriter("menu", [](eng::World& w, nlohmann::json& r) {
        nlohmann::json menu = menuJson(w);
        if (!menu.is_null()) r["menu"] = std::move(menu);
    });
}

}  // namespace kaasu

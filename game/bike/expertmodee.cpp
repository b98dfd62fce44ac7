#include "game/bike/expertmodee.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_toggle.h"

namespace kaasu {

void expertmodee::start() {
    auto& prefs = eng::Preferences::instance();
    paalla = prefs.getInt("expertmode");
    // The manual box shifts only by these buttons (and the keys and pad that press them):
    // without them a rider who chose it in the ride menu would stay in first gear.
    bool keepGearButton = prefs.getInt("gears") == 1;
    if (paalla == 1) {
        // The toggle's value-changed call is click, which saves and reloads the garage. Showing
        // the saved state must not count as the player's click, or every load of the garage
        // would load it again, so the state is set without notifying.
        if (eng::GameObject* t = world().tryFind("Toggle"))
            if (auto* toggle = t->tryComponent<eng::UiToggle>()) toggle->setIsOnWithoutNotify(true);
        keepGearButton = keepGearButton || prefs.getInt("mopo") != 0;
    }
    if (!keepGearButton)
        if (eng::GameObject* g = world().tryFind("gearbutton")) world().destroy(*g);
}

void expertmodee::click() {
    if (ready != 1) return;
    bool on = false;
    if (eng::GameObject* t = world().tryFind("Toggle"))
        if (auto* toggle = t->tryComponent<eng::UiToggle>()) on = toggle->isOn();
    eng::Preferences::instance().setInt("expertmode", on ? 1 : 0);
    world().system<eng::SceneManager>().loadScene(0);
}

void registerexpertmodee() {
    eng::Registry::instance()
        .component<expertmodee>("expertmodee")
        .field("paalla", &expertmodee::paalla)
        .field("ready", &expertmodee::ready)
        .operation("click", &expertmodee::click);
}

}  // namespace kaasu

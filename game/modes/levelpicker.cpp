#include "game/modes/levelpicker.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/common/engine_bits.h"
#include "game/ride/restart.h"

namespace kaasu {

namespace {
eng::Preferences& prefs() { return eng::Preferences::instance(); }
constexpr int garageScene = 0;
}  // namespace

void levelpicker::start() {
    maxlevel = prefs().getInt(levels_.limitKey);
    if (maxlevel == 0) {
        maxlevel = 1;
        prefs().setInt(levels_.limitKey, 1);
    }
    // After a ride of this picker's own levels it shows that level, else its limit.
    const int maa = prefs().getInt("maa");
    selectedlevel = maa >= levels_.ownMapsFrom && maa <= levels_.ownMapsTo ? maa - levels_.firstMap : maxlevel;
    writeText();
    showArrows(selectedlevel > 1, selectedlevel < maxlevel);
    if (selectedlevel > levels_.lastLevel) selectedlevel = levels_.lastLevel;
    writeText();
}

void levelpicker::minuslevel() {
    if (selectedlevel > 1) --selectedlevel;
    writeText();
    showArrows(selectedlevel > 1, selectedlevel < maxlevel);
}

void levelpicker::pluslevel() {
    if (selectedlevel < maxlevel) ++selectedlevel;
    showArrows(selectedlevel > 1, selectedlevel < maxlevel && selectedlevel < levels_.lastLevel);
    writeText();
}

void levelpicker::click() {
    eng::World& w = world();
    prefs().setInt("maa", selectedlevel + levels_.firstMap);
    w.time().timeScale = 1.0f;
    // A seated rider means the ride is still going (a pause): the chosen level starts from the
    // garage. After a fall the level starts in place.
    if (w.find("Player").transform().parent()) {
        w.system<eng::SceneManager>().loadScene(garageScene);
        return;
    }
    w.find("restart").component<restart>().restart2();
}

void levelpicker::writeText() {
    std::string text = "Level " + std::to_string(selectedlevel) + " /" + std::to_string(levels_.lastLevel);
    setText(world().find(levels_.textObject), text);
}

void levelpicker::showArrows(bool previous, bool next) {
    eng::Transform& t = transform();
    t.child(0).gameObject().setActive(previous);
    t.child(1).gameObject().setActive(next);
}

}  // namespace kaasu

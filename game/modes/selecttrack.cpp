#include "game/modes/selecttrack.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"
#include "game/ride/gamemenu.h"
#include "game/ride/levelloader.h"
#include "game/ride/openchallengee.h"

namespace kaasu {

namespace {
eng::Preferences& prefs() { return eng::Preferences::instance(); }

constexpr int firstWindowLevel = 101;   // the window's button k starts level 100 + k
constexpr int lastWindowLevel = 174;
constexpr int scrollFromLevel = 104;    // from this `maxlevel` on the list scrolls
constexpr int rowsPerScreen = 9;
}  // namespace

void selecttrack::start() { maxlevelis = prefs().getInt("maxlevel"); }

void selecttrack::click() {
    coinsis = prefs().getInt("coins");
    if (unlocked == 1) {
        if (maanumero == levelsTile) {
            fillLevels();
            world().find("levelswindow").transform().setLocalPosition(eng::Vec3(0.0f));
            return;
        }
        ride(maanumero);
        return;
    }
    if (coinsis < prize) return;   // not enough coins: nothing happens and nothing shows
    coinsis = addCoins(-static_cast<long long>(prize));
    prefs().setInt("unlockedmaa" + std::to_string(maanumero), 1);
    ride(maanumero);
}

void selecttrack::ride(int map) {
    prefs().setInt("maa", map);
    world().time().timeScale = 1.0f;
    // Maps 10 to 12 have scenes of their own; every other number rides in scene 1.
    const int scene = gamemenu::sceneOfMap(map);
    world().find("levelloader").component<levelloader>().LoadLevel(scene < 0 ? 1 : scene);
}

void selecttrack::fillLevels() {
    if (!contentlevels) throw eng::MissingContent("no contentlevels");
    eng::Transform& list = contentlevels->transform();
    int openRows = 0;
    for (int level = firstWindowLevel; level <= lastWindowLevel; ++level) {
        const int k = level - 100;
        eng::Transform& row = list.child(k);
        setText(row.child(0).gameObject(), std::to_string(k + 1));
        auto& button = row.gameObject().component<openchallengee>();
        button.levelnumber = k;
        if (level > maxlevelis) continue;   // closed levels keep their scene state
        button.isopen = 1;
        if (auto* b = row.gameObject().tryComponent<eng::UiButton>()) b->interactable = true;
        if (maxlevelis >= scrollFromLevel) ++openRows;
    }
    // One row up per open level, measured from where the list stood before the first fill, so
    // that every opening of the window shows the same rows.
    if (!listHomeKnown_) {
        listHome_ = list.localPosition();
        listHomeKnown_ = true;
    }
    eng::Vec3 at = listHome_;
    at.y += rowHeight() * static_cast<float>(openRows);
    list.setLocalPosition(at);
}

float selecttrack::rowHeight() const {
    const eng::Vec2 screen = world().system<eng::UiSystem>().screenSize();
    const int rowPixels = static_cast<int>(screen.y) / rowsPerScreen;
    float pixelsPerUnit = 1.0f;
    for (eng::Transform* t = &contentlevels->transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().tryComponent<eng::Canvas>()) {
            pixelsPerUnit = canvas->pixelsPerUnit(screen);
            break;
        }
    return static_cast<float>(rowPixels) / pixelsPerUnit;
}

void registerselecttrack() {
    eng::Registry::instance()
        .component<selecttrack>("selecttrack")
        .field("maanumero", &selecttrack::maanumero)
        .field("unlocked", &selecttrack::unlocked)
        .field("prize", &selecttrack::prize)
        .field("coinsis", &selecttrack::coinsis)
        .field("contentlevels", &selecttrack::contentlevels)
        .field("maxlevelis", &selecttrack::maxlevelis)
        .operation("click", &selecttrack::click);
}

}  // namespace kaasu

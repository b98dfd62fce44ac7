/*
 * Applies one of four graphics levels to the sun, the camera's view distance and the optional
 * light sets of the ride. The preference "shadow" is the source of truth: both the start and a
 * button press save or check it and then send "findparts", which waits, rereads it and applies the
 * level. Low, Medium and High switch the extra lights off, while Ultra branches off early and
 * lights those that the map and the fitted parts call for.
 */
#include "game/ride/shadowsettings.h"

#include <optional>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/ride/bikespawn.h"

namespace kaasu {

namespace {

struct Level {
    const char* text;
    eng::ShadowType shadows;
    // Medium and Low cast no shadows, so they leave this unset.
    std::optional<eng::ShadowResolution> resolution;   // unset: the sun keeps the one it has
    float farClip;                                      // metres
};

// 0 Medium, 1 High, 2 Low, 3 Ultra.
const Level levels[4] = {
    {"Graphics:\nMedium", eng::ShadowType::None, std::nullopt, 150.0f},
    {"Graphics:\nHigh", eng::ShadowType::Hard, eng::ShadowResolution::Low, 500.0f},
    {"Graphics:\nLow", eng::ShadowType::None, std::nullopt, 80.0f},
    {"Graphics:\nUltra", eng::ShadowType::Soft, eng::ShadowResolution::High, 1400.0f},
};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// For objects the scene must have: unlike setChild and setChildren, it does not test for a missing
// object.
eng::GameObject& firstChild(eng::World& w, const char* name) { return w.find(name).transform().child(0).gameObject(); }

// The bike's optional light sets: a model without one keeps the others and still gets its level.
void setChildren(eng::World& w, const char* name, int count, bool active) {
    // Children beyond those the model has are skipped, so count is an upper limit.
    if (eng::GameObject* o = w.tryFind(name))
        for (int i = 0; i < count; ++i)
            if (eng::Transform* c = o->transform().tryChild(i)) c->gameObject().setActive(active);
}

void setChild(eng::World& w, const char* name, int index, bool active) {
    if (eng::GameObject* o = w.tryFind(name))
        if (eng::Transform* c = o->transform().tryChild(index)) c->gameObject().setActive(active);
}

}  // namespace

// Gives null for a level outside 0 to 3, so a caller must test the result.
const char* shadowsettings::levelText(int level) { return level >= 0 && level <= 3 ? levels[level].text : nullptr; }

void shadowsettings::start() {
    if (!prefs().hasKey("shadow")) prefs().setInt("shadow", 0);
    world().sendMessage(gameObject(), "findparts");
}

// Steps 0, 1, 2, 3 and back to 0, shown as Medium, High, Low, Ultra. Any other value also goes to
// 0, which keeps the table index valid. The label changes at once, the lights only after the wait
// in findparts.
void shadowsettings::change() {
    shadowison = shadowison == 0 ? 1 : shadowison == 1 ? 2 : shadowison == 2 ? 3 : 0;
    setText(world().find("graphicstext"), levels[shadowison].text);
    prefs().setInt("shadow", shadowison);
    world().sendMessage(gameObject(), "findparts");
}

// The preference is read after the wait, so presses in quick succession all end on the last level
// saved. The bike is looked up unguarded and must exist by then.
eng::Routine shadowsettings::findparts() {
    co_await eng::wait(1.0f);
    eng::World& w = world();
    shadowison = prefs().getInt("shadow");
    // A stored level outside the four applies nothing; the bike still takes the value.
    if (shadowison >= 0 && shadowison <= 3) applyLevel(shadowison);
    w.find("mopo").component<BikeControl>().shadow = shadowison;
}

// The level must be 0 to 3, as it indexes the table unchecked.
void shadowsettings::applyLevel(int level) {
    eng::World& w = world();
    const Level& l = levels[level];
    setText(w.find("graphicstext"), l.text);
    eng::GameObject& sunObject = w.find("Directional Light");
    auto& sun = sunObject.component<eng::Light>();
    sun.shadows = l.shadows;
    if (l.resolution) sun.shadowResolution = *l.resolution;
    w.find("Main Camera").component<eng::Camera>().farClipPlane = l.farClip;
    const int map = prefs().getInt("maa");
    // Ultra leaves before the switch-off steps below, which would otherwise darken the lights it
    // turns on.
    if (level == 3) return applyUltra(map);
    if (map <= 9) {
        sun.intensity = 2.0f;
        firstChild(w, "Directional Light").setActive(false);
    }
    firstChild(w, "spawnplace").setActive(false);
    setChild(w, "Components", 0, false);
    setChildren(w, "neonvalot", 4, false);
    setChildren(w, "etuvalot", 5, false);
}

// Ultra: the sun at 1 with its fill light on the day maps, the fitted neon below the numbered
// levels, the fitted front lamps on the night map, and the spawn area's and brake lights.
void shadowsettings::applyUltra(int map) {
    eng::World& w = world();
    const bikespawn& spawn = w.find("bikespawn").component<bikespawn>();
    const int neon = spawn.paidparts[17];
    const int front = spawn.paidparts[18];
    if (map < 10 || map == 12) {
        w.find("Directional Light").component<eng::Light>().intensity = 1.0f;
        firstChild(w, "Directional Light").setActive(true);
    }
    // Part values from 2 up map to children from 0 up: a neon value of 3 lights child 1. Below 2
    // nothing is lit.
    if (map < 100 && neon >= 2) setChild(w, "neonvalot", neon - 2, true);
    if (map == 10 && front >= 2) {
        setChild(w, "etuvalot", 0, true);
        // Child 0 is lit with every fitted set, and the part value picks the second lamp: 2 lights
        // child 1, 5 lights child 4.
        setChild(w, "etuvalot", front - 1, true);
    }
    if (map == 10 && front >= 4)
        if (eng::GameObject* lamps = w.tryFind("etuvalot"))
            if (eng::Transform* lamp = lamps->transform().tryChild(4))
                if (auto* light = lamp->gameObject().tryComponent<eng::Light>()) light->intensity = front == 5 ? 10.0f : 5.0f;
    firstChild(w, "spawnplace").setActive(true);
    setChild(w, "Components", 0, true);
}

void registershadowsettings() {
    eng::Registry::instance()
        .component<shadowsettings>("shadowsettings")
        .field("shadowison", &shadowsettings::shadowison)
        .field("empty", &shadowsettings::empty)
        .field("ok", &shadowsettings::ok)
        .field("ismails", &shadowsettings::ismails)
        .operation("change", &shadowsettings::change)
        .routine("findparts", &shadowsettings::findparts);
}

}  // namespace kaasu

/*
 * Keeps one stored graphics level in step with the label, the sun and two extra objects. Both the
 * start and a button press settle the number in the preferences and then send "findparts"; that
 * routine reads the number back and applies it, so the stored value decides what the scene looks
 * like, not the field.
 */
#include "game/garage/garageshadow.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/light_component.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr const char* highText = "Graphics: High";
constexpr const char* lowText = "Graphics: Low";

eng::Preferences& prefs() { return eng::Preferences::instance(); }

void setFirstChild(eng::World& w, const char* name, bool active) {
    if (eng::GameObject* o = w.tryFind(name))
        if (eng::Transform* c = o->transform().tryChild(0)) c->gameObject().setActive(active);
}

}  // namespace

void garageshadow::start() {
    // Only a missing key gets the default of High; a stored 0 stays Low.
    if (!prefs().hasKey("shadow2")) prefs().setInt("shadow2", 1);
    world().sendMessage(gameObject(), "findparts");
}

void garageshadow::change() {
    // Flips by "is High": a stored 2 (or any value but 1) counts as Low, so one press gives High.
    shadowison = shadowison == 1 ? 0 : 1;
    setText(world().find("graphicstext"), shadowison == 1 ? highText : lowText);
    // Stored before the message goes out, because findparts takes the level from the preference
    // and not from `shadowison`.
    prefs().setInt("shadow2", shadowison);
    world().sendMessage(gameObject(), "findparts");
}

eng::Routine garageshadow::findparts() {
    co_await eng::wait(0.2f);
    eng::World& w = world();
    // Read after the wait, so two presses within 0.2 s both apply the level stored last.
    shadowison = prefs().getInt("shadow2");
    const bool high = shadowison == 1;
    setText(w.find("graphicstext"), high ? highText : lowText);
    if (eng::GameObject* sunObject = w.tryFind("Directional Light")) {
        if (auto* sun = sunObject->tryComponent<eng::Light>()) {
            sun->shadows = high ? eng::ShadowType::Soft : eng::ShadowType::None;
            if (high) sun->shadowResolution = eng::ShadowResolution::Medium;   // Low keeps the one it has
        }
    }
    setFirstChild(w, "reflectparent", high);
    setFirstChild(w, "Directional Light", high);
}

void registergarageshadow() {
    eng::Registry::instance()
        .component<garageshadow>("garageshadow")
        .field("shadowison", &garageshadow::shadowison)
        .operation("change", &garageshadow::change)
        .routine("findparts", &garageshadow::findparts);
}

}  // namespace kaasu

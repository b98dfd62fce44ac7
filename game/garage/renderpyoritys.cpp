/*
 * Turns the preview bike and keeps its fitted parts in view. start() copies the bike number from
 * rendercamera and reads the three stored variants once; update() then applies them on each frame
 * while `pyorii` is 1. stop() ends both the turning and that refresh, and ok() resumes them. The
 * turbo's size is set outside that switch, so it follows its level even while the bike stands
 * still.
 */
#include "game/garage/renderpyoritys.h"

#include <string>
#include <string_view>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/garage/paintcolors.h"
#include "game/garage/palette_paint.h"
#include "game/garage/rendercamera.h"

namespace kaasu {

namespace {

// Per update, not per second: a full turn takes 1800 updates.
constexpr float degreesPerFrame = 0.2f;
constexpr int lastShownRimColour = 8;

eng::Preferences& prefs() { return eng::Preferences::instance(); }

eng::GameObject* below(eng::GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (eng::Transform* c : o.transform().children())
        if (eng::GameObject* f = below(c->gameObject(), name)) return f;
    return nullptr;
}

// Shows child `shown` of the three children `first` .. `first + 2` of a holder and hides the
// other two. A holder without them (the bikes' part sockets show the variants now, and the
// holders are empty markers) changes nothing.
void showOneOfThree(eng::GameObject& root, std::string_view holder, int first, int shown) {
    eng::GameObject* h = below(root, holder);
    // The check covers the whole range: with `first` 1 it asks for four children, since indexes 1
    // to 3 are touched.
    if (!h || h->transform().childCount() < first + 3) return;
    for (int i = 0; i < 3; ++i) h->transform().child(first + i).gameObject().setActive(first + i == shown);
}

}  // namespace

void renderpyoritys::start() {
    mopo = world().find("renderplace").component<rendercamera>().mopo;
    const std::string b = std::to_string(mopo);
    parts1 = prefs().getInt(b + "exhaust");
    parts2 = prefs().getInt(b + "rim");
    parts3 = prefs().getInt(b + "brake");
}

void renderpyoritys::update() {
    eng::World& w = world();
    eng::GameObject& self = gameObject();
    if (pyorii == 1) {
        self.transform().rotate(eng::Vec3(0.0f, degreesPerFrame, 0.0f));
        if (parts1 >= 1 && parts1 <= 3) showOneOfThree(self, "putkenpaikka1", 0, parts1 - 1);
        if (parts2 >= 1 && parts2 <= 3) {
            // The back wheel's variants start at child 1, the front's at child 0: rim 2 shows
            // child 2 at the back and child 1 in front.
            showOneOfThree(self, "WheelBack1", 1, parts2);
            showOneOfThree(self, "WheelFront1", 0, parts2 - 1);
        }
        if (parts3 >= 1 && parts3 <= 3) showOneOfThree(self, "Steer1", 0, parts3 - 1);
        colornumber = prefs().getInt(std::to_string(w.find("renderplace").component<rendercamera>().mopo) + "rimcolor");
        // 0 means no colour was stored. Outside 1 to 8 the rims keep the material they have; the
        // pointer below is dereferenced without a test of its own, so this one has to come first.
        if (colornumber >= 1 && colornumber <= lastShownRimColour) {
            const eng::MaterialRef m = paletteMaterial(w, *palette(w).colour(colornumber));
            respawns.clear();
            w.findAllWithTag("rim", respawns);
            for (eng::GameObject* o : respawns) dress(*o, {m});
        }
    }
    // The turbo's wheel grows with the raw upgrade level (0.6 for a level never bought).
    if (mopo == 15 || mopo == 16)
        if (eng::GameObject* turbo = below(self, "turbo2")) {
            // Level 10 gives 0.6 + 0.21 = 0.81 for x and y; z stays 0.6.
            const float s = 0.6f + 0.021f * static_cast<float>(prefs().getInt("mopo" + std::to_string(mopo) + "turbo"));
            turbo->transform().setLocalScale(eng::Vec3(s, s, 0.6f));
        }
}

void renderpyoritys::stop() {
    pyorii = 0;
    transform().setLocalEulerAngles(eng::Vec3(0.0f, 90.0f, 0.0f));
}

void renderpyoritys::ok() { pyorii = 1; }

void registerrenderpyoritys() {
    using R = renderpyoritys;
    eng::Registry::instance()
        .component<R>("renderpyoritys")
        .field("mopo", &R::mopo)
        .field("pyorii", &R::pyorii)
        .field("parts1", &R::parts1)
        .field("parts2", &R::parts2)
        .field("parts3", &R::parts3)
        .field("colornumber", &R::colornumber)
        .operation("stop", &R::stop)
        .operation("ok", &R::ok);
}

}  // namespace kaasu

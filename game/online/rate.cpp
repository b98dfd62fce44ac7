/*
 * Makes its one decision in start: either the prompt moves to the local origin and waits for
 * openmylink or killme, or the object is destroyed at once.
 */
#include "game/online/rate.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/services/services.h"

namespace kaasu {

namespace {
constexpr float wheeliesBeforeAsking = 50000.0f;   // metres; strictly more asks
}

void rate::start() {
    auto& prefs = eng::Preferences::instance();
    // Read before the decision, so the address is ready by the time openmylink can be pressed.
    myaddress = world().system<eng::Services>().settings().storePageLink;
    israted = prefs.getInt("israted");
    if (prefs.getFloat("totalwheelies") > wheeliesBeforeAsking && israted == 0) {
        // Stored before the prompt is answered; the field israted keeps the 0 that was read.
        prefs.setInt("israted", 1);
        transform().setLocalPosition(eng::Vec3(0.0f));
        return;
    }
    world().destroy(gameObject());
}

void rate::openmylink() {
    world().system<eng::Services>().application().openLink(myaddress);
    world().destroy(gameObject());
}

void rate::killme() { world().destroy(gameObject()); }

void registerrate() {
    eng::Registry::instance()
        .component<rate>("rate")
        .field("israted", &rate::israted)
        .field("myaddress", &rate::myaddress)
        .operation("openmylink", &rate::openmylink)
        .operation("killme", &rate::killme);
}

}  // namespace kaasu

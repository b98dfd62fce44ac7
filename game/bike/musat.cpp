#include "game/bike/musat.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/prefs/preferences.h"

namespace kaasu {

void musat::start() {
    eng::Preferences& prefs = eng::Preferences::instance();
    eng::AudioSource& source = gameObject().component<eng::AudioSource>();
    if (prefs.hasKey("musa")) {
        // Numbers above 2 wrap to 0; 0 and anything below play the third clip. A negative value
        // (never written by the game) counts up by one per start until it reaches the rotation.
        int a = prefs.getInt("musa");
        if (a > 2) a = 0;
        musanumero = a;
        prefs.setInt("musa", a + 1);
        source.clip = a == 1 ? musa1 : a == 2 ? musa2 : musa3;
    } else {
        prefs.setInt("musa", 2);
    }
    source.play();
}

void registermusat() {
    eng::Registry::instance()
        .component<musat>("musat")
        .field("musa1", &musat::musa1)
        .field("musa2", &musat::musa2)
        .field("musa3", &musat::musa3)
        .field("musanumero", &musat::musanumero);
}

}  // namespace kaasu

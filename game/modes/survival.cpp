#include "game/modes/survival.h"

#include <cmath>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr float step = 0.02f;          // the clock's growth in every physics step
constexpr float releaseAfter = 50.0f;  // a chaser leaves in the step after this many
constexpr float boostAfter = 100.0f;   // seconds; chasers released later come boosted

}  // namespace

int survival::queueGrowth(int released) {
    if (released <= 20) return 1;
    if (released <= 50) return 2;
    if (released <= 100) return 3;
    return 4;
}

void survival::start() {
    ennatys = eng::Preferences::instance().getFloat("survival");
    laptime = &world().find("timetogold");
}

void survival::fixedUpdate() {
    if (caught != 0) return;
    mytimer += step;
    const long long seconds = std::llround(static_cast<double>(mytimer));
    if (seconds != shown_) {
        shown_ = seconds;
        if (eng::GameObject* text = laptime.get()) setText(*text, eng::formatHash(mytimer) + " S.");
    }
    if (autotjonos > 0) {
        autolaskuri += 1.0f;
        if (autolaskuri > releaseAfter) {
            autotjonos -= 1;
            autolaskuri = 0.0f;
            teeauto();
        }
    }
}

void survival::teeauto() {
    moneskoauto += 1;
    // The templates and their start markers go round: 1 at marker 4, 2 at 3, 3 at 2, 4 at 1.
    eng::Ref<eng::GameObject>* templ = &tyhmaauto4;
    const char* place = "enemyplace1";
    switch (randomm) {
        case 0: templ = &tyhmaauto1; place = "enemyplace4"; break;
        case 1: templ = &tyhmaauto2; place = "enemyplace3"; break;
        case 2: templ = &tyhmaauto3; place = "enemyplace2"; break;
        default: break;
    }
    randomm = randomm >= 0 && randomm <= 2 ? randomm + 1 : 0;
    eng::World& w = world();
    const eng::Vec3 at = w.find(place).transform().localPosition();
    eng::GameObject* from = templ->get();
    if (!from) throw eng::MissingContent("no chaser template for " + std::string(place));
    const eng::Transform& canvas = w.find("Canvas").transform();
    eng::GameObject& car = w.instantiate(*from, canvas.position(), canvas.rotation());
    car.transform().setPosition(at);
    car.setName("tyhmaauto");
    if (mytimer > boostAfter) w.sendMessage(car, "boost");
}

void survival::hajoo() { autotjonos += queueGrowth(moneskoauto); }

void survival::kuolee() {
    // Only the first catch of a run counts: the rider is down, and later touches of the chasers
    // must not stretch the record while the player sits in the menu.
    if (caught != 0) return;
    caught = 1;
    if (mytimer > ennatys) {
        ennatys = mytimer;
        eng::Preferences::instance().setFloat("survival", mytimer);
    }
}

void registersurvival() {
    eng::Registry::instance()
        .component<survival>("survival")
        .field("mytimer", &survival::mytimer)
        .field("ennatys", &survival::ennatys)
        .field("laptime", &survival::laptime)
        .field("tyhmaauto1", &survival::tyhmaauto1)
        .field("tyhmaauto2", &survival::tyhmaauto2)
        .field("tyhmaauto3", &survival::tyhmaauto3)
        .field("tyhmaauto4", &survival::tyhmaauto4)
        .field("randomm", &survival::randomm)
        .field("autotjonos", &survival::autotjonos)
        .field("autolaskuri", &survival::autolaskuri)
        .field("moneskoauto", &survival::moneskoauto)
        .field("caught", &survival::caught)
        .operation("teeauto", &survival::teeauto)
        .operation("kuolee", &survival::kuolee)
        .operation("hajoo", &survival::hajoo);
}

}  // namespace kaasu
